// Input that a user gives without meaning a command: a wheel notch passing over the function
// list, Enter on a focused button or in a field, an entry's text typed or pasted into the list.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>

#include "app/form_controls.h"
#include "app/run_command.h"
#include "base/failure.h"
#include "series/series.h"
#include "ui/form_fixture.h"

namespace kinji {
namespace {

class CarelessInputTest : public FormFixture {
  protected:
    // One notch down over the widget, delivered as the window system delivers it.
    static void WheelDown(QWidget* widget) {
        const QPointF centre = QRectF(widget->rect()).center();
        QWheelEvent wheel(centre, widget->mapToGlobal(centre), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        QApplication::sendEvent(widget, &wheel);
    }

    void Focus(QWidget* widget) {
        widget->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([widget] { return widget->hasFocus(); }));
    }
};

// With a bad graduation in the focused field, the notch used to focus the list (applying the
// graduation: one box) and then pick the next function (a second box).
TEST_F(CarelessInputTest, WheelOverTheUnfocusedFunctionListChangesNothing) {
    form->EditOne->setText(QStringLiteral("abc"));
    Focus(form->EditOne);
    WheelDown(form->ComboBoxKansuu);
    EXPECT_TRUE(failures.isEmpty()) << failures.join("|").toStdString();
    EXPECT_TRUE(form->EditOne->hasFocus());
    EXPECT_EQ(form->Form.ComboBoxKansuu.ItemIndex(), 0);
    EXPECT_EQ(KansuuNo, 1);
}

TEST_F(CarelessInputTest, WheelOverTheFocusedFunctionListPicksTheNextFunction) {
    Focus(form->ComboBoxKansuu);
    WheelDown(form->ComboBoxKansuu);
    EXPECT_TRUE(failures.isEmpty()) << failures.join("|").toStdString();
    EXPECT_EQ(form->Form.ComboBoxKansuu.ItemIndex(), 1);
    EXPECT_EQ(KansuuNo, 2);
}

TEST_F(CarelessInputTest, EnterPressesTheFocusedButton) {
    Focus(form->ButtonByouga);
    QTest::keyClick(form->ButtonByouga, Qt::Key_Return);
    EXPECT_EQ(form->LabelKousuu->text(), QStringLiteral(u"ｎ＝ 2"));
    QTest::keyClick(form->ButtonByouga, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(form->LabelKousuu->text(), QStringLiteral(u"ｎ＝ 3"));
    EXPECT_TRUE(failures.isEmpty());
}

// The fields have no default action: Enter neither applies the graduation nor draws.
TEST_F(CarelessInputTest, EnterInAFieldRunsNoCommand) {
    const auto typeThenEnter = [](QLineEdit* field) {
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("5"));
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
    };
    Focus(form->EditOne);
    typeThenEnter(form->EditOne);
    EXPECT_TRUE(form->EditOne->hasFocus());
    EXPECT_EQ(form->Form.Memori, 100);
    Focus(form->EditKousuu);
    typeThenEnter(form->EditKousuu);
    EXPECT_TRUE(form->EditKousuu->hasFocus());
    EXPECT_EQ(form->LabelKousuu->text(), QStringLiteral(u"ｎ＝ 1"));
    EXPECT_TRUE(failures.isEmpty());
}

// Text in the function list is typing, even when it reads as an entry: it selects none, and
// neither Return nor leaving the list picks the entry (QComboBox would, and complete it too).
TEST_F(CarelessInputTest, AnEntrysTextTypedOrPastedIntoTheListPicksNothing) {
    QLineEdit* field = form->ComboBoxKansuu->lineEdit();
    Focus(field);
    field->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral(u"cos ｘ"));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Return);
    Focus(form->ButtonByouga);
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("s"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(failures, QStringList(2, QStringLiteral(u"範囲チェックエラー.")));
    EXPECT_EQ(form->Form.ComboBoxKansuu.ItemIndex(), -1);
    EXPECT_EQ(KansuuNo, 1);
}

// A paste of millions of characters: the field holds 32,767 of them, the box shows them as the
// page's does, and the window draws on once the graduation is mended.
TEST_F(CarelessInputTest, APasteOfMillionsOfCharactersIsCutToWhatTheFieldHolds) {
    const std::string held(kMaxTextLength, '1');
    for (const qsizetype length : {1'500'000, 10'000'000}) {
        Focus(form->EditOne);
        form->EditOne->selectAll();
        QGuiApplication::clipboard()->setText(QString(length, QLatin1Char('1')));
        QTest::keyClick(form->EditOne, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(form->Form.EditOne.Text(), held);
        // Leaving the field applies the graduation, then the button does.
        Click(form->ButtonOne);
        const QString box = QString::fromStdString(FailureBoxText(NotIntegerMessage(held)));
        EXPECT_EQ(failures, QStringList(2, box));
        failures.clear();
        form->EditOne->setText(QStringLiteral("100"));
        const QString before = form->LabelKousuu->text();
        Click(form->ButtonByouga);
        EXPECT_TRUE(failures.isEmpty());
        EXPECT_NE(form->LabelKousuu->text(), before);
    }
}

}  // namespace
}  // namespace kinji
