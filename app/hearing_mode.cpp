/*
 * Answers the hearing mode's keys with words to tell, samples to play, or both, worked out from
 * the curves the form shows. Key is the entry point: it enters and leaves the mode, stores the
 * area's size for the key being answered, and hands on to Play, Step, MoveTo or Jump. The point
 * explored is kept in tenths of a grid unit and, after a jump, also as an exact column, which
 * takes precedence until MoveTo clears it. MoveTo and a successful Jump end in TellPoint, which
 * turns the point into words and sound.
 */
#include "app/hearing_mode.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "app/told_number.h"
#include "app/zahyou_agreement.h"
#include "series/series.h"

namespace kinji {

namespace {

constexpr std::string_view kEntered =
    "音で聞くモード：H で再生、K でキーの説明。青の関数はやわらかい音、赤の近似は明るい音で、"
    "高い音ほど y が大きく、重なるところは和音になります。グラフの外では上か下の端の高さで短く"
    "鳴り、y が負のところではザーという音が混じります。カチッは目盛、強いカチッは x が 0 です。";
// Keys are named as they are said, so that a voice reads them: "シフト", not "Shift".
constexpr std::string_view kKeys =
    "H で再生、F で関数だけ、P で近似だけ。1 から 9 で速さ、V で音量を上げ、シフト と V で下げ"
    "ます。左右の矢印キーで 0.1 目盛、シフト と矢印キーで 1 目盛、ホーム と エンド で端へ動き、"
    "その点の値を読みます。J で重なりの変わり目へ、E で曲線がグラフを出入りするところへ、シフト "
    "と一緒なら左へ動きます。A で重なりを読みます。オルト と T か、エスケープ で戻ります。";
constexpr std::string_view kLeft = "音で聞くモードを終わりました。";
constexpr std::string_view kNoKinji = "近似多項式は描かれていません。";
constexpr std::string_view kNoKansuu = "関数は描かれていません。";

// The graduation in pixels; one where a command the window refused left it below one.
std::int32_t GridUnit(const TFormMain& form) { return std::max(1, form.Memori); }

// a / b rounded to the nearest, halves away from zero; b > 0.
std::int64_t RoundedDiv(std::int64_t a, std::int64_t b) {
    // Integer division cuts towards zero, so the half is added to the magnitude and the sign put
    // back: -15 / 10 gives -((30 + 10) / 20) = -2, as 15 / 10 gives 2.
    return a >= 0 ? (2 * a + b) / (2 * b) : -((-2 * a + b) / (2 * b));
}

// A curve at the point: its value where it is on the area, else where it is.
std::string PointWord(const TCurveTrace& trace, std::int64_t column, double value,
                      const TFormMain& form, std::int32_t height) {
    if (std::isnan(value)) return "なし";
    const std::optional<std::int32_t> row = trace.RowAt(column);
    // A value of 1e15 or more is told as a side, even if its row is on the area.
    if (RowOnArea(row, height) && std::fabs(value) < 1e15) return DecimalText(value, 3);
    // Rows grow downwards, so a negative row is above. With no row, the value is compared with
    // that of the area's middle row: origin at row 300, height 400 and graduation 100 give 1, so 5
    // is above and -5 below.
    const bool above =
        row ? *row < 0 : value > static_cast<double>(form.GentenY - height / 2) / GridUnit(form);
    return above ? "グラフより上" : "グラフより下";
}

// What a jump looks for in a column: whether the curves agree there, or which of them lie on the
// area.
std::pair<bool, bool> JumpState(THearingKey key, const TCurveTrace* kansuu,
                                const TCurveTrace* kinji, std::int64_t column,
                                std::int32_t height) {
    const auto row = [column](const TCurveTrace* trace) {
        return trace ? trace->RowAt(column) : std::nullopt;
    };
    // The second flag stays false, so that comparing two states compares the agreement alone.
    if (key == THearingKey::NextMeeting)
        return {ColumnAgrees(row(kansuu), row(kinji), height), false};
    return {RowOnArea(row(kansuu), height), RowOnArea(row(kinji), height)};
}

// What a jump found, as the pupil, moving on, meets it.
std::string JumpNews(THearingKey key, std::pair<bool, bool> from, std::pair<bool, bool> to) {
    if (key == THearingKey::NextMeeting) return to.first ? "重なります。" : "離れます。";
    std::string news;
    // A curve whose flag is unchanged adds nothing; when both change in one column, both are told.
    const auto curve = [&news](const char* name, bool was, bool is) {
        if (was != is)
            news += std::string(name) + (is ? "がグラフに入ります。" : "がグラフから出ます。");
    };
    curve("関数", from.first, to.first);
    curve("近似", from.second, to.second);
    return news;
}

}  // namespace

// A null trace stands for a curve left out. The graduation is set from GridUnit, so that the sound
// gets the same scale, at least 1, as Column uses.
TSoundPicture THearingMode::Heard(const TFormMain& form, THearingKey key) const {
    TSoundPicture heard = SoundPictureOf(
        form, key == THearingKey::PlayKinji ? nullptr : form.ShownKansuuTrace(),
        key == THearingKey::PlayKansuu ? nullptr : form.ShownKinjiTrace(), width_, height_);
    heard.Memori = GridUnit(form);
    return heard;
}

THeard THearingMode::Play(const TFormMain& form, THearingKey key) const {
    if (key == THearingKey::PlayKansuu && !form.ShownKansuuTrace())
        return {.Told = std::string(kNoKansuu), .Sound = {}};
    if (key == THearingKey::PlayKinji && !form.ShownKinjiTrace())
        return {.Told = std::string(kNoKinji), .Sound = {}};
    return {.Told = {}, .Sound = SweepSound(Heard(form, key), speed_, volume_)};
}

// With the origin at 510 and a graduation of 100, tenth 5 gives 510 + 50 = 560. The result may lie
// off the area.
std::int64_t THearingMode::Column(const TFormMain& form, std::int64_t tenths) const {
    return form.GentenX + RoundedDiv(tenths * GridUnit(form), 10);
}

std::int64_t THearingMode::PointColumn(const TFormMain& form) const {
    // Clamping keeps the point on the area even if it has narrowed since the last key. width_ must
    // be above 0, as std::clamp needs its bounds in order; MoveTo and Jump check that first.
    return std::clamp<std::int64_t>(jumped_.value_or(Column(form, tenths_)), 0, width_ - 1);
}

THeard THearingMode::MoveTo(std::int64_t tenths, const TFormMain& form) {
    if (width_ <= 0) return {};
    // From a tenth near the edge, step by step onto the area's columns.
    const std::int64_t memori = GridUnit(form);
    // With the origin at 510, a graduation of 100 and a width of 1020, lowest is -51 (column 0)
    // and highest is 50 (column 1010).
    std::int64_t lowest = (std::int64_t{-form.GentenX} * 10) / memori;
    while (Column(form, lowest) < 0) ++lowest;
    while (Column(form, lowest - 1) >= 0) --lowest;
    std::int64_t highest = (std::int64_t{width_ - 1 - form.GentenX} * 10) / memori;
    while (Column(form, highest) > width_ - 1) --highest;
    while (Column(form, highest + 1) <= width_ - 1) ++highest;
    // On an area too narrow to hold a tenth, highest can fall below lowest; max keeps the bounds
    // in order, and PointColumn then clamps the column.
    tenths_ = std::clamp(tenths, lowest, std::max(lowest, highest));
    // Must come before TellPoint, which would otherwise tell the old jump's column.
    jumped_.reset();
    return TellPoint(form, "");
}

THeard THearingMode::Step(std::int64_t tenths, const TFormMain& form) {
    if (!jumped_) return MoveTo(tenths_ + tenths, form);
    // From a jump's column, the step counts from the tenth on its near side.
    std::int64_t near = tenths_;
    // tenths_ was rounded from the jump's column and may lie past it. With origin 510, graduation
    // 100 and column 667 it is 16, at column 670. Going right, near drops to 15, so a step of 1
    // lands on 16 and not 17; going left, near stays 16 and the step lands on 15.
    if (tenths > 0) {
        while (Column(form, near + 1) <= *jumped_) ++near;
        while (Column(form, near) > *jumped_) --near;
    } else {
        while (Column(form, near - 1) >= *jumped_) --near;
        while (Column(form, near) < *jumped_) ++near;
    }
    return MoveTo(near + tenths, form);
}

THeard THearingMode::Jump(THearingKey key, bool back, const TFormMain& form) {
    const TCurveTrace* kansuu = form.ShownKansuuTrace();
    const TCurveTrace* kinji = form.ShownKinjiTrace();
    if (key == THearingKey::NextMeeting && (!kansuu || !kinji))
        return {.Told = std::string(kinji ? kNoKansuu : kNoKinji), .Sound = {}};
    if (width_ <= 0) return {};
    const std::int64_t from = PointColumn(form);
    const std::pair<bool, bool> was = JumpState(key, kansuu, kinji, from, height_);
    const std::int64_t step = back ? -1 : 1;
    // Starts at the neighbouring column, so that repeated presses move on. If no column differs
    // from the start, the point and an earlier jump's column stay as they were.
    for (std::int64_t column = from + step; column >= 0 && column < width_; column += step) {
        const std::pair<bool, bool> is = JumpState(key, kansuu, kinji, column, height_);
        if (is == was) continue;
        jumped_ = column;
        tenths_ = RoundedDiv((column - form.GentenX) * 10, GridUnit(form));
        return TellPoint(form, JumpNews(key, was, is));
    }
    return {.Told = back ? "左にはもうありません。" : "右にはもうありません。", .Sound = {}};
}

THeard THearingMode::TellPoint(const TFormMain& form, const std::string& news) const {
    // After a jump x comes from the column: 667 with origin 510 and graduation 100 is 1.57.
    // Otherwise it comes from the tenth, so the values belong to x itself even where its column
    // was rounded.
    const std::int64_t column = PointColumn(form);
    // A jump's column is told to two decimals, as the agreement is; a tenth to one.
    const double x = jumped_ ? static_cast<double>(column - form.GentenX) / GridUnit(form)
                             : static_cast<double>(tenths_) / 10.0;
    std::string told = news + "x が " + DecimalText(x, jumped_ ? 2 : 1) + " で、";
    const TCurveTrace* kansuu = form.ShownKansuuTrace();
    const TCurveTrace* kinji = form.ShownKinjiTrace();
    if (kansuu) told += "関数 " + PointWord(*kansuu, column, KansuuValue(x), form, height_);
    if (kinji) {
        // ys starts as NaN, which PointWord tells as "なし". The scene must hold Kinji whenever its
        // trace is shown.
        const std::array<double, 1> xs{x};
        std::array<double, 1> ys{NAN};
        KinjiValuesOf(KansuuNo, *form.ShownScene().Kinji, xs, ys);
        told += std::string(kansuu ? "、" : "") + "近似 " +
                PointWord(*kinji, column, ys[0], form, height_);
    }
    if (!kansuu && !kinji) told += "曲線はありません";
    return {.Told = told,
            .Sound = PointSound(Heard(form, THearingKey::Play), static_cast<std::int32_t>(column),
                                volume_)};
}

THeard THearingMode::Key(THearingKey key, bool shift, int digit, const TFormMain& form,
                         std::int32_t width, std::int32_t height) {
    if (key == THearingKey::Toggle && !active_) {
        active_ = true;
        return {.Told = std::string(kEntered), .Sound = {}};
    }
    if (!active_) return {};
    // Stored before the switch, since the methods called from it read the size from these members.
    width_ = width;
    height_ = height;
    switch (key) {
        case THearingKey::Toggle:
        case THearingKey::Leave:
            // Speed, volume and point are left alone, so the mode resumes with them when entered
            // again.
            active_ = false;
            return {.Told = std::string(kLeft), .Sound = {}};
        case THearingKey::Play:
        case THearingKey::PlayKansuu:
        case THearingKey::PlayKinji:
            return Play(form, key);
        case THearingKey::Speed:
            speed_ = std::clamp(digit, SlowestSweep, FastestSweep);
            return {.Told = "速さ " + std::to_string(speed_) + "。", .Sound = {}};
        case THearingKey::Volume:
            volume_ = std::clamp(volume_ + (shift ? -1 : 1), 0, LoudestSound);
            return {.Told = "音量 " + std::to_string(volume_) + "。", .Sound = {}};
        case THearingKey::Left:
            // Ten tenths make the whole grid unit that Shift moves by.
            return Step(shift ? -10 : -1, form);
        case THearingKey::Right:
            return Step(shift ? 10 : 1, form);
        case THearingKey::Home:
            // Far beyond the area, so MoveTo clamps it to the lowest tenth there; End does the
            // same for the highest.
            return MoveTo(INT64_MIN / 4, form);
        case THearingKey::End:
            return MoveTo(INT64_MAX / 4, form);
        case THearingKey::NextMeeting:
        case THearingKey::NextEdge:
            return Jump(key, shift, form);
        case THearingKey::Agreement: {
            const std::string& agreement = form.ShownScene().Agreement;
            return {.Told = agreement.empty() ? std::string(kNoKinji) : agreement, .Sound = {}};
        }
        case THearingKey::Keys:
            return {.Told = std::string(kKeys), .Sound = {}};
    }
    return {};
}

}  // namespace kinji
