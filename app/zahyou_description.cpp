/*
 * Puts a graph scene into Japanese sentences and picks how much of them a screen reader hears.
 * ZahyouTold handles a failure first, then leaves the comparison of two scenes to ZahyouChange;
 * both fall back on ZahyouDescription for the whole text. No state is kept here, so the caller
 * supplies both scenes.
 */
#include "app/zahyou_description.h"

namespace kinji {

namespace {

// The curves drawn, with the partial sum's index and degree; and after them, apart, the formula,
// which changes less often than what is told before it.
std::string Curves(const TZahyouScene& scene) {
    // Tests presence, not value: index 0 still counts as a drawn partial sum.
    const std::string kinji = scene.Kinji
                                  ? "近似多項式（ｎ＝" + std::to_string(*scene.Kinji) + "、" +
                                        std::to_string(scene.KinjiDegree) + " 次式）のグラフ（赤）"
                                  : "";
    if (scene.Kansuu.empty()) return kinji.empty() ? "曲線はありません。" : kinji + "。";
    const std::string kansuu = std::string(scene.Kansuu) + " のグラフ（青）";
    return (kinji.empty() ? kansuu : kansuu + "と" + kinji) + "。";
}

std::string Shiki(const TZahyouScene& scene) {
    // Depends on the function alone, so the formula is told even with no partial sum drawn.
    return scene.Kansuu.empty() ? "" : "近似多項式 ＝ " + std::string(scene.Shiki) + "。";
}

std::string Genten(const TZahyouScene& scene) {
    return "原点は左から " + std::to_string(scene.GentenX) + "、上から " +
           std::to_string(scene.GentenY) + " ドット。";
}

}  // namespace

std::string ZahyouDescription(const TZahyouScene& scene) {
    std::string text;
    if (!scene.Failure.empty()) text += "失敗しました：" + scene.Failure + "。";
    // Agreement is added as it stands and must bring its own "。", unlike Failure.
    text += Curves(scene) + scene.Agreement + Shiki(scene);
    text += "１目盛 " + std::to_string(scene.Memori) + " ドット、" + Genten(scene);
    text += "オルト と T で音で聞けます。";
    if (scene.Following) {
        text +=
            "原点を移動中：矢印キーで１ドット、シフト と矢印キーで１目盛動かし、エンター か "
            "スペース で決定、エスケープ で元の位置に戻します。";
    }
    return text;
}

std::string ZahyouChange(const TZahyouScene& before, const TZahyouScene& after) {
    if (after == before || (after.Following && !before.Following)) return {};
    return after.Following ? Genten(after) : ZahyouDescription(after);
}

std::string ZahyouTold(const TZahyouScene& before, const TZahyouScene& after, TTell tell) {
    // Comes before the comparison, so the same failure twice running is told again.
    if (tell == TTell::Failure) return ZahyouDescription(after);
    const std::string change = ZahyouChange(before, after);
    return change.empty() && tell == TTell::Picture ? ZahyouDescription(after) : change;
}

}  // namespace kinji
