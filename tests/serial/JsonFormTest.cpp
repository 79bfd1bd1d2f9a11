/*
 * Checks the JSON form of the serializer: its exact layout, the rules for type tags, and what the
 * reader accepts or refuses. Models are written with ToJson and compared as text, or read from
 * text with FromJson and compared member by member. Small structs inside the tests describe only
 * the members a case needs. Passing false as the second argument of ToJson gives the compact
 * layout, which keeps expected fragments short. Cases that expect a SerialError hold a LogCapture
 * while they run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "LogCapture.h"
#include "TestModels.h"

using engine::serial::Any;
using engine::serial::FromJson;
using engine::serial::SerialError;
using engine::serial::ToJson;
using namespace serial_test;

namespace {

// Player goes in before Plain, and the tests rely on that order in the text and after reading.
std::shared_ptr<Node> SampleTree() {
    auto root = std::make_shared<Node>("root");
    auto player = root->Add(std::make_shared<PlayerModel>("Player"));
    player->coins = 5;
    root->Add(std::make_shared<Node>("Plain"));
    return root;
}

}  // namespace

TEST(JsonForm, IndentedLayoutTagsOnlyWhereTheClassDiffers) {
    const std::string expected = R"({
  "name": "root",
  "nestedData": {
    "Player": {
      "$type": "SerialTest.PlayerModel, Quillmere",
      "name": "Player",
      "nestedData": {},
      "coins": 5,
      "title": "novice"
    },
    "Plain": {
      "name": "Plain",
      "nestedData": {}
    }
  }
})";
    // Compared as a whole, so indentation, member order and the empty object on one line are all
    // fixed. Player is tagged because its class differs from the slot's Node, and inherited
    // members come before its own.
    EXPECT_EQ(ToJson(SampleTree()), expected);
}

TEST(JsonForm, OutermostObjectIsWrittenAsItsRuntimeClassWithoutTag) {
    std::shared_ptr<Node> asBase = std::make_shared<PlayerModel>("P");
    const std::string text = ToJson(asBase);
    EXPECT_EQ(text.find("$type"), std::string::npos);
    // The pointer is declared as Node, but coins exists only in PlayerModel, so its presence shows
    // that the runtime class was written.
    EXPECT_NE(text.find("\"coins\": 0"), std::string::npos);

    // Reading as the base class gives the base class (there is no tag to say otherwise).
    auto back = FromJson<Node>(text);
    // typeid compares the exact class. A dynamic_cast to Node would also succeed for a derived
    // object and prove nothing.
    EXPECT_EQ(typeid(*back), typeid(Node));
    EXPECT_EQ(back->name, "P");
}

TEST(JsonForm, TreeReadsBackWithItsRuntimeClassesAndOrder) {
    auto root = FromJson<Node>(ToJson(SampleTree()));
    ASSERT_EQ(root->nestedData.size(), 2u);
    // Order is part of the data here: the dictionary must give its entries back in the order of
    // the text.
    EXPECT_EQ(root->nestedData.begin()->first, "Player");
    auto player = std::dynamic_pointer_cast<PlayerModel>(root->nestedData.at("Player"));
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->coins, 5);
    EXPECT_EQ(typeid(*root->nestedData.at("Plain")), typeid(Node));
}

TEST(JsonForm, TagAtTheTopIsHonouredWhenReading) {
    // The tag names a class derived from the requested one, and the object created follows the
    // tag.
    auto node = FromJson<Node>(R"({"$type": "SerialTest.VipPlayerModel, Quillmere", "name": "v", "vipLevel": 3})");
    auto vip = std::dynamic_pointer_cast<VipPlayerModel>(node);
    ASSERT_NE(vip, nullptr);
    EXPECT_EQ(vip->vipLevel, 3);
    // title is missing from the text and so keeps the value set by the constructor.
    EXPECT_EQ(vip->title, "novice");
}

TEST(JsonForm, TimerListInAnAnySlotCarriesTypeAndValues) {
    Store store;
    auto timers = std::make_shared<TimerList>();
    auto energy = std::make_shared<Timer>("Energy", 60000);
    energy->started = true;
    energy->remainingTime = 10000;
    // Set to true although the expected text has no such member. Reading it back as false then
    // shows that the flag was neither written nor restored.
    energy->dontSave = true;
    timers->push_back(energy);
    store.data.insert_or_assign("TimersList", Any(timers));

    const std::string expected = R"({
  "data": {
    "TimersList": {
      "$type": "System.Collections.Generic.List`1[[SerialTest.Timer, Quillmere]], mscorlib",
      "$values": [
        {
          "name": "Energy",
          "started": true,
          "paused": false,
          "durationTime": 60000,
          "remainingTime": 10000,
          "tickInterval": 1000,
          "prevTime": 0
        }
      ]
    }
  }
})";
    // The timer inside "$values" has no tag of its own, because the list's type name already says
    // what its elements are.
    EXPECT_EQ(ToJson(store), expected);

    auto back = FromJson<Store>(expected);
    auto list = back->data.at("TimersList").As<TimerList>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0]->name, "Energy");
    EXPECT_EQ((*list)[0]->remainingTime, 10000);
    EXPECT_FALSE((*list)[0]->dontSave);
}

TEST(JsonForm, AnySlotsTagClassesAndWritePlainValuesPlain) {
    Store store;
    auto player = std::make_shared<PlayerModel>("p");
    store.data.insert_or_assign("model", Any(player));
    // Plain numbers, text and null need no tag, since JSON can tell them apart by itself. Only the
    // model below "model" gets one.
    store.data.insert_or_assign("count", Any::Box(3));
    store.data.insert_or_assign("label", Any::Box("hello"));
    store.data.insert_or_assign("nothing", Any());
    // A ready JSON value goes into the text as it is, without a wrapper.
    store.data.insert_or_assign("raw", Any::Box(nlohmann::ordered_json{{"k", 1}}));
    const std::string text = ToJson(store, false);
    EXPECT_NE(text.find(R"("model":{"$type":"SerialTest.PlayerModel, Quillmere","name":"p")"), std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("count":3,"label":"hello","nothing":null,"raw":{"k":1})"), std::string::npos) << text;

    auto back = FromJson<Store>(text);
    EXPECT_EQ(back->data.at("model").As<PlayerModel>()->name, "p");
    EXPECT_NE(back->data.at("model").As<Node>(), nullptr);  // a described base
    EXPECT_EQ(back->data.at("model").As<Stranger>(), nullptr);
    // JSON text does not record an integer's width, so the number is asked for by value and not by
    // an exact stored type.
    EXPECT_EQ(back->data.at("count").Number<int>(), 3);
    EXPECT_EQ(*back->data.at("label").As<std::string>(), "hello");
    EXPECT_FALSE(back->data.at("nothing").HasValue());
    EXPECT_EQ(*back->data.at("raw").As<nlohmann::ordered_json>(), (nlohmann::ordered_json{{"k", 1}}));
}

TEST(JsonForm, NullMembersAreLeftOutAndAbsentMembersKeepDefaults) {
    PlayerModel p("p");
    // An empty optional member is left out entirely, unlike an empty Any in a dictionary, whose
    // key is still written with null.
    EXPECT_EQ(ToJson(p).find("bonus"), std::string::npos);
    p.bonus = 4;
    EXPECT_NE(ToJson(p).find("\"bonus\": 4"), std::string::npos);

    auto back = FromJson<PlayerModel>(R"({"name": "q", "bonus": null, "title": null})");
    EXPECT_EQ(back->name, "q");
    EXPECT_FALSE(back->bonus.has_value());
    EXPECT_EQ(back->title, "novice");  // null keeps the constructor's value
    EXPECT_EQ(back->coins, 0);
}

TEST(JsonForm, MemberNamesMatchWhateverTheirOrderOrEscapes) {
    // Members are expected in Describe order; names out of order, escaped, or only a prefix of the expected
    // one must still be told apart.
    struct Case {
        const char* text;
        int coins;
        const char* title;
    };
    for (const Case& c :
         {Case{R"({"name": "q", "nestedData": {}, "coins": 2, "title": "t"})", 2, "t"},
          Case{R"({"title": "t", "coins": 3})", 3, "t"}, Case{R"({"c\u006fins": 4, "ti\u0074le": "e"})", 4, "e"},
          Case{R"({"coin": 9, "coinsX": 8, "title\"": "x", "coins": 5})", 5, "novice"}}) {
        auto back = FromJson<PlayerModel>(c.text);
        EXPECT_EQ(back->coins, c.coins) << c.text;
        EXPECT_EQ(back->title, c.title) << c.text;
    }
}

TEST(JsonForm, UnknownMembersAreIgnored) {
    LogCapture log;
    auto back = FromJson<PlayerModel>(
        R"({"name": "q", "extra": {"deep": [1, 2, {"x": null}]}, "coins": 2, "$id": "1", "other": "text"})");
    EXPECT_EQ(back->coins, 2);
    // Nested unknown content and the unknown "$id" are skipped silently, so data with additional
    // members does not fill the log.
    EXPECT_TRUE(log.Errors().empty());
}

TEST(JsonForm, ReadingReplacesContainersAndObjectsInsteadOfMerging) {
    struct Holder {
        // Each member starts with content that is absent from the text below, so anything left
        // over from the constructor would be seen.
        std::vector<int> list{1, 2};
        engine::OrderedMap<std::string, int> map{{"keep", 1}};
        // The 7 differs from the value a has in a new Inner, which is 1. Reading into the existing
        // object would leave the 7, as the text does not mention a.
        std::shared_ptr<Inner> shared = std::make_shared<Inner>(Inner{7, "seven"});
        static void Describe(engine::Schema<Holder>& s) {
            s.Field("list", &Holder::list).Field("map", &Holder::map).Field("shared", &Holder::shared);
        }
    };
    auto h = FromJson<Holder>(R"({"list": [3], "map": {"new": 2}, "shared": {"b": "other"}})");
    EXPECT_EQ(h->list, std::vector<int>{3});
    EXPECT_FALSE(h->map.contains("keep"));
    EXPECT_EQ(h->map.at("new"), 2);
    EXPECT_EQ(h->shared->a, 1);  // a new Inner, not the constructor's one
    EXPECT_EQ(h->shared->b, "other");
}

TEST(JsonForm, AllKindsRoundTrip) {
    const AllKinds k = FilledAllKinds();
    auto back = FromJson<AllKinds>(ToJson(k));
    ExpectSameAllKinds(k, *back);
}

TEST(JsonForm, ScalarsUseTheirUsualTextForms) {
    AllKinds k = FilledAllKinds();
    k.f = 1.0f;
    k.d = 2.5e20;
    const std::string text = ToJson(k, false);
    // A whole-number float keeps its ".0", so the text still shows a floating value.
    EXPECT_NE(text.find(R"("f":1.0,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("d":2.5e+20,)"), std::string::npos) << text;
    // Enums are written as numbers, and level needs more than 32 bits, so its full width has to be
    // kept.
    EXPECT_NE(text.find(R"("kind":2,"level":5000000000,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("bytes":"AAEC+v8=")"), std::string::npos) << text;
    // JSON keys must be text, so integer keys are quoted; they stay in insertion order, with 10
    // before -2.
    EXPECT_NE(text.find(R"("byNumber":{"10":"ten","-2":"minus two"})"), std::string::npos) << text;
    // As a key the enum is written by its name, whereas as a value it is a number.
    EXPECT_NE(text.find(R"("byKind":{"Coins":5})"), std::string::npos) << text;
    // This is a raw string, so the backslashes are really in the output. Quotes and control
    // characters are escaped, other letters stay as UTF-8.
    EXPECT_NE(text.find(R"("text":"Grüße \"quoted\"\n\t\u0001 中文")"), std::string::npos) << text;
}

TEST(JsonForm, NonFiniteNumbersAreWrittenAsNamedText) {
    struct Numbers {
        float f = std::numeric_limits<float>::quiet_NaN();
        double up = std::numeric_limits<double>::infinity();
        double down = -std::numeric_limits<double>::infinity();
        static void Describe(engine::Schema<Numbers>& s) {
            s.Field("f", &Numbers::f).Field("up", &Numbers::up).Field("down", &Numbers::down);
        }
    };
    const std::string text = ToJson(Numbers{}, false);
    // JSON has no literals for these values, so they are written as quoted names, which the reader
    // accepts for floating members.
    EXPECT_EQ(text, R"({"f":"NaN","up":"Infinity","down":"-Infinity"})");
    auto back = FromJson<Numbers>(text);
    // NaN is not equal to itself, so EXPECT_EQ could not be used here.
    EXPECT_TRUE(std::isnan(back->f));
    EXPECT_EQ(back->up, std::numeric_limits<double>::infinity());
    EXPECT_EQ(back->down, -std::numeric_limits<double>::infinity());
}

TEST(JsonForm, FloatsSurviveTheTextFormExactly) {
    struct F {
        float v = 0;
        static void Describe(engine::Schema<F>& s) { s.Field("v", &F::v); }
    };
    // The fixed seed repeats the same values on each run with the same library, so a failure can
    // be reproduced.
    std::mt19937 rng(12345);
    std::uniform_int_distribution<std::uint32_t> bits;
    // Edge cases: fractions with no exact binary form, 2^24 + 1, which float rounds to 16777216,
    // the smallest subnormal, the largest finite value, negative zero and the smallest normal
    // value.
    std::vector<float> values = {0.1f, 1.0f / 3, 16777217.0f, 1e-45f, 3.4028235e38f, -0.0f, 1.17549435e-38f};
    for (int i = 0; i < 5000; ++i) {
        // Random bit patterns reach all exponents, while evenly spread numbers would almost all be
        // large. Patterns for infinity and NaN are dropped below.
        const float v = std::bit_cast<float>(bits(rng));
        if (std::isfinite(v)) values.push_back(v);
    }
    for (float v : values) {
        F f{v};
        const float back = FromJson<F>(ToJson(f, false))->v;
        // Compares the bits because -0.0 == 0.0 is true, so a lost sign would otherwise go
        // unnoticed.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(v)) << v;
    }
}

TEST(JsonForm, NumbersAreConvertedOnlyWhenTheyFit) {
    struct N {
        std::int8_t small = 0;
        int whole = 0;
        std::uint32_t positive = 0;
        static void Describe(engine::Schema<N>& s) {
            s.Field("small", &N::small).Field("whole", &N::whole).Field("positive", &N::positive);
        }
    };
    // A number written with a fraction part is accepted for an integer member as long as that part
    // is zero.
    EXPECT_EQ(FromJson<N>(R"({"whole": 3.0})")->whole, 3);
    // 4294967295 is 2^32 - 1, the largest value the member can hold.
    EXPECT_EQ(FromJson<N>(R"({"positive": 4294967295})")->positive, 4294967295u);

    LogCapture log;
    // In order: 300 is above the int8 limit of 127, 3.5 has a fraction, 1099511627776 is 2^40 and
    // too big for int, -1 has no unsigned form, and text and booleans are not turned into numbers.
    const char* bad[] = {R"({"small": 300})",   R"({"whole": 3.5})", R"({"whole": 1099511627776})",
                         R"({"positive": -1})", R"({"whole": "3"})", R"({"whole": true})"};
    for (const char* text : bad) EXPECT_THROW(FromJson<N>(text), SerialError) << text;
}

TEST(JsonForm, EnumsAreIntegersAndAcceptTheirNamesWhenReading) {
    struct E {
        Kind kind = Kind::None;
        static void Describe(engine::Schema<E>& s) { s.Field("kind", &E::kind); }
    };
    EXPECT_EQ(ToJson(E{Kind::Coins}, false), R"({"kind":1})");
    // Names are accepted only for reading; the writer puts out the number, as the line above
    // shows.
    EXPECT_EQ(FromJson<E>(R"({"kind": "Crystals"})")->kind, Kind::Crystals);
    EXPECT_EQ(FromJson<E>(R"({"kind": 2})")->kind, Kind::Crystals);
    LogCapture log;
    // An unknown name is an error and does not fall back to the default Kind::None.
    EXPECT_THROW(FromJson<E>(R"({"kind": "Gold"})"), SerialError);
}

TEST(JsonForm, BytesAcceptBase64AndNumberArrays) {
    AllKinds k;
    EXPECT_EQ(FromJson<AllKinds>(R"({"bytes": "AAEC"})")->bytes, (engine::Bytes{0, 1, 2}));
    // The array form gives one byte per number, so each must lie in 0 to 255; the 256 below is one
    // too many.
    EXPECT_EQ(FromJson<AllKinds>(R"({"bytes": [5, 6]})")->bytes, (engine::Bytes{5, 6}));
    LogCapture log;
    EXPECT_THROW(FromJson<AllKinds>(R"({"bytes": "@@"})"), SerialError);
    EXPECT_THROW(FromJson<AllKinds>(R"({"bytes": [256]})"), SerialError);
}

TEST(JsonForm, ListsAndDictionariesAtTheTop) {
    // The null entry has to keep its place as null, so the list has three elements again after
    // reading.
    std::vector<std::shared_ptr<Node>> list{std::make_shared<PlayerModel>("a"), std::make_shared<Node>("b"), nullptr};
    const std::string text = ToJson(list, false);
    EXPECT_EQ(text, R"([{"$type":"SerialTest.PlayerModel, Quillmere","name":"a","nestedData":{},"coins":0,)"
                    R"("title":"novice"},{"name":"b","nestedData":{}},null])");
    // Lists and dictionaries come back by value, while described classes come back through a
    // pointer.
    auto back = FromJson<std::vector<std::shared_ptr<Node>>>(text);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_NE(std::dynamic_pointer_cast<PlayerModel>(back[0]), nullptr);
    EXPECT_EQ(back[2], nullptr);

    // "b" stands before "a", so a writer that sorted its keys would fail here.
    engine::OrderedMap<std::string, int> map{{"b", 1}, {"a", 2}};
    EXPECT_EQ(ToJson(map, false), R"({"b":1,"a":2})");
    EXPECT_TRUE(FromJson<decltype(map)>(R"({"b":1,"a":2})") == map);
}

TEST(JsonForm, EmptyContainersAndNullTopLevel) {
    EXPECT_EQ(ToJson(Node("n")), "{\n  \"name\": \"n\",\n  \"nestedData\": {}\n}");
    EXPECT_EQ(ToJson(std::vector<int>{}), "[]");
    EXPECT_EQ(ToJson(std::shared_ptr<Node>()), "null");
    // A null at the top gives a null pointer for a class and no error, so callers must check it
    // before use.
    EXPECT_EQ(FromJson<Node>("null"), nullptr);
}

TEST(JsonForm, ValueTreeFormMatchesTheTextForm) {
    const AllKinds k = FilledAllKinds();
    const nlohmann::ordered_json tree = engine::serial::ToValue(k);
    // ToValue builds the tree without going through text, and parsing the text must give an equal
    // one, so a rule changed in one form has to change in the other.
    EXPECT_EQ(tree, nlohmann::ordered_json::parse(ToJson(k)));
    ExpectSameAllKinds(k, *engine::serial::FromValue<AllKinds>(tree));
}

TEST(JsonForm, ByteOrderMarkAndTagAnywhereInTheObjectAreAccepted) {
    // The three bytes in front are the UTF-8 byte order mark, which the reader has to pass over
    // before the opening brace.
    EXPECT_EQ(FromJson<PlayerModel>("\xEF\xBB\xBF{\"coins\": 1}")->coins, 1);
    // coins comes before the tag that says which class it belongs to, and Node has no such member.
    // The reader must learn the class before it deals with the members, or the 2 would be dropped
    // as unknown.
    auto node = FromJson<Node>(R"({"nestedData": {"p": {"coins": 2, "$type": "SerialTest.PlayerModel, Quillmere"}}})");
    auto p = std::dynamic_pointer_cast<PlayerModel>(node->nestedData.at("p"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->coins, 2);
}
