/*
 * Runs MissingDisplayMessage over pairs of environment and arguments, and checks both whether a
 * message comes back and its exact text. The environment is a map in each row, so the result does
 * not depend on the variables of the machine that runs the test.
 */
#include "ui/display_check.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace kinji {
namespace {

TEST(MissingDisplayMessage, OnlyWhenNoDisplayAndNoPlatformIsNamed) {
    struct Case {
        std::map<std::string, std::string> environment;
        std::vector<const char*> args;
        bool missing;
    };
    const Case cases[] = {
        {{}, {"kinji"}, true},
        {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, {"kinji"}, true},
        {{{"HOME", "/root"}}, {"kinji", "-style", "Fusion"}, true},
        {{}, {"-platform"}, true},  // the program's own name is not an argument
        {{{"DISPLAY", ":0"}}, {"kinji"}, false},
        {{{"DISPLAY", ":12345"}}, {"kinji"}, false},  // named: whether it answers is Qt's part
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, {"kinji"}, false},
        {{{"QT_QPA_PLATFORM", "offscreen"}}, {"kinji"}, false},
        {{}, {"kinji", "-platform", "offscreen"}, false},
    };
    for (const Case& c : cases) {
        // A name not in the map gives null and an empty value gives "", so the first two rows
        // cover both ways of being unset. The pointer stays valid because the row owns the string.
        const Environment environment = [&c](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        const auto message = MissingDisplayMessage(c.args, environment);
        EXPECT_EQ(message.has_value(), c.missing) << c.args.size() << " arguments";
        if (message) {
            EXPECT_EQ(*message,
                      "kinji: needs a graphical display, but neither DISPLAY nor WAYLAND_DISPLAY "
                      "is set\n");
        }
    }
}

}  // namespace
}  // namespace kinji
