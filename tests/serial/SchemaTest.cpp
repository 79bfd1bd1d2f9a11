/*
 * Exercises the class descriptions that drive JSON and BSON serialization, using small model
 * classes that each show one feature. Many tests write an object, read it back in both forms and
 * compare the members, while others check the exact text or the exact error. The type registry
 * supplies the tags that let a value held through a base pointer or an Any come back as its real
 * class. Tests that expect logged errors put a LogCapture in place first, because it sees only
 * what is logged after its construction.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "LogCapture.h"
#include "TestModels.h"

using engine::serial::Any;
using engine::serial::FromBson;
using engine::serial::FromJson;
using engine::serial::SerialError;
using engine::serial::ToBson;
using engine::serial::ToJson;
using namespace serial_test;

namespace schema_test {

// A described base that is not the first base: reaching its members needs a pointer adjustment.
struct Mixin {
    virtual ~Mixin() = default;
    std::int64_t stamp = 0;
    static void Describe(engine::Schema<Mixin>& s) { s.Field("stamp", &Mixin::stamp); }
};

// Mixin comes first in the C++ base list but Node comes first in the description. The written
// order follows the description: name, nestedData, stamp, own.
class Combined : public Mixin, public Node {
public:
    int own = 0;
    static void Describe(engine::Schema<Combined>& s) { s.Base<Node>().Base<Mixin>().Field("own", &Combined::own); }
};

// Getter/setter members and read hooks.
class Options : public Node {
public:
    float Volume() const { return volume_; }
    // Clamps to the range 0 to 1, so 7 becomes 1 and -2 becomes 0. Reading goes through this
    // setter, so data from a file is clamped as well.
    void SetVolume(float v) { volume_ = v < 0 ? 0 : v > 1 ? 1 : v; }
    const std::string& Language() const { return language_; }
    void SetLanguage(const std::string& l) { language_ = l; }
    // Filled by the after-read hook and left out of the description, so it is not written and
    // shows only the hooks that ran on this object.
    std::vector<std::string> hooks;
    static void Describe(engine::Schema<Options>& s) {
        s.Base<Node>()
            .Property("volume", &Options::Volume, &Options::SetVolume)
            .Property("language", &Options::Language, &Options::SetLanguage)
            .AfterRead([](Options& o) { o.hooks.push_back("options:" + o.name + ":" + o.language_); });
    }

private:
    float volume_ = 0.5f;
    std::string language_ = "zh";
};

class HookedBase {
public:
    virtual ~HookedBase() = default;
    // Not described, so it does not travel with the data: an object that was read back starts with
    // an empty list and gains only its own hook calls.
    std::vector<std::string> order;
    int value = 0;
    // Records the value as it is at the time of the call. A hook that ran before the members were
    // set would leave "base:0" here.
    void Read() { order.push_back("base:" + std::to_string(value)); }
    static void Describe(engine::Schema<HookedBase>& s) {
        s.Field("value", &HookedBase::value).AfterRead(&HookedBase::Read);
    }
};

class HookedDerived : public HookedBase {
public:
    int extra = 0;
    // Hides the base's Read rather than overriding it, since neither is virtual. Each description
    // names its own function, and so both run.
    void Read() { order.push_back("derived:" + std::to_string(extra)); }
    static void Describe(engine::Schema<HookedDerived>& s) {
        s.Base<HookedBase>().Field("extra", &HookedDerived::extra).AfterRead(&HookedDerived::Read);
    }
};

// A class that writes itself as text.
struct Version {
    int major = 0, minor = 0;
    static void Describe(engine::Schema<Version>& s) {
        // The first function turns the object into a JSON value and the second fills an existing
        // object from one. The same pair serves BSON too.
        s.Custom(
            [](const Version& v) {
                return nlohmann::ordered_json(std::to_string(v.major) + "." + std::to_string(v.minor));
            },
            [](Version& v, const nlohmann::ordered_json& j) {
                const std::string t = j.get<std::string>();  // a wrong kind throws, and is reported
                // For "2.9" the dot is at index 1, so substr(0, 1) gives "2" and substr(2) gives
                // "9".
                const auto dot = t.find('.');
                v.major = std::stoi(t.substr(0, dot));
                v.minor = std::stoi(t.substr(dot + 1));
            });
    }
};

// A class that writes itself as an object: it can carry a tag.
class Tally {
public:
    // The virtual destructor makes the class polymorphic, so its real type can be found at run
    // time.
    virtual ~Tally() = default;
    std::vector<int> counts;
    static void Describe(engine::Schema<Tally>& s) {
        s.Custom(
            [](const Tally& t) {
                // The count is written for the text only. The reader below takes "c" and never
                // looks at "n", and ordered_json keeps "n" in front.
                return nlohmann::ordered_json{{"n", t.counts.size()}, {"c", t.counts}};
            },
            [](Tally& t, const nlohmann::ordered_json& j) { t.counts = j.at("c").get<std::vector<int>>(); });
    }
};

// Holds one custom class by value and one through a pointer, so both ways of reaching a custom
// form are covered.
struct Versioned {
    Version version;
    std::shared_ptr<Tally> tally;
    static void Describe(engine::Schema<Versioned>& s) {
        s.Field("version", &Versioned::version).Field("tally", &Versioned::tally);
    }
};

// A dictionary that carries its own lock, as a node's children might.
class LockedChildren : public engine::OrderedMap<std::string, std::shared_ptr<Node>> {
public:
    // A mutex can be neither copied nor moved, so this dictionary cannot be either. A reader has
    // to fill the member where it stands instead of building one and assigning it.
    std::recursive_mutex mutex;
};

struct WithLockedChildren {
    LockedChildren children;
    static void Describe(engine::Schema<WithLockedChildren>& s) { s.Field("children", &WithLockedChildren::children); }
};

struct Twice {
    int a = 0;
    // Reusing the name "a" is deliberate: the first use of this description must fail with an
    // error that names the member.
    static void Describe(engine::Schema<Twice>& s) { s.Field("a", &Twice::a).Field("a", &Twice::a); }
};

// Layout configuration: members of a member struct under flat names, pixels that may come with a fraction.
struct Side {
    float relative = 0;
    int absolute = 0;
};
class Box {
public:
    virtual ~Box() = default;
    Side left;
    int width = 0;
    Kind kind = Kind::None;
    engine::Color tint;
    static void Describe(engine::Schema<Box>& s) {
        // Lets integer members accept numbers with a fraction, which are otherwise refused. The
        // setting belongs to the description, and classes based on Box take it over.
        s.RoundsNumbers()
            .Field("leftRelative", &Box::left, &Side::relative)
            .Field("leftAbsolute", &Box::left, &Side::absolute)
            .Field("width", &Box::width)
            .Field("kind", &Box::kind)
            .Field("tint", &Box::tint);
    }
};
class LabelBox : public Box {
public:
    int lines = 0;
    // Does not ask for rounding itself. That "lines" still accepts 1.5 comes from Base<Box>().
    static void Describe(engine::Schema<LabelBox>& s) { s.Base<Box>().Field("lines", &LabelBox::lines); }
};
QM_SERIALIZABLE(LabelBox, "SerialTest.LabelBox, Quillmere");

// Members a reader must find; the base's required member counts in the derived class too.
struct Counted {
    virtual ~Counted() = default;
    // Starts at a value that no test record contains, so a total that was never read can be told
    // from one read as 0.
    int total = -1;
    std::string note;
    static void Describe(engine::Schema<Counted>& s) {
        // Required() applies to the field named just before it: total must be present, while note
        // may be missing.
        s.Field("total", &Counted::total).Required().Field("note", &Counted::note);
    }
};
struct Ledger : Counted {
    engine::OrderedMap<std::string, int> rows;
    static void Describe(engine::Schema<Ledger>& s) { s.Base<Counted>().Field("rows", &Ledger::rows).Required(); }
};

}  // namespace schema_test

// The tag is what lets a Combined held through a Node pointer come back as a Combined and not as a
// plain Node.
QM_SERIALIZABLE(schema_test::Combined, "SerialTest.Combined, Quillmere");
QM_SERIALIZABLE(schema_test::Options, "SerialTest.Options, Quillmere");
QM_SERIALIZABLE(schema_test::Tally, "SerialTest.Tally, Quillmere");
// Containers are registered without a tag text. Their names are built from the names of their
// element types, and registration is what allows them in an Any slot.
QM_SERIALIZABLE_TYPE(std::vector<int>);
QM_SERIALIZABLE_TYPE(engine::OrderedMap<std::string, std::shared_ptr<serial_test::Timer>>);

using namespace schema_test;

// Stores a class with two bases under a Node pointer and checks that members of both bases
// survive. A wrong pointer adjustment would put stamp at the wrong address.
TEST(Schema, BaseMembersComeFirstAndSecondaryBasesAreAdjusted) {
    Node root("root");
    auto c = std::make_shared<Combined>();
    c->name = "c";
    root.Add(c);
    c->stamp = 77;
    c->own = 5;
    // Written as its own type, c needs no "$type", so the text holds the members alone.
    EXPECT_EQ(ToJson(*c, false), R"({"name":"c","nestedData":{},"stamp":77,"own":5})");

    for (const bool bson : {false, true}) {
        // The target type here is Node, so only the tag stored with the child can tell the reader
        // to create a Combined.
        auto back = bson ? FromBson<Node>(ToBson(root)) : FromJson<Node>(ToJson(root));
        auto readC = std::dynamic_pointer_cast<Combined>(back->nestedData.at("c"));
        ASSERT_NE(readC, nullptr) << bson;
        EXPECT_EQ(readC->stamp, 77);
        EXPECT_EQ(readC->own, 5);
        EXPECT_EQ(readC->name, "c");
    }
    // The Any is made from a Node pointer but must know the real class: As<Mixin>() reaches a base
    // that Node does not have, and As<Combined>() returns the very object that was put in.
    const Any any{std::shared_ptr<Node>(c)};
    ASSERT_NE(any.As<Mixin>(), nullptr);
    EXPECT_EQ(any.As<Mixin>()->stamp, 77);
    EXPECT_EQ(any.As<Combined>().get(), c.get());
}

TEST(Schema, PropertiesGoThroughTheirAccessors) {
    Options o;
    o.name = "opts";
    o.SetVolume(0.25f);
    EXPECT_EQ(ToJson(o, false), R"({"name":"opts","nestedData":{},"volume":0.25,"language":"zh"})");
    auto back = FromJson<Options>(R"({"name":"n","volume": 7, "language": "en"})");
    EXPECT_EQ(back->Volume(), 1.f);  // the setter's clamp applies
    EXPECT_EQ(back->Language(), "en");
    // The text already shows the new name and language, so the hook ran after the setters, and a
    // single element means that it ran once.
    EXPECT_EQ(back->hooks, std::vector<std::string>{"options:n:en"});
}

// The data lists extra before value, yet the base hook comes first and sees value 1. Hook order
// follows the class hierarchy and not the order in the data.
TEST(Schema, AfterReadHooksRunOnceMembersAreSetBasesFirst) {
    auto d = FromJson<HookedDerived>(R"({"extra": 2, "value": 1})");
    EXPECT_EQ(d->order, (std::vector<std::string>{"base:1", "derived:2"}));
    // d already carries two entries when it is written. The copy has two as well and not four,
    // because order is not part of the data.
    auto b = FromBson<HookedDerived>(ToBson(*d));
    EXPECT_EQ(b->order, (std::vector<std::string>{"base:1", "derived:2"}));
}

// Checks custom forms as plain members, in an Any slot and on failure. The slot is the case that
// needs a tag.
TEST(Schema, CustomFormsReplaceTheMembers) {
    Versioned v;
    v.version = {2, 9};
    v.tally = std::make_shared<Tally>();
    v.tally->counts = {4, 5};
    // tally is declared as Tally and holds exactly that, so no tag is written. The same object in
    // the Any slot below does get one.
    EXPECT_EQ(ToJson(v, false), R"({"version":"2.9","tally":{"n":2,"c":[4,5]}})");
    for (const bool bson : {false, true}) {
        auto back = bson ? FromBson<Versioned>(ToBson(v)) : FromJson<Versioned>(ToJson(v));
        EXPECT_EQ(back->version.major, 2);
        EXPECT_EQ(back->version.minor, 9);
        EXPECT_EQ(back->tally->counts, (std::vector<int>{4, 5}));
    }

    Store store;
    store.data.insert_or_assign("t", Any(v.tally));
    const std::string text = ToJson(store, false);
    // The tag goes in as the first key of the object that the custom writer returned. This works
    // because Tally writes an object, where a text such as "2.9" has no room for a key.
    EXPECT_EQ(text, R"({"data":{"t":{"$type":"SerialTest.Tally, Quillmere","n":2,"c":[4,5]}}})");
    EXPECT_EQ(FromBson<Store>(ToBson(store))->data.at("t").As<Tally>()->counts, (std::vector<int>{4, 5}));

    LogCapture log;
    // The writer's form is text, so the number 3 makes the JSON library throw inside the reader.
    // That must surface as a SerialError, with the class named in the log.
    EXPECT_THROW(FromJson<Versioned>(R"({"version": 3})"), SerialError);
    EXPECT_TRUE(log.Logged("schema_test::Version could not read itself"));
}

TEST(Schema, RegisteredContainersWorkInAnySlots) {
    Store store;
    store.data.insert_or_assign("ints", Any::Box(std::vector<int>{1, 2}));
    engine::OrderedMap<std::string, std::shared_ptr<Timer>> byName;
    byName.insert_or_assign("t", std::make_shared<Timer>("t", 9));
    store.data.insert_or_assign("byName", Any::Box(byName));

    const std::string text = ToJson(store, false);
    // A JSON array cannot hold a tag, so a list in an Any slot is wrapped in an object with its
    // elements under "$values".
    EXPECT_NE(text.find(R"("ints":{"$type":"System.Collections.Generic.List`1[[System.Int32, mscorlib]], mscorlib",)"
                        R"("$values":[1,2]})"),
              std::string::npos)
        << text;
    // A dictionary is an object already, so its tag simply stands before the entries without a
    // wrapper.
    EXPECT_NE(text.find(R"("byName":{"$type":"System.Collections.Generic.Dictionary`2[[System.String, mscorlib],)"
                        R"([SerialTest.Timer, Quillmere]], mscorlib","t":{"name":"t",)"),
              std::string::npos)
        << text;

    for (const bool bson : {false, true}) {
        auto back = bson ? FromBson<Store>(ToBson(store)) : FromJson<Store>(text);
        EXPECT_EQ(*back->data.at("ints").As<std::vector<int>>(), (std::vector<int>{1, 2}));
        auto map = back->data.at("byName").As<engine::OrderedMap<std::string, std::shared_ptr<Timer>>>();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->at("t")->durationTime, 9);
    }
}

// Generic names nest: each argument has its own brackets and assembly name, as the dictionary with
// a list as its value shows.
TEST(Schema, TypeNamesFollowTheManagedForm) {
    EXPECT_EQ(engine::serial::TypeName<int>(), "System.Int32, mscorlib");
    EXPECT_EQ(engine::serial::TypeName<std::string>(), "System.String, mscorlib");
    EXPECT_EQ(engine::serial::TypeName<TimerList>(),
              "System.Collections.Generic.List`1[[SerialTest.Timer, Quillmere]], mscorlib");
    using Nested = engine::OrderedMap<int, std::vector<bool>>;
    EXPECT_EQ(engine::serial::TypeName<Nested>(),
              "System.Collections.Generic.Dictionary`2[[System.Int32, mscorlib],[System.Collections.Generic.List`1"
              "[[System.Boolean, mscorlib]], mscorlib]], mscorlib");
    LogCapture log;
    // A class without a registered tag has no name to write, so asking for one throws instead of
    // inventing a name.
    EXPECT_THROW(engine::serial::TypeName<UnregisteredModel>(), SerialError);
}

TEST(Schema, RegistryIsClosedAndKeepsTheFirstRegistration) {
    const auto* node = engine::serial::FindType("SerialTest.Node, Quillmere");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->type, std::type_index(typeid(Node)));
    EXPECT_EQ(engine::serial::FindType("SerialTest.Unknown, Quillmere"), nullptr);

    LogCapture log;
    EXPECT_TRUE(engine::serial::Register<PlayerModel>("SerialTest.PlayerModel, Quillmere"));  // again: harmless
    EXPECT_TRUE(log.Errors().empty());
    // The tag belongs to Node. The conflict is logged, Node keeps the tag, and VipPlayerModel
    // keeps the one it had before, as the two lookups below confirm.
    engine::serial::Register<VipPlayerModel>("SerialTest.Node, Quillmere");
    EXPECT_TRUE(log.Logged("Type tag 'SerialTest.Node, Quillmere' is already registered for serial_test::Node"));
    EXPECT_EQ(engine::serial::FindType("SerialTest.Node, Quillmere")->type, std::type_index(typeid(Node)));
    EXPECT_EQ(engine::serial::FindType(std::type_index(typeid(VipPlayerModel)))->tag,
              "SerialTest.VipPlayerModel, Quillmere");
}

TEST(Schema, DictionarySubclassesAreDictionaries) {
    WithLockedChildren w;
    w.children.insert_or_assign("p", std::make_shared<PlayerModel>("p"));
    const std::string text = ToJson(w, false);
    // rfind with start position 0 can match only at the beginning, so this is a prefix test; the
    // rest of the player's members are not compared.
    EXPECT_EQ(text.rfind(R"({"children":{"p":{"$type":"SerialTest.PlayerModel, Quillmere")", 0), 0u) << text;
    for (const bool bson : {false, true}) {
        auto back = bson ? FromBson<WithLockedChildren>(ToBson(w)) : FromJson<WithLockedChildren>(text);
        EXPECT_NE(std::dynamic_pointer_cast<PlayerModel>(back->children.at("p")), nullptr);
    }
}

TEST(Schema, DescribingAMemberTwiceIsReported) {
    LogCapture log;
    // The faulty description is reported on first use, even for a write with default values.
    EXPECT_THROW(ToJson(Twice{}), SerialError);
    EXPECT_TRUE(log.Logged("Member \"a\" of schema_test::Twice is described twice."));
}

// Runs each record as JSON and as BSON made from the same tree, so that both readers must agree on
// what counts as missing.
TEST(Schema, RequiredMembersMustBeInTheDataInEveryForm) {
    struct Case {
        const char* json;
        const char* missing;  // nullptr: reads
    };
    // Names are case-sensitive, so "Total" does not supply total, and a null counts as missing
    // too. The empty record lacks both members and must name total, the one from the base.
    for (const Case& c :
         {Case{R"({"total": 3, "rows": {"a": 1}})", nullptr}, Case{R"({"rows": {}, "total": 0, "note": "x"})", nullptr},
          Case{R"({"rows": {"a": 1}})", "total"}, Case{R"({"Total": 3, "rows": {"a": 1}})", "total"},
          Case{R"({"total": null, "rows": {}})", "total"}, Case{R"({"total": 3, "note": "x"})", "rows"},
          Case{R"({})", "total"}}) {
        const auto tree = nlohmann::ordered_json::parse(c.json);
        const engine::Bytes bson = engine::serial::ValueToBson(tree);
        for (const bool asBson : {false, true}) {
            const std::string label = std::string(c.json) + (asBson ? " as BSON" : " as JSON");
            try {
                const auto read = asBson ? FromBson<Ledger>(bson.View()) : FromJson<Ledger>(c.json);
                // Reaching this line means the record was read, which is right only for cases
                // without a missing member.
                EXPECT_EQ(c.missing, nullptr) << label;
                EXPECT_GE(read->total, 0) << label;
            } catch (const SerialError& e) {
                ASSERT_NE(c.missing, nullptr) << label << ": " << e.what();
                // The quotes are part of the search, so the error must name the member itself and
                // not merely contain the word.
                EXPECT_NE(std::string(e.what()).find(std::string("\"") + c.missing + "\""), std::string::npos)
                    << label << ": " << e.what();
            }
        }
    }
    // Nested: the record inside a dictionary names its path.
    try {
        FromJson<engine::OrderedMap<std::string, std::shared_ptr<Ledger>>>(R"({"k": {"rows": {}}})");
        ADD_FAILURE() << "a nested record without its total was read";
    } catch (const SerialError& e) {
        EXPECT_NE(std::string(e.what()).find("total"), std::string::npos) << e.what();
    }
}

// Fills an object that exists already instead of creating one. The "type" key matches no described
// member and is passed over.
TEST(Schema, ReadFieldsConfiguresAnExistingObject) {
    PlayerModel p("kept");
    p.coins = 4;
    std::string error;
    EXPECT_TRUE(engine::serial::ReadFields(nlohmann::json::parse(R"({"type": "PlayerModel", "coins": 9, "bonus": 1})"),
                                           p, &error))
        << error;
    EXPECT_EQ(p.coins, 9);
    EXPECT_EQ(p.bonus, 1);
    EXPECT_EQ(p.name, "kept");  // absent members keep their values

    const nlohmann::json written = engine::serial::WriteFields(p);
    // nlohmann::json compares objects by key and value, so this checks the content and not the
    // order of members.
    EXPECT_EQ(written,
              nlohmann::json::parse(R"({"name":"kept","nestedData":{},"coins":9,"title":"novice","bonus":1})"));

    LogCapture log;
    // Failure comes back as false plus a message in error, not as an exception.
    EXPECT_FALSE(engine::serial::ReadFields(nlohmann::json::parse(R"({"coins": "x"})"), p, &error));
    EXPECT_EQ(error, "Expected an integer, got string. Path 'coins'.");
    EXPECT_FALSE(engine::serial::ReadFields(nlohmann::json::array(), p, &error));
    EXPECT_EQ(error, "Expected an object, got array.");
    EXPECT_TRUE(log.Errors().empty());  // the caller reports it with its own context
}

TEST(Schema, AnyHoldsSharedValuesAndConvertsNumbers) {
    auto timer = std::make_shared<Timer>("t", 1);
    Any a(timer);
    EXPECT_TRUE(a.Is<Timer>());
    EXPECT_EQ(a.As<Timer>().get(), timer.get());  // shared, not copied
    EXPECT_EQ(a.As<Node>(), nullptr);
    EXPECT_TRUE(a == Any(timer));
    // Equality of class instances is identity: a second Timer with the same name and duration is a
    // different value.
    EXPECT_FALSE(a == Any(std::make_shared<Timer>("t", 1)));

    EXPECT_EQ(Any::Box(std::int64_t{5}).Number<int>(), 5);
    // A number converts only if the result is exact: 3.0 gives 3 but 3.5 gives nothing, 2^40 does
    // not fit an int, and the text "5" is not parsed.
    EXPECT_EQ(Any::Box(3.0).Number<int>(), 3);
    EXPECT_EQ(Any::Box(3.5).Number<int>(), std::nullopt);
    EXPECT_EQ(Any::Box(std::int64_t{1} << 40).Number<int>(), std::nullopt);
    EXPECT_EQ(Any::Box(std::string("5")).Number<int>(), std::nullopt);
    EXPECT_EQ(Any().Type(), std::type_index(typeid(void)));
    // A null pointer counts as no value, even though its static type is known.
    EXPECT_FALSE(Any(std::shared_ptr<Timer>()).HasValue());
}

TEST(Schema, ConcurrentUseFromManyThreads) {
    // First use of descriptions and the registry may happen on any thread at once.
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        // t is captured by value because the loop goes on changing it. failures is captured by
        // reference and stays valid, since all threads are joined before the test returns.
        threads.emplace_back([t, &failures] {
            for (int i = 0; i < 50; ++i) {
                // Each round builds its own objects, so the threads share only the descriptions,
                // the registry and the counter.
                Node root("root" + std::to_string(t));
                auto p = root.Add(std::make_shared<VipPlayerModel>("p"));
                p->coins = i;
                Store store;
                store.data.insert_or_assign(
                    "x", Any(std::make_shared<TimerList>(TimerList{std::make_shared<Timer>("a", i)})));
                auto back = FromBson<Node>(ToBson(root));
                auto storeBack = FromJson<Store>(ToJson(store));
                if (std::dynamic_pointer_cast<VipPlayerModel>(back->nestedData.at("p"))->coins != i ||
                    (*storeBack->data.at("x").As<TimerList>())[0]->durationTime != i)
                    ++failures;
            }
        });
    }
    // Must come before the check, or the count could still change. Destroying a thread that was
    // not joined would also end the program.
    for (auto& th : threads) th.join();
    EXPECT_EQ(failures.load(), 0);
}

TEST(Schema, VectorsAndColoursAlsoReadFromArraysInMemberOrder) {
    struct Case {
        const char* text;
        engine::Color expected;
    };
    // Values that are absent or null keep the colour's defaults: three numbers leave alpha at 1,
    // and the null in the second case leaves green at 1. The object form sets all four members, so
    // alpha really becomes 0.
    for (const Case& c : {Case{R"([0.5, 0.25, 0])", engine::Color{0.5f, 0.25f, 0, 1}},
                          Case{R"([0.5, null, 0, 0.5])", engine::Color{0.5f, 1, 0, 0.5f}},
                          Case{R"({"r": 0, "g": 0, "b": 0, "a": 0})", engine::Color{0, 0, 0, 0}}}) {
        auto back = FromJson<engine::Color>(c.text);
        ASSERT_NE(back, nullptr) << c.text;
        EXPECT_EQ(*back, c.expected) << c.text;
    }
    // The missing third value leaves z at 0, so a short array is accepted.
    EXPECT_EQ(*FromJson<engine::Vector3>("[1, 2]"), (engine::Vector3{1, 2, 0}));
    EXPECT_EQ(ToJson(engine::Vector2{1, 2}).find('['), std::string::npos);  // written as an object

    LogCapture log;
    struct Bad {
        const char* text;
        const char* error;
    };
    // Too many values is an error, unlike too few. Indexes in the path count from 0, so [2] is the
    // third value, the first with no member to go to.
    for (const Bad& b : {Bad{"[1, 2, 3]", "Expected at most 2 values for engine::Vector2. Path '[2]'."},
                         Bad{R"([1, "y"])", "Expected a number, got string. Path '[1]'."}}) {
        try {
            FromJson<engine::Vector2>(b.text);
            ADD_FAILURE() << b.text;
        } catch (const SerialError& e) {
            EXPECT_EQ(std::string(e.what()), b.error) << b.text;
        }
    }
}

TEST(Schema, LayoutConfigurationKinds) {
    using schema_test::LabelBox;
    LabelBox b;
    std::string error;
    ASSERT_TRUE(engine::serial::ReadFields(
        std::string_view(R"({"leftRelative": 0.5, "leftAbsolute": 2.5, "width": 3.5, "lines": 1.5, "kind": "Coins",
                             "tint": "#FF000080"})"),
        b, &error))
        << error;
    EXPECT_FLOAT_EQ(b.left.relative, 0.5f);
    // Halfway cases go to the even neighbour: 2.5 becomes 2, while 3.5 becomes 4 and 1.5 becomes
    // 2. Rounding halves up would give 3 here.
    EXPECT_EQ(b.left.absolute, 2);  // halves to even, in derived classes too
    EXPECT_EQ(b.width, 4);
    EXPECT_EQ(b.lines, 2);
    EXPECT_EQ(b.kind, Kind::Coins);
    // The last two of the eight digits are alpha: hexadecimal 80 is 128, so alpha is 128 / 255.
    EXPECT_EQ(b.tint, (engine::Color{1, 0, 0, 128 / 255.f}));

    // Written flat, read back the same from JSON and BSON; a colour also reads from BSON text.
    const std::string text = ToJson(b, false);
    EXPECT_NE(text.find(R"("leftAbsolute":2)"), std::string::npos) << text;
    for (const bool bson : {false, true}) {
        auto back = bson ? FromBson<LabelBox>(ToBson(b)) : FromJson<LabelBox>(text);
        EXPECT_EQ(back->left.absolute, 2);
        EXPECT_EQ(back->tint, b.tint);
    }
    // The leading # is optional, and with six digits alpha is 1.
    auto green = FromBson<LabelBox>(engine::serial::ValueToBson(nlohmann::ordered_json{{"tint", "00FF00"}}));
    EXPECT_EQ(green->tint, (engine::Color{0, 1, 0, 1}));

    // Classes that do not round keep refusing fractions; saves keep enum values that name nothing, templates
    // refuse them.
    PlayerModel p;
    EXPECT_FALSE(engine::serial::ReadFields(std::string_view(R"({"coins": 2.5})"), p, &error));
    struct Bad {
        const char* text;
        const char* error;
    };
    // The two bad colours fail for different reasons, a wrong number of digits and digits that are
    // not hexadecimal. 1e12 is a whole number but too large for an int, so rounding does not help,
    // and only its path is checked.
    for (const Bad& c : {Bad{R"({"kind": 7})", "7 is not a value of serial_test::Kind. Path 'kind'."},
                         Bad{R"({"kind": "Gems"})", "'Gems' is not a value of serial_test::Kind. Path 'kind'."},
                         Bad{R"({"tint": "#12345"})", "'#12345' is not a valid engine::Color. Path 'tint'."},
                         Bad{R"({"tint": "#GG0000"})", "'#GG0000' is not a valid engine::Color. Path 'tint'."},
                         Bad{R"({"width": "wide"})", "Expected an integer, got string. Path 'width'."},
                         Bad{R"({"width": 1e12})", "Path 'width'."}}) {
        // A new object for each case, so nothing read by an earlier one can affect it.
        LabelBox fresh;
        EXPECT_FALSE(engine::serial::ReadFields(std::string_view(c.text), fresh, &error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
    }
    auto saved = FromJson<LabelBox>(R"({"kind": 7})");
    EXPECT_EQ(static_cast<int>(saved->kind), 7);
}
