#include <QAbstractItemView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "ui/form_fixture.h"

namespace kinji {
namespace {

class HearingKeysTest : public FormFixture {
  protected:
    // Every text the window says from now on, as a screen reader is shown it.
    void RecordSaid() {
        QTest::qWait(0);
        said_.clear();
        form->AnnouncerZahyou->installEventFilter(&recorder_);
    }
    std::string Said() const { return said_.join(u'|').toStdString(); }
    // Whether what was said, all of it, matches the pattern.
    bool Told(const std::string& pattern) const {
        const QRegularExpression whole(
            QRegularExpression::anchoredPattern(QString::fromStdString(pattern)));
        return whole.match(QString::fromStdString(Said())).hasMatch();
    }
    // The words of the point at x = 0.<tenths>, whatever the curves' values.
    static std::string PointWords(const std::string& tenths) {
        return "x が 0\\." + tenths + " で、関数 [0-9.]+、近似 [0-9.]+";
    }

    void EnterFrom(QWidget* widget, Qt::KeyboardModifiers modifiers = Qt::AltModifier) {
        widget->setFocus();
        QTest::qWait(0);
        QTest::keyClick(widget, Qt::Key_T, modifiers);
        ASSERT_TRUE(form->Session.Hearing());
        ASSERT_TRUE(form->ImageZahyou->hasFocus());
    }

    // The widgets of the window's controls that take the focus, in its tab order but for the
    // graph area, which takes it only in the origin mode.
    std::vector<QWidget*> FocusStops() const {
        return {form->EditOne,    form->ButtonOne,   form->ButtonGenten,  form->ButtonByouga,
                form->EditKousuu, form->ButtonClose, form->ComboBoxKansuu};
    }
    // The index of the stop that holds the focus; -1 for none.
    int FocusedStop() const {
        const std::vector<QWidget*> stops = FocusStops();
        const QWidget* focus = QApplication::focusWidget();
        for (std::size_t k = 0; k < stops.size(); ++k) {
            if (stops[k] == focus || stops[k]->isAncestorOf(focus)) return static_cast<int>(k);
        }
        return -1;
    }

  private:
    struct Recorder : QObject {
        explicit Recorder(QStringList& said) : said_(said) {}
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Show) said_.append(static_cast<QLabel*>(watched)->text());
            return false;
        }
        QStringList& said_;
    };
    QStringList said_;
    Recorder recorder_{said_};
};

// Alt+T from a field types nothing into it and enters the mode, the graph area then holding the
// focus; its keys there are the mode's, and Escape gives the focus back to the field, which the
// window never saw left: a graduation typed is not applied.
TEST_F(HearingKeysTest, AltTFromAFieldEntersTheModeAndEscapeLeavesIt) {
    form->EditOne->setText(QStringLiteral("50"));
    for (QWidget* field : {static_cast<QWidget*>(form->ComboBoxKansuu->lineEdit()),
                           static_cast<QWidget*>(form->EditOne)}) {
        field->setFocus();
        QTest::qWait(0);
        const QString before = static_cast<QLineEdit*>(field)->text();
        QTest::keyClick(field, Qt::Key_T, Qt::AltModifier);
        EXPECT_TRUE(form->Session.Hearing());
        EXPECT_EQ(static_cast<QLineEdit*>(field)->text(), before);
        EXPECT_TRUE(form->ImageZahyou->hasFocus());
        // The arrows move the point, not the origin, and Return does nothing.
        QTest::keyClick(form->ImageZahyou, Qt::Key_Right);
        QTest::keyClick(form->ImageZahyou, Qt::Key_Return);
        EXPECT_EQ(form->Session.State().GentenX, 510);
        QTest::keyClick(form->ImageZahyou, Qt::Key_Escape);
        EXPECT_FALSE(form->Session.Hearing());
        EXPECT_TRUE(field->hasFocus());
        EXPECT_EQ(form->Form.Memori, 100);
    }
    EXPECT_TRUE(failures.isEmpty());
}

