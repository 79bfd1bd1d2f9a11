/*
 * Pins the results of the parsing, naming, date, collection, search and text-joining helpers,
 * mostly by looping over tables of input and expected output. Item, Base with its two subclasses,
 * and Named give the templates something to clone, compare and print through shared pointers, null
 * ones included. Much of what is fixed here is how bad input ends: a default value, an unchanged
 * argument, or an exception of a given type. The tests share no mutable state and can run in any
 * order. Many loops stream the current input into the failure message, since the assertion's
 * position alone would not tell which row failed.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <forward_list>
#include <list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/text/Extensions.h"
#include "core/text/GenericTooer.h"
#include "core/text/IndexFinder.h"
#include "core/text/ListHelper.h"
#include "core/text/StringHelper.h"

namespace {

// ---- Parsing ----

struct IntCase {
    // Kept as a C string, so the table enters through const char*, the same argument type as the
    // null check after the loop.
    const char* text;
    int expected;
};

// Text that is no int gives 0, so a caller cannot tell a failed parse from a real "0". Space
// around the number and one sign directly before the digits are accepted; space inside, fractions
// and hex are not. A value past the int range is neither wrapped nor clamped: "2147483647" is
// kept, while "2147483648", one more, gives 0.
TEST(ExtensionsParsing, TryGetInt) {
    const IntCase cases[] = {
        {"", 0},          {"42", 42},        {" 42 ", 42},          {"\t-17\n", -17},       {"+5", 5},
        {"007", 7},       {"-0", 0},         {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
        {"2147483648", 0}, {"-2147483649", 0}, {"99999999999999999999", 0}, {"4 2", 0}, {"4.2", 0},
        {"abc", 0},       {"0x10", 0},       {"- 5", 0},            {"+-5", 0},             {"+", 0},
        {"-", 0},         {"   ", 0},        {"12a", 0},            {"\xEF\xBC\x91", 0} /* fullwidth 1 */,
    };
    // The quotes in the message make blanks, tabs and the empty string visible when a row fails.
    for (const auto& c : cases) EXPECT_EQ(Extensions::TryGetInt(c.text), c.expected) << '"' << c.text << '"';
    // The cast gives the null a definite pointer type; null counts as unreadable text and gives 0.
    EXPECT_EQ(Extensions::TryGetInt(static_cast<const char*>(nullptr)), 0);
    EXPECT_EQ(Extensions::TryGetInt(std::string("  -8 ")), -8);
}

struct FloatCase {
    const char* text;
    float expected;
};

// Comparison is exact, so the parser must land on the very float that the literal denotes, not
// merely near it. Commas are dropped when they follow a digit of the whole part: "1,000.5" reads
// as 1000.5, but ",5" and "1.5,5" give 0. Leading zeros of an exponent do not count, so
// "1e0000000000005" is 1e5, whereas "1e99999999999" is out of range and gives 0 instead of
// infinity.
TEST(ExtensionsParsing, TryGetFloat) {
    const FloatCase cases[] = {
        {"", 0.f},
        {"1.5", 1.5f},
        {" -2.25 ", -2.25f},
        {"0.1", 0.1f},
        {"1e3", 1000.f},
        {"1E+3", 1000.f},
        {"2.5e-1", 0.25f},
        {"1e0000000000005", 1e5f},
        {".5", 0.5f},
        {"+.5", 0.5f},
        {"5.", 5.f},
        {"1,000.5", 1000.5f},
        {"1,000,000", 1e6f},
        {"1,5", 15.f},  // "," groups digits; it is not a decimal separator
        {"3.4028235e38", FLT_MAX},
        {",5", 0.f},
        {"1.5,5", 0.f},
        {"1.2.3", 0.f},
        {"1e", 0.f},
        {"1e+", 0.f},
        {".", 0.f},
        {"-", 0.f},
        {"abc", 0.f},
        {"1.5f", 0.f},
        {"1 5", 0.f},
        {"1e39", 0.f},  // beyond the float range
        {"-1e39", 0.f},
        {"1e99999999999", 0.f},
        {"NaN", 0.f},
        {"Infinity", 0.f},
        {"-Infinity", 0.f},
        {"1e-50", 0.f},
    };
    for (const auto& c : cases) EXPECT_EQ(Extensions::TryGetFloat(c.text), c.expected) << '"' << c.text << '"';
    EXPECT_EQ(Extensions::TryGetFloat(static_cast<const char*>(nullptr)), 0.f);
    // The smallest subnormal still reads as itself.
    EXPECT_EQ(Extensions::TryGetFloat("1.4e-45"), std::nextafter(0.f, 1.f));
    // This rules out NaN without fixing the value; the "NaN" row in the table is the one that
    // demands 0.
    EXPECT_FALSE(std::isnan(Extensions::TryGetFloat("nan")));
}

