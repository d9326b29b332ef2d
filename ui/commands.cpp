/*
 * Carries the form's choice of function and degree into KansuuNo and Kousuu, and draws the exact
 * curve in blue and the partial sum in red. DrawKansuu picks its interval by KansuuNo, so a new
 * choice must go through SelectKansuu first.
 */
#include "ui/commands.h"

#include <QFont>
#include <QString>

#include "base/checked.h"
#include "series/series.h"
#include "ui/form_main.h"
#include "ui/qt_text.h"

namespace kinji {

namespace {

constexpr std::int32_t kSamples = 3000;

}  // namespace

void SelectKansuu() {
    // The index counts from 0 and KansuuNo from 1. An index of -1 gives 0, which fails the check
    // before anything is changed.
    KansuuNo = RangeChecked<std::uint8_t>(
        static_cast<std::int64_t>(FormMain->ComboBoxKansuu->ItemIndex()) + 1, 1, KansuuCount);
    QFont font = FormMain->PanelG->font();
    font.setPointSize(HasLongShiki(KansuuNo) ? 10 : 12);
    FormMain->PanelG->setFont(font);
    FormMain->PanelG->SetCaption(QStringLiteral(u" 近似多項式 ＝ ") +
                                 ToQString(KinjiShiki[KansuuNo]));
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
    Kousuu = RangeChecked<std::uint8_t>(FormMain->UpDownKousuu->Position(), 0, KousuuMax);
    Canvas& canvas = FormMain->ZahyouCanvas();
    canvas.Pen.Color = clRed;
    canvas.Pen.Width = 2;
    FormMain->DrawGraph(KinjiValue, KinjiValues, kSamples, FormMain->XMin, FormMain->XMax);
    FormMain->LabelKousuu->setText(QStringLiteral(u"ｎ＝%1").arg(Kousuu, 2));
    // Steps on for the next press; at KousuuMax the control's own limit holds the position.
    FormMain->UpDownKousuu->SetPosition(Kousuu + 1);
}

}  // namespace kinji
