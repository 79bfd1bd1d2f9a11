// Large dictionaries of objects are encoded on several threads; the bytes and the errors must be those of
// one writer going through the entries in order.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LogCapture.h"
#include "TestModels.h"

using engine::Bytes;
using engine::serial::FromBson;
using engine::serial::SerialError;
using engine::serial::ToBson;
using namespace serial_test;

namespace {

void ParallelAppendLE32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}
std::string ParallelDocument(const std::string& body) {
    std::string out;
    ParallelAppendLE32(out, static_cast<std::uint32_t>(body.size() + 5));
    return out + body + '\0';
}
std::string Element(char type, const std::string& key, const std::string& value) {
    return std::string(1, type) + key + '\0' + value;
}
std::string Text(const std::string& s) {
    std::string out;
    ParallelAppendLE32(out, static_cast<std::uint32_t>(s.size() + 1));
    return out + s + '\0';
}

// A root with `count` children, each with a few children of its own (and one a player, which carries its tag).
std::shared_ptr<Node> WideTree(int count) {
    auto root = std::make_shared<Node>("root");
    for (int i = 0; i < count; ++i) {
        auto child = root->Add(std::make_shared<Node>("c" + std::to_string(i)));
        for (int k = 0; k < i % 4; ++k) child->Add(std::make_shared<Node>("g" + std::to_string(k)));
        if (i % 7 == 0) child->Add(std::make_shared<PlayerModel>("p"))->coins = i;
    }
    return root;
}

// A chain of `levels` nodes below `top`: top.nestedData.c.nestedData.c...
void HangChain(Node& top, int levels) {
    Node* at = &top;
    for (int k = 0; k < levels; ++k) at = at->Add(std::make_shared<Node>("c")).get();
}

bool Encodes(const Node& root) {
    try {
        ToBson(root);
        return true;
    } catch (const SerialError&) {
        return false;
    }
}

}  // namespace

TEST(ParallelBson, AWideDictionaryIsTheConcatenationOfItsEntriesInOrder) {
    LogCapture log;
    for (int count : {31, 32, 33, 100, 1000}) {
        SCOPED_TRACE(count);
        const auto root = WideTree(count);
        // Every child alone sits below the size that splits, so its bytes come from one writer.
        std::string entries;
        for (const auto& [key, child] : root->nestedData) {
            const Bytes alone = ToBson(*child);
            // A child written at the top carries no tag; below the root it is declared Node, as it is.
            entries += Element('\x03', key, std::string(alone.View()));
        }
        const std::string expected = ParallelDocument(Element('\x02', "name", Text("root")) +
                                                      Element('\x03', "nestedData", ParallelDocument(entries)));
        const Bytes bytes = ToBson(*root);
        ASSERT_EQ(bytes.View(), expected);
        const auto back = FromBson<std::shared_ptr<Node>>(bytes.View());
        ASSERT_TRUE(back);
        EXPECT_EQ(back->nestedData.size(), static_cast<std::size_t>(count));
    }
}

TEST(ParallelBson, TheErrorIsThatOfTheFirstBadEntry) {
    LogCapture log;
    auto root = WideTree(400);
    root->nestedData.at("c250")->name = "bad\xff";
    root->nestedData.at("c122")->nestedData.at("g1")->name = "bad\xfe";
    try {
        ToBson(*root);
        FAIL() << "invalid text was written";
    } catch (const SerialError& e) {
        EXPECT_EQ(e.Path(), "nestedData.c122.nestedData.g1.name");
    }
}

TEST(ParallelBson, TheDepthLimitIsTheSameBelowAWideDictionary) {
    LogCapture log;
    // The longest chain that one writer takes below a single child...
    int longest = 0;
    for (int lo = 1, hi = 1000; lo <= hi;) {
        const int mid = (lo + hi) / 2;
        Node top("top");
        HangChain(top, mid);
        if (Encodes(top)) {
            longest = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    ASSERT_GT(longest, 100);
    // ...is the longest below one entry of a dictionary wide enough to be split.
    for (const int levels : {longest, longest + 1}) {
        auto root = WideTree(64);
        root->nestedData.erase("c20");
        auto head = std::make_shared<Node>("c20");
        HangChain(*head, levels - 1);
        root->nestedData.insert_or_assign("c20", head);
        EXPECT_EQ(Encodes(*root), levels == longest) << levels;
    }
}
