// A long random session of user actions on the window. The seed and the number of actions come
// from KINJI_SESSION_SEED and KINJI_SESSION_ACTIONS; without a seed the session is always the
// same one, so that two runs of the suite agree. The seed is printed first and every failure
// report names it.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>
#include <cstdlib>
#include <random>

#include "series/series.h"
#include "ui/form_fixture.h"
#include "ui/qt_text.h"
#include "ui/resident_set.h"

namespace kinji {
namespace {

constexpr unsigned long kFixedSeed = 20261215;

// An unset or empty variable gives the fallback. Text that does not begin with a number gives 0
// instead, which as an action count means an empty session.
unsigned long EnvNumber(const char* name, unsigned long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoul(text, nullptr, 10) : fallback;
}

bool IsSystemMessage(const QString& text) {
    static const QStringList fixed = {
        QStringLiteral(u"範囲チェックエラー."), QStringLiteral(u"ゼロによる除算."),
        QStringLiteral(u"整数オーバーフロー."), QStringLiteral(u"浮動小数点オーバーフロー."),
        QStringLiteral(u"無効な浮動小数点演算.")};
    // The quoted part is whatever was typed, so any text may stand there; the option lets it even
    // contain line breaks.
    static const QRegularExpression conversion(QStringLiteral(u"^'.*' は整数ではありません\\.$"),
                                               QRegularExpression::DotMatchesEverythingOption);
    return fixed.contains(text) || conversion.match(text).hasMatch();
}

// Act performs one random action and CheckInvariants then judges the window against what was noted
// just before it. The test body owns the loop and must seed random_ before the first Act.
class RandomSession : public FormFixture {
  protected:
    // Both ends can come up, and lo must not exceed hi.
    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

    // The items must not be empty, since the upper bound would become -1. The result refers into
    // the vector, so one taken from a temporary list lasts only until the end of the calling
    // statement.
    template <typename T>
    const T& OneOf(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(Uniform(0, static_cast<int>(items.size()) - 1))];
    }

    // One text in three is a plain number from -5 to 400; the others come from the list, which has
    // values on both sides of limits, such as 50 and 51 or 2147483647 and 2147483648.
    QString NumberText() {
        static const std::vector<QString> texts = {
            "0",  "-1",  "-100", "1",          "2",           "28",         "29",  "100",
            "50", "51",  "255",  "2147483647", "-2147483648", "2147483648", "$1F", "0x10",
            "x7", " 12", "12 ",  "",           " ",           "abc",        "1e3", "１０",
            "+5", "--5", "$",    "0x",         "99999999999"};
        return Uniform(0, 2) == 0 ? QString::number(Uniform(-5, 400)) : OneOf(texts);
    }