// Tab leaves the mode for the next control, as it leaves the graph area in the origin mode.
TEST_F(HearingKeysTest, TabLeavesTheMode) {
    form->ButtonByouga->setFocus();
    QTest::qWait(0);
    QTest::keyClick(form->ButtonByouga, Qt::Key_T, Qt::AltModifier);
    ASSERT_TRUE(form->ImageZahyou->hasFocus());
    QTest::keyClick(form->ImageZahyou, Qt::Key_Tab);
    EXPECT_FALSE(form->Session.Hearing());
    EXPECT_FALSE(form->ImageZahyou->hasFocus());
}

// However the mode is left, from whichever control it began, its sound ends and the graph area
// leaves the tab order: Shift+Tab and Tab then pass it by. Tab from the graph area may land on the
// control the mode began from (the window then saw no control left), as may a click on a field.
TEST_F(HearingKeysTest, LeavingTheModeEndsItsSoundAndTheGraphAreaLeavesTheTabOrder) {
    struct Way {
        const char* what;
        std::function<void(QWidget* from)> leave;
        bool fieldsOnly;
    };
    const std::vector<Way> ways = {
        {"Tab", [](QWidget*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }, false},
        {"Shift+Tab",
         [](QWidget*) {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
         },
         false},
        {"a click on it",
         [](QWidget* from) {
             const auto* list = qobject_cast<QComboBox*>(from);
             QTest::mouseClick(list != nullptr ? list->lineEdit() : from, Qt::LeftButton);
         },
         true},
        {"Escape", [this](QWidget*) { QTest::keyClick(form->ImageZahyou, Qt::Key_Escape); }, false},
        {"Alt+T",
         [this](QWidget*) { QTest::keyClick(form->ImageZahyou, Qt::Key_T, Qt::AltModifier); },
         false},
    };
    for (const Way& way : ways) {
        for (QWidget* from : FocusStops()) {
            if (way.fieldsOnly && qobject_cast<QPushButton*>(from) != nullptr) continue;
            const QString what = QStringLiteral("%1 from %2").arg(way.what, from->objectName());
            EnterFrom(from);
            QTest::keyClick(form->ImageZahyou, Qt::Key_H);
            ASSERT_TRUE(form->SoundZahyou->Sounding()) << what.toStdString();
            way.leave(from);
            QTest::qWait(0);
            EXPECT_FALSE(form->Session.Hearing()) << what.toStdString();
            EXPECT_FALSE(form->SoundZahyou->Sounding()) << what.toStdString();
            EXPECT_FALSE(form->ImageZahyou->isEnabled()) << what.toStdString();
            const int left = FocusedStop();
            const int stops = static_cast<int>(FocusStops().size());
            ASSERT_GE(left, 0) << what.toStdString();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_EQ(FocusedStop(), (left + stops - 1) % stops)
                << what.toStdString() << ", then Shift+Tab";
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(FocusedStop(), left) << what.toStdString() << ", then Shift+Tab and Tab";
        }
    }
    EXPECT_TRUE(failures.isEmpty());
}

// A point's words are told once its sound has played, so that speech does not cover it; a key
// pressed before then drops them.
TEST_F(HearingKeysTest, APointsWordsAreToldAfterItsSound) {
    EnterFrom(form->EditOne);
    RecordSaid();
    QTest::keyClick(form->ImageZahyou, Qt::Key_Right);
    QTest::qWait(100);
    EXPECT_EQ(Said(), "");
    QTest::qWait(400);
    EXPECT_TRUE(Told(PointWords("1"))) << Said();

    struct Case {
        const char* what;
        Qt::Key next;
        std::string told;
    };
    const std::vector<Case> cases = {
        {"another point", Qt::Key_Right, PointWords("3")},
        {"the sweep", Qt::Key_H, ""},
        {"the volume", Qt::Key_V, "音量 7。"},
    };
    for (const Case& c : cases) {
        QTest::keyClick(form->ImageZahyou, Qt::Key_Right);
        QTest::qWait(50);
        RecordSaid();
        QTest::keyClick(form->ImageZahyou, c.next);
        QTest::qWait(500);
        EXPECT_TRUE(Told(c.told)) << c.what << ": " << Said();
    }
    EXPECT_TRUE(failures.isEmpty());
}

