/*
 * Exercises engine::OrderedMap, a map that iterates in insertion order and finds entries by key.
 * The tests compare its iteration order and lookups with plain expected values, at sizes below and
 * above the switch to a hashed index. Copies, erasure and reinsertion are covered because each of
 * them must keep order and index in step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/serial/OrderedMap.h"

using engine::OrderedMap;

namespace {
template <class M>
std::vector<std::string> Keys(const M& m) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : m) keys.push_back(k);
    return keys;
}
}  // namespace

// Keys go in from high to low, so insertion order differs from ascending order: n = 3 gives k3,
// k2, k1, and erasing the odd ones leaves k2.
TEST(OrderedMap, KeepsInsertionOrderAcrossGrowthAndErasure) {
    // Sizes on both sides of the point where the hashed index takes over.
    for (int n : {3, 8, 9, 40, 1000}) {
        OrderedMap<std::string, int> m;
        std::vector<std::string> expected;
        for (int i = n; i > 0; --i) {
            m.insert_or_assign("k" + std::to_string(i), i);
            expected.push_back("k" + std::to_string(i));
        }
        EXPECT_EQ(Keys(m), expected) << n;
        for (int i = 1; i <= n; i += 2) {
            EXPECT_EQ(m.erase("k" + std::to_string(i)), 1u);
            expected.erase(std::find(expected.begin(), expected.end(), "k" + std::to_string(i)));
        }
        EXPECT_EQ(Keys(m), expected) << n;
        for (int i = 1; i <= n; ++i) {
            const bool present = i % 2 == 0;
            EXPECT_EQ(m.contains("k" + std::to_string(i)), present) << n << " " << i;
            if (present) {
                EXPECT_EQ(m.at("k" + std::to_string(i)), i);
            }
        }
        // A key added after erasures must go to the end, not into a gap that an erased entry left.
        m.insert_or_assign("new", 0);
        EXPECT_EQ(Keys(m).back(), "new");
    }
}

TEST(OrderedMap, InsertVariantsAndLookups) {
    OrderedMap<std::string, int> m;
    EXPECT_TRUE(m.try_emplace("a", 1).second);
    EXPECT_FALSE(m.try_emplace("a", 2).second);  // keeps the first
    EXPECT_EQ(m.at("a"), 1);
    EXPECT_FALSE(m.insert_or_assign("a", 3).second);
    EXPECT_EQ(m.at("a"), 3);
    // insert on a present key changes nothing, so the value stays 3.
    EXPECT_FALSE(m.insert({"a", 4}).second);
    // operator[] creates the missing entry with 0 before 5 is added.
    m["b"] += 5;
    EXPECT_EQ(m.at(std::string_view("b")), 5);
    EXPECT_EQ(m.Find("zz"), nullptr);
    EXPECT_THROW(m.at("zz"), std::out_of_range);
    EXPECT_EQ(m.find("b")->second, 5);
    // erase returns the iterator to the entry that followed the erased one.
    auto next = m.erase(m.find("a"));
    EXPECT_EQ(next->first, "b");
    EXPECT_EQ(m.size(), 1u);
    m.clear();
    EXPECT_TRUE(m.empty());
}

TEST(OrderedMap, EqualityIsOrderSensitive) {
    OrderedMap<int, int> a{{1, 1}, {2, 2}};
    OrderedMap<int, int> b{{2, 2}, {1, 1}};
    EXPECT_FALSE(a == b);
    // Erasing 2 and adding it again moves it behind 1, which gives b the order of a.
    b.erase(2);
    b.insert_or_assign(2, 2);
    EXPECT_TRUE(a == b);
}

TEST(OrderedMap, IntegerKeysAndCopiesKeepTheirLookups) {
    // Keys that collide in the low bits, through several growths of the hashed index.
    OrderedMap<long long, int> m;
    // The shift leaves the low 20 bits of each key zero, so an index that used only those bits
    // would put all 500 in one place.
    for (int i = 0; i < 500; ++i) m.insert_or_assign(static_cast<long long>(i) << 20, i);
    // Taken before the erase below: the copy must still find key 0 after m has lost it.
    const OrderedMap<long long, int> copy = m;
    m.erase(0LL);
    for (int i = 1; i < 500; ++i) {
        ASSERT_NE(m.Find(static_cast<long long>(i) << 20), nullptr) << i;
        EXPECT_EQ(*m.Find(static_cast<long long>(i) << 20), i);
        EXPECT_EQ(copy.at(static_cast<long long>(i) << 20), i);
    }
    EXPECT_FALSE(m.contains(0LL));
    EXPECT_TRUE(copy.contains(0LL));
    EXPECT_FALSE(m.contains(1LL));
}
