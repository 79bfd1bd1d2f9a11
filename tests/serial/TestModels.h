/*
 * Supplies the sample types that serialization tests write and read back. Record types list their
 * members in a static Describe, which pairs a key with a member pointer in an engine::Schema, and
 * subclasses chain to their parent through Base. QM_SERIALIZABLE gives a class the tag that
 * identifies it where the declared type is not enough. FilledAllKinds builds one AllKinds value
 * and ExpectSameAllKinds compares two of them, so a member added to AllKinds also belongs in its
 * Describe and in both helpers, or its loss goes unnoticed.
 */
#pragma once
// Small models shaped like the game's: a node tree with children held through their base class, timers,
// an any-object store and records with every member kind.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/serial/Serial.h"

namespace serial_test {

enum class Kind : std::int32_t { None = 0, Coins = 1, Crystals = 2 };
QM_ENUM_NAMES(Kind, {Kind::None, "None"}, {Kind::Coins, "Coins"}, {Kind::Crystals, "Crystals"});

// High does not fit in 32 bits: cut to an unsigned 32-bit value, 5000000000 would become
// 705032704. Unlike Kind, this enum has no name table.
enum class Level : std::int64_t { Low = 1, High = 5000000000 };

// The defaults are neither zero nor empty, so a member left at its default can be told from one
// that was read as 0 or "".
struct Inner {
    int a = 1;
    std::string b = "x";
    // The vector and optional comparisons in ExpectSameAllKinds depend on this operator.
    bool operator==(const Inner&) const = default;
    static void Describe(engine::Schema<Inner>& s) { s.Field("a", &Inner::a).Field("b", &Inner::b); }
};

class Node {
public:
    Node() = default;
    explicit Node(std::string n) : name(std::move(n)) {}
    // Makes Node polymorphic, so the real class of a child held as shared_ptr<Node> can be found
    // at run time.
    virtual ~Node() = default;
    std::string name;
    engine::OrderedMap<std::string, std::shared_ptr<Node>> nestedData;

