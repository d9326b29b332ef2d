#include "ui/failure_display.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

#include "base/failure.h"
#include "ui/form_fixture.h"

namespace kinji {
namespace {

// The window with the real error box instead of the fixture's recorder.
class ErrorBoxOfTheWindow : public FormFixture {
  protected:
    void SetUp() override {
        FormFixture::SetUp();
        SetFailureDisplay(ShowErrorBox);
    }
};

TEST(FailureBoxText, FullStopUnlessTheLastCharacterSortsAtOrBeforeIt) {
    const std::pair<std::string, QString> cases[] = {
        {"範囲チェックエラー", QStringLiteral(u"範囲チェックエラー.")},
        {NotIntegerMessage("x"), QStringLiteral(u"'x' は整数ではありません.")},
        {"ends with a stop.", QStringLiteral("ends with a stop.")},
        {"dash-", QStringLiteral("dash-")},
        {"slash/", QStringLiteral("slash/.")},
        {"", QString()},
    };
    for (const auto& [message, text] : cases) EXPECT_EQ(FailureBoxText(message), text) << message;
}

TEST(RunCommand, ShowsTheFailureAndKeepsWhatWasDone) {
    QStringList shown;
    const FailureDisplay previous = SetFailureDisplay([&](const QString& t) { shown.append(t); });
    int steps = 0;
    RunCommand([&] {
        ++steps;
        Fail(MsgZeroDivide);
        ++steps;
    });
    RunCommand([&] { ++steps; });
    SetFailureDisplay(previous);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(shown, QStringList{QStringLiteral(u"ゼロによる除算.")});
}

// What the open error box showed; it is closed as soon as it has been read.
struct ShownBox {
    const QMessageBox* box = nullptr;
    QString text;
    QString title;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

ShownBox ShowAndClose(const std::string& message) {
    ShownBox shown;
    QTimer::singleShot(0, [&shown] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (box == nullptr || !box->isVisible()) continue;
            shown = {box,         box->text(),           box->windowTitle(), box->textFormat(),
                     box->icon(), box->standardButtons()};
            box->accept();
        }
    });
    RunCommand([&message] { Fail(message); });
    return shown;
}

// The user's text in the message is shown as it was typed, never as markup.
TEST(ErrorBox, ShowsTheMessageAsPlainTextWithStopIconAndOk) {
    const ShownBox shown = ShowAndClose(NotIntegerMessage("<h1>12"));
    EXPECT_EQ(shown.text, QStringLiteral(u"'<h1>12' は整数ではありません."));
    EXPECT_EQ(shown.format, Qt::PlainText);
    EXPECT_EQ(shown.title, QCoreApplication::applicationName());
    EXPECT_EQ(shown.icon, QMessageBox::Critical);
    EXPECT_EQ(shown.buttons, QMessageBox::Ok);
}

// A new box would leave its icons in Qt's pixmap cache: the window shows the same box each time.
TEST_F(ErrorBoxOfTheWindow, IsOneBoxShownAgain) {
    const ShownBox first = ShowAndClose(std::string(MsgRangeError));
    const ShownBox second = ShowAndClose(NotIntegerMessage("<u>12"));
    EXPECT_EQ(first.box->parent(), form.get());
    EXPECT_EQ(second.box, first.box);
    EXPECT_EQ(second.text, QStringLiteral(u"'<u>12' は整数ではありません."));
    EXPECT_EQ(second.format, Qt::PlainText);
}

}  // namespace
}  // namespace kinji
