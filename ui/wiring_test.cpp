// The Qt window passes each user action to its control and shows what the controls hold. What the
// commands do is tested in app/.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCursor>
#include <QLineEdit>
#include <QToolButton>
#include <functional>

#include "series/series.h"
#include "ui/form_fixture.h"
#include "ui/qt_text.h"

namespace kinji {
namespace {

class WiringTest : public FormFixture {
  protected:
    void Pick(int index) {
        form->ComboBoxKansuu->setCurrentIndex(index);
        emit form->ComboBoxKansuu->activated(index);
    }

    QWidget* Area() const { return form->ImageZahyou; }
};

TEST_F(WiringTest, APickRunsTheCommandAndTheWidgetsShowItsResult) {
    Pick(4);
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_EQ(KansuuNo, 5);
    EXPECT_EQ(form->LabelKousuu->text(), QStringLiteral(u"ｎ＝ 0"));
    EXPECT_EQ(form->EditKousuu->text(), QStringLiteral("1"));
    EXPECT_TRUE(form->PanelG->Caption().endsWith(QStringLiteral(u"(2n+1)!ｘ^(2n+1)")));
    EXPECT_EQ(form->PanelG->font().pointSize(), 12);
    const QImage picture = Picture();
    EXPECT_EQ(picture.pixel(610, 131), kRed);   // y = x at x = 1
    EXPECT_EQ(picture.pixel(410, 315), kBlue);  // sin(-1) = -0.84
    Pick(1);
    EXPECT_EQ(form->PanelG->font().pointSize(), 10);
}

TEST_F(WiringTest, TypingIntoTheSelectorRunsTheCommandWithNoEntrySelected) {
    const QImage before = Picture();
    QTest::keyClicks(form->ComboBoxKansuu->lineEdit(), QStringLiteral("ab"));
    const QString rangeError = QStringLiteral(u"範囲チェックエラー.");
    EXPECT_EQ(failures, (QStringList{rangeError, rangeError}));
    EXPECT_EQ(form->Form.ComboBoxKansuu.ItemIndex(), -1);
    EXPECT_EQ(KansuuNo, 1);
    EXPECT_EQ(Picture(), before);
}

// The list's arrow keys pick the next or previous function, through the window's own rule.
TEST_F(WiringTest, ArrowKeysInTheListStepThroughTheFunctions) {
    form->ComboBoxKansuu->setFocus();
    QTest::keyClick(form->ComboBoxKansuu, Qt::Key_Down);
    QTest::keyClick(form->ComboBoxKansuu, Qt::Key_PageDown);
    EXPECT_EQ(KansuuNo, 3);
    QTest::keyClick(form->ComboBoxKansuu, Qt::Key_Up);
    EXPECT_EQ(KansuuNo, 2);
    EXPECT_EQ(form->ComboBoxKansuu->currentText(), QStringLiteral(u"√(1－ｘ)"));
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(WiringTest, ButtonsRunTheirCommands) {
    Click(form->ButtonByouga);
    EXPECT_EQ(form->LabelKousuu->text(), QStringLiteral(u"ｎ＝ 2"));
    EXPECT_EQ(form->EditKousuu->text(), QStringLiteral("3"));
    form->EditOne->setText(QStringLiteral("50"));
    Click(form->ButtonOne);
    EXPECT_EQ(form->Form.Memori, 50);
    EXPECT_EQ(Count(Picture(), kRed), 0);
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(WiringTest, LeavingTheGraduationFieldAppliesIt) {
    form->EditOne->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->EditOne->hasFocus(); }));
    form->EditOne->selectAll();
    QTest::keyClicks(form->EditOne, QStringLiteral("50"));
    EXPECT_EQ(form->Form.Memori, 100);
    QTest::keyClick(form->EditOne, Qt::Key_Tab);
    EXPECT_FALSE(form->EditOne->hasFocus());
    EXPECT_EQ(form->Form.Memori, 50);
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(WiringTest, TheDegreeFieldItsKeysAndArrowsMoveThePosition) {
    form->EditKousuu->selectAll();
    QTest::keyClicks(form->EditKousuu, QStringLiteral("7"));
    EXPECT_EQ(form->Form.UpDownKousuu.Position(), 7);
    QTest::keyClick(form->EditKousuu, Qt::Key_Up);
    EXPECT_EQ(form->EditKousuu->text(), QStringLiteral("8"));
    const auto arrows = form->UpDownKousuu->findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    Click(arrows[0]);
    EXPECT_EQ(form->EditKousuu->text(), QStringLiteral("9"));
    Click(arrows[1]);
    QTest::keyClick(form->EditKousuu, Qt::Key_Down);
    EXPECT_EQ(form->EditKousuu->text(), QStringLiteral("7"));
}

// The error box opens over what the failed command drew (the grid at 28 and the part of eˣ left of
// the failure), not over the picture before the command.
TEST_F(WiringTest, WhatAFailedCommandDrewIsOnScreenBehindItsBox) {
    Pick(2);
    ASSERT_GT(Count(OnScreen(form->ImageZahyou), kRed), 100);
    QImage behindBox;
    SetFailureDisplay([&](const QString&) { behindBox = OnScreen(form->ImageZahyou); });
    form->EditOne->setText(QStringLiteral("28"));
    Click(form->ButtonOne);
    EXPECT_EQ(form->Form.Memori, 28);
    EXPECT_EQ(behindBox, Picture().convertToFormat(behindBox.format()));
    EXPECT_EQ(Count(behindBox, kRed), 0);
}

// The origin button puts the pointer on the origin; the area then passes the pointer on until a
// button is pressed over it, also while that button is still held.
TEST_F(WiringTest, TheAreaFollowsThePointerUntilAPress) {
    QTest::mouseMove(Area(), QPoint(100, 100));
    EXPECT_EQ(form->Form.GentenX, 510);
    EXPECT_FALSE(Area()->isEnabled());

    Click(form->ButtonGenten);
    EXPECT_TRUE(Area()->isEnabled());
    EXPECT_EQ(QCursor::pos(), Area()->mapToGlobal(QPoint(510, 231)));
    QTest::mouseMove(Area(), QPoint(200, 150));
    EXPECT_EQ(form->Form.GentenX, 200);
    EXPECT_EQ(form->Form.GentenY, 150);
    EXPECT_EQ(Picture().pixel(200, 300), kBlack);  // the y axis moved with the origin

    QTest::mousePress(Area(), Qt::RightButton, {}, QPoint(300, 250));
    EXPECT_FALSE(Area()->isEnabled());
    const QImage picture = Picture();
    EXPECT_GT(Count(picture, kBlue), 1000);
    QTest::mouseMove(Area(), QPoint(400, 100));
    QTest::mouseRelease(Area(), Qt::RightButton, {}, QPoint(400, 100));
    EXPECT_EQ(form->Form.GentenX, 200);
    EXPECT_EQ(Picture(), picture);
    EXPECT_TRUE(failures.isEmpty());
}

// Commands while the origin follows leave the focus where the user put it: in the graduation
// field, whose text a pointer move does not apply.
TEST_F(WiringTest, AFieldFocusedWhileFollowingKeepsTheFocus) {
    Click(form->ButtonGenten);
    ASSERT_TRUE(Area()->hasFocus());
    Click(form->EditOne);
    form->EditOne->selectAll();
    QTest::keyClicks(form->EditOne, QStringLiteral("50"));
    QTest::mouseMove(Area(), QPoint(200, 150));
    QTest::mouseMove(Area(), QPoint(250, 150));
    EXPECT_TRUE(form->EditOne->hasFocus());
    EXPECT_EQ(Count(Picture(), kBlue), 0);
    EXPECT_EQ(form->Form.Memori, 50);
    EXPECT_TRUE(failures.isEmpty());
}

// The origin mode takes the keyboard to the area, which passes its keys on, and gives it back to
// the origin button when it ends; other keys, and every key once the mode has ended, go on as
// before.
// After each of the user's commands a screen reader is told what changed in the picture: the
// picture after a press of a drawing button or a failure box, the origin alone while it moves,
// nothing when the origin mode begins (the graph area is read as it takes the focus) or when
// nothing changed.
TEST_F(WiringTest, EachCommandTellsWhatChanged) {
    const auto picture = [this] { return ToQString(form->Form.ImageZahyou.Description()); };
    const auto press = [](QWidget* widget) {
        return [widget] { QTest::keyClick(widget, Qt::Key_Space); };
    };
    const auto key = [this](Qt::Key k) { return [this, k] { QTest::keyClick(Area(), k); }; };
    const auto graduation = [this](const char* text) {
        return [this, text] { form->EditOne->setText(QString::fromLatin1(text)); };
    };
    struct Case {
        std::function<void()> action;
        std::function<QString()> told;
        const char* what;
    };
    const auto said = [](const char* text) { return [text] { return QString::fromUtf8(text); }; };
    const Case cases[] = {
        {press(form->ButtonByouga), picture, "a press of 描く"},
        {press(form->ButtonByouga), picture, "another press of 描く"},
        {graduation("50"), said(""), "typing in the graduation field"},
        {press(form->ButtonOne), picture, "a press of 変更"},
        {press(form->ButtonOne), picture, "a press of 変更 that changes nothing"},
        {graduation("abc"), said(""), "typing in the graduation field"},
        {press(form->ButtonOne), picture, "a failure box"},
        {graduation("100"), said(""), "typing in the graduation field"},
        {[this] { form->ButtonGenten->setFocus(); }, picture, "leaving the graduation field"},
        {press(form->ButtonGenten), said(""), "the origin mode beginning"},
        {key(Qt::Key_Left), said("原点は左から 509、上から 231 ドット。"), "an arrow"},
        {key(Qt::Key_Return), picture, "Return"},
        {press(form->ButtonGenten), said(""), "the origin mode beginning again"},
        {key(Qt::Key_Escape), picture, "Escape"},
        {[this] { form->ButtonClose->setFocus(); }, said(""), "a move of the focus"},
    };
    form->EditOne->setFocus();
    for (const Case& c : cases) {
        form->AnnouncerZahyou->setText({});
        c.action();
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(form->AnnouncerZahyou->text(), c.told()) << c.what;
        EXPECT_TRUE(form->AnnouncerZahyou->isVisible()) << c.what;
    }
    EXPECT_EQ(failures.size(), 1);
}

TEST_F(WiringTest, TheKeyboardMovesAndFixesTheOrigin) {
    form->ButtonGenten->setFocus();
    QTest::keyClick(form->ButtonGenten, Qt::Key_Space);
    ASSERT_TRUE(Area()->isEnabled());
    EXPECT_TRUE(Area()->hasFocus());
    QTest::keyClick(Area(), Qt::Key_Left);
    QTest::keyClick(Area(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(form->Form.GentenX, 509);
    EXPECT_EQ(form->Form.GentenY, 331);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Area())->text(QAccessible::Description),
              ToQString(form->Form.ImageZahyou.Description()));
    QTest::keyClick(Area(), Qt::Key_Escape);
    EXPECT_FALSE(Area()->isEnabled());
    EXPECT_TRUE(form->ButtonGenten->hasFocus());
    EXPECT_EQ(form->Form.GentenX, 510);
    EXPECT_EQ(form->Form.GentenY, 231);

    QTest::keyClick(form->ButtonGenten, Qt::Key_Space);
    QTest::keyClick(Area(), Qt::Key_Right);
    QTest::keyClick(Area(), Qt::Key_Return);
    EXPECT_FALSE(Area()->isEnabled());
    EXPECT_EQ(form->Form.GentenX, 511);
    EXPECT_GT(Count(Picture(), kBlue), 1000);
    EXPECT_TRUE(failures.isEmpty());
}

}  // namespace
}  // namespace kinji
