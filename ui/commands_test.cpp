/*
 * Drives the main window as a user would, through the selector, the graduation field, the degree
 * control and the buttons, and then compares KansuuNo, Kousuu, the labels and single pixels. Pixel
 * positions assume a device pixel ratio of 1 and the origin at (510, 231), with the graduation
 * giving the pixels per unit. The failure tests rely on the order of a command's steps: what ran
 * before the failing step stays, and what comes after it keeps its old value.
 */
#include <gtest/gtest.h>

#include <QLineEdit>

#include "series/series.h"
#include "ui/form_fixture.h"

namespace kinji {
namespace {

class CommandsTest : public FormFixture {
  protected:
    // setCurrentIndex alone does not emit activated, which Qt keeps for a choice made by the user,
    // so the signal is emitted by hand.
    void Pick(int index) {
        form->ComboBoxKansuu->setCurrentIndex(index);
        emit form->ComboBoxKansuu->activated(index);
    }

    void SetGraduation(const QString& text) { form->EditOne->setText(text); }

    const QString kRangeError = QStringLiteral(u"範囲チェックエラー.");
};

TEST_F(CommandsTest, ChoosingSineRedrawsWithIndexZero) {
    Pick(4);
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_EQ(KansuuNo, 5);
    EXPECT_EQ(Kousuu, 0);
    EXPECT_EQ(form->LabelKousuu->text(), QStringLiteral(u"ｎ＝ 0"));
    EXPECT_EQ(form->UpDownKousuu->Position(), 1);
    EXPECT_TRUE(form->PanelG->Caption().endsWith(QStringLiteral(u"(2n+1)!ｘ^(2n+1)")));
    const QImage picture = Picture();
    // At graduation 100, x = 1 lies at column 510 + 100 and y = 1 at row 231 - 100. In the same
    // way sin(-1) falls 84 rows below the axis, at 315.
    EXPECT_EQ(picture.pixel(610, 131), kRed);   // y = x at x = 1
    EXPECT_EQ(picture.pixel(310, 431), kRed);   // and at x = -2
    EXPECT_EQ(picture.pixel(410, 315), kBlue);  // sin(-1) = -0.84
}

TEST_F(CommandsTest, ChoosingTheSquareRootUsesTheSmallFontAndEndsAtOne) {
    Pick(1);
    EXPECT_EQ(KansuuNo, 2);
    EXPECT_EQ(form->PanelG->font().pointSize(), 10);
    EXPECT_EQ(form->LabelKousuu->text(), QStringLiteral(u"ｎ＝ 1"));
    const QImage picture = Picture();
    // The curve ends at x = 1, which is column 610. Starting at 613 leaves room for half the width
    // of the pen, which is 3.
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 613; x < picture.width(); ++x)
            ASSERT_NE(picture.pixel(x, y), kBlue) << x << "," << y;
    }
    EXPECT_EQ(picture.pixel(410, 231 - 141), kBlue);  // sqrt(2) at x = -1
}