    template <class T>
    std::shared_ptr<T> Add(std::shared_ptr<T> child) {
        // The key is the child's name at this moment; renaming the child later does not move it.
        // The child must not be null, because its name is read here.
        nestedData.insert_or_assign(child->name, child);
        return child;
    }
    static void Describe(engine::Schema<Node>& s) {
        s.Field("name", &Node::name).Field("nestedData", &Node::nestedData);
    }
};
QM_SERIALIZABLE(Node, "SerialTest.Node, Quillmere");

class PlayerModel : public Node {
public:
    using Node::Node;
    int coins = 0;
    std::string title = "novice";
    // Empty is a state of its own, different from a bonus of 0.
    std::optional<int> bonus;
    static void Describe(engine::Schema<PlayerModel>& s) {
        s.Base<Node>()
            .Field("coins", &PlayerModel::coins)
            .Field("title", &PlayerModel::title)
            .Field("bonus", &PlayerModel::bonus);
    }
};
QM_SERIALIZABLE(PlayerModel, "SerialTest.PlayerModel, Quillmere");

class VipPlayerModel : public PlayerModel {
public:
    using PlayerModel::PlayerModel;
    int vipLevel = 1;
    static void Describe(engine::Schema<VipPlayerModel>& s) {
        // Names only the direct parent; PlayerModel's own Describe goes on to Node, which makes
        // this a chain of three levels.
        s.Base<PlayerModel>().Field("vipLevel", &VipPlayerModel::vipLevel);
    }
};
QM_SERIALIZABLE(VipPlayerModel, "SerialTest.VipPlayerModel, Quillmere");

// Registered, but not a Node: must not be accepted where a Node is declared.
class Stranger {
public:
    // Polymorphic like Node, so what sets this class apart is its ancestry and not a lack of
    // run-time type.
    virtual ~Stranger() = default;
    int x = 0;
    static void Describe(engine::Schema<Stranger>& s) { s.Field("x", &Stranger::x); }
};
QM_SERIALIZABLE(Stranger, "SerialTest.Stranger, Quillmere");

// A Node subclass that was never registered: it cannot be written where its tag is needed.
class UnregisteredModel : public Node {
public:
    int secret = 7;
    static void Describe(engine::Schema<UnregisteredModel>& s) {
        s.Base<Node>().Field("secret", &UnregisteredModel::secret);
    }
};

class Timer {
public:
    Timer() = default;
    // A new timer has its whole duration left: a duration of 5000 gives durationTime and
    // remainingTime of 5000, with started still false.
    Timer(std::string n, std::int64_t duration) : name(std::move(n)), durationTime(duration), remainingTime(duration) {}
    std::string name;
    bool started = false;
    bool paused = false;
    std::int64_t durationTime = 0;
    std::int64_t remainingTime = 0;
    std::int64_t tickInterval = 1000;
    std::int64_t prevTime = 0;
    bool dontSave = false;  // run-time only, not described
    static void Describe(engine::Schema<Timer>& s) {
        s.Field("name", &Timer::name)
            .Field("started", &Timer::started)
            .Field("paused", &Timer::paused)
            .Field("durationTime", &Timer::durationTime)
            .Field("remainingTime", &Timer::remainingTime)
            .Field("tickInterval", &Timer::tickInterval)
            .Field("prevTime", &Timer::prevTime);
    }
};
QM_SERIALIZABLE(Timer, "SerialTest.Timer, Quillmere");

using TimerList = std::vector<std::shared_ptr<Timer>>;

// Like the generic data container: named records in any-object slots.
class Store {
public:
    // The slot's static type says nothing about its content, so a reader depends on the stored tag
    // to know which class to create.
    engine::OrderedMap<std::string, engine::serial::Any> data;
    static void Describe(engine::Schema<Store>& s) { s.Field("data", &Store::data); }
};
QM_SERIALIZABLE(Store, "SerialTest.Store, Quillmere");

// Every member kind once.
struct AllKinds {
    bool flag = false;
    // int8_t is normally a character type, so this member shows whether it is handled as a number
    // and not as a letter.
    std::int8_t tiny = 0;
    std::uint16_t small = 0;
    std::int32_t i32 = 0;
    std::uint32_t u32 = 0;
    std::int64_t i64 = 0;
    float f = 0;
    double d = 0;
    std::string text;
    Kind kind = Kind::None;
    Level level = Level::Low;
    engine::Bytes bytes;
    std::vector<int> ints;
    // vector<bool> hands out proxy objects instead of bool references, so code written for other
    // vectors may not fit it.
    std::vector<bool> bools;
    std::vector<std::string> texts;
    std::vector<Inner> inners;
    engine::OrderedMap<std::string, int> byName;
    // JSON object keys are strings, so integer keys, and the enum keys of byKind, must be turned
    // into text and back.
    engine::OrderedMap<int, std::string> byNumber;
    engine::OrderedMap<Kind, int> byKind;
    std::optional<Inner> maybe;
    Inner inner;
    std::shared_ptr<Inner> shared;
    std::vector<std::vector<int>> grid;
    nlohmann::ordered_json raw;

