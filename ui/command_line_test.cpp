/*
 * Checks how main's arguments are turned into the replies to --help and --version, and the form of
 * the two texts. One table pairs argument lists with an expected reply, which Expected turns into
 * text by calling HelpText or VersionText itself, so that test judges only the choice. The wording
 * and line lengths are left to the tests after it. IsVersionNumber has a test of its own because
 * the check of the version line relies on it.
 */
#include "ui/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kinji {
namespace {

enum class Reply { kNone, kHelp, kVersion };

std::optional<std::string> Expected(Reply reply) {
    switch (reply) {
        case Reply::kHelp:
            return HelpText();
        case Reply::kVersion:
            return VersionText();
        case Reply::kNone:
            break;
    }
    return std::nullopt;
}

struct Case {
    std::vector<const char*> args;
    Reply reply;
};

TEST(CommandLine, RepliesToTheFirstOptionItAnswersAndLeavesEverythingElseToQt) {
    const std::vector<Case> cases = {
        {{}, Reply::kNone},
        {{"kinji"}, Reply::kNone},
        {{"kinji", "--version"}, Reply::kVersion},
        {{"kinji", "--help"}, Reply::kHelp},
        {{"kinji", "-h"}, Reply::kHelp},
        {{"kinji", "-platform", "offscreen"}, Reply::kNone},
        {{"kinji", "-platform", "offscreen", "--version"}, Reply::kVersion},
        {{"kinji", "-style", "Fusion", "-h"}, Reply::kHelp},
        {{"kinji", "--help", "--version"}, Reply::kHelp},
        {{"kinji", "--version", "-h"}, Reply::kVersion},
        // The program's own name is not an argument.
        {{"--help"}, Reply::kNone},
        {{"/usr/bin/kinji", "-version"}, Reply::kNone},
        {{"kinji", "--versions"}, Reply::kNone},
        {{"kinji", "--help=all"}, Reply::kNone},
        {{"kinji", "--HELP"}, Reply::kNone},
        {{"kinji", "help"}, Reply::kNone},
        {{"kinji", ""}, Reply::kNone},
    };
    for (const Case& c : cases) {
        std::string line;
        // Brackets keep an empty argument visible in a failure's trace: the last row reads "
        // [kinji] []".
        for (const char* arg : c.args) line += std::string(" [") + arg + "]";
        SCOPED_TRACE(line);
        EXPECT_EQ(CommandLineReply(c.args), Expected(c.reply));
    }
}

// Whether the text is three numbers joined by dots, such as 1.0.0.
bool IsVersionNumber(std::string_view text) {
    // A number is counted at its first digit, and a dot is accepted only straight after a digit,
    // so ".1.0.0" and "1..0" fail at the misplaced dot.
    int numbers = 0;
    bool digit_before = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            numbers += digit_before ? 0 : 1;
            digit_before = true;
        } else if (c == '.' && digit_before) {
            digit_before = false;
        } else {
            return false;
        }
    }
    // The text must also end in a digit: "1.0.0." reaches three numbers but leaves digit_before
    // false.
    return digit_before && numbers == 3;
}

TEST(CommandLine, VersionNumbersAreRecognised) {
    for (const char* good : {"1.0.0", "10.20.300"}) EXPECT_TRUE(IsVersionNumber(good)) << good;
    for (const char* bad :
         {"", "1.0", "1.0.0.", ".1.0.0", "1..0", "1.0.0.0", "1.0.x", "@PROJECT@"}) {
        EXPECT_FALSE(IsVersionNumber(bad)) << bad;
    }
}

TEST(CommandLine, VersionStartsWithTheProgramAndAVersionNumber) {
    const std::string text = VersionText();
    const std::string first = text.substr(0, text.find('\n'));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It has to be an ASSERT, since substr(6) below throws on a line shorter than the six
    // characters of "kinji ".
    ASSERT_EQ(first.rfind("kinji ", 0), 0u) << first;
    EXPECT_TRUE(IsVersionNumber(std::string_view(first).substr(6))) << first;
    EXPECT_NE(text.find("MIT"), std::string::npos) << text;
}

TEST(CommandLine, HelpNamesEveryOptionTheProgramAnswers) {
    const std::string text = HelpText();
    EXPECT_EQ(text.rfind("Usage: kinji ", 0), 0u) << text;
    // The comma in "-h," matters: a bare "-h" would also be found inside "--help".
    for (const char* option : {"-h,", "--help", "--version", "-platform"}) {
        EXPECT_NE(text.find(option), std::string::npos) << option;
    }
    EXPECT_NE(HelpText(), VersionText());
}

TEST(CommandLine, EveryTextEndsWithANewlineAndKeepsItsLinesShort) {
    for (const std::string& text : {HelpText(), VersionText()}) {
        ASSERT_FALSE(text.empty());
        // The loop below measures only lines closed by a newline, so this check also ensures that
        // the last line is measured.
        EXPECT_EQ(text.back(), '\n');
        std::size_t start = 0;
        for (std::size_t end = text.find('\n'); end != std::string::npos;
             start = end + 1, end = text.find('\n', start)) {
            // The newline itself is not counted, and the length is in bytes.
            EXPECT_LE(end - start, 80u) << text.substr(start, end - start);
        }
    }
}

}  // namespace
}  // namespace kinji