TEST_F(CommandsTest, DrawStepsThroughThePartialSumsUpToFifty) {
    // The window starts with index 1 drawn and the control already at 2, so the first press draws
    // index 2 and moves the control to 3.
    Click(form->ButtonByouga);
    EXPECT_EQ(Kousuu, 2);
    EXPECT_EQ(form->LabelKousuu->text(), QStringLiteral(u"ｎ＝ 2"));
    EXPECT_EQ(form->UpDownKousuu->Position(), 3);
    EXPECT_EQ(Picture().pixel(410, 131), kRed);  // 1 - 1 + 1 = 1 at x = -1
    form->UpDownKousuu->SetPosition(10);
    Click(form->ButtonByouga);
    EXPECT_EQ(form->LabelKousuu->text(), QStringLiteral(u"ｎ＝10"));
    form->UpDownKousuu->SetPosition(50);
    // After index 50 the control is asked for 51 and stays at 50, so the second press must repeat
    // index 50 rather than fail.
    for (int press = 0; press < 2; ++press) {
        Click(form->ButtonByouga);
        EXPECT_EQ(Kousuu, 50);
        EXPECT_EQ(form->LabelKousuu->text(), QStringLiteral(u"ｎ＝50"));
        EXPECT_EQ(form->UpDownKousuu->Position(), 50);
        EXPECT_EQ(form->EditKousuu->text(), QStringLiteral("50"));
    }
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(CommandsTest, ApplyingAGraduationRedrawsGridAndExactCurveOnly) {
    SetGraduation(QStringLiteral("50"));
    Click(form->ButtonOne);
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_EQ(form->Memori, 50);
    // The 510 pixels right of the origin hold 510 / 50 = 10.2 units, which 11 covers.
    EXPECT_EQ(form->XMax, 11);
    const QImage picture = Picture();
    EXPECT_EQ(Count(picture, kRed), 0);
    EXPECT_GT(Count(picture, kBlue), 1000);
    // The value is 0.5, so 25 rows above the axis at this graduation, and x = -1 is 50 columns
    // left of 510.
    EXPECT_EQ(picture.pixel(460, 231 - 25), kBlue);  // 1/(1-x) at x = -1
}

TEST_F(CommandsTest, TypedSelectorTextFailsAndChangesNothing) {
    const QImage before = Picture();
    const QString caption = form->PanelG->Caption();
    QTest::keyClicks(form->ComboBoxKansuu->lineEdit(), QStringLiteral("ab"));
    // There is one failure per key: each change of the text runs the command with index -1.
    EXPECT_EQ(failures, (QStringList{kRangeError, kRangeError}));
    EXPECT_EQ(form->ComboBoxKansuu->ItemIndex(), -1);
    EXPECT_EQ(KansuuNo, 1);
    EXPECT_EQ(form->PanelG->Caption(), caption);
    EXPECT_EQ(Picture(), before);
    // A pick afterwards works again.
    Pick(2);
    EXPECT_EQ(KansuuNo, 3);
    EXPECT_EQ(failures.size(), 2);
}

TEST_F(CommandsTest, RejectedGraduationLeavesThePicture) {
    struct Case {
        QString text;
        QString message;
        std::int32_t memoriAfter;
    };
    // "0" is a valid integer, so it is stored in Memori before the division fails; the other texts
    // fail earlier and leave 100.
    const Case cases[] = {
        {QStringLiteral("abc"), QStringLiteral(u"'abc' は整数ではありません."), 100},
        {QStringLiteral(""), QStringLiteral(u"'' は整数ではありません."), 100},
        {QStringLiteral(u"１０"), QStringLiteral(u"'１０' は整数ではありません."), 100},
        {QStringLiteral("0"), QStringLiteral(u"ゼロによる除算."), 0},
    };
    for (const Case& c : cases) {
        // Each row starts from a good graduation and a complete picture, which also undoes the 0 a
        // row may leave in Memori.
        form->EditOne->setText(QStringLiteral("100"));
        Click(form->ButtonByouga);
        const QImage before = Picture();
        const QString label = form->LabelKousuu->text();
        failures.clear();
        SetGraduation(c.text);
        for (QWidget* button : {form->ButtonOne, form->ButtonByouga}) Click(button);
        EXPECT_EQ(failures, (QStringList{c.message, c.message})) << c.text.toStdString();
        EXPECT_EQ(form->Memori, c.memoriAfter);
        EXPECT_EQ(Picture(), before);
        EXPECT_EQ(form->LabelKousuu->text(), label);
    }
}

TEST_F(CommandsTest, DegreePositionOutsideTheRangeFailsBeforeThePartialSum) {
    // Raising the control's own limit lets 55 through to the range check in DrawKinji. That check
    // runs after the exact curve is drawn, hence blue pixels but no red ones.
    form->UpDownKousuu->SetMax(60);
    form->UpDownKousuu->SetPosition(55);
    Click(form->ButtonByouga);
    EXPECT_EQ(failures, QStringList{kRangeError});
    EXPECT_EQ(Kousuu, 1);
    EXPECT_EQ(form->LabelKousuu->text(), QStringLiteral(u"ｎ＝ 1"));
    EXPECT_EQ(form->UpDownKousuu->Position(), 55);
    const QImage picture = Picture();
    EXPECT_GT(Count(picture, kBlue), 1000);
    EXPECT_EQ(Count(picture, kRed), 0);
}

// eˣ leaves the 32-bit pixel range at graduation 28: the exact curve stops where it failed.
TEST_F(CommandsTest, ExactCurveBeyondThePixelRangeStopsTheCommand) {
    Pick(2);
    // 28 * e^x passes 2^31 at about x = 18.16, just inside the right edge at 510 / 28 = 18.21. The
    // curve is therefore nearly complete when it fails, and the partial sum is never begun.
    SetGraduation(QStringLiteral("28"));
    Click(form->ButtonByouga);
    EXPECT_EQ(failures, QStringList{kRangeError});
    EXPECT_EQ(Kousuu, 1);
    EXPECT_EQ(form->LabelKousuu->text(), QStringLiteral(u"ｎ＝ 1"));
    const QImage picture = Picture();
    EXPECT_GT(Count(picture, kBlue), 100);
    EXPECT_EQ(Count(picture, kRed), 0);
}

// The partial sum fails at its first sample: Kousuu has the new index, label and control not.
TEST_F(CommandsTest, PartialSumBeyondThePixelRangeKeepsLabelAndControl) {
    Pick(4);
    // With one pixel per unit the left edge is near x = -510, where the term x^7/7! of index 3 is
    // about 1.8e15 in size, far beyond 32 bits.
    SetGraduation(QStringLiteral("1"));
    form->UpDownKousuu->SetPosition(3);
    Click(form->ButtonByouga);
    EXPECT_EQ(failures, QStringList{kRangeError});
    EXPECT_EQ(Kousuu, 3);
    EXPECT_EQ(form->LabelKousuu->text(), QStringLiteral(u"ｎ＝ 0"));
    EXPECT_EQ(form->UpDownKousuu->Position(), 3);
    EXPECT_GT(Count(Picture(), kBlue), 100);
}

// The error box opens over what the failed command drew (the grid at 28 and the part of eˣ left of
// the failure), not over the picture before the command.
TEST_F(CommandsTest, WhatAFailedCommandDrewIsOnScreenBehindItsBox) {
    Pick(2);
    ASSERT_GT(Count(OnScreen(form->ImageZahyou), kRed), 100);
    QImage behindBox;
    // This takes the place of the fixture's recorder, so failures stays empty here. The screen is
    // captured at the moment the box would open.
    SetFailureDisplay([&](const QString&) { behindBox = OnScreen(form->ImageZahyou); });
    SetGraduation(QStringLiteral("28"));
    Click(form->ButtonOne);
    EXPECT_EQ(form->Memori, 28);
    EXPECT_EQ(behindBox, Picture().convertToFormat(behindBox.format()));
    EXPECT_EQ(Count(behindBox, kRed), 0);
}

TEST_F(CommandsTest, LeavingTheGraduationFieldAppliesIt) {
    // The field must really hold the focus, or Tab would not make it lose it; until then the typed
    // 50 is not applied.
    form->EditOne->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->EditOne->hasFocus(); }));
    form->EditOne->selectAll();
    QTest::keyClicks(form->EditOne, QStringLiteral("50"));
    EXPECT_EQ(form->Memori, 100);
    QTest::keyClick(form->EditOne, Qt::Key_Tab);
    EXPECT_FALSE(form->EditOne->hasFocus());
    EXPECT_EQ(form->Memori, 50);
    EXPECT_EQ(Count(Picture(), kRed), 0);
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(CommandsTest, DegreeFieldKeepsItsPositionWithinTheRange) {
    struct Case {
        QString typed;
        int position;
    };
    // The rows build on one another: a refused text leaves the position of the row before, so "51"
    // stays at 7 and "99999" at 0.
    const Case cases[] = {
        {QStringLiteral("7"), 7},     {QStringLiteral("abc"), 7}, {QStringLiteral("51"), 7},
        {QStringLiteral("-1"), 7},    {QStringLiteral("50"), 50}, {QStringLiteral("0"), 0},
        {QStringLiteral("99999"), 0},
    };
    for (const Case& c : cases) {
        form->EditKousuu->selectAll();
        QTest::keyClicks(form->EditKousuu, c.typed);
        EXPECT_EQ(form->UpDownKousuu->Position(), c.position) << c.typed.toStdString();
    }
    form->UpDownKousuu->SetPosition(49);
    QTest::keyClick(form->EditKousuu, Qt::Key_Up);
    QTest::keyClick(form->EditKousuu, Qt::Key_Up);
    EXPECT_EQ(form->UpDownKousuu->Position(), 50);
    form->UpDownKousuu->SetPosition(-20);
    EXPECT_EQ(form->UpDownKousuu->Position(), 0);
    QTest::keyClick(form->EditKousuu, Qt::Key_Down);
    EXPECT_EQ(form->EditKousuu->text(), QStringLiteral("0"));
}

}  // namespace
}  // namespace kinji
