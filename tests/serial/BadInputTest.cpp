// Hostile and broken data: every case fails with a logged SerialError, never a crash or a runaway allocation.
#include <gtest/gtest.h>

#include <thread>

#include "LogCapture.h"
#include "TestModels.h"

using engine::Bytes;
using engine::serial::FromBson;
using engine::serial::FromJson;
using engine::serial::SerialError;
using engine::serial::ToBson;
using engine::serial::ToJson;
using namespace serial_test;

namespace {

// Overwrites four bytes in place, low byte first, as BSON stores its lengths: 0x7FFFFFF0 becomes
// F0 FF FF 7F. The caller must make sure that at + 3 is inside the buffer.
void PutLE32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void AppendLE32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Gives npos when nothing matches. Callers add an offset to the result without checking, so the
// name they look for has to be in the bytes.
std::size_t Find(const Bytes& b, std::string_view what) { return b.View().find(what); }

// A Node chain `levels` deep: {nestedData: {c: {nestedData: {c: ... {}}}}}, built without recursion.
Bytes DeepNodeBson(int levels) {
    // nodeLen[k] is the byte length of a node with k levels below it. An empty document takes 5:
    // four for its length and one terminator. A level adds 25: 4 for the length, 1 for the type,
    // 11 for "nestedData" with its NUL, 8 for the inner document around the child, and 1
    // terminator. One level is thus 30 bytes.
    std::vector<std::uint32_t> nodeLen(levels + 1);
    nodeLen[0] = 5;
    for (int k = 1; k <= levels; ++k) nodeLen[k] = nodeLen[k - 1] + 25;
    Bytes out;
    out.reserve(nodeLen[levels]);
    // Lengths come before contents in BSON, so the headers are written from the outermost node
    // inwards, using the sizes worked out above.
    for (int k = levels; k >= 1; --k) {
        AppendLE32(out, nodeLen[k]);
        out.push_back(0x03);
        for (char c : std::string_view("nestedData")) out.push_back(static_cast<std::uint8_t>(c));
        out.push_back(0);
        // The dictionary document adds 8 bytes to the child: 4 for its length, 1 for the type, 2
        // for "c" with its NUL, and 1 terminator.
        AppendLE32(out, nodeLen[k - 1] + 8);
        out.push_back(0x03);
        out.push_back('c');
        out.push_back(0);
    }
    AppendLE32(out, 5);
    out.push_back(0);
    // Two documents were opened per level, the node and its dictionary, so two terminators close
    // them.
    for (int k = 0; k < levels; ++k) {
        out.push_back(0);
        out.push_back(0);
    }
    return out;
}

std::string Repeat(std::string_view s, int n) {
    std::string out;
    out.reserve(s.size() * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Holds a derived PlayerModel and a plain Node under one root, so corrupting it reaches nested
// documents as well as simple members.
Bytes SampleTreeBson() {
    Node root("root");
    auto p = root.Add(std::make_shared<PlayerModel>("Player"));
    p->coins = 3;
    p->bonus = 2;
    root.Add(std::make_shared<Node>("Plain"));
    return ToBson(root);
}

// One corrupted input with the text its error must contain; name only labels a failure.
struct BadBson {
    const char* name;
    Bytes bytes;
    const char* logged;  // part of the logged error
};

struct BadJson {
    const char* name;
    std::string text;
    const char* logged;
};

}  // namespace

TEST(BadInput, BrokenBsonFailsWithALoggedError) {
    const Bytes tree = SampleTreeBson();
    // The explicit length of 11 keeps the NUL in the search text, which a plain literal would
    // lose. Adding 11 steps over the name to the four length bytes that follow it.
    const std::size_t nested = Find(tree, std::string_view("nestedData\0", 11)) + 11;  // its length field
    Bytes text = engine::serial::ValueToBson({{"title", "ab"}});
    // The string's own length field starts here, and its first character lies four bytes further
    // on.
    const std::size_t textLen = Find(text, std::string_view("title\0", 6)) + 6;
    Bytes name = engine::serial::ValueToBson({{"ab", 1}});

    std::vector<BadBson> cases;
    cases.push_back({"empty", Bytes{}, "too short"});
    cases.push_back({"four bytes", Bytes{5, 0, 0, 0}, "too short"});
    {
        Bytes b = tree;
        // The root length has to equal the buffer size exactly. One too many is refused here, and
        // the trailing byte below makes it one too few.
        PutLE32(b, 0, static_cast<std::uint32_t>(b.size() + 1));
        cases.push_back({"root length past the end", b, "does not match"});
    }
    {
        Bytes b = tree;
        PutLE32(b, 0, 0xFFFFFFFFu);
        cases.push_back({"root length huge", b, "does not match"});
    }
    {
        Bytes b = tree;
        b.push_back(0);
        cases.push_back({"trailing byte", b, "does not match"});
    }
    {
        Bytes b = tree;
        // Still positive as a signed 32-bit number, so a sign check alone would let it through; it
        // has to be compared with the room left in the parent.
        PutLE32(b, nested, 0x7FFFFFF0u);
        cases.push_back({"inner length past its parent", b, "runs past"});
    }
    {
        Bytes b = tree;
        // Above the minimum of 5, but it ends the document in the middle of its first element.
        PutLE32(b, nested, 6);
        cases.push_back({"inner length cutting an element", b, "Invalid BSON"});
    }
    {
        Bytes b = tree;
        // A document needs at least 5 bytes, so 2 cannot even cover its own length field.
        PutLE32(b, nested, 2);
        cases.push_back({"inner length below the minimum", b, "too small"});
    }
    {
        Bytes b = text;
        PutLE32(b, textLen, 1000);
        cases.push_back({"string length past the end", b, "runs past"});
    }
    {
        Bytes b = text;
        // A BSON string length counts the closing NUL, so even an empty string has length 1.
        PutLE32(b, textLen, 0);
        cases.push_back({"string length zero", b, "out of range"});
    }
    {
        Bytes b = text;
        // Read as a signed number this is -1.
        PutLE32(b, textLen, 0xFFFFFFFFu);
        cases.push_back({"string length negative", b, "out of range"});
    }
    {
        Bytes b = text;
        // 0xC3 opens a two-byte UTF-8 sequence, but 0x28 is not a continuation byte. Both replace
        // letters, so the lengths stay right and only the text is bad.
        b[textLen + 4] = 0xC3;
        b[textLen + 5] = 0x28;
        cases.push_back({"invalid UTF-8 in a string", b, "not valid UTF-8"});
    }
    {
        Bytes b = name;
        // Byte 4 is the element type and the name starts at 5. 0xFF cannot occur in UTF-8.
        b[5] = 0xFF;
        cases.push_back({"invalid UTF-8 in a name", b, "not valid UTF-8"});
    }
    {
        Bytes b = engine::serial::ValueToBson({{"unknownFlag", true}});
        // The last byte closes the document, and the boolean's value sits just before it.
        b[b.size() - 2] = 2;
        cases.push_back({"boolean neither 0 nor 1", b, "neither 0 nor 1"});
    }
    {
        Bytes b = engine::serial::ValueToBson({{"zz", 1}});
        // Byte 4, right after the document length, is the type of the first element.
        b[4] = 0x42;
        cases.push_back({"unknown element type", b, "unknown element type"});
    }
    // The bytes are well formed, 250,005 of them, with correct lengths throughout. Only the depth
    // limit can refuse them, and it must do so before recursion uses up the stack.
    cases.push_back({"10,000 levels of nesting", DeepNodeBson(10000), "nest too deeply"});
    cases.push_back({"unknown type tag",
                     engine::serial::ValueToBson({{"nestedData", {{"x", {{"$type", "Nope.Model, Quillmere"}}}}}}),
                     "Type 'Nope.Model, Quillmere' is not a known type. Path 'nestedData.x'."});
    cases.push_back(
        {"tag of a class that does not fit",
         engine::serial::ValueToBson({{"nestedData", {{"x", {{"$type", "SerialTest.Stranger, Quillmere"}}}}}}),
         "is not compatible with serial_test::Node"});
    cases.push_back({"tag that is not text", engine::serial::ValueToBson({{"nestedData", {{"x", {{"$type", 5}}}}}}),
                     "\"$type\" must be text"});
    cases.push_back({"text where a number belongs", engine::serial::ValueToBson({{"coins", "many"}}),
                     "Expected an integer, got BSON string. Path 'coins'. serial_test::PlayerModel coins"});

    for (const auto& c : cases) {
        // A new capture for each case, so a message logged by an earlier one cannot satisfy this
        // check.
        LogCapture log;
        EXPECT_THROW(FromBson<PlayerModel>(c.bytes), SerialError) << c.name;
        EXPECT_TRUE(log.Logged(c.logged)) << c.name << ": " << (log.Errors().empty() ? "" : log.Errors()[0]);
    }
}

TEST(BadInput, EveryTruncationOfValidBsonFailsCleanly) {
    const Bytes full = ToBson(FilledAllKinds());
    LogCapture log;
    // Starts at 0, the empty input, and stops one short of the full size, which would be valid.
    for (std::size_t n = 0; n < full.size(); ++n) {
        const Bytes prefix(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_THROW(FromBson<AllKinds>(prefix), SerialError) << n;
    }
    // Exactly one logged error per failed read: neither silent failures nor the same one reported
    // twice.
    EXPECT_EQ(log.Errors().size(), full.size());
}

TEST(BadInput, FlippedBitsNeverCrash) {
    // Each corruption either reads or fails with SerialError; the sanitizers catch anything else.
    const Bytes full = SampleTreeBson();
    // Takes in the errors from the many failing reads; what they say is not checked here.
    LogCapture log;
    for (std::size_t i = 0; i < full.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            Bytes b = full;
            b[i] ^= static_cast<std::uint8_t>(1u << bit);
            // Some flips still give readable data, such as a changed letter in a title, so no
            // throw is required. An exception of another type is not caught and fails the test.
            try {
                FromBson<Node>(b);
            } catch (const SerialError&) {
            }
        }
    }
}

TEST(BadInput, DeepUntaggedDataInAnAnySlotIsRefused) {
    nlohmann::ordered_json deep = nlohmann::ordered_json::array();
    nlohmann::ordered_json* at = &deep;
    // The pointer moves to the newest, innermost array. Only that one is ever appended to, so the
    // arrays above it do not move.
    for (int i = 0; i < 600; ++i) {
        at->push_back(nlohmann::ordered_json::array());
        at = &(*at)[0];
    }
    LogCapture log;
    // The value writer refuses it too, so build the bytes by nesting documents by hand.
    Bytes inner{5, 0, 0, 0, 0};
    for (int i = 0; i < 600; ++i) {
        Bytes doc;
        // Wrapping adds 8 bytes: 4 for the length, 3 for the type and the name "0", and 1
        // terminator. After 600 rounds the 5-byte core has grown to 4805 bytes.
        AppendLE32(doc, static_cast<std::uint32_t>(inner.size() + 4 + 3 + 1));
        doc.push_back(0x04);
        doc.push_back('0');
        doc.push_back(0);
        doc.insert(doc.end(), inner.begin(), inner.end());
        doc.push_back(0);
        inner = std::move(doc);
    }
    Bytes store;
    // The literal is split because a hex escape takes in as many hex digits as follow: joined up,
    // the "da" of "data" would become part of it. The length 6 covers the type byte, four letters
    // and the NUL.
    const std::string_view head(
        "\x03"
        "data\0",
        6);
    const std::string_view slot(
        "\x04"
        "deep\0",
        6);
    // 4 + 6 + 4805 + 1 gives 4816 bytes for the data document, and the root around it comes to
    // 4827.
    const std::uint32_t dataLen = static_cast<std::uint32_t>(4 + slot.size() + inner.size() + 1);
    AppendLE32(store, static_cast<std::uint32_t>(4 + head.size() + dataLen + 1));
    store.insert(store.end(), head.begin(), head.end());
    AppendLE32(store, dataLen);
    store.insert(store.end(), slot.begin(), slot.end());
    store.insert(store.end(), inner.begin(), inner.end());
    // The first terminator closes the data document and the second the root.
    store.push_back(0);
    store.push_back(0);
    EXPECT_THROW(FromBson<Store>(store), SerialError);
    EXPECT_TRUE(log.Logged("nest too deeply"));
    EXPECT_THROW(engine::serial::ValueToBson(deep), SerialError);
}

TEST(BadInput, BrokenJsonFailsWithALoggedError) {
    // The nesting cases repeat a fragment that opens two objects, so 10,000 repeats are 20,000
    // levels, far past the limit of 512. The NUL case passes its length, 12 characters and the
    // NUL, because a string built from the bare literal would end before it. 1e400 is valid JSON
    // but beyond the largest double, so it gets a range error instead of a parse error.
    const std::vector<BadJson> cases = {
        {"empty text", "", "parse error"},
        {"not JSON", "hello", "parse error"},
        {"BSON bytes read as text", SampleTreeBson().ToString(), "parse error"},
        {"trailing garbage", R"({"coins": 1} x)", "parse error"},
        {"invalid UTF-8", "{\"title\": \"\xC3\x28\"}", "parse error"},
        {"10,000 levels in a member", Repeat(R"({"nestedData":{"c":)", 10000) + "{}" + Repeat("}}", 10000),
         "deeper than 512"},
        {"10,000 levels in an unknown member", "{\"x\":" + Repeat("[", 10000) + Repeat("]", 10000) + "}",
         "deeper than 512"},
        {"100,000 levels in a member", Repeat(R"({"nestedData":{"c":)", 100000) + "{}" + Repeat("}}", 100000),
         "deeper than 512"},
        {"a NUL after the value", std::string("{\"coins\": 1}\0", 13), "parse error"},
        {"a second value", R"({"coins": 1} {})", "parse error"},
        {"a number no double holds", R"({"title": "t", "coins": 1e400})",
         "Number 1e400 is out of range. Path 'coins'."},
        {"unknown type tag", R"({"nestedData": {"x": {"$type": "Nope.Model, Quillmere"}}})",
         "Type 'Nope.Model, Quillmere' is not a known type. Path 'nestedData.x'."},
        {"tag of a class that does not fit", R"({"nestedData": {"x": {"$type": "SerialTest.Stranger, Quillmere"}}})",
         "is not compatible with serial_test::Node"},
        {"tag that is not text", R"({"nestedData": {"x": {"$type": 1}}})", "\"$type\" must be text"},
        {"object where a number belongs", R"({"coins": {}})",
         "Expected an integer, got object. Path 'coins'. serial_test::PlayerModel coins"},
        {"number where an object belongs", R"({"nestedData": {"x": 5}})", "Expected an object for serial_test::Node"},
        {"array where a dictionary belongs", R"({"nestedData": [1]})", "Expected an object, got array"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_THROW(FromJson<PlayerModel>(c.text), SerialError) << c.name;
        EXPECT_TRUE(log.Logged(c.logged)) << c.name << ": " << (log.Errors().empty() ? "" : log.Errors()[0]);
    }
}

// A read inside a source scope names it in the logged line (nested scopes: the innermost); outside every
// scope, and on another thread, the line names none.
TEST(BadInput, TheLoggedLineNamesWhatWasBeingRead) {
    const std::string broken = R"({"coins": )";
    // Does one failing read with its own capture and returns the first logged line. The source
    // name is picked up when this is called, so the same text can be tried in different scopes.
    const auto lineOf = [&] {
        LogCapture log;
        EXPECT_THROW(FromJson<PlayerModel>(broken), SerialError);
        return log.Errors().empty() ? std::string() : log.Errors()[0];
    };
    EXPECT_EQ(lineOf().find("(reading"), std::string::npos);
    {
        const engine::serial::ReadingSource file("/data/prefs.json");
        EXPECT_NE(lineOf().find("JSON parse error"), std::string::npos);
        EXPECT_NE(lineOf().find(" (reading /data/prefs.json)"), std::string::npos);
        {
            const engine::serial::ReadingSource quest("CGS/StaticQuestData.txt, quest Root");
            EXPECT_NE(lineOf().find("(reading CGS/StaticQuestData.txt, quest Root)"), std::string::npos);
        }
        // The inner scope has ended, so the outer name must be back.
        EXPECT_NE(lineOf().find("(reading /data/prefs.json)"), std::string::npos);
        std::string other;
        // Joined before other is read, so there is no race on it. The new thread must not see the
        // scope opened on this one.
        std::thread([&] { other = lineOf(); }).join();
        EXPECT_EQ(other.find("(reading"), std::string::npos) << other;
    }
    EXPECT_EQ(lineOf().find("(reading"), std::string::npos);
}

TEST(BadInput, AnyByteAfterTheJsonValueIsRefused) {
    using namespace std::string_literals;
    // The s suffix builds the strings with their full length, so "123\0"s has four characters.
    // Made from a plain literal it would be just "123", which is valid.
    for (const std::string& text : {"123\0"s, "123\0x"s, "123 4"s, "\0"s}) {
        LogCapture log;
        EXPECT_THROW(FromJson<int>(text), SerialError) << text.size();
        EXPECT_FALSE(log.Errors().empty());
    }
    LogCapture log;
    EXPECT_THROW(FromJson<PlayerModel>("{\"coins\": 1}\0"s), SerialError);
    // Whitespace after the value is still accepted, so the rule is not simply that the text must
    // end at the last digit.
    EXPECT_EQ(FromJson<int>("123 \n"), 123);
}

// The slot's type has a pure virtual method, so the reader needs a type tag to know which class to
// create. The element {} has none, and the error must point to it by index.
TEST(BadInput, AbstractSlotWithoutTagCannotBeCreated) {
    struct IPart {
        virtual ~IPart() = default;
        virtual int Value() const = 0;
    };
    struct Holder {
        std::vector<std::shared_ptr<IPart>> parts;
        static void Describe(engine::Schema<Holder>& s) { s.Field("parts", &Holder::parts); }
    };
    LogCapture log;
    EXPECT_THROW(FromJson<Holder>(R"({"parts": [{}]})"), SerialError);
    EXPECT_TRUE(log.Logged("Cannot create an object of"));
    EXPECT_TRUE(log.Logged("Path 'parts[0]'"));
}

TEST(BadInput, ValuesThatCouldNotBeReadBackAreNotWritten) {
    LogCapture log;
    Node root("root");
    // The model has no registered type name, so a tag that a reader could resolve cannot be
    // written for it. Both writers have to refuse it.
    root.Add(std::make_shared<UnregisteredModel>());
    EXPECT_THROW(ToJson(root), SerialError);
    EXPECT_THROW(ToBson(root), SerialError);
    EXPECT_TRUE(log.Logged("UnregisteredModel is not registered"));

    PlayerModel p;
    p.title = "\xC3\x28";
    EXPECT_THROW(ToJson(p), SerialError);
    EXPECT_THROW(ToBson(p), SerialError);
    EXPECT_TRUE(log.Logged("Text is not valid UTF-8. Path 'title'."));

    engine::OrderedMap<std::string, int> badKey;
    // BSON names end at the first NUL, so this key would be read back as "a" with the remaining
    // bytes misplaced. The length 3 keeps the NUL in the key.
    badKey.insert_or_assign(std::string("a\0b", 3), 1);
    EXPECT_THROW(ToBson(badKey), SerialError);

    // A container never registered for any-object slots could not be read back.
    Store store;
    // The vector can be boxed in memory without complaint; the refusal comes only when it is
    // written.
    store.data.insert_or_assign("x", engine::serial::Any::Box(std::vector<double>{1.5}));
    EXPECT_THROW(ToBson(store), SerialError);
}

TEST(BadInput, ReferenceLoopFailsInsteadOfRecursingForever) {
    auto a = std::make_shared<Node>("a");
    // The node is now its own child, so a writer that simply followed the children would never
    // reach an end.
    a->nestedData.insert_or_assign("self", a);
    LogCapture log;
    EXPECT_THROW(ToBson(*a), SerialError);
    EXPECT_THROW(ToJson(*a), SerialError);
    EXPECT_TRUE(log.Logged("reference loop"));
    a->nestedData.clear();  // break the cycle so the test does not leak
}
