#include "ui/failure_display.h"

#include <gtest/gtest.h>

#include <QStringList>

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

}  // namespace
}  // namespace kinji