    void TypeInto(QLineEdit* field, const QString& text) {
        // Taking the focus makes another field lose it, which can run that field's own command
        // first. The selection lets the first character replace the old content; an empty text
        // sends no event, so the old content stays.
        field->setFocus();
        field->selectAll();
        // Typed as text events, so that full-width characters arrive as a keyboard sends them.
        for (const QChar c : text) {
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    // A point may lie up to 50 pixels beyond each edge, so some moves and clicks miss the area.
    QPoint SomewhereAroundTheArea() {
        const QSize s = form->ImageZahyou->size();
        return {Uniform(-50, s.width() + 50), Uniform(-50, s.height() + 50)};
    }

    // Performs one random action; returns whether it runs the partial sum's drawing.
    bool Act() {
        // The sixteen values are equally likely. An action with two labels, such as 4 and 5,
        // therefore comes up twice as often as the others, and default stands for 15 alone.
        switch (Uniform(0, 15)) {
            case 0: {
                const int index = Uniform(0, 7);
                form->ComboBoxKansuu->setCurrentIndex(index);
                // setCurrentIndex does not emit activated, which Qt keeps for the user's own
                // picks, so the signal is sent by hand.
                emit form->ComboBoxKansuu->activated(index);
                return true;
            }
            case 1:
                // Typed text that leaves no entry selected ends in a range error. The result is
                // still true, because CheckInvariants expects a finished drawing only if no
                // failure was added.
                TypeInto(form->ComboBoxKansuu->lineEdit(), OneOf<QString>({"s", "x", "1", "ｅ^"}));
                return true;
            case 2:
                TypeInto(form->EditKousuu, NumberText());
                return false;
            case 3:
                TypeInto(form->EditOne, NumberText());
                return false;
            case 4:
            case 5:
                Click(form->ButtonByouga);
                return true;
            case 6:
                Click(form->ButtonOne);
                return false;
            case 7:
                Click(form->ButtonGenten);
                return false;
            case 8:
                QTest::keyClick(form->EditKousuu, Uniform(0, 1) ? Qt::Key_Up : Qt::Key_Down);
                return false;
            case 9: {
                const auto arrows = form->UpDownKousuu->findChildren<QToolButton*>();
                // The first arrow raises the number and the second lowers it.
                Click(arrows.at(Uniform(0, 1)));
                return false;
            }
            case 10:
            case 11:
                QTest::mouseMove(form->ImageZahyou, SomewhereAroundTheArea());
                return false;
            case 12:
                QTest::mouseClick(form->ImageZahyou,
                                  Uniform(0, 1) ? Qt::LeftButton : Qt::RightButton, {},
                                  SomewhereAroundTheArea());
                return false;
            case 13:
                // One resize in four squeezes the window to at most 200 by 150; the others range
                // up to 2600 by 1600.
                form->resize(Uniform(0, 3) == 0 ? QSize(Uniform(1, 200), Uniform(1, 150))
                                                : QSize(Uniform(200, 2600), Uniform(150, 1600)));
                return false;
            case 14: {
                QWidget* focused = QApplication::focusWidget();
                // Tab goes to the form itself when nothing has the focus. Leaving a field this way
                // can run its command, although the action reports false.
                QTest::keyClick(focused != nullptr ? focused : form.get(), Qt::Key_Tab);
                return false;
            }
            default:
                Click(form->ButtonClose);
                EXPECT_FALSE(form->isVisible());
                // The window is shown again because the session goes on with it.
                form->show();
                return false;
        }
    }

    // A failed ASSERT returns from this method only, so the caller has to ask HasFatalFailure
    // before it goes on.
    void CheckInvariants(bool drewPartialSum, const QString& labelBefore, int failuresBefore) {
        // Earlier messages were judged after their own actions, so only those added since are
        // looked at.
        for (int k = failuresBefore; k < failures.size(); ++k) {
            ASSERT_TRUE(IsSystemMessage(failures[k])) << failures[k].toStdString();
        }
        // KansuuNo is the index into KinjiShiki further down, so a value out of range has to stop
        // the checks here.
        ASSERT_GE(KansuuNo, 1);
        ASSERT_LE(KansuuNo, 8);
        ASSERT_LE(Kousuu, 50);
        const int position = form->Form.UpDownKousuu.Position();
        ASSERT_GE(position, 0);
        ASSERT_LE(position, 50);
        // The label shows the index of the last partial sum completed: it changes only when one
        // is, and a draw that ran without a failure completed one. (Leaving the selector with the
        // text of an entry in it picks that entry, so other actions may draw too.)
        const QString label = form->LabelKousuu->text();
        // The number is padded to two places: 3 gives a space and 3, 12 fills both.
        const QString completed = QStringLiteral(u"ｎ＝%1").arg(Kousuu, 2);
        if (drewPartialSum && failures.size() == failuresBefore) {
            ASSERT_EQ(label, completed);
        }
        // This also covers actions that reported false or failed: the label may stay as it was,
        // but a new text must name the current Kousuu.
        if (label != labelBefore) {
            ASSERT_EQ(label, completed);
        }
        const QString formula =
            QStringLiteral(u" 近似多項式 ＝ ") + ToQString(KinjiShiki[KansuuNo]);
        ASSERT_EQ(form->PanelG->Caption(), formula);
        ASSERT_EQ(form->PanelG->font().pointSize(), HasLongShiki(KansuuNo) ? 10 : 12);
    }

    std::mt19937 random_;
};

TEST_F(RandomSession, EveryActionKeepsTheWindowConsistent) {
    const unsigned long seed = EnvNumber("KINJI_SESSION_SEED", kFixedSeed);
    const unsigned long actions = EnvNumber("KINJI_SESSION_ACTIONS", 6000);
    std::printf("random session: seed %lu, %lu actions, RSS %ld kB\n", seed, actions,
                ResidentSetKb());
    // The engine takes the seed modulo 2^32, so seeds that differ by a multiple of that run the
    // same session.
    random_.seed(static_cast<std::mt19937::result_type>(seed));
    SCOPED_TRACE("KINJI_SESSION_SEED=" + std::to_string(seed));
    for (unsigned long n = 0; n < actions; ++n) {
        // Both values must be taken before Act, which may change them.
        const QString labelBefore = form->LabelKousuu->text();
        const auto failuresBefore = static_cast<int>(failures.size());
        const bool drewPartialSum = Act();
        CheckInvariants(drewPartialSum, labelBefore, failuresBefore);
        // Only a failed ASSERT ends the session; a failed EXPECT is recorded and the loop
        // continues. Actions count from 0, so "after action 0" means the first.
        if (HasFatalFailure()) {
            ADD_FAILURE() << "after action " << n;
            return;
        }
    }
    // The failures are those of the whole session, and the resident set can be compared with the
    // one printed at the start.
    std::printf("random session: %lu actions clean, seed %lu, %lld failures shown, RSS %ld kB\n",
                actions, seed, static_cast<long long>(failures.size()), ResidentSetKb());
}

}  // namespace
}  // namespace kinji
