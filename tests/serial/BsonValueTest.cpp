// The raw BSON value tree: elements keep their BSON types through a read and a write.
#include <gtest/gtest.h>

#include <bit>
#include <tuple>

#include "LogCapture.h"
#include "platform/serial/BsonValue.h"
#include "platform/serial/SerialError.h"

using engine::Bytes;
using engine::serial::BsonValue;
using engine::serial::SerialError;
using BsonKind = BsonValue::Kind;
using serial_test::LogCapture;

namespace {

// A document made of the given elements (type byte, name, payload), with its length filled in.
Bytes Document(std::initializer_list<std::tuple<std::uint8_t, std::string, Bytes>> elements) {
    // Four placeholder bytes for the length, which is known only once all elements are in.
    Bytes out{0, 0, 0, 0};
    for (const auto& [type, name, payload] : elements) {
        out.push_back(type);
        out.insert(out.end(), name.begin(), name.end());
        out.push_back(0);
        out.insert(out.end(), payload.begin(), payload.end());
    }
    out.push_back(0);
    const auto len = static_cast<std::uint32_t>(out.size());
    // The finished size, counting these four bytes and the closing zero, goes over the placeholder
    // lowest byte first.
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(len >> (8 * i));
    return out;
}

// The low n bytes of v, lowest first: LE(7, 4) gives 07 00 00 00. n may be at most 8, as a shift
// by 64 bits or more is undefined for a 64-bit value.
Bytes LE(std::uint64_t v, int n) {
    Bytes b;
    for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return b;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

}  // namespace

TEST(BsonValue, EveryElementKeepsItsTypeAndWritesBackTheSameBytes) {
    // Binary subtype 2 holds a second length inside its data. For "old" the outer length 6 covers
    // the 4 bytes of the inner length and the 2 data bytes, and the inner length is 2.
    const Bytes bytes = Document({
        {0x12, "small64", LE(3, 8)},
        {0x10, "int32", LE(7, 4)},
        {0x09, "when", LE(1767225600000, 8)},
        {0x11, "ts", LE(0x0000000200000001ull, 8)},
        {0x05, "user", Concat({LE(2, 4), Bytes{0x80, 0xAB, 0xCD}})},
        {0x05, "old", Concat({LE(6, 4), Bytes{0x02}, LE(2, 4), Bytes{0x01, 0x02}})},
        {0x01, "d", LE(std::bit_cast<std::uint64_t>(2.5), 8)},
        {0x0A, "none", {}},
    });
    const BsonValue tree = BsonValue::Read(bytes.View());
    struct Case {
        const char* name;
        BsonKind kind;
        std::int64_t number;
    };
    for (const Case& c :
         {Case{"small64", BsonKind::Int64, 3}, Case{"int32", BsonKind::Int32, 7},
          Case{"when", BsonKind::DateTime, 1767225600000}, Case{"ts", BsonKind::Timestamp, 0x0000000200000001},
          Case{"user", BsonKind::Binary, 0}, Case{"old", BsonKind::Binary, 0}, Case{"d", BsonKind::Double, 0},
          Case{"none", BsonKind::Null, 0}}) {
        const BsonValue* v = tree.Find(c.name);
        ASSERT_NE(v, nullptr) << c.name;
        EXPECT_EQ(v->kind(), c.kind) << c.name;
        // Zero marks the kinds for which this table has no integer to compare; their content is
        // checked below or through the written bytes.
        if (c.number) {
            EXPECT_EQ(v->AsInt(), c.number) << c.name;
        }
    }
    EXPECT_EQ(tree.Find("user")->BinarySubtype(), 0x80);
    EXPECT_EQ(tree.Find("user")->AsBinary(), (std::vector<std::uint8_t>{0xAB, 0xCD}));
    EXPECT_EQ(tree.Find("old")->BinarySubtype(), 0x02);
    // Only the two data bytes are returned, without the inner length, yet Write has to put that
    // length back for the next check to hold.
    EXPECT_EQ(tree.Find("old")->AsBinary(), (std::vector<std::uint8_t>{0x01, 0x02}));
    EXPECT_EQ(tree.Write(), bytes);
    EXPECT_EQ(BsonValue::Read(tree.Write().View()), tree);
}

TEST(BsonValue, TheOldBinaryInnerLengthMustMatchTheOuterOne) {
    struct Case {
        const char* name;
        std::uint32_t outer, inner;
    };
    // An outer length of 6 leaves 2 bytes after the inner length, so 5 claims too much and 1 too
    // little. 0xFFFFFFFF is -1 as a signed int32. An outer length of 2 cannot even hold the 4
    // bytes of the inner one.
    for (const Case& c : {Case{"too long", 6, 5}, Case{"too short", 6, 1}, Case{"negative", 6, 0xFFFFFFFF},
                          Case{"no room for it", 2, 2}}) {
        Bytes payload = Concat({LE(c.outer, 4), Bytes{0x02}, LE(c.inner, 4)});
        // Makes the payload exactly as long as the outer length says, so the inner length is the
        // only fault. For 6 it adds two zero bytes; for 2 it cuts the inner length down to two
        // bytes.
        payload.resize(4 + 1 + c.outer, 0);
        const Bytes bytes = Document({{0x05, "old", payload}});
        LogCapture log;
        EXPECT_THROW(BsonValue::Read(bytes.View()), SerialError) << c.name;
        EXPECT_FALSE(log.Errors().empty()) << c.name;
    }
}

TEST(BsonValue, BuiltTreesNestAndOnlyDocumentsAreWritten) {
    BsonValue doc = BsonValue::Document();
    BsonValue list = BsonValue::Array();
    list.Push(BsonValue::Int64(1));
    list.Push(BsonValue::String("x"));
    doc.Add("list", std::move(list));
    doc.Add("flag", BsonValue::Bool(true));
    const BsonValue back = BsonValue::Read(doc.Write().View());
    EXPECT_EQ(back, doc);
    // The value 1 would fit an int32, but the kind chosen when building must survive.
    EXPECT_EQ(back.Find("list")->Items()[0].kind(), BsonKind::Int64);

    LogCapture log;
    // A single number has no document around it, so there is nothing Write could put out.
    EXPECT_THROW(BsonValue::Int32(1).Write(), SerialError);
}
