#include <gtest/gtest.h>

#include "platform/base/Collation.h"

using engine::Collation;

namespace {

TEST(Collation, NamesSortAsReadersOfTheLocaleExpect) {
    struct Case {
        const char* locale;
        std::vector<std::string> given, sorted;
    };
    const Case cases[] = {
        // Letters before case, not capitals before small letters as character codes would have it.
        {"en", {"cherry", "Banana", "apple", "Cup2", "cup1"}, {"apple", "Banana", "cherry", "cup1", "Cup2"}},
        // By reading (an, ba, ping, zhong), not by character codes (U+4E2D, U+5B89, U+7238, U+82F9).
        {"zh", {"中国", "爸爸", "安静", "苹果"}, {"安静", "爸爸", "苹果", "中国"}},
        // Chinese puts Han before Latin.
        {"zh", {"Lamp", "灯笼", "apple"}, {"灯笼", "apple", "Lamp"}},
        {"", {"b", "A", "a"}, {"a", "A", "b"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names = c.given;
        Collation::Sort(names, c.locale);
        EXPECT_EQ(names, c.sorted) << "locale '" << c.locale << "'";
    }
    EXPECT_EQ(Collation::Compare("Vase", "Vase", "zh"), 0);
    EXPECT_LT(Collation::Compare("Vase1", "Vase2", "en"), 0);
}

TEST(Collation, ObjectsSortByTheirKeyInTheCurrentLocale) {
    struct Named {
        std::string name;
        int id;
    };
    const std::string before = Collation::CurrentLocale();
    Collation::SetCurrentLocale("zh");
    std::vector<Named> items{{"中", 1}, {"安", 2}, {"安", 3}};
    Collation::SortBy(
        items, [](const Named& n) -> const std::string& { return n.name; }, Collation::CurrentLocale());
    EXPECT_EQ(items[0].id, 2);
    EXPECT_EQ(items[1].id, 3) << "equal names keep their order";
    EXPECT_EQ(items[2].id, 1);
    EXPECT_GT(Collation::Compare("中", "安"), 0);
    Collation::SetCurrentLocale(before);
}

}  // namespace
