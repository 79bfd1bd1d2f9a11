/*
 * Checks the small value records used in saves: vectors and rectangles that convert to and from
 * engine types, and the generic Point2D. Their written form is compared as exact text, because
 * field names, field order and number format are part of the saved data. Point2D is also tested
 * for equality and for a hash whose values are fixed for several field types.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "core/save/Point2D.h"
#include "core/save/SerializedRect.h"
#include "core/save/SerializedVector2.h"
#include "core/save/SerializedVector3.h"
#include "core/save/Serialization.h"

TEST(SerializedVectors, ConversionsAndConstants) {
    // The z component is dropped without rounding or error.
    EXPECT_EQ(SerializedVector2::FromVector3({1, 2, 3}), SerializedVector2(1, 2));
    EXPECT_EQ(SerializedVector2::FromVector2({4, 5}).ToVector2(), engine::Vector2(4, 5));
    EXPECT_EQ(SerializedVector2::zero(), SerializedVector2(0, 0));
    EXPECT_EQ(SerializedVector2::one(), SerializedVector2(1, 1));
    // The conversion to the engine type is implicit, so a record can be passed where the engine
    // type is expected.
    const engine::Vector2 v2 = SerializedVector2(7, 8);
    EXPECT_EQ(v2, engine::Vector2(7, 8));

    EXPECT_EQ(SerializedVector3::FromVector3({1, 2, 3}).ToVector3(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(SerializedVector3::zero(), SerializedVector3(0, 0, 0));
    EXPECT_EQ(SerializedVector3::one(), SerializedVector3(1, 1, 1));
    const engine::Vector3 v3 = SerializedVector3(1, 2, 3);
    EXPECT_EQ(v3, engine::Vector3(1, 2, 3));

    const engine::Rect r(1, 2, 3, 4);
    EXPECT_EQ(SerializedRect::FromRect(r), SerializedRect(1, 2, 3, 4));
    EXPECT_EQ(SerializedRect::FromRect(r).ToRect(), r);
    EXPECT_EQ(SerializedRect::zero(), SerializedRect());
    const engine::Rect back = SerializedRect(5, 6, 7, 8);
    EXPECT_EQ(back, engine::Rect(5, 6, 7, 8));
}

TEST(SerializedVectors, EveryFieldIsWritten) {
    EXPECT_EQ(Serialization::Serialize(SerializedVector2(1, 2.5f)), "{\n  \"x\": 1.0,\n  \"y\": 2.5\n}");
    // Zero components are written too, and whole floats keep their decimal part.
    EXPECT_EQ(engine::serial::ToJson(SerializedVector3(0, 0, 0), false), R"({"x":0.0,"y":0.0,"z":0.0})");
    EXPECT_EQ(engine::serial::ToJson(SerializedRect(1, 2, 3, 4), false), R"({"x":1.0,"y":2.0,"width":3.0,"height":4.0})");
    // Members absent from the text stay at zero instead of failing the read.
    EXPECT_EQ(*Serialization::DeSerializeFromData<SerializedRect>(R"({"width": 9})"), SerializedRect(0, 0, 9, 0));
    EXPECT_EQ(*Serialization::DeSerializeBSONFromData<SerializedVector3>(
                  Serialization::SerializeBSON(SerializedVector3(1, -2, 3))),
              SerializedVector3(1, -2, 3));
}

TEST(Point2D, ValueEquality) {
    EXPECT_TRUE(Point2D<int>(1, 2) == Point2D<int>(1, 2));
    EXPECT_FALSE(Point2D<int>(1, 2) == Point2D<int>(2, 1));
    EXPECT_TRUE(Point2D<int>(1, 2).Equals(Point2D<int>(1, 2)));
    EXPECT_FALSE(Point2D<int>(1, 2).Equals(Point2D<long>(1, 2)));  // another type is never equal
    EXPECT_FALSE(Point2D<int>(1, 2).Equals(std::string("(1, 2)")));
    EXPECT_TRUE(Point2D<std::string>("a", "b") == Point2D<std::string>("a", "b"));
}

TEST(Point2D, HashIsXTimes397XorY) {
    struct Case {
        std::int32_t expected;
        std::int32_t actual;
    };
    // For (1, 2) the hash is 397 ^ 2 = 399, and for (2, 1) it is 794 ^ 1 = 795, so swapped fields
    // differ. Floats hash by their bit pattern, and 64-bit values fold their upper half onto the
    // lower: 0x100000001 gives 1 ^ 1 = 0. Large products wrap at 32 bits, which is why the
    // expected values are multiplied as unsigned.
    const Case cases[] = {
        {(1 * 397) ^ 2, Point2D<int>(1, 2).GetHashCode()},
        {(2 * 397) ^ 1, Point2D<int>(2, 1).GetHashCode()},
        {(-1 * 397) ^ 5, Point2D<int>(-1, 5).GetHashCode()},
        {static_cast<std::int32_t>(0x3FC00000u * 397u) ^ 0, Point2D<float>(1.5f, 0.f).GetHashCode()},
        {0, Point2D<float>(-0.f, 0.f).GetHashCode()},  // -0 equals 0, so it hashes alike
        {static_cast<std::int32_t>(0x40000000u * 397u), Point2D<double>(2.0, 0).GetHashCode()},
        {(0 * 397) ^ 1, Point2D<std::int64_t>(0x100000001LL, 1).GetHashCode()},
        {(1 * 397) ^ 0, Point2D<bool>(true, false).GetHashCode()},
        {static_cast<std::int32_t>(2147483647u * 397u) ^ 3, Point2D<int>(2147483647, 3).GetHashCode()},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].actual, cases[i].expected) << i;

    // Three entries with one duplicate leave two, which needs the hash and the equality to agree.
    std::unordered_set<Point2D<int>> set{{1, 2}, {2, 1}, {1, 2}};
    EXPECT_EQ(set.size(), 2u);
}

TEST(Point2D, IsWrittenAsItsTwoFields) {
    const Point2D<int> p(3, -4);
    EXPECT_EQ(engine::serial::ToJson(p, false), R"({"x":3,"y":-4})");
    EXPECT_EQ(*Serialization::DeSerializeFromData<Point2D<int>>(R"({"y": 9})"), Point2D<int>(0, 9));
}