// True comes only from the word "true" in the casings listed, after trimming that also knows
// multi-byte Unicode spaces. Other text gives false, even "1" and "yes", so false does not prove
// that the text said "false". Look-alike letters are not folded: a fullwidth t makes the word a
// different one.
TEST(ExtensionsParsing, TryGetBool) {
    const std::pair<const char*, bool> cases[] = {
        {"true", true},   {"True", true},   {"TRUE", true},   {" true\t", true},
        {"\xE3\x80\x80true\xC2\xA0", true} /* ideographic and no-break spaces */,
        {"false", false}, {"False", false}, {"yes", false},   {"1", false},
        {"", false},      {"tru", false},   {"truee", false}, {"t rue", false},
        {"\xEF\xBD\x94rue", false} /* fullwidth t */,
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Extensions::TryGetBool(text), expected) << '"' << text << '"';
    EXPECT_FALSE(Extensions::TryGetBool(static_cast<const char*>(nullptr)));
}

// ---- Identifiers and names ----

TEST(ExtensionsNames, LocalizationIdsGetTheirPrefixOnce) {
    // Each variant looks for its own prefix alone. A sprite id handed to the text variant
    // therefore counts as a bare name and becomes "ID_Text_ID_Sprite_Coin", and an empty name
    // yields the bare prefix.
    EXPECT_EQ(Extensions::TryGetLocalizationIDForText("ID_Text_Play"), "ID_Text_Play");
    EXPECT_EQ(Extensions::TryGetLocalizationIDForText("Play"), "ID_Text_Play");
    EXPECT_EQ(Extensions::TryGetLocalizationIDForText(""), "ID_Text_");
    EXPECT_EQ(Extensions::TryGetLocalizationIDForText("ID_Sprite_Coin"), "ID_Text_ID_Sprite_Coin");
    EXPECT_EQ(Extensions::TryGetLocalizationIDForSprite("ID_Sprite_Coin"), "ID_Sprite_Coin");
    EXPECT_EQ(Extensions::TryGetLocalizationIDForSprite("Coin"), "ID_Sprite_Coin");
    EXPECT_EQ(Extensions::TryGetLocalizationIDForSprite(""), "ID_Sprite_");
}

// The cut falls before the last unbroken run of digits, so "a1b2" gives "a1b" and "2". Digits are
// decimal digits of any script tested here, and a multi-byte digit must move as a whole: a
// fullwidth one takes three bytes. A stray byte such as FF is no digit and stays in the stem.
TEST(ExtensionsNames, TrailingNumeralIsSplitOffExactly) {
    struct Case {
        std::string name, stem, digits;
    };
    const Case cases[] = {
        {"Item12", "Item", "12"},
        {"123", "", "123"},
        {"Item", "Item", ""},
        {"", "", ""},
        {"a1b2", "a1b", "2"},
        {"Level_007", "Level_", "007"},
        {"\xE7\x89\xA9\xE5\x93\x81\xEF\xBC\x91\xEF\xBC\x92", "\xE7\x89\xA9\xE5\x93\x81", "\xEF\xBC\x91\xEF\xBC\x92"},
        {"x\xD9\xA3", "x", "\xD9\xA3"},        // Arabic-Indic three
        {"x\xE2\x91\xA0", "x\xE2\x91\xA0", ""},  // circled one is no decimal digit
        {"bad\xFF", "bad\xFF", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Extensions::RemoveNumeralAtTheEndOfString(c.name), c.stem) << c.name;
        EXPECT_EQ(Extensions::GetNumeralAtTheEndOfString(c.name), c.digits) << c.name;
        // Joining the halves must rebuild the name, so no byte is lost or doubled at the cut and
        // leading zeros survive: "Level_" plus "007".
        EXPECT_EQ(Extensions::RemoveNumeralAtTheEndOfString(c.name) + Extensions::GetNumeralAtTheEndOfString(c.name),
                  c.name);
    }
}

