#include "ui/failure_display.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

#include "base/failure.h"

namespace kinji {
namespace {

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

// The real box, closed by a timer: the user's text in the message is shown as it was typed.
TEST(ErrorBox, ShowsTheMessageAsPlainTextWithStopIconAndOk) {
    QString text;
    QString title;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (box == nullptr || !box->isVisible()) continue;
            text = box->text();
            title = box->windowTitle();
            format = box->textFormat();
            icon = box->icon();
            buttons = box->standardButtons();
            box->accept();
        }
    });
    RunCommand([] { Fail(NotIntegerMessage("<h1>12")); });
    EXPECT_EQ(text, QStringLiteral(u"'<h1>12' は整数ではありません."));
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(title, QCoreApplication::applicationName());
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(buttons, QMessageBox::Ok);
}

}  // namespace
}  // namespace kinji
