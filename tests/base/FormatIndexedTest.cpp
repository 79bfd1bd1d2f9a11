/*
 * Fills numbered placeholders in patterns and checks that one without a matching argument stays as
 * text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Strings.h"

TEST(FormatIndexed, ReplacesKnownPlaceholdersAndLeavesTheRestAsText) {
    struct Case {
        const char* pattern;
        std::vector<std::string> args;
        const char* expected;
    };
    // Doubled braces are no escape: in {{0}} the inner {0} is replaced and the outer pair stays.
    // The twenty-digit index must not overflow into a valid one.
    for (const Case& c : std::vector<Case>{
             {"Pause {0} s", {"5"}, "Pause 5 s"},
             {"{1} of {0}, {1}", {"a", "b"}, "b of a, b"},
             {"{2} left", {"x"}, "{2} left"},
             {"{x} {0", {"y"}, "{x} {0"},
             {"{} {{0}} }{", {"z"}, "{} {z} }{"},
             {"{99999999999999999999}", {"q"}, "{99999999999999999999}"},
             {"", {}, ""},
             {"{0}", {}, "{0}"},
         })
        EXPECT_EQ(engine::str::FormatIndexed(c.pattern, c.args), c.expected) << c.pattern;
}