// Raises the first character of the whole string, not of each word, and lowers the rest: "hELLO
// wORLD" becomes "Hello world". A first character without case stays as it is, yet the letters
// after it are still lowered, as in "1ABC" to "1abc".
TEST(ExtensionsNames, CapitalizeName) {
    // Some literals are split behind an escape because a hex escape takes in every hex digit that
    // follows: unsplit, "\xA9COLE" would read A9C as one character code.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"a", "A"},
        {"Z", "Z"},
        {"hELLO wORLD", "Hello world"},
        {"1ABC", "1abc"},
        {"\xC3\xA9" "COLE", "\xC3\x89" "cole"},                      // école
        {"\xD0\xBC\xD0\x98\xD0\xA0", "\xD0\x9C\xD0\xB8\xD1\x80"},    // мИР -> Мир
        {"\xE4\xB8\xAD\xE6\x96\x87" "ABC", "\xE4\xB8\xAD\xE6\x96\x87" "abc"},
        {"\xC7\x8E" "A", "\xC7\x8D" "a"},                            // pinyin ǎ
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Extensions::CapitalizeName(in), out) << in;
}

// Characters change places but the bytes inside each one keep their order; reversing plain bytes
// would turn the Chinese row into invalid UTF-8. A byte that starts no valid character, such as
// FF, moves as a unit of its own.
TEST(StringHelperTest, ReverseKeepsCharactersWhole) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"abc", "cba"},
        {"\xE4\xB8\xAD\xE6\x96\x87", "\xE6\x96\x87\xE4\xB8\xAD"},
        {"a\xF0\x9D\x84\x9E" "b", "b\xF0\x9D\x84\x9E" "a"},  // a surrogate-pair character stays one character
        {"a\xFF" "b", "b\xFF" "a"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(StringHelper::Reverse(in), out);
}

// ---- Dates and numbers ----

constexpr std::int64_t kDay = 63'940'665'600'000;  // 2027-03-15 00:00
// Dates here are milliseconds counted from 0001-01-01, so midnights are multiples of 24 * kHour =
// 86,400,000; kDay is 740,054 such days.
constexpr std::int64_t kHour = 3'600'000;

