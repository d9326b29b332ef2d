#include "ui/form_main_window.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QFontInfo>
#include <QLineEdit>

#include "series/series.h"
#include "ui/form_fixture.h"

namespace kinji {
namespace {

using FormMainTest = FormFixture;

TEST_F(FormMainTest, StateAfterStartUp) {
    EXPECT_TRUE(failures.isEmpty()) << failures.join("|").toStdString();
    EXPECT_EQ(FormMain, &form->Form);
    EXPECT_EQ(form->windowTitle(), QStringLiteral(u"　近似多項式"));
    EXPECT_EQ(KansuuNo, 1);
    EXPECT_EQ(Kousuu, 1);
    EXPECT_EQ(form->PanelG->Caption(),
              QStringLiteral(u" 近似多項式 ＝ 1 ＋ ｘ ＋ ｘ^2 ＋ ｘ^3 ＋ … ＋ ｘ^n"));
    EXPECT_EQ(form->PanelG->font().pointSize(), 12);
    EXPECT_EQ(form->LabelKousuu->text(), QStringLiteral(u"ｎ＝ 1"));
    EXPECT_EQ(form->Form.UpDownKousuu.Position(), 2);
    EXPECT_EQ(form->EditKousuu->text(), QStringLiteral("2"));
    form->Form.UpDownKousuu.SetPosition(99);  // held at the maximum, raised from 9 to 50
    EXPECT_EQ(form->Form.UpDownKousuu.Position(), 50);
    ASSERT_EQ(form->ComboBoxKansuu->count(), 8);
    EXPECT_EQ(form->ComboBoxKansuu->itemText(7), QStringLiteral(u"√(1－ｘ^2)"));
    EXPECT_EQ(form->Form.ComboBoxKansuu.ItemIndex(), 0);
    EXPECT_EQ(form->ComboBoxKansuu->currentText(), QStringLiteral(u"1／(1－ｘ)"));
    EXPECT_EQ(form->Form.GentenX, 510);
    EXPECT_EQ(form->Form.GentenY, 231);
    EXPECT_EQ(form->Form.Memori, 100);
    EXPECT_FALSE(form->ImageZahyou->isEnabled());

    const QImage picture = Picture();
    ASSERT_EQ(picture.size(), QSize(1020, 462));
    // 1/(1-x) at x = -2 and -1; 1 + x at x = -2 and 0.5.
    EXPECT_EQ(picture.pixel(310, 198), kBlue);
    EXPECT_EQ(picture.pixel(410, 181), kBlue);
    EXPECT_EQ(picture.pixel(310, 331), kRed);
    EXPECT_EQ(picture.pixel(560, 81), kRed);
    EXPECT_EQ(picture.pixel(700, 140), kWhite);
}

TEST_F(FormMainTest, LayoutAtItsSizeAndAfterAResize) {
    struct Case {
        QWidget* control;
        QRect atLayoutSize;
        QRect atLargerSize;
    };
    const Case cases[] = {
        {form->PanelKansuu, {0, 0, 1020, 53}, {0, 0, 1200, 53}},
        {form->PanelSentaku, {1, 1, 200, 51}, {1, 1, 200, 51}},
        {form->PanelG, {201, 1, 818, 51}, {201, 1, 998, 51}},
        {form->ImageZahyou, {0, 53, 1020, 462}, {0, 53, 1200, 606}},
        {form->PanelMain, {0, 515, 1020, 41}, {0, 659, 1200, 41}},
        {form->PanelOne, {1, 1, 232, 39}, {1, 1, 232, 39}},
        {form->PanelGenten, {233, 1, 128, 39}, {233, 1, 128, 39}},
        {form->PanelByouga, {361, 1, 545, 39}, {361, 1, 725, 39}},
        {form->PanelClose, {906, 1, 113, 39}, {1086, 1, 113, 39}},
        {form->ButtonByouga, {499, 7, 40, 25}, {499, 7, 40, 25}},
        {form->EditKousuu, {395, 7, 26, 24}, {395, 7, 26, 24}},
        {form->UpDownKousuu, {421, 7, 15, 24}, {421, 7, 15, 24}},
        {form->LabelKousuu, {115, 11, 55, 21}, {115, 11, 55, 21}},
        {form->ComboBoxKansuu, {9, 12, 189, 23}, {9, 12, 189, 23}},
    };
    EXPECT_EQ(form->size(), QSize(1020, 556));
    for (const Case& c : cases)
        EXPECT_EQ(c.control->geometry(), c.atLayoutSize) << c.control->metaObject()->className();
    form->resize(1200, 700);
    for (const Case& c : cases)
        EXPECT_EQ(c.control->geometry(), c.atLargerSize) << c.control->metaObject()->className();
    // Smaller than its strips: the graph area is left no room, rather than flipped.
    form->resize(300, 60);
    EXPECT_EQ(form->ImageZahyou->size(), QSize(300, 0));
    EXPECT_EQ(form->PanelMain->y(), 19);
}

TEST_F(FormMainTest, FontsAreTheSubstitutedJapaneseFonts) {
    EXPECT_EQ(QFontInfo(form->PanelMain->font()).family(), QStringLiteral("IPAGothic"));
    EXPECT_EQ(QFontInfo(form->PanelMain->font()).pixelSize(), 16);
    EXPECT_EQ(QFontInfo(form->font()).family(), QStringLiteral("IPAPGothic"));
    EXPECT_EQ(QFontInfo(form->PanelG->font()).family(), QStringLiteral("IPAMincho"));
    EXPECT_TRUE(form->LabelKousuu->font().bold());
}

TEST_F(FormMainTest, FunctionListRowsAreFifteenPixelsHigh) {
    QAbstractItemView* list = form->ComboBoxKansuu->view();
    form->ComboBoxKansuu->showPopup();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    for (int row = 0; row < form->ComboBoxKansuu->count(); ++row) {
        EXPECT_EQ(list->sizeHintForRow(row), 15) << row;
        EXPECT_EQ(list->visualRect(list->model()->index(row, 0)).height(), 15) << row;
    }
    form->ComboBoxKansuu->hidePopup();
}

TEST(CentredFramePosition, CentresTheOuterFrameOnTheDesktop) {
    struct Case {
        QRect desktop;
        QSize frame;
        QPoint topLeft;
    };
    const Case cases[] = {
        {{0, 0, 1280, 800}, {1036, 594}, {122, 103}},
        {{0, 0, 1280, 800}, {1020, 556}, {130, 122}},     // no frame: the client area itself
        {{0, 32, 1920, 1048}, {1037, 595}, {441, 258}},   // desktop below a top bar; odd sizes
        {{1920, 0, 1024, 768}, {1036, 594}, {1914, 87}},  // second screen, window wider than it
    };
    for (const Case& c : cases) EXPECT_EQ(CentredFramePosition(c.desktop, c.frame), c.topLeft);
}

// Destroying the window moves the focus out of the selector, which then holds an entry's text:
// that must not run a command on the window being destroyed.
TEST_F(FormMainTest, DestroyingTheWindowRunsNoCommand) {
    form->ComboBoxKansuu->lineEdit()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->ComboBoxKansuu->lineEdit()->hasFocus(); }));
    form->ComboBoxKansuu->setEditText(QStringLiteral(u"cos ｘ"));
    form.reset();
    EXPECT_EQ(FormMain, nullptr);
    EXPECT_EQ(KansuuNo, 1);
    EXPECT_TRUE(failures.isEmpty());
}

// The bitmap keeps its first size; the range follows the area.
TEST_F(FormMainTest, ResizeThenDraw) {
    form->resize(1500, 800);
    Click(form->ButtonByouga);
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_EQ(form->ImageZahyou->size(), QSize(1500, 706));
    EXPECT_EQ(Picture().size(), QSize(1020, 462));
    EXPECT_EQ(form->Form.XMax, (1500 - 510) / 100 + 1);
    EXPECT_EQ(form->Form.YMin, (231 - 706) / 100 - 1);
    EXPECT_EQ(form->LabelKousuu->text(), QStringLiteral(u"ｎ＝ 2"));
}

}  // namespace
}  // namespace kinji