// Alt+T, with or without Shift, enters the mode also from the function list's open drop-down,
// which it closes; the focus comes back to the list.
TEST_F(HearingKeysTest, AltTFromTheOpenDropDownEntersTheMode) {
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::AltModifier), Qt::AltModifier | Qt::ShiftModifier}) {
        form->ComboBoxKansuu->setFocus();
        form->ComboBoxKansuu->showPopup();
        QTest::qWait(0);
        ASSERT_TRUE(form->ComboBoxKansuu->view()->isVisible());
        QTest::keyClick(form->ComboBoxKansuu->view(), Qt::Key_T, modifiers);
        EXPECT_TRUE(form->Session.Hearing());
        EXPECT_FALSE(form->ComboBoxKansuu->view()->isVisible());
        EXPECT_TRUE(form->ImageZahyou->hasFocus());
        QTest::keyClick(form->ImageZahyou, Qt::Key_Escape);
        EXPECT_TRUE(form->ComboBoxKansuu->lineEdit()->hasFocus());
    }
    EXPECT_TRUE(failures.isEmpty());
}

// Shift+Alt+T enters and leaves the mode as Alt+T does, from every control.
TEST_F(HearingKeysTest, ShiftAltTTogglesTheMode) {
    for (QWidget* from : FocusStops()) {
        EnterFrom(from, Qt::AltModifier | Qt::ShiftModifier);
        QTest::keyClick(form->ImageZahyou, Qt::Key_T, Qt::AltModifier | Qt::ShiftModifier);
        EXPECT_FALSE(form->Session.Hearing()) << from->objectName().toStdString();
        EXPECT_TRUE(from->hasFocus()) << from->objectName().toStdString();
    }
}

// A field's selection, either way, is as it was once the mode ends with the focus back in it.
TEST_F(HearingKeysTest, AFieldKeepsItsSelectionThroughTheMode) {
    struct Case {
        const char* what;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    };
    const std::vector<Case> cases = {
        {"forwards", {{Qt::Key_Home, Qt::NoModifier}, {Qt::Key_Right, Qt::ShiftModifier}}},
        {"backwards",
         {{Qt::Key_End, Qt::NoModifier},
          {Qt::Key_Left, Qt::ShiftModifier},
          {Qt::Key_Left, Qt::ShiftModifier}}},
    };
    for (QLineEdit* field : {form->ComboBoxKansuu->lineEdit(), form->EditOne, form->EditKousuu}) {
        for (const Case& c : cases) {
            for (const Qt::Key leave : {Qt::Key_Escape, Qt::Key_T}) {
                const std::string what = field->objectName().toStdString() + " " + c.what;
                field->setFocus();
                QTest::qWait(0);
                for (const auto& [key, modifiers] : c.keys) QTest::keyClick(field, key, modifiers);
                const QString selected = field->selectedText();
                const int start = field->selectionStart();
                const int cursor = field->cursorPosition();
                ASSERT_FALSE(selected.isEmpty()) << what;
                EnterFrom(field);
                QTest::keyClick(form->ImageZahyou, leave,
                                leave == Qt::Key_T ? Qt::AltModifier : Qt::NoModifier);
                ASSERT_TRUE(field->hasFocus()) << what;
                EXPECT_EQ(field->selectedText(), selected) << what;
                EXPECT_EQ(field->selectionStart(), start) << what;
                EXPECT_EQ(field->cursorPosition(), cursor) << what;
            }
        }
    }
    EXPECT_TRUE(failures.isEmpty());
}

}  // namespace
}  // namespace kinji