// The old time of day is dropped completely and omitted parts count as 0: setting hour 8 on
// 13:45:10.123 gives 08:00:00.000, not 08:45.
TEST(ExtensionsDates, SetTimeKeepsTheDayAndSetsTheTime) {
    // This is 13:45:10.123. With each part nonzero, a leftover of any of them would show up in the
    // sums below.
    const std::int64_t date = kDay + 13 * kHour + 45 * 60'000 + 10'123;
    EXPECT_EQ(Extensions::SetTime(date, 8), kDay + 8 * kHour);
    EXPECT_EQ(Extensions::SetTime(date, 8, 30), kDay + 8 * kHour + 30 * 60'000);
    EXPECT_EQ(Extensions::SetTime(date, 8, 30, 15), kDay + 8 * kHour + 30 * 60'000 + 15'000);
    EXPECT_EQ(Extensions::SetTime(date, 8, 30, 15, 250), kDay + 8 * kHour + 30 * 60'000 + 15'250);
    // 86,399,999 is the last millisecond of the day, one short of the next midnight, so the
    // largest parts must not spill into the following day.
    EXPECT_EQ(Extensions::SetTime(date, 23, 59, 59, 999), kDay + 86'399'999);
    EXPECT_EQ(Extensions::SetTime(kDay, 0), kDay);
    EXPECT_EQ(Extensions::SetTime(0, 1), kHour);
}

// Each row puts a single part just outside its range, above or below, so every part needs its own
// check. Nothing is carried over: 60 minutes is an error, not one more hour.
TEST(ExtensionsDates, SetTimeRefusesPartsOutOfRange) {
    const int bad[][4] = {{24, 0, 0, 0}, {-1, 0, 0, 0}, {0, 60, 0, 0}, {0, -1, 0, 0},
                          {0, 0, 60, 0}, {0, 0, -1, 0}, {0, 0, 0, 1000}, {0, 0, 0, -1}};
    for (const auto& p : bad)
        EXPECT_THROW(Extensions::SetTime(kDay, p[0], p[1], p[2], p[3]), std::out_of_range)
            << p[0] << ':' << p[1] << ':' << p[2] << '.' << p[3];
    EXPECT_THROW(Extensions::SetTime(-1, 0), std::out_of_range);
    // This is 3,652,059 whole days, the midnight that begins year 10000 in this count. The hour is
    // valid, so the exception can only come from the date itself.
    EXPECT_THROW(Extensions::SetTime(315'537'897'600'000, 0), std::out_of_range);
}

// Divides the elements in place by their sum: {1, 3} has sum 4 and becomes {0.25, 0.75}.
TEST(ExtensionsNumbers, Normalize) {
    std::vector<float> v{1.f, 3.f};
    Extensions::Normalize(v);
    EXPECT_EQ(v, (std::vector<float>{0.25f, 0.75f}));

    std::vector<float> empty;
    Extensions::Normalize(empty);
    EXPECT_TRUE(empty.empty());

    // A zero sum is not treated apart. Here 0 / 0 gives NaN in both places, and callers have to
    // expect that.
    std::vector<float> zeros{0.f, 0.f};
    Extensions::Normalize(zeros);
    EXPECT_TRUE(std::isnan(zeros[0]) && std::isnan(zeros[1]));

    // The sum is again 0 but the elements are not, so 1 / 0 and -1 / 0 give infinities; isinf
    // accepts either sign.
    std::vector<float> cancel{1.f, -1.f};
    Extensions::Normalize(cancel);
    EXPECT_TRUE(std::isinf(cancel[0]) && std::isinf(cancel[1]));
}

// ---- Collections ----

struct Item {
    int value = 0;
    explicit Item(int v) : value(v) {}
    // Makes a new object with the same value, so a pointer comparison tells copy from original
    // while operator== still finds them equal.
    std::shared_ptr<Item> Clone() const { return std::make_shared<Item>(value); }
    // The comparing and searching helpers must reach this through the pointers, as the tests use
    // separate objects with equal values.
    bool operator==(const Item& o) const { return value == o.value; }
};
using ItemPtr = std::shared_ptr<Item>;

// Clone returns the base type, so copying a list of a subclass needs a cast back to the element
// type. The two subclasses show that cast succeeding and failing.
struct Base {
    virtual ~Base() = default;
    virtual std::shared_ptr<Base> Clone() const = 0;
};
struct Apple : Base {
    std::shared_ptr<Base> Clone() const override { return std::make_shared<Apple>(); }
};
// Apple is a sibling of Pear, not a subclass, so a Pear pointer cannot hold this clone.
struct Pear : Base {
    std::shared_ptr<Base> Clone() const override { return std::make_shared<Apple>(); }  // clones into another type
};

// Length and order are kept, and a null element stays null in its place instead of being skipped
// or cloned.
TEST(ExtensionsCollections, CloneListCopiesEveryElement) {
    std::vector<ItemPtr> source{std::make_shared<Item>(1), nullptr, std::make_shared<Item>(3)};
    auto copy = Extensions::CloneList(source);
    ASSERT_EQ(copy.size(), 3u);
    EXPECT_NE(copy[0], source[0]);
    EXPECT_EQ(copy[0]->value, 1);
    EXPECT_EQ(copy[1], nullptr);
    EXPECT_EQ(copy[2]->value, 3);
    // Changing the original after the copy shows that the two lists share no element.
    source[0]->value = 10;
    EXPECT_EQ(copy[0]->value, 1);
}

// A clone that does not fit the element type turns into a null entry; nothing is thrown and the
// element count stays the same.
TEST(ExtensionsCollections, CloneOfAnotherTypeBecomesNull) {
    std::vector<std::shared_ptr<Pear>> pears{std::make_shared<Pear>()};
    auto copy = Extensions::CloneList(pears);
    ASSERT_EQ(copy.size(), 1u);
    EXPECT_EQ(copy[0], nullptr);

    // The same base-typed Clone with a fitting result, which shows that the null above comes from
    // the type mismatch alone.
    std::vector<std::shared_ptr<Apple>> apples{std::make_shared<Apple>()};
    auto appleCopy = Extensions::CloneList(apples);
    EXPECT_NE(appleCopy[0], nullptr);
    EXPECT_NE(appleCopy[0], apples[0]);

    std::map<int, std::shared_ptr<Pear>> pearMap{{1, std::make_shared<Pear>()}};
    // at() throws for a missing key, so this also proves that the entry is there with a null
    // value; operator[] would create one and hide the loss.
    EXPECT_EQ(Extensions::CloneDictionary(pearMap).at(1), nullptr);
}

TEST(ExtensionsCollections, CloneDictionaryKeepsKeysAndClonesValues) {
    std::map<std::string, ItemPtr> source{{"a", std::make_shared<Item>(1)}, {"b", std::make_shared<Item>(2)}};
    auto copy = Extensions::CloneDictionary(source);
    ASSERT_EQ(copy.size(), 2u);
    EXPECT_NE(copy["a"], source["a"]);
    EXPECT_EQ(copy["a"]->value, 1);
    EXPECT_EQ(copy["b"]->value, 2);
}

// Equal means the same keys with equal values. The otherKey case has the same size and the same
// values as a, so comparing those alone would not be enough.
TEST(ExtensionsCollections, DictionaryEqual) {
    using Map = std::map<std::string, int>;
    Map a{{"x", 1}, {"y", 2}};
    Map same{{"y", 2}, {"x", 1}};
    Map otherValue{{"x", 1}, {"y", 3}};
    Map otherKey{{"x", 1}, {"z", 2}};
    Map fewer{{"x", 1}};
    Map empty1, empty2;
    EXPECT_TRUE(Extensions::DictionaryEqual(a, a));
    EXPECT_TRUE(Extensions::DictionaryEqual(a, same));
    EXPECT_FALSE(Extensions::DictionaryEqual(a, otherValue));
    EXPECT_FALSE(Extensions::DictionaryEqual(a, otherKey));
    EXPECT_FALSE(Extensions::DictionaryEqual(a, fewer));
    EXPECT_TRUE(Extensions::DictionaryEqual(empty1, empty2));
    // The pointer form takes null, and null against a real map is unequal on either side.
    EXPECT_FALSE(Extensions::DictionaryEqual(&a, static_cast<const Map*>(nullptr)));
    EXPECT_FALSE(Extensions::DictionaryEqual(static_cast<const Map*>(nullptr), &a));
    EXPECT_TRUE(Extensions::DictionaryEqual(&a, &same));

    // Object values compare by their own equality; null equals null.
    std::map<int, ItemPtr> p{{1, std::make_shared<Item>(5)}, {2, nullptr}};
    std::map<int, ItemPtr> q{{1, std::make_shared<Item>(5)}, {2, nullptr}};
    std::map<int, ItemPtr> r{{1, std::make_shared<Item>(5)}, {2, std::make_shared<Item>(0)}};
    // The two value-5 items are different objects, so comparing the pointers themselves would give
    // false here.
    EXPECT_TRUE(Extensions::DictionaryEqual(p, q));
    // A null value differs from a present object, even one whose value is 0.
    EXPECT_FALSE(Extensions::DictionaryEqual(p, r));
}

// ListEqual's results follow from two conditions: equal sizes, and each element of the first list
// present somewhere in the second. The order of arguments therefore matters: for {1, 1} and {1, 2}
// the 1 is found twice, giving true, but with {1, 2} first the 2 is absent from {1, 1}, giving
// false.
TEST(ExtensionsCollections, ListEqualIgnoresOrderWithOrderDoesNot) {
    struct Case {
        std::vector<int> first, second;
        bool equal, equalWithOrder;
    };
    const Case cases[] = {
        {{1, 2, 3}, {1, 2, 3}, true, true},
        {{1, 2, 3}, {3, 2, 1}, true, false},
        {{1, 1}, {1, 2}, true, false},  // repetitions are not counted
        {{1, 2}, {1, 1}, false, false},
        {{1, 2}, {1, 2, 3}, false, false},
        {{}, {}, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Extensions::ListEqual(c.first, c.second), c.equal);
        EXPECT_EQ(Extensions::ListEqualWithOrder(c.first, c.second), c.equalWithOrder);
    }
    std::vector<int> a{1};
    EXPECT_TRUE(Extensions::ListEqual(&a, &a));
    EXPECT_FALSE(Extensions::ListEqual(&a, static_cast<const std::vector<int>*>(nullptr)));
    EXPECT_FALSE(Extensions::ListEqualWithOrder(static_cast<const std::vector<int>*>(nullptr), &a));

    // Separate Item(1) objects match by value and null matches null, so these lists differ in
    // order alone.
    std::vector<ItemPtr> x{std::make_shared<Item>(1), nullptr};
    std::vector<ItemPtr> y{nullptr, std::make_shared<Item>(1)};
    EXPECT_TRUE(Extensions::ListEqual(x, y));
    EXPECT_FALSE(Extensions::ListEqualWithOrder(x, y));
}

// Comparing addresses shows that the returned reference is the list passed in, so calls can be
// chained.
TEST(ExtensionsCollections, SwapElementOnlyInsideTheList) {
    std::vector<int> list{1, 2, 3};
    EXPECT_EQ(&Extensions::SwapElement(list, 0, 2), &list);
    EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
    // Each pair joins one good index with a bad one, 3 being the first past the end. Both must be
    // checked before anything moves, and a bad one is ignored without an exception.
    const std::pair<int, int> outside[] = {{0, 3}, {3, 0}, {-1, 1}, {1, -1}};
    for (const auto& [i1, i2] : outside) {
        Extensions::SwapElement(list, i1, i2);
        EXPECT_EQ(list, (std::vector<int>{3, 2, 1})) << i1 << ',' << i2;
    }
    Extensions::SwapElement(list, 1, 1);
    EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
}

// The three containers differ in what they offer: forward_list has neither back() nor size(), so
// its last element can be reached only by walking from the front.
TEST(ExtensionsCollections, FirstAndLast) {
    const std::vector<int> v{4, 5, 6};
    const std::list<int> l{7, 8};
    const std::forward_list<int> f{9, 10, 11};
    EXPECT_EQ(Extensions::_First(v), 4);
    EXPECT_EQ(Extensions::_Last(v), 6);
    EXPECT_EQ(Extensions::_First(l), 7);
    EXPECT_EQ(Extensions::_Last(l), 8);
    EXPECT_EQ(Extensions::_First(f), 9);
    EXPECT_EQ(Extensions::_Last(f), 11);
    EXPECT_EQ(Extensions::_FirstOrDefault(v), 4);
    EXPECT_EQ(Extensions::_LastOrDefault(v), 6);

    const std::vector<int> none;
    const std::forward_list<int> noneF;
    EXPECT_THROW(Extensions::_First(none), std::out_of_range);
    EXPECT_THROW(Extensions::_Last(none), std::out_of_range);
    EXPECT_THROW(Extensions::_Last(noneF), std::out_of_range);
    // The OrDefault forms return a value-initialised element for an empty container, 0 for int and
    // null for a pointer, which looks the same as a stored 0 or null.
    EXPECT_EQ(Extensions::_FirstOrDefault(none), 0);
    EXPECT_EQ(Extensions::_LastOrDefault(noneF), 0);
    EXPECT_EQ(Extensions::_FirstOrDefault(std::vector<ItemPtr>{}), nullptr);
}

// ---- Searches and log texts ----

enum class Kind { A = 0, B = 1, C = 2 };

// Both directions return an index from the front, or -1 if nothing matches: 3 stands at 0 and 2,
// so the first search gives 0 and the last gives 2.
TEST(IndexFinderTest, FindIndexByValue) {
    const std::vector<int> v{3, 1, 3, 2};
    EXPECT_EQ(IndexFinder::FindIndex(v, 3), 0);
    EXPECT_EQ(IndexFinder::FindLastIndex(v, 3), 2);
    EXPECT_EQ(IndexFinder::FindIndex(v, 2), 3);
    EXPECT_EQ(IndexFinder::FindIndex(v, 9), -1);
    EXPECT_EQ(IndexFinder::FindLastIndex(v, 9), -1);
    EXPECT_TRUE(IndexFinder::Contains(v, 1));
    EXPECT_FALSE(IndexFinder::Contains(v, 0));
    EXPECT_EQ(IndexFinder::FindIndex(std::vector<int>{}, 1), -1);

    // A plain array of a scoped enum must work too; its values do not convert to int, so they are
    // compared as they are.
    const Kind kinds[] = {Kind::C, Kind::B, Kind::B};
    EXPECT_EQ(IndexFinder::FindIndex(kinds, Kind::B), 1);
    EXPECT_EQ(IndexFinder::FindLastIndex(kinds, Kind::B), 2);
    EXPECT_FALSE(IndexFinder::Contains(kinds, Kind::A));
}

// Two equal items at 2 and 3 between nulls let the forward and backward searches give different
// answers while stepping over the empty places.
TEST(IndexFinderTest, FindIndexOfObjectsSkipsNulls) {
    auto five = std::make_shared<Item>(5);
    const std::vector<ItemPtr> v{nullptr, std::make_shared<Item>(4), five, std::make_shared<Item>(5), nullptr};
    EXPECT_EQ(IndexFinder::FindIndex(v, five), 2);
    EXPECT_EQ(IndexFinder::FindIndex(v, std::make_shared<Item>(5)), 2);  // the object's own equality
    EXPECT_EQ(IndexFinder::FindLastIndex(v, std::make_shared<Item>(5)), 3);
    EXPECT_EQ(IndexFinder::FindIndex(v, ItemPtr{}), -1);  // null matches nothing, not even null items
    EXPECT_EQ(IndexFinder::FindLastIndex(v, nullptr), -1);
    EXPECT_FALSE(IndexFinder::Contains(v, std::make_shared<Item>(6)));
}

struct Named {
    std::string name;
    // Makes ToString throw, so the tests can see what happens to an element whose text cannot be
    // had.
    bool fail = false;
    std::string ToString() const {
        if (fail) throw std::runtime_error("no text");
        return name;
    }
};
using NamedPtr = std::shared_ptr<Named>;
// Builds the Named first and passes it on, because before C++20 make_shared cannot initialise an
// aggregate from a list of its members.
NamedPtr MakeNamed(std::string n, bool fail = false) { return std::make_shared<Named>(Named{std::move(n), fail}); }

// The separator follows each printed item, the last included. In a list null is printed as "null",
// while an item whose ToString throws disappears along with its separator, so the third item
// leaves no gap.
TEST(IndexFinderTest, LogTexts) {
    const std::vector<NamedPtr> items{MakeNamed("a"), nullptr, MakeNamed("x", true), MakeNamed("b")};
    EXPECT_EQ(IndexFinder::Log(items), "a null b ");
    EXPECT_EQ(IndexFinder::Log(items, ", "), "a, null, b, ");
    EXPECT_EQ(IndexFinder::Log(std::vector<int>{}), "");
    // Floats appear in short form: 2.f is "2", not the "2.000000" that std::to_string would give.
    EXPECT_EQ(IndexFinder::Log(std::vector<float>{0.25f, 2.f}, ";"), "0.25;2;");
    // Elements of vector<bool> are proxy objects rather than bools, yet they must still come out
    // as True and False.
    EXPECT_EQ(IndexFinder::Log(std::vector<bool>{true, false}), "True False ");

    const std::map<std::string, NamedPtr> dict{
        {"k1", MakeNamed("v1")}, {"k2", nullptr}, {"k3", MakeNamed("v3", true)}, {"k4", MakeNamed("v4")}};
    // Entries read key|value. Unlike in a list, a null value drops its whole entry, as a throwing
    // one does, so k2 and k3 are both absent.
    EXPECT_EQ(IndexFinder::Log(dict, ";"), "k1|v1;k4|v4;");
    EXPECT_EQ(IndexFinder::Log(std::map<int, int>{{1, 2}, {3, 4}}, "\n"), "1|2\n3|4\n");
}

// Also ends with a separator, but is stricter than Log: a null element raises invalid_argument
// instead of being written out.
TEST(GenericTooerTest, ArrayToString) {
    EXPECT_EQ(GenericTooer::ArrayToString(std::vector<int>{1, 2, 3}, ","), "1,2,3,");
    EXPECT_EQ(GenericTooer::ArrayToString(std::vector<std::string>{}, ","), "");
    EXPECT_EQ(GenericTooer::ArrayToString(std::vector<std::string>{"a", "b"}, ""), "ab");
    const std::vector<NamedPtr> withNull{MakeNamed("a"), nullptr};
    EXPECT_THROW(GenericTooer::ArrayToString(withNull, ","), std::invalid_argument);
}

// std::map iterates by key, so keys inserted as b, a, c come out as a, b, c. The values follow
// that same order, and position i in both results belongs to one entry.
TEST(GenericTooerTest, Conversions) {
    const int array[] = {3, 1, 2};
    EXPECT_EQ(GenericTooer::ArrayToList(array), (std::vector<int>{3, 1, 2}));
    const std::map<std::string, int> dict{{"b", 2}, {"a", 1}, {"c", 3}};
    EXPECT_EQ(GenericTooer::DictionaryKeysToArray(dict), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(GenericTooer::DictionaryKeysToList(dict), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(GenericTooer::DictionaryValueToArray(dict), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(GenericTooer::DictionaryValueToList(dict), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(GenericTooer::DictionaryKeysToArray(std::map<int, int>{}).empty());
}

// One shared element is enough, as the 3 in {1, 2, 3} and {4, 3}. An empty or null list shares
// nothing, so both give false rather than an error.
TEST(ListHelperTest, IsIntersect) {
    struct Case {
        std::vector<int> a, b;
        bool expected;
    };
    const Case cases[] = {
        {{1, 2, 3}, {4, 3}, true}, {{1, 2}, {3, 4}, false}, {{}, {1}, false}, {{1}, {}, false}, {{2}, {2}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(ListHelper::IsIntersect(c.a, c.b), c.expected);
    std::vector<int> a{1};
    EXPECT_FALSE(ListHelper::IsIntersect(&a, static_cast<const std::vector<int>*>(nullptr)));
    EXPECT_FALSE(ListHelper::IsIntersect(static_cast<const std::vector<int>*>(nullptr), &a));
    EXPECT_TRUE(ListHelper::IsIntersect(&a, &a));
}

}  // namespace
