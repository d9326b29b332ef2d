/*
 * Runs the real window through the FormFixture harness and checks that its Qt widgets agree with
 * the form object the session keeps. One helper compares widgets with controls; tests call it at
 * start-up and after simulated key and mouse input. Others check geometry, fonts, list rows, drawn
 * pixels and teardown against fixed numbers. The centring arithmetic is tested as a plain
 * function, without a window.
 */
#include "ui/form_main_window.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QLineEdit>
#include <functional>
#include <utility>

#include "series/series.h"
#include "ui/form_fixture.h"
#include "ui/qt_text.h"

namespace kinji {
namespace {

class FormMainTest : public FormFixture {
  protected:
    // Each widget shows what its control holds.
    void ExpectWidgetsShowTheirControls() const {
        const TFormMain& f = form->Form;
        EXPECT_EQ(form->windowTitle().toStdString(), f.Caption);
        // The first element names its pair type so that the list's type can be deduced; the braces
        // after it convert to that type.
        for (const auto& [panel, control] : {std::pair{form->PanelOne, &f.PanelOne},
                                             {form->PanelGenten, &f.PanelGenten},
                                             {form->PanelByouga, &f.PanelByouga},
                                             {form->PanelG, &f.PanelG}}) {
            EXPECT_EQ(panel->Caption().toStdString(), control->Caption()) << control->Name();
        }
        // BuildLayout sizes fonts in pixels, and such a font reports a pointSize() of -1. The two
        // sides therefore agree on a positive size only once ShowPanel has applied it.
        EXPECT_EQ(form->PanelG->font().pointSize(), f.PanelG.FontSize());
        EXPECT_EQ(form->LabelKousuu->text().toStdString(), f.LabelKousuu.Caption());
        EXPECT_EQ(form->EditOne->text().toStdString(), f.EditOne.Text());
        EXPECT_EQ(form->EditKousuu->text().toStdString(), f.EditKousuu.Text());
        for (const auto& [button, control] : {std::pair{form->ButtonOne, &f.ButtonOne},
                                              {form->ButtonGenten, &f.ButtonGenten},
                                              {form->ButtonByouga, &f.ButtonByouga},
                                              {form->ButtonClose, &f.ButtonClose}}) {
            EXPECT_EQ(button->text().toStdString(), control->Caption) << control->Name();
        }
        QStringList items;
        for (int i = 0; i < form->ComboBoxKansuu->count(); ++i) {
            items.append(form->ComboBoxKansuu->itemText(i));
        }
        QStringList expected;
        for (const std::string& item : f.ComboBoxKansuu.Items()) expected.append(ToQString(item));
        EXPECT_EQ(items, expected);
        EXPECT_EQ(form->ComboBoxKansuu->currentText().toStdString(), f.ComboBoxKansuu.Text());
        EXPECT_EQ(form->ImageZahyou->isEnabled(), f.ImageZahyou.Enabled());
        // Read through the accessibility interface, as a screen reader would, so this also covers
        // the factory installed in the window's constructor.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(form->ImageZahyou)
                      ->text(QAccessible::Description)
                      .toStdString(),
                  f.ImageZahyou.Description());
        // With no focused widget the assertion ends only this helper; the calling test goes on.
        const QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        // Found by object name, which BuildLayout sets to the control's name.
        const QWidget* active = form->findChild<QWidget*>(ToQString(f.ActiveControl()->Name()));
        // The function list's inner field may hold the focus in place of the list itself, so a
        // descendant of the active control's widget counts too.
        EXPECT_TRUE(focused == active || active->isAncestorOf(focused))
            << f.ActiveControl()->Name();
    }
};

TEST_F(FormMainTest, StateAfterStartUp) {
    EXPECT_TRUE(failures.isEmpty()) << failures.join("|").toStdString();
    EXPECT_EQ(FormMain, &form->Form);
    ExpectWidgetsShowTheirControls();
    EXPECT_EQ(form->Form.UpDownKousuu.Position(), 2);
    // Comes after the widget comparison because it changes the form.
    form->Form.UpDownKousuu.SetPosition(99);  // held at the maximum, raised from 9 to 50
    EXPECT_EQ(form->Form.UpDownKousuu.Position(), 50);
    EXPECT_EQ(form->ComboBoxKansuu->count(), 8);

    const QImage picture = Picture();
    // The expected pixels put the origin at the bitmap's middle, (510, 231), with 100 pixels to a
    // unit and y growing downwards. At x = -2 the column is 510 - 200 = 310; 1/(1-x) is 0.33
    // there, giving row 231 - 33 = 198, and 1 + x is -1, giving row 331.
    ASSERT_EQ(picture.size(), QSize(1020, 462));
    // 1/(1-x) at x = -2 and -1; 1 + x at x = -2 and 0.5.
    EXPECT_EQ(picture.pixel(310, 198), kBlue);
    EXPECT_EQ(picture.pixel(410, 181), kBlue);
    EXPECT_EQ(picture.pixel(310, 331), kRed);
    EXPECT_EQ(picture.pixel(560, 81), kRed);
    // A point off both curves, so a picture filled with one colour cannot pass.
    EXPECT_EQ(picture.pixel(700, 140), kWhite);
}

// After each kind of command the widgets show what the program set.
TEST_F(FormMainTest, WidgetsShowTheirControlsAfterCommands) {
    // The order matters: each action starts from the state the previous one left, and the pointer
    // move and Escape are meant for the origin mode that ButtonGenten begins.
    const std::function<void()> actions[] = {
        [&] { QTest::keyClick(form->ComboBoxKansuu, Qt::Key_Down); },
        [&] { QTest::mouseClick(form->ButtonByouga, Qt::LeftButton); },
        [&] {
            // setText emits textChanged, the signal WireEvents connects for edit fields, so the
            // session receives the text as if it had been typed.
            form->EditOne->setText(QStringLiteral("abc"));
            QTest::mouseClick(form->ButtonOne, Qt::LeftButton);
        },
        [&] { QTest::mouseClick(form->ButtonGenten, Qt::LeftButton); },
        [&] { QTest::mouseMove(form->ImageZahyou, QPoint(300, 200)); },
        [&] { QTest::keyClick(form->ImageZahyou, Qt::Key_Escape); },
    };
    for (const auto& action : actions) {
        action();
        ExpectWidgetsShowTheirControls();
    }
}

// Every widget at its row's place; after a resize the aligned panels and the graph area take their
// strips of the larger window, and the others keep their places in their panels.
TEST_F(FormMainTest, LayoutAtItsSizeAndAfterAResize) {
    const auto place = [](const TLayoutRow& row) {
        return QRect(row.Bounds.Left, row.Bounds.Top, row.Bounds.Width, row.Bounds.Height);
    };
    const auto widget = [&](const TLayoutRow& row) {
        return form->findChild<QWidget*>(ToQString(row.Name));
    };
    EXPECT_EQ(form->size(), place(LayoutRow("FormMain")).size());
    for (const TLayoutRow& row : kFormLayout) {
        if (row.Kind == TControlKind::Form) continue;
        EXPECT_EQ(widget(row)->geometry(), place(row)) << row.Name;
    }
    form->resize(1200, 700);
    // The strips add up to the new size: 53 + 606 + 41 = 700 in height. Inside PanelMain a
    // one-pixel edge remains on each side, 1 + 232 + 128 + 725 + 113 + 1 = 1200, with PanelByouga
    // taking the spare width.
    const std::pair<QWidget*, QRect> strips[] = {
        {form->PanelKansuu, {0, 0, 1200, 53}},  {form->PanelSentaku, {1, 1, 200, 51}},
        {form->PanelG, {201, 1, 998, 51}},      {form->ImageZahyou, {0, 53, 1200, 606}},
        {form->PanelMain, {0, 659, 1200, 41}},  {form->PanelOne, {1, 1, 232, 39}},
        {form->PanelGenten, {233, 1, 128, 39}}, {form->PanelByouga, {361, 1, 725, 39}},
        {form->PanelClose, {1086, 1, 113, 39}},
    };
    for (const auto& [strip, geometry] : strips) EXPECT_EQ(strip->geometry(), geometry);
    for (const TLayoutRow& row : kFormLayout) {
        if (row.Kind != TControlKind::Form && row.Align == TAlign::alNone) {
            EXPECT_EQ(widget(row)->geometry(), place(row)) << row.Name;
        }
    }
    // Smaller than its strips: the graph area is left no room, rather than flipped.
    form->resize(300, 60);
    // The top and bottom strips need 53 + 41 = 94 pixels of the 60, so the height left over is
    // held at 0. PanelMain stays on the bottom edge, at 60 - 41 = 19, and overlaps the top strip.
    EXPECT_EQ(form->ImageZahyou->size(), QSize(300, 0));
    EXPECT_EQ(form->PanelMain->y(), 19);
}

TEST_F(FormMainTest, FontsAreTheSubstitutedJapaneseFonts) {
    // QFontInfo reports the font actually in use, not the one requested, so this test needs the
    // IPA fonts installed.
    EXPECT_EQ(QFontInfo(form->PanelMain->font()).family(), QStringLiteral("IPAGothic"));
    EXPECT_EQ(QFontInfo(form->PanelMain->font()).pixelSize(), 16);
    EXPECT_EQ(QFontInfo(form->font()).family(), QStringLiteral("IPAPGothic"));
    EXPECT_EQ(QFontInfo(form->PanelG->font()).family(), QStringLiteral("IPAMincho"));
    EXPECT_TRUE(form->LabelKousuu->font().bold());
}

TEST_F(FormMainTest, FunctionListRowsAreFifteenPixelsHigh) {
    QAbstractItemView* list = form->ComboBoxKansuu->view();
    form->ComboBoxKansuu->showPopup();
    // Row rectangles are read only once the popup is on screen and its view has been laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    for (int row = 0; row < form->ComboBoxKansuu->count(); ++row) {
        // The hint is the height a row asks for; the visual rectangle below is the height it gets.
        EXPECT_EQ(list->sizeHintForRow(row), 15) << row;
        EXPECT_EQ(list->visualRect(list->model()->index(row, 0)).height(), 15) << row;
    }
    form->ComboBoxKansuu->hidePopup();
}

