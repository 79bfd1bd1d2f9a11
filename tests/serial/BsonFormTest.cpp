/*
 * Checks the BSON writer and reader against each other and against fixed bytes. Models or plain
 * value trees go through ToBson or ValueToBson. The bytes are then compared directly, opened with
 * BsonToValue to look at element types and tags, or read back with FromBson into fresh objects. A
 * few cases patch the bytes by hand before reading, to cover element types the writer does not
 * produce. Where a call is expected to throw, a LogCapture is created first so that it is in place
 * when the error is logged.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TestModels.h"

using engine::Bytes;
using engine::serial::Any;
using engine::serial::BsonToValue;
using engine::serial::FromBson;
using engine::serial::ToBson;
using namespace serial_test;

namespace {

// One member for each basic BSON shape. Describe sets the order of the elements in the document,
// so moving a Field call changes the bytes the first test expects.
struct Record {
    std::int32_t i32 = 0;
    std::int64_t i64 = 0;
    double d = 0;
    bool b = false;
    std::string s;
    Bytes bin;
    engine::OrderedMap<std::string, std::int32_t> dict;
    std::vector<std::int32_t> list;

    static void Describe(engine::Schema<Record>& s) {
        s.Field("i32", &Record::i32)
            .Field("i64", &Record::i64)
            .Field("d", &Record::d)
            .Field("b", &Record::b)
            .Field("s", &Record::s)
            .Field("bin", &Record::bin)
            .Field("dict", &Record::dict)
            .Field("list", &Record::list);
    }
};

// Each value differs from the member's default, so a member lost on the way shows up when the
// record is compared.
Record SampleRecord() {
    Record r;
    r.i32 = 1;
    r.i64 = 2;
    r.d = 0.5;
    r.b = true;
    r.s = "hi";
    r.bin = Bytes{0xAB, 0xCD};
    r.dict.insert_or_assign("k", 7);
    r.list = {8, 9};
    return r;
}

}  // namespace

// Writing and reading are each held against the same fixed bytes. A round trip alone would pass if
// both sides shared the same mistake.
TEST(BsonForm, RecordMatchesHandBuiltBytes) {
    // Built by hand from the published BSON format (bsonspec.org).
    const Bytes expected{
        0x6B, 0x00, 0x00, 0x00,                                                  // document length 107
        0x10, 'i', '3', '2', 0x00, 0x01, 0x00, 0x00, 0x00,                       // int32 i32 = 1
        0x12, 'i', '6', '4', 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // int64 i64 = 2
        0x01, 'd', 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F,          // double d = 0.5
        0x08, 'b', 0x00, 0x01,                                                   // boolean b = true
        0x02, 's', 0x00, 0x03, 0x00, 0x00, 0x00, 'h', 'i', 0x00,                 // string s = "hi"
        0x05, 'b', 'i', 'n', 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0xAB, 0xCD,     // binary, subtype 0
        0x03, 'd', 'i', 'c', 't', 0x00,                                          // embedded document
        0x0C, 0x00, 0x00, 0x00, 0x10, 'k', 0x00, 0x07, 0x00, 0x00, 0x00, 0x00,   //   { k: int32 7 }
        0x04, 'l', 'i', 's', 't', 0x00,                                          // array
        0x13, 0x00, 0x00, 0x00,                                                  //   length 19
        0x10, '0', 0x00, 0x08, 0x00, 0x00, 0x00,                                 //   "0": 8
        0x10, '1', 0x00, 0x09, 0x00, 0x00, 0x00,                                 //   "1": 9
        0x00,                                                                    //   end of array
        0x00,                                                                    // end of document
    };
    // Guards the hand count before it is used: 4 length bytes, elements of 9, 13, 11, 4, 10, 12,
    // 18 and 25 bytes, and the final zero make 107, which is 0x6B in the first byte.
    ASSERT_EQ(expected.size(), 107u);
    EXPECT_EQ(ToBson(SampleRecord()), expected);

    auto back = FromBson<Record>(expected);
    const Record want = SampleRecord();
    EXPECT_EQ(back->i32, want.i32);
    EXPECT_EQ(back->i64, want.i64);
    EXPECT_EQ(back->d, want.d);
    EXPECT_EQ(back->b, want.b);
    EXPECT_EQ(back->s, want.s);
    EXPECT_EQ(back->bin, want.bin);
    // Compared inside EXPECT_TRUE, so a failure here reports only false and not the two
    // dictionaries.
    EXPECT_TRUE(back->dict == want.dict);
    EXPECT_EQ(back->list, want.list);
}

TEST(BsonForm, AllKindsRoundTrip) {
    const AllKinds k = FilledAllKinds();
    ExpectSameAllKinds(k, *FromBson<AllKinds>(ToBson(k)));
}

// The element type must come from the declared C++ type and not from the size of the value,
// otherwise a member would change its type in stored documents as its value grows.
TEST(BsonForm, IntegerWidthsFollowTheDeclaredType) {
    AllKinds k;
    k.i64 = 3;    // small, still int64
    k.u32 = 4;    // does not fit int32 in general: int64
    k.tiny = -1;  // int32
    const Bytes bytes = ToBson(k);
    const auto tree = BsonToValue(bytes.View());
    // The element type is the byte before the element's name.
    auto typeOf = [&](std::string_view name) -> int {
        const std::string_view view = bytes.View();
        // The zero that ends the name is part of the search, so a name that merely starts the same
        // does not match. A longer name with the same ending still would, and the byte before it
        // would then be a letter. The zero is added as a counted string because a plain literal
        // would stop at it.
        const auto pos = view.find(std::string(name) + std::string(1, '\0'));
        return pos == std::string_view::npos ? -1 : static_cast<unsigned char>(view[pos - 1]);
    };
    // 0x12 is int64, 0x10 is int32 and 0x01 is double. A name that is not found gives -1, which
    // equals none of them.
    EXPECT_EQ(typeOf("i64"), 0x12);
    EXPECT_EQ(typeOf("u32"), 0x12);
    EXPECT_EQ(typeOf("tiny"), 0x10);
    EXPECT_EQ(typeOf("f"), 0x01);
    EXPECT_EQ(tree["i64"], 3);
}

// A slot declared as Node can hold a derived class, so the writer has to record which one. The tag
// is needed only where the runtime class differs from the declared one.
TEST(BsonForm, ModelInABaseTypedDictionaryCarriesItsTypeFirst) {
    Node root("root");
    auto player = root.Add(std::make_shared<PlayerModel>("Player"));
    player->coins = 12;
    root.Add(std::make_shared<Node>("Plain"));

    const auto tree = BsonToValue(ToBson(root).View());
    EXPECT_FALSE(tree.contains("$type"));  // never on the outermost object
    const auto& p = tree["nestedData"]["Player"];
    ASSERT_TRUE(p.is_object());
    // With the tag in front, a reader knows which class to create before it meets the first
    // member.
    EXPECT_EQ(p.begin().key(), "$type");
    EXPECT_EQ(p["$type"], "SerialTest.PlayerModel, Quillmere");
    // This child is exactly a Node, the type the slot declares, so no tag is written.
    EXPECT_FALSE(tree["nestedData"]["Plain"].contains("$type"));

    auto back = FromBson<Node>(ToBson(root));
    // The cast gives null if the reader ignored the tag and built a plain Node.
    auto readPlayer = std::dynamic_pointer_cast<PlayerModel>(back->nestedData.at("Player"));
    ASSERT_NE(readPlayer, nullptr);
    EXPECT_EQ(readPlayer->coins, 12);
}

// An Any slot declares no type of its own, so a list in it is wrapped in an object holding its
// type name and its values. An array alone has no place for the name.
TEST(BsonForm, ListInAnAnySlotIsTypeAndValues) {
    Store store;
    auto timers = std::make_shared<TimerList>();
    timers->push_back(std::make_shared<Timer>("Energy", 5000));
    store.data.insert_or_assign("TimersList", Any(timers));
    store.data.insert_or_assign("count", Any::Box(std::int32_t{4}));
    // The same number as "count" but boxed as 64 bits, so only the element type can tell the two
    // apart after reading.
    store.data.insert_or_assign("big", Any::Box(std::int64_t{4}));
    store.data.insert_or_assign("blob", Any::Box(Bytes{1, 2}));

    const Bytes bytes = ToBson(store);
    const auto tree = BsonToValue(bytes.View());
    const auto& slot = tree["data"]["TimersList"];
    ASSERT_EQ(slot.size(), 2u);
    EXPECT_EQ(slot.begin().key(), "$type");
    EXPECT_EQ(slot["$type"], "System.Collections.Generic.List`1[[SerialTest.Timer, Quillmere]], mscorlib");
    ASSERT_TRUE(slot["$values"].is_array());
    // The list's type name already gives Timer as the element type, so an element of exactly that
    // class needs no tag.
    EXPECT_FALSE(slot["$values"][0].contains("$type"));

    auto back = FromBson<Store>(bytes);
    auto list = back->data.at("TimersList").As<TimerList>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ((*list)[0]->durationTime, 5000);
    EXPECT_NE(back->data.at("count").As<std::int32_t>(), nullptr);  // BSON keeps the widths apart
    EXPECT_NE(back->data.at("big").As<std::int64_t>(), nullptr);
    // The bytes come back as Bytes and not as text or a list of numbers, because BSON has a binary
    // element type.
    EXPECT_EQ(*back->data.at("blob").As<Bytes>(), (Bytes{1, 2}));
}

TEST(BsonForm, TopLevelListIsADocumentWithIndexNames) {
    const std::vector<int> list{5, 6};
    const Bytes bytes = ToBson(list);
    // The length 0x13 is 19: 4 length bytes, two int32 elements of 7 bytes (type, one-digit name,
    // zero, 4 value bytes) and the closing zero.
    const Bytes expected{0x13, 0, 0, 0, 0x10, '0', 0, 5, 0, 0, 0, 0x10, '1', 0, 6, 0, 0, 0, 0};
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(FromBson<std::vector<int>>(bytes), list);
}

TEST(BsonForm, TopLevelValuesThatAreNotDocumentsAreRefused) {
    LogCapture log;
    EXPECT_THROW(ToBson(5), engine::serial::SerialError);
    // A null pointer stands for a null value, which is no more a document than the number 5 is.
    EXPECT_THROW(ToBson(std::shared_ptr<Node>()), engine::serial::SerialError);
    EXPECT_TRUE(log.Logged("BSON needs a document at the top."));
}

TEST(BsonForm, UnknownMembersOfEveryElementTypeAreSkipped) {
    // A document whose extra members use element types the classes never write.
    nlohmann::ordered_json known{{"coins", 3}};
    // Gives a valid document with coins = 3, into which the extra elements are spliced below.
    Bytes bytes = engine::serial::ValueToBson(known);
    Bytes extra;
    // Appends one raw element: type byte, name, zero, payload. The payload is not checked here, so
    // each call must give exactly the size its type demands, or the reader would lose its place in
    // everything after it.
    auto add = [&](std::uint8_t type, std::string_view name, std::initializer_list<std::uint8_t> payload) {
        extra.push_back(type);
        extra.insert(extra.end(), name.begin(), name.end());
        extra.push_back(0);
        extra.insert(extra.end(), payload);
    };
    add(0x07, "oid", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    add(0x09, "when", {1, 0, 0, 0, 0, 0, 0, 0});
    // A regular expression has no length field; it is two zero-terminated strings, here "a" and
    // "i".
    add(0x0B, "re", {'a', 0, 'i', 0});
    add(0x11, "ts", {1, 0, 0, 0, 2, 0, 0, 0});
    add(0x13, "dec", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    add(0xFF, "min", {});
    add(0x7F, "max", {});
    add(0x06, "undef", {});
    // The length 2 counts the terminating zero as well as the "x".
    add(0x0D, "code", {2, 0, 0, 0, 'x', 0});
    // The smallest document there is: its own 4 length bytes and the closing zero, 5 in all.
    add(0x03, "doc", {5, 0, 0, 0, 0});
    add(0x0A, "coins", {});  // a null member keeps the value read before
    // The last byte is the zero that closes the document, so the new elements have to go in before
    // it.
    bytes.insert(bytes.end() - 1, extra.begin(), extra.end());
    const std::uint32_t len = static_cast<std::uint32_t>(bytes.size());
    // The length at the front still describes the shorter document. It is rewritten lowest byte
    // first and covers the whole buffer, itself included.
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(len >> (8 * i));

    LogCapture log;
    auto p = FromBson<PlayerModel>(bytes);
    EXPECT_EQ(p->coins, 3);
    // Skipping a member the class does not know is normal reading and must not log an error.
    EXPECT_TRUE(log.Errors().empty());
}

TEST(BsonForm, UntypedValueTreeKeepsOrderAndRoundTrips) {
    // The sample puts "z" before "a" so that sorted keys would be noticed, and -5000000000 lies
    // below the int32 range, so it has to travel as int64.
    const nlohmann::ordered_json value = nlohmann::ordered_json::parse(
        R"({"z": 1, "a": {"inner": [1, 2.5, "x", true, null, {"k": -5000000000}]}, "m": "text"})");
    const Bytes bytes = engine::serial::ValueToBson(value);
    const auto back = BsonToValue(bytes.View());
    EXPECT_EQ(back, value);
    EXPECT_EQ(back.begin().key(), "z");
    // Writing the tree that was read must give the same bytes, which also covers the integer
    // widths chosen the first time.
    EXPECT_EQ(engine::serial::ValueToBson(back), bytes);
}

TEST(BsonForm, ReadingByRuntimeTypeGivesThatClass) {
    VipPlayerModel vip("v");
    vip.vipLevel = 4;
    const Bytes bytes = ToBson(vip);

    // The class is known only at run time here, so the result comes back in an Any instead of a
    // typed pointer.
    Any any = engine::serial::FromBson(bytes.View(), typeid(VipPlayerModel));
    ASSERT_NE(any.As<VipPlayerModel>(), nullptr);
    EXPECT_EQ(any.As<VipPlayerModel>()->vipLevel, 4);

    // The template argument sets the pointer type returned and the typeid sets the class created,
    // so the object is a VipPlayerModel behind a Node pointer.
    std::shared_ptr<Node> asBase = engine::serial::FromBsonAs<Node>(bytes.View(), typeid(VipPlayerModel));
    ASSERT_NE(std::dynamic_pointer_cast<VipPlayerModel>(asBase), nullptr);
    EXPECT_EQ(asBase->name, "v");

    LogCapture log;
    // The bytes are the ones read successfully above, so the requested type alone causes these two
    // refusals.
    EXPECT_THROW(engine::serial::FromBsonAs<Node>(bytes.View(), typeid(Stranger)), engine::serial::SerialError);
    EXPECT_THROW(engine::serial::FromBson(bytes.View(), typeid(UnregisteredModel)), engine::serial::SerialError);
}
