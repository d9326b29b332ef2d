/*
 * Checks which reply, if any, a command line gets, and the form of the help and version texts. A
 * table pairs argument lists with a Reply, which Expected turns into the very text that HelpText
 * or VersionText returns, so the table pins the choice and not the wording. The later tests
 * examine those texts directly.
 */
#include "ui/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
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
    // Each list is laid out like argv, program name first. Matching is exact: case, a single dash
    // or an added "=all" makes an option unknown.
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
        // Brackets keep an empty argument visible in the trace: {"kinji", ""} gives " [kinji] []".
        for (const char* arg : c.args) line += std::string(" [") + arg + "]";
        SCOPED_TRACE(line);
        EXPECT_EQ(CommandLineReply(c.args), Expected(c.reply));
    }
}

TEST(CommandLine, VersionStartsWithTheProgramAndAVersionNumber) {
    const std::string text = VersionText();
    const std::string first = text.substr(0, text.find('\n'));
    // regex_match must cover the whole first line, so "kinji 1.2" or trailing text fails.
    EXPECT_TRUE(std::regex_match(first, std::regex(R"(kinji [0-9]+\.[0-9]+\.[0-9]+)"))) << first;
    EXPECT_NE(text.find("MIT"), std::string::npos) << text;
}

TEST(CommandLine, HelpNamesEveryOptionTheProgramAnswers) {
    const std::string text = HelpText();
    EXPECT_EQ(text.rfind("Usage: kinji ", 0), 0u) << text;
    // The comma matters: a bare "-h" would already be found inside "--help".
    for (const char* option : {"-h,", "--help", "--version", "-platform"}) {
        EXPECT_NE(text.find(option), std::string::npos) << option;
    }
    EXPECT_NE(HelpText(), VersionText());
}

TEST(CommandLine, EveryTextEndsWithANewlineAndKeepsItsLinesShort) {
    for (const std::string& text : {HelpText(), VersionText()}) {
        // Stops the test here, since back() on an empty string is undefined.
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
        std::size_t start = 0;
        for (std::size_t end = text.find('\n'); end != std::string::npos;
             start = end + 1, end = text.find('\n', start)) {
            // The newline is not counted, and the length is in bytes: 80 passes, 81 fails.
            EXPECT_LE(end - start, 80u) << text.substr(start, end - start);
        }
    }
}

}  // namespace
}  // namespace kinji
