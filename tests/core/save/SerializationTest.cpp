/*
 * Exercises Serialization through its file, stream, text, byte and Base64 forms, using a small
 * tree of polymorphic nodes. The node classes describe their fields in a schema and are registered
 * under a type name, except one that is left out to make writing fail. File tests work in a
 * temporary folder of their own and check that a failed write returns false, logs the reason and
 * leaves existing content alone. Failed reads throw SerialError instead, and LogErrors collects
 * the logged errors for comparison.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "core/save/Serialization.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"

namespace fs = std::filesystem;
using engine::serial::SerialError;

namespace serialization_test {

class SaveNode {
public:
    SaveNode() = default;
    explicit SaveNode(std::string n) : name(std::move(n)) {}
    // Makes the class polymorphic, which the dynamic casts and typeid checks in these tests depend
    // on.
    virtual ~SaveNode() = default;
    std::string name;
    // Holds children through the base pointer, so a CoinsModel child can only come back as its own
    // class if the written data names its type.
    engine::OrderedMap<std::string, std::shared_ptr<SaveNode>> nestedData;
    // The order of the Field calls is the order of the written members, which the untyped BSON
    // test checks by index.
    static void Describe(engine::Schema<SaveNode>& s) {
        s.Field("name", &SaveNode::name).Field("nestedData", &SaveNode::nestedData);
    }
};
QM_SERIALIZABLE(SaveNode, "SerializationTest.SaveNode, Quillmere");

class CoinsModel : public SaveNode {
public:
    using SaveNode::SaveNode;
    int coins = 0;
    // Describes the base first, so coins is written after name and nestedData.
    static void Describe(engine::Schema<CoinsModel>& s) { s.Base<SaveNode>().Field("coins", &CoinsModel::coins); }
};
QM_SERIALIZABLE(CoinsModel, "SerializationTest.CoinsModel, Quillmere");

// Never registered: a tree holding one cannot be written.
class StrayModel : public SaveNode {
public:
    static void Describe(engine::Schema<StrayModel>& s) { s.Base<SaveNode>(); }
};

// The coin count is the marker that tells one written tree from another: a test writes Tree(1),
// attempts Tree(2) and then reads back 1.
std::shared_ptr<SaveNode> Tree(int coins) {
    auto root = std::make_shared<SaveNode>("root");
    auto c = std::make_shared<CoinsModel>("Player");
    c->coins = coins;
    root->nestedData.insert_or_assign("Player", c);
    return root;
}

// Passes only if the child was rebuilt as CoinsModel. With a plain SaveNode the cast gives null
// and the access fails, so this checks the type as well as the number.
int CoinsOf(const std::shared_ptr<SaveNode>& root) {
    return std::dynamic_pointer_cast<CoinsModel>(root->nestedData.at("Player"))->coins;
}

// Collects error messages for as long as it lives, and keeps expected errors off the console.
// Create it before the call whose error is wanted.
class LogErrors {
public:
    LogErrors() {
        engine::Debug::SetConsoleEcho(false);
        id_ = engine::Debug::AddListener([this](const std::string& m, const std::string&, engine::LogType t) {
            // Warnings and plain messages are dropped, so the list can be compared exactly.
            if (t != engine::LogType::Error) return;
            // The listener and the readers take the same lock, so a message logged on another
            // thread cannot disturb a read.
            std::lock_guard lock(mutex_);
            errors_.push_back(m);
        });
    }
    ~LogErrors() {
        // The listener captures this object, so it must be removed before the members go away.
        engine::Debug::RemoveListener(id_);
        engine::Debug::SetConsoleEcho(true);
    }
    std::vector<std::string> Errors() {
        // Returns a copy made under the lock, which lets Logged loop over it without holding the
        // mutex.
        std::lock_guard lock(mutex_);
        return errors_;
    }
    bool Logged(std::string_view part) {
        for (const auto& e : Errors())
            if (e.find(part) != std::string::npos) return true;
        return false;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> errors_;
    int id_;
};

class SerializationFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id plus counter keep the folders apart, both between tests in one run and
        // between test processes running side by side.
        static std::atomic<int> counter{0};
        dir_ = (fs::temp_directory_path() /
                ("qm-serialization-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
                   .string();
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The error_code overloads keep a failed clean-up from throwing out of TearDown.
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }
    std::string Path(const std::string& rel) const { return (fs::path(dir_) / rel).string(); }
    std::vector<std::string> Entries(const std::string& folder) const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        // Directory iteration has no defined order, so names are sorted before they are compared.
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string dir_;
};

}  // namespace serialization_test

using namespace serialization_test;

TEST_F(SerializationFiles, WritingIntoMissingFoldersCreatesThem) {
    const std::string json = Path("a/b/c/state.json");
    const std::string bson = Path("x/y/z/game.sav");
    EXPECT_TRUE(Serialization::Serialize(Tree(5), json));
    EXPECT_TRUE(Serialization::SerializeBSON(Tree(6), bson));
    EXPECT_EQ(CoinsOf(Serialization::DeSerialize<SaveNode>(json)), 5);
    EXPECT_EQ(CoinsOf(Serialization::DeSerializeBSON<SaveNode>(bson)), 6);
    // The file holds exactly the text that the string form returns, with nothing added around it.
    EXPECT_EQ(*engine::files::ReadAll(json), Serialization::Serialize(Tree(5)));
    EXPECT_EQ(Entries(Path("a/b/c")), std::vector<std::string>{"state.json"});  // no temporary left behind
}

TEST_F(SerializationFiles, FailedWriteKeepsThePreviousFileAndLogs) {
    const std::string file = Path("game.sav");
    ASSERT_TRUE(Serialization::SerializeBSON(Tree(1), file));
    // Keeps the raw bytes, so the later check shows the file untouched and not merely still
    // readable.
    const auto before = engine::files::ReadAll(file);

    auto bad = Tree(2);
    // The failing node sits inside an otherwise valid tree, so the error arises while the tree is
    // being written out.
    bad->nestedData.insert_or_assign("Stray", std::make_shared<StrayModel>());
    LogErrors log;
    EXPECT_FALSE(Serialization::SerializeBSON(bad, file));
    // The JSON form aims at the same BSON file on purpose: neither format may damage what is
    // there.
    EXPECT_FALSE(Serialization::Serialize(bad, file));
    EXPECT_TRUE(log.Logged("Failed to serialize to " + file + ": Type serialization_test::StrayModel is not registered"));
    EXPECT_EQ(engine::files::ReadAll(file), before);
    EXPECT_EQ(CoinsOf(Serialization::DeSerializeBSON<SaveNode>(file)), 1);
    // A failed write must not leave a temporary file beside the save either.
    EXPECT_EQ(Entries(dir_), std::vector<std::string>{"game.sav"});
}

TEST_F(SerializationFiles, UnwritableTargetsReturnFalseWithTheReason) {
    const std::string folderTarget = Path("taken");
    // The target is a folder with content, so it can neither be opened as a file nor replaced by
    // one.
    fs::create_directories(folderTarget + "/inside");
    const std::string blocker = Path("plain.txt");
    std::ofstream(blocker) << "x";

    LogErrors log;
    EXPECT_FALSE(Serialization::Serialize(Tree(1), folderTarget));
    EXPECT_TRUE(log.Logged("Failed to serialize to " + folderTarget + ": "));
    EXPECT_TRUE(fs::is_directory(folderTarget + "/inside"));

    // A plain file stands where a parent folder would be needed, so creating the folders fails
    // before anything is written.
    const std::string underFile = blocker + "/sub/x.json";
    EXPECT_FALSE(Serialization::SerializeBSON(Tree(1), underFile));
    EXPECT_TRUE(log.Logged("Failed to serialize to " + underFile + ": "));
    EXPECT_EQ(*engine::files::ReadAll(blocker), "x");
}

TEST_F(SerializationFiles, ReadOnlyFolderKeepsTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    const std::string folder = Path("ro");
    const std::string file = folder + "/state.json";
    ASSERT_TRUE(Serialization::Serialize(Tree(3), file));
    // Without write permission no entry can be added to or replaced in the folder, though its
    // files can still be reached. Overwriting the file in place would still be allowed, so the
    // expected failure relies on the save going through a new folder entry.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    LogErrors log;
    EXPECT_FALSE(Serialization::Serialize(Tree(4), file));
    EXPECT_TRUE(log.Logged("Failed to serialize to " + file + ": "));
    // Write permission is given back here so that TearDown can delete the contents.
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(CoinsOf(Serialization::DeSerialize<SaveNode>(file)), 3);
}

TEST_F(SerializationFiles, MissingEmptyAndWrongFormFilesFailToRead) {
    LogErrors log;
    EXPECT_THROW(Serialization::DeSerialize<SaveNode>(Path("none.json")), SerialError);
    EXPECT_TRUE(log.Logged("Could not read '" + Path("none.json") + "'."));
    // A folder given as the file path has to fail like an unreadable file.
    EXPECT_THROW(Serialization::DeSerializeBSON<SaveNode>(dir_), SerialError);

    // Creates a file of zero bytes, which is valid in neither format.
    std::ofstream(Path("empty.sav")).flush();
    EXPECT_THROW(Serialization::DeSerialize<SaveNode>(Path("empty.sav")), SerialError);
    EXPECT_THROW(Serialization::DeSerializeBSON<SaveNode>(Path("empty.sav")), SerialError);

    // A save stored as BSON read as JSON first fails (logged), then reads as BSON.
    ASSERT_TRUE(Serialization::SerializeBSON(Tree(8), Path("game.sav")));
    EXPECT_THROW(Serialization::DeSerialize<SaveNode>(Path("game.sav")), SerialError);
    EXPECT_TRUE(log.Logged("parse error"));
    EXPECT_EQ(CoinsOf(Serialization::DeSerializeBSON<SaveNode>(Path("game.sav"))), 8);
}

TEST(Serialization, TextAndBytesForms) {
    const std::string text = Serialization::Serialize(Tree(3));
    EXPECT_EQ(CoinsOf(Serialization::DeSerializeFromData<SaveNode>(text)), 3);
    // The argument type picks the source: a string passed to DeSerialize is a file path, a stream
    // is content, and text held in memory needs DeSerializeFromData.
    std::istringstream textStream(text);
    EXPECT_EQ(CoinsOf(Serialization::DeSerialize<SaveNode>(textStream)), 3);

    const engine::Bytes bytes = Serialization::SerializeBSON(Tree(4));
    EXPECT_EQ(CoinsOf(Serialization::DeSerializeBSONFromData<SaveNode>(bytes)), 4);
    std::istringstream bsonStream(bytes.ToString());
    EXPECT_EQ(CoinsOf(Serialization::DeSerializeBSON<SaveNode>(bsonStream)), 4);

    const std::string base64 = Serialization::SerializeBSONToString(Tree(5));
    EXPECT_EQ(base64, engine::base64::Encode(Serialization::SerializeBSON(Tree(5)).View()));
    // The string_view overload decodes Base64 first, while the Bytes overload above takes the BSON
    // directly.
    EXPECT_EQ(CoinsOf(Serialization::DeSerializeBSONFromData<SaveNode>(std::string_view(base64))), 5);
}

TEST(Serialization, NullObjectGivesEmptyBase64Text) {
    EXPECT_EQ(Serialization::SerializeBSONToString(nullptr), "");
    EXPECT_EQ(Serialization::SerializeBSONToString(std::shared_ptr<SaveNode>()), "");
    // JSON can express a null root as text. BSON needs a document at the root, so the byte form
    // throws, and only the Base64 form turns null into an empty string.
    EXPECT_EQ(Serialization::Serialize(std::shared_ptr<SaveNode>()), "null");
    // Held only for its lifetime effect, which keeps the expected error off the console.
    LogErrors log;
    EXPECT_THROW(Serialization::SerializeBSON(std::shared_ptr<SaveNode>()), SerialError);
}

TEST(Serialization, UntypedAndRuntimeTypedBsonReading) {
    std::shared_ptr<SaveNode> model = std::make_shared<CoinsModel>("m");
    const engine::Bytes bytes = Serialization::SerializeBSON(model);

    std::istringstream stream(bytes.ToString());
    const engine::serial::BsonValue tree = Serialization::DeSerializeBSON(stream);
    // Three members are name, nestedData and coins: the runtime class decides the fields, but no
    // type name is written at the root. A reader that needs the CoinsModel back must therefore be
    // told the type, as the calls below do.
    ASSERT_EQ(tree.Members().size(), 3u);
    EXPECT_EQ(tree.Members()[0].name, "name");
    EXPECT_EQ(tree.Find("name")->AsString(), "m");
    EXPECT_EQ(tree.Find("nestedData")->kind(), engine::serial::BsonValue::Kind::Document);
    EXPECT_EQ(tree.Find("coins")->kind(), engine::serial::BsonValue::Kind::Int32);
    // Writing the untyped tree again gives the same bytes, so member order and number kinds
    // survive the round trip.
    EXPECT_EQ(Serialization::SerializeBSON(tree), bytes);

    engine::serial::Any any = Serialization::DeSerializeBSONFromData(bytes, typeid(*model));
    EXPECT_NE(any.As<CoinsModel>(), nullptr);
    std::istringstream again(bytes.ToString());
    // A boxed CoinsModel can also be asked for as its base class.
    EXPECT_NE(Serialization::DeSerializeBSON(again, typeid(CoinsModel)).As<SaveNode>(), nullptr);

    // What a node's clone does: read its snapshot back as its own class, seen through the base.
    std::shared_ptr<SaveNode> clone = Serialization::DeSerializeBSONFromData<SaveNode>(bytes, typeid(*model));
    EXPECT_EQ(typeid(*clone), typeid(CoinsModel));
    EXPECT_NE(clone.get(), model.get());
}

TEST(Serialization, BadBase64AndBadBytesFailWithALoggedError) {
    LogErrors log;
    EXPECT_THROW(Serialization::DeSerializeBSONFromData<SaveNode>(std::string_view("###")), SerialError);
    EXPECT_TRUE(log.Logged("Text is not valid Base64."));
    EXPECT_THROW(Serialization::DeSerializeBSONFromData<SaveNode>(engine::Bytes{1, 2, 3}), SerialError);
    EXPECT_THROW(Serialization::DeSerializeFromData<SaveNode>("{"), SerialError);
    // One entry for each of the three failing calls: no failure goes unlogged and none is logged
    // twice.
    EXPECT_EQ(log.Errors().size(), 3u);
}

TEST(Serialization, SettingsAreTheSameEveryTime) {
    const SerializationSettings s = Serialization::GetSettings();
    EXPECT_EQ(s, Serialization::GetSettings());
    // Auto is what makes the CoinsModel child inside a SaveNode map carry its type name.
    EXPECT_EQ(s.typeNameHandling, SerializationSettings::TypeNameHandling::Auto);
    EXPECT_EQ(s.nullValueHandling, SerializationSettings::NullValueHandling::Ignore);
    EXPECT_EQ(s.missingMemberHandling, SerializationSettings::MissingMemberHandling::Ignore);
    EXPECT_EQ(s.objectCreationHandling, SerializationSettings::ObjectCreationHandling::Replace);
    EXPECT_EQ(s.formatting, SerializationSettings::Formatting::Indented);
}

TEST(Serialization, ErrorHandlerLineNamesMessageObjectAndMember) {
    LogErrors log;
    SerialError inMember("Bad value.");
    inMember.PrependPath("coins");
    // Object and member names are set apart from the path, and the handler appends them after the
    // message.
    inMember.SetContext("CoinsModel", "coins");
    Serialization::LogError("Serializer", inMember);
    Serialization::LogError("", SerialError("Unexpected end."));
    // The parts are message, object and member joined by single spaces. With no context both names
    // are empty, so the second line ends in two spaces. The first argument of LogError does not
    // appear in either line.
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Bad value. Path 'coins'. CoinsModel coins", "Unexpected end.  "}));
}
