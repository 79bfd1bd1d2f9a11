// Names inside an archive that would reach outside the folder they are extracted to.
#include "platform/net/ZipReader.h"

#include <gtest/gtest.h>

namespace {

TEST(ZipReader, ANameStaysInsideItsFolderOnlyWhenRelativeAndWithoutStepsUp) {
    const struct {
        const char* name;
        bool safe;
    } cases[] = {
        {"game.sav", true}, {"a/b.sav", true}, {"..a", true},   {"a..", true}, {"../evil", false}, {"x/../../y", false},
        {"/abs", false},    {"C:/x", false},   {"a\\b", false}, {"", false},   {"..", false},      {"a/..", false},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::net::ZipReader::SafeEntryName(c.name), c.safe) << c.name;
}

}  // namespace