    static void Describe(engine::Schema<AllKinds>& s) {
        s.Field("flag", &AllKinds::flag)
            .Field("tiny", &AllKinds::tiny)
            .Field("small", &AllKinds::small)
            .Field("i32", &AllKinds::i32)
            .Field("u32", &AllKinds::u32)
            .Field("i64", &AllKinds::i64)
            .Field("f", &AllKinds::f)
            .Field("d", &AllKinds::d)
            .Field("text", &AllKinds::text)
            .Field("kind", &AllKinds::kind)
            .Field("level", &AllKinds::level)
            .Field("bytes", &AllKinds::bytes)
            .Field("ints", &AllKinds::ints)
            .Field("bools", &AllKinds::bools)
            .Field("texts", &AllKinds::texts)
            .Field("inners", &AllKinds::inners)
            .Field("byName", &AllKinds::byName)
            .Field("byNumber", &AllKinds::byNumber)
            .Field("byKind", &AllKinds::byKind)
            .Field("maybe", &AllKinds::maybe)
            .Field("inner", &AllKinds::inner)
            .Field("shared", &AllKinds::shared)
            .Field("grid", &AllKinds::grid)
            .Field("raw", &AllKinds::raw);
    }
};

// Gives each member a value other than its default, so one dropped on the way out or back differs
// from a fresh AllKinds.
inline AllKinds FilledAllKinds() {
    AllKinds k;
    k.flag = true;
    k.tiny = -7;
    // Above 32767, so a signed 16-bit step would turn it negative; u32 below does the same for the
    // signed 32-bit limit.
    k.small = 65000;
    k.i32 = -123456;
    k.u32 = 4000000000u;
    k.i64 = -9000000000123LL;
    k.f = 0.1f;
    k.d = 1.0 / 3.0;
    // Mixes two- and three-byte UTF-8 characters with quotes, a newline, a tab and the control
    // character 1, which JSON allows only in escaped form.
    k.text = "Grüße \"quoted\"\n\t\x01 中文";
    k.kind = Kind::Crystals;
    k.level = Level::High;
    k.bytes = engine::Bytes{0, 1, 2, 250, 255};
    k.ints = {3, -1, 4};
    k.bools = {true, false, true};
    k.texts = {"", "a"};
    k.inners = {Inner{2, "two"}, Inner{3, "three"}};
    // Inserted out of alphabetical order, as byNumber is out of numeric order, so a container that
    // sorted its keys would give a different sequence.
    k.byName.insert_or_assign("zeta", 1);
    k.byName.insert_or_assign("alpha", 2);
    k.byNumber.insert_or_assign(10, "ten");
    k.byNumber.insert_or_assign(-2, "minus two");
    k.byKind.insert_or_assign(Kind::Coins, 5);
    k.maybe = Inner{9, "nine"};
    k.inner = Inner{4, "four"};
    k.shared = std::make_shared<Inner>(Inner{5, "five"});
    // The empty middle row must survive as a row; dropping it would leave two rows instead of
    // three.
    k.grid = {{1, 2}, {}, {3}};
    k.raw = nlohmann::ordered_json::parse(R"({"z": 1, "a": [true, null, "s"]})");
    return k;
}

inline void ExpectSameAllKinds(const AllKinds& a, const AllKinds& b) {
    EXPECT_EQ(a.flag, b.flag);
    EXPECT_EQ(a.tiny, b.tiny);
    EXPECT_EQ(a.small, b.small);
    EXPECT_EQ(a.i32, b.i32);
    EXPECT_EQ(a.u32, b.u32);
    EXPECT_EQ(a.i64, b.i64);
    // Exact comparison without tolerance: 0.1f and 1.0 / 3.0 have no exact binary form, so they
    // must be written with enough digits to give the same bits back.
    EXPECT_EQ(a.f, b.f);
    EXPECT_EQ(a.d, b.d);
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.level, b.level);
    EXPECT_EQ(a.bytes, b.bytes);
    EXPECT_EQ(a.ints, b.ints);
    EXPECT_EQ(a.bools, b.bools);
    EXPECT_EQ(a.texts, b.texts);
    EXPECT_EQ(a.inners, b.inners);
    EXPECT_TRUE(a.byName == b.byName);
    EXPECT_TRUE(a.byNumber == b.byNumber);
    EXPECT_TRUE(a.byKind == b.byKind);
    EXPECT_EQ(a.maybe, b.maybe);
    EXPECT_EQ(a.inner, b.inner);
    // Both pointers must agree on being null before either is followed. A failure here returns
    // from this helper only, so grid and raw go unchecked while the calling test continues.
    ASSERT_EQ(a.shared == nullptr, b.shared == nullptr);
    if (a.shared) {
        // Compares the contents, since a value read back owns a different Inner at another
        // address.
        EXPECT_EQ(*a.shared, *b.shared);
    }
    EXPECT_EQ(a.grid, b.grid);
    EXPECT_EQ(a.raw, b.raw);
}

}  // namespace serial_test
