#include "app/run_command.h"

#include <gtest/gtest.h>

#include "app/fake_face.h"
#include "base/failure.h"

namespace kinji {
namespace {

TEST(FailureBoxText, FullStopUnlessTheLastCharacterSortsAtOrBeforeIt) {
    const std::pair<std::string, std::string> cases[] = {
        {"範囲チェックエラー", "範囲チェックエラー."},
        {NotIntegerMessage("x"), "'x' は整数ではありません."},
        {"ends with a stop.", "ends with a stop."},
        {"dash-", "dash-"},
        {"blank ", "blank "},
        {"slash/", "slash/."},
        {"", ""},
    };
    for (const auto& [message, text] : cases) EXPECT_EQ(FailureBoxText(message), text) << message;
}

TEST(RunCommand, ShowsTheFailureOnceAndKeepsWhatWasDone) {
    FakeFace face;
    int steps = 0;
    RunCommand(face, [&] {
        ++steps;
        Fail(MsgZeroDivide);
        ++steps;
    });
    RunCommand(face, [&] { ++steps; });
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(face.failures, std::vector<std::string>{"ゼロによる除算."});
    // After each command, failed or not, the face shows the picture.
    EXPECT_EQ(face.pictures, 2);
}

// The end of a command is heard before the face shows anything: a modal error box would
// otherwise hold it back until the box closes.
TEST(RunCommand, TellsHowTheCommandEndedBeforeTheFaceShowsIt) {
    FakeFace face;
    std::vector<std::string> heard;
    const auto done = [&](const std::string& failure) {
        heard.push_back(failure + "/" + std::to_string(face.failures.size()) + "/" +
                        std::to_string(face.pictures));
    };
    RunCommand(
        face, [] { Fail(MsgZeroDivide); }, done);
    RunCommand(
        face, [] {}, done);
    EXPECT_EQ(heard, (std::vector<std::string>{"ゼロによる除算/0/0", "/1/1"}));
}

}  // namespace
}  // namespace kinji
