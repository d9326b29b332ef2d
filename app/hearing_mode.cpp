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
    "音で聞くモード：H で曲線を左から右へ音で再生します。1 から 9 で速さ、V で音量を上げ、"
    "Shift と V で下げます。左右の矢印キーで 0.1 目盛、Shift と矢印キーで 1 目盛、Home と End "
    "で端へ動き、その点の値を読みます。A で重なりを読みます。Alt+T か Esc で戻ります。";
constexpr std::string_view kLeft = "音で聞くモードを終わりました。";
constexpr std::string_view kNoKinji = "近似多項式は描かれていません。";

// The graduation in pixels; one where a command the window refused left it below one.
std::int32_t GridUnit(const TFormMain& form) { return std::max(1, form.Memori); }

// a / b rounded to the nearest, halves away from zero; b > 0.
std::int64_t RoundedDiv(std::int64_t a, std::int64_t b) {
    return a >= 0 ? (2 * a + b) / (2 * b) : -((-2 * a + b) / (2 * b));
}

// A curve at the point: its value where it is on the area, else where it is.
std::string PointWord(const TCurveTrace& trace, std::int64_t column, double value,
                      const TFormMain& form, std::int32_t height) {
    if (std::isnan(value)) return "なし";
    const std::optional<std::int32_t> row = trace.RowAt(column);
    if (RowOnArea(row, height) && std::fabs(value) < 1e15) return DecimalText(value, 3);
    const bool above =
        row ? *row < 0 : value > static_cast<double>(form.GentenY - height / 2) / GridUnit(form);
    return above ? "グラフより上" : "グラフより下";
}

}  // namespace

TSoundPicture THearingMode::Heard(const TFormMain& form, std::int32_t width,
                                  std::int32_t height) const {
    return {.Kansuu = form.ShownKansuuTrace(),
            .Kinji = form.ShownKinjiTrace(),
            .Width = width,
            .Height = height,
            .GentenX = form.GentenX,
            .Memori = GridUnit(form)};
}

std::int64_t THearingMode::Column(const TFormMain& form, std::int64_t tenths) const {
    return form.GentenX + RoundedDiv(tenths * GridUnit(form), 10);
}

THeard THearingMode::MoveTo(std::int64_t tenths, const TFormMain& form, std::int32_t width,
                            std::int32_t height) {
    if (width <= 0) return {};
    // From a tenth near the edge, step by step onto the area's columns.
    const std::int64_t memori = GridUnit(form);
    std::int64_t lowest = (std::int64_t{-form.GentenX} * 10) / memori;
    while (Column(form, lowest) < 0) ++lowest;
    while (Column(form, lowest - 1) >= 0) --lowest;
    std::int64_t highest = (std::int64_t{width - 1 - form.GentenX} * 10) / memori;
    while (Column(form, highest) > width - 1) --highest;
    while (Column(form, highest + 1) <= width - 1) ++highest;
    tenths_ = std::clamp(tenths, lowest, std::max(lowest, highest));

    const std::int64_t column = std::clamp<std::int64_t>(Column(form, tenths_), 0, width - 1);
    const double x = static_cast<double>(tenths_) / 10.0;
    std::string told = "x ＝ " + DecimalText(x, 1) + "：";
    const TCurveTrace* kansuu = form.ShownKansuuTrace();
    const TCurveTrace* kinji = form.ShownKinjiTrace();
    if (kansuu) told += "関数 " + PointWord(*kansuu, column, KansuuValue(x), form, height);
    if (kinji) {
        const std::array<double, 1> xs{x};
        std::array<double, 1> ys{NAN};
        KinjiValuesOf(KansuuNo, *form.ShownScene().Kinji, xs, ys);
        told += std::string(kansuu ? "、" : "") + "近似 " +
                PointWord(*kinji, column, ys[0], form, height);
    }
    if (!kansuu && !kinji) told += "曲線はありません";
    return {.Told = told,
            .Sound =
                PointSound(Heard(form, width, height), static_cast<std::int32_t>(column), volume_)};
}

THeard THearingMode::Key(THearingKey key, bool shift, int digit, const TFormMain& form,
                         std::int32_t width, std::int32_t height) {
    if (key == THearingKey::Toggle && !active_) {
        active_ = true;
        return {.Told = std::string(kEntered), .Sound = {}};
    }
    if (!active_) return {};
    switch (key) {
        case THearingKey::Toggle:
        case THearingKey::Leave:
            active_ = false;
            return {.Told = std::string(kLeft), .Sound = {}};
        case THearingKey::Play:
            return {.Told = {}, .Sound = SweepSound(Heard(form, width, height), speed_, volume_)};
        case THearingKey::PlayKansuu:
        case THearingKey::PlayKinji:
        case THearingKey::NextMeeting:
        case THearingKey::NextEdge:
            return {};
        case THearingKey::Speed:
            speed_ = std::clamp(digit, SlowestSweep, FastestSweep);
            return {.Told = "速さ " + std::to_string(speed_) + "。", .Sound = {}};
        case THearingKey::Volume:
            volume_ = std::clamp(volume_ + (shift ? -1 : 1), 0, LoudestSound);
            return {.Told = "音量 " + std::to_string(volume_) + "。", .Sound = {}};
        case THearingKey::Left:
            return MoveTo(tenths_ - (shift ? 10 : 1), form, width, height);
        case THearingKey::Right:
            return MoveTo(tenths_ + (shift ? 10 : 1), form, width, height);
        case THearingKey::Home:
            return MoveTo(INT64_MIN / 4, form, width, height);
        case THearingKey::End:
            return MoveTo(INT64_MAX / 4, form, width, height);
        case THearingKey::Agreement: {
            const std::string& agreement = form.ShownScene().Agreement;
            return {.Told = agreement.empty() ? std::string(kNoKinji) : agreement, .Sound = {}};
        }
    }
    return {};
}

}  // namespace kinji
