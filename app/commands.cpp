#include "app/commands.h"

#include <cstdio>
#include <string>

#include "app/form_main.h"
#include "base/checked.h"
#include "series/series.h"

namespace kinji {

namespace {

constexpr std::int32_t kSamples = 3000;

}  // namespace

void SelectKansuu() {
    KansuuNo = RangeChecked<std::uint8_t>(
        static_cast<std::int64_t>(FormMain->ComboBoxKansuu.ItemIndex()) + 1, 1, KansuuCount);
    FormMain->PanelG.SetFontSize(HasLongShiki(KansuuNo) ? 10 : 12);
    FormMain->PanelG.SetCaption(" 近似多項式 ＝ " + std::string(KinjiShiki[KansuuNo]));
}

void DrawKansuu() {
    Canvas& canvas = FormMain->ZahyouCanvas();
    canvas.Pen.Color = clBlue;
    canvas.Pen.Width = 3;
    double a = FormMain->XMin;
    double b = FormMain->XMax;
    if (EndsAtOne(KansuuNo)) b = 1.0;
    if (OnUnitInterval(KansuuNo)) {
        a = -1.0;
        b = 1.1;
    }
    FormMain->DrawGraph(KansuuValue, kSamples, a, b);
}

void DrawKinji() {
    Kousuu = RangeChecked<std::uint8_t>(FormMain->UpDownKousuu.Position(), 0, KousuuMax);
    Canvas& canvas = FormMain->ZahyouCanvas();
    canvas.Pen.Color = clRed;
    canvas.Pen.Width = 2;
    FormMain->DrawGraph(KinjiValue, KinjiValues, kSamples, FormMain->XMin, FormMain->XMax);
    FormMain->LabelKousuu.SetCaption(KousuuCaption(Kousuu));
    FormMain->UpDownKousuu.SetPosition(Kousuu + 1);
}

std::string KousuuCaption(int kousuu) {
    char number[12];
    std::snprintf(number, sizeof number, "%2d", kousuu);
    return "ｎ＝" + std::string(number);
}

}  // namespace kinji
