/*
 * Reads the list and the degree control of FormMain into the shared KansuuNo and Kousuu, then
 * writes captions and draws from them.
 */
#include "app/commands.h"

#include <cstdio>
#include <string>

#include "app/form_main.h"
#include "app/zahyou_curves.h"
#include "base/checked.h"
#include "series/series.h"

namespace kinji {

void SelectKansuu() {
    // The list counts from 0, so no selection (-1) becomes 0, below the checked range.
    KansuuNo = RangeChecked<std::uint8_t>(
        static_cast<std::int64_t>(FormMain->ComboBoxKansuu.ItemIndex()) + 1, 1, KansuuCount);
    FormMain->PanelG.SetFontSize(HasLongShiki(KansuuNo) ? 10 : 12);
    FormMain->PanelG.SetCaption(" 近似多項式 ＝ " + std::string(KinjiShiki[KansuuNo]));
}

TDrawnSamples DrawKansuu() { return PlotKansuu(*FormMain, FormMain->ZahyouCanvas()); }

void DrawKinji() {
    Kousuu = RangeChecked<std::uint8_t>(FormMain->UpDownKousuu.Position(), 0, KousuuMax);
    PlotKinji(*FormMain, FormMain->ZahyouCanvas(), FormMain->KinjiMemo());
    FormMain->LabelKousuu.SetCaption(KousuuCaption(Kousuu));
    // Position 3 draws index 3 and leaves 4 in the field; at its maximum the control stays put.
    FormMain->UpDownKousuu.SetPosition(Kousuu + 1);
}

std::string KousuuCaption(int kousuu) {
    char number[12];
    std::snprintf(number, sizeof number, "%2d", kousuu);
    return "ｎ＝" + std::string(number);
}

}  // namespace kinji
