/*
 * Checks reading that leaves deep parts of a tree in their encoded form until they are asked for,
 * in BSON and JSON. Sample builds a small tree, which is written and loaded again with level 4 as
 * the point where keeping starts. The tests then open the kept parts step by step through ReadKept
 * or all at once through ReadAll, and compare what is written at each stage with the first
 * encoding. Damaged input shows a difference between the forms: BSON faults in a kept part stop
 * the load, while the JSON fault tested here appears only when the part is read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LogCapture.h"
#include "platform/serial/Serial.h"

using engine::serial::Deferred;
using namespace serial_test;

namespace {

// A tree whose children can stay encoded until asked for, as the game's data nodes do.
class LazyTree {
public:
    using Children = engine::OrderedMap<std::string, std::shared_ptr<LazyTree>>;
    std::string name;
    int value = 0;
    Children children;
    // Null while children holds the real content. Set and Keep each clear the other side, so a
    // node they have changed has its children either read or encoded, not both.
    std::shared_ptr<const Deferred> kept;

    const Children& Get() const { return children; }
    void Set(Children c) {
        children = std::move(c);
        // Dropping the encoded form here matters: left in place it would be out of date beside the
        // new children.
        kept.reset();
    }
    std::shared_ptr<const Deferred> Kept() const { return kept; }
    void Keep(std::shared_ptr<const Deferred> k) {
        kept = std::move(k);
        children.clear();
    }
    void ReadKept() {
        if (!kept) return;
        Children c;
        // Reads into a local map, so if this throws, the node still has its kept form and its
        // children are untouched. Set then swaps the two over, and a second call returns at once.
        engine::serial::ReadDeferred(*kept, c);
        Set(std::move(c));
    }
    void ReadAll() {
        // Has to come before the loop, because a node with a kept part has an empty children map
        // and the walk would end there.
        ReadKept();
        for (auto& [key, child] : children) child->ReadAll();
    }
    // Returns the new child, so calls can be chained to go one level deeper each time. The map
    // owns the child, and adding the same name again replaces it and ends the earlier reference.
    LazyTree& Add(std::string childName, int childValue) {
        auto child = std::make_shared<LazyTree>();
        child->name = std::move(childName);
        child->value = childValue;
        children.insert_or_assign(child->name, child);
        return *child;
    }
    static void Describe(engine::Schema<LazyTree>& s) {
        // The four accessors let the serializer take either form: Kept and Keep for the encoded
        // one, Get and Set for the real children.
        s.Field("name", &LazyTree::name)
            .Field("value", &LazyTree::value)
            .Deferrable("children", &LazyTree::Get, &LazyTree::Set, &LazyTree::Kept, &LazyTree::Keep);
    }
};
QM_SERIALIZABLE(LazyTree, "SerialTest.LazyTree, Quillmere");

// root (level 1) > its children (2) > a (3) > a's children (4) > b (5) > b's children (6) > c, and a leaf
// "empty" under the root whose children are an empty document.
LazyTree Sample() {
    // The values 1 to 5 are all different, so a test can find one node in the encoded data by its
    // value.
    LazyTree root;
    root.name = "root";
    LazyTree& a = root.Add("a", 1);
    a.Add("b", 2).Add("c", 3);
    a.Add("b2", 4);
    root.Add("empty", 5);
    return root;
}

std::shared_ptr<const std::string> Shared(const engine::Bytes& bytes) {
    // The size is passed explicitly because BSON is full of zero bytes, at which a plain C string
    // would end.
    return std::make_shared<const std::string>(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace

TEST(Deferred, BsonKeepsDocumentsFromTheLevelAndWritesThemBackAsTheyStand) {
    const engine::Bytes bytes = engine::serial::ToBson(Sample());
    auto root = engine::serial::FromBsonDeferred<LazyTree>(Shared(bytes), 4);
    ASSERT_TRUE(root);
    // Levels above 4 are read at once; a's children wait, the empty document is not kept.
    EXPECT_EQ(root->kept, nullptr);
    ASSERT_EQ(root->children.size(), 2u);
    const auto a = root->children.at("a");
    EXPECT_EQ(a->value, 1);
    // a's children are at level 4, the first level that is kept, while a itself at level 3 is
    // already an object.
    ASSERT_TRUE(a->kept);
    EXPECT_EQ(a->kept->format, Deferred::Format::Bson);
    EXPECT_TRUE(a->children.empty());
    EXPECT_EQ(root->children.at("empty")->kept, nullptr);
    // Nothing has been opened yet, so this write has to use the kept bytes.
    EXPECT_EQ(engine::serial::ToBson(*root), bytes) << "a kept document is written as it was read";

    // Reading a level keeps the next one in turn, from the same bytes.
    a->ReadKept();
    ASSERT_EQ(a->children.size(), 2u);
    const auto b = a->children.at("b");
    EXPECT_EQ(b->value, 2);
    // Opening a's children builds b, but b's own children lie deeper than the starting level and
    // are kept in turn.
    ASSERT_TRUE(b->kept);
    // b2 has no children, and an empty document is not kept at this depth either.
    EXPECT_EQ(a->children.at("b2")->kept, nullptr);
    // Part of the tree is now objects and part is still encoded, and the mix must give the same
    // bytes.
    EXPECT_EQ(engine::serial::ToBson(*root), bytes);

    root->ReadAll();
    EXPECT_EQ(b->children.at("c")->value, 3);
    EXPECT_EQ(engine::serial::ToBson(*root), bytes);
}

TEST(Deferred, KeptBsonIsCheckedWholeWhenRead) {
    LogCapture log;
    const engine::Bytes good = engine::serial::ToBson(Sample());
    const std::string text(reinterpret_cast<const char*>(good.data()), good.size());
    struct Damage {
        const char* what;
        // Takes the text by value, so each damage starts from the good document and not from the
        // previous damage.
        std::string (*apply)(std::string);
    };
    const Damage damages[] = {
        // "c" sits in a's kept children, two levels below where the keeping starts.
        {"a name that is not UTF-8",
         [](std::string s) {
             // The pattern is "name", its zero, the string length 2 in four bytes and the "c", so
             // index 9 is the letter itself. The byte 0xFF never occurs in UTF-8.
             s[s.find(std::string("name\0\x02\0\0\0c", 10)) + 9] = '\xFF';
             return s;
         }},
        {"an unknown element type",
         [](std::string s) {
             // The pattern starts at the type byte of the int32 "value" with the number 3, which
             // only c has, so the first byte found is the one to change.
             const std::size_t at = s.find(std::string("\x10value\0\x03\0\0\0", 11));
             s[at] = '\x42';
             return s;
         }},
        {"a document longer than its holder",
         [](std::string s) {
             // The length of c's own document, just after its key.
             const std::size_t at = s.find(std::string("\x03"
                                                       "c\0",
                                                       3)) +
                                    3;
             // Skips the type byte, the "c" and its zero to reach the lowest length byte. That
             // raises c's length from 43 to 127, while the document holding it has only 51 bytes.
             s[at] = '\x7F';
             return s;
         }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        const std::string damaged = d.apply(text);
        // Proves that the edit changed something; otherwise the check below would be run on good
        // data.
        ASSERT_NE(damaged, text);
        // The load itself throws, though the damage lies in a part that would have been kept and
        // not turned into objects.
        EXPECT_THROW(engine::serial::FromBsonDeferred<LazyTree>(std::make_shared<const std::string>(damaged), 4),
                     engine::serial::SerialError);
    }
    EXPECT_GE(log.Errors().size(), std::size(damages));
}

TEST(Deferred, AKeptDocumentIsRefusedWhereverItsReadFormWouldBe) {
    // A kept part moved under deeper holders must not let the writer put out nesting the reader refuses.
    const engine::Bytes bytes = engine::serial::ToBson(Sample());
    bool someWritten = false, someRefused = false;
    // Each outer node adds two levels, its own document and its children, so 500 means 250 nodes
    // around the sample. The steps are small enough to land on both sides of the limit.
    for (const std::size_t wrappers : {500u, 502u, 504u, 506u, 510u}) {
        SCOPED_TRACE(wrappers);
        auto kept = engine::serial::FromBsonDeferred<LazyTree>(Shared(bytes), 4);
        auto read = engine::serial::FromBsonDeferred<LazyTree>(Shared(bytes), 4);
        // Both trees come from the same bytes; this one is opened completely and serves as the
        // measure for the kept one.
        read->ReadAll();
        auto wrap = [wrappers](std::shared_ptr<LazyTree> inner) {
            for (std::size_t i = 0; i < wrappers / 2; ++i) {
                auto outer = std::make_shared<LazyTree>();
                // The previous tree becomes the single child of a new node, so the sample sinks
                // deeper with each pass and the last node made is the root.
                outer->children.insert_or_assign("w", inner);
                inner = outer;
            }
            return inner;
        };
        bool keptWritten = true, readWritten = true;
        try {
            engine::serial::ToBson(*wrap(kept));
        } catch (const engine::serial::SerialError&) {
            keptWritten = false;
        }
        try {
            engine::serial::ToBson(*wrap(read));
        } catch (const engine::serial::SerialError&) {
            readWritten = false;
        }
        // The writer must count the levels inside a kept part too. If it counted only the holders,
        // the kept tree would still be written at depths where the opened one is refused.
        EXPECT_EQ(keptWritten, readWritten);
        (readWritten ? someWritten : someRefused) = true;
    }
    // If all sizes fell on one side of the limit, the comparison above would hold without testing
    // anything.
    EXPECT_TRUE(someWritten && someRefused) << "the cases straddle the nesting limit";
}

TEST(Deferred, JsonKeepsObjectTextAndAFaultInItShowsWhenRead) {
    const std::string text = engine::serial::ToJson(Sample());
    auto root = engine::serial::FromJsonDeferred<LazyTree>(text, 4);
    ASSERT_TRUE(root);
    const auto a = root->children.at("a");
    ASSERT_TRUE(a->kept);
    EXPECT_EQ(a->kept->format, Deferred::Format::Json);
    EXPECT_EQ(root->children.at("empty")->kept, nullptr);
    root->ReadAll();
    EXPECT_EQ(a->children.at("b")->children.at("c")->value, 3);
    // After everything has been opened, the text must match down to its indentation and member
    // order.
    EXPECT_EQ(engine::serial::ToJson(*root), text);

    LogCapture log;
    std::string bad = text;
    // Only c has the value 3, so this finds the number deep inside a's kept text. The pattern is
    // 10 characters long, the count replaced below.
    const std::size_t at = bad.find("\"value\": 3");
    ASSERT_NE(at, std::string::npos);
    bad.replace(at, 10, "\"value\": \"three\"");
    auto loaded = engine::serial::FromJsonDeferred<LazyTree>(bad, 4);
    // The text is still well-formed JSON and only the type of one member is wrong, so the load
    // succeeds while that part stays encoded.
    ASSERT_TRUE(loaded);
    auto keptA = loaded->children.at("a");
    // ReadAll goes down through b to c, where text meets an int member and is refused.
    EXPECT_THROW(keptA->ReadAll(), engine::serial::SerialError);
}