TEST(CentredFramePosition, CentresTheOuterFrameOnTheDesktopWithItsCornerOnIt) {
    struct Case {
        QRect desktop;
        QSize frame;
        QPoint topLeft;
    };
    // Halves are cut to whole pixels: in the third case (1048 - 595) / 2 = 226, and 32 + 226 =
    // 258. In the fourth the width difference is -12, so the offset is held at 0 and x stays 1920.
    const Case cases[] = {
        {{0, 0, 1280, 800}, {1036, 594}, {122, 103}},
        {{0, 0, 1280, 800}, {1020, 556}, {130, 122}},     // no frame: the client area itself
        {{0, 32, 1920, 1048}, {1037, 595}, {441, 258}},   // desktop below a top bar; odd sizes
        {{1920, 0, 1024, 768}, {1036, 594}, {1920, 87}},  // second screen, window wider than it
        {{0, 0, 640, 480}, {1036, 594}, {0, 0}},          // a small screen: the title bar on it
        {{0, 24, 1280, 500}, {1036, 594}, {122, 24}},     // too low only: below the top bar
    };
    for (const Case& c : cases) EXPECT_EQ(CentredFramePosition(c.desktop, c.frame), c.topLeft);
}

// Destroying the window moves the focus out of the selector, which then holds an entry's text:
// that must not run a command on the window being destroyed.
TEST_F(FormMainTest, DestroyingTheWindowRunsNoCommand) {
    form->ComboBoxKansuu->lineEdit()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->ComboBoxKansuu->lineEdit()->hasFocus(); }));
    // setEditText does not emit textEdited, so the session hears nothing yet; only the focus loss
    // during destruction could turn this text into a pick.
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
    // The origin stays at (510, 231) while the area grows. Integer division cuts towards zero
    // before the extra unit is added: 990 / 100 + 1 = 10 here, and -475 / 100 - 1 = -5 for YMin.
    EXPECT_EQ(form->Form.XMax, (1500 - 510) / 100 + 1);
    EXPECT_EQ(form->Form.YMin, (231 - 706) / 100 - 1);
    EXPECT_EQ(form->LabelKousuu->text(), QStringLiteral(u"ｎ＝ 2"));
}

}  // namespace
}  // namespace kinji
