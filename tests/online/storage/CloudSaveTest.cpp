// The save's way to the blob store and back, against a local game server over loopback: the upload, the
// metadata read, the decision of the synchronisation and the download that replaces the save.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "../backend/BackendFixture.h"
#include "core/save/PlayersManager.h"
#include "core/state/CurrentGameState.h"
#include "online/QuillmereGameSettings.h"
#include "online/storage/AzureManager.h"
#include "online/storage/MetadataVersion.h"
#include "online/storage/QuillmereFirstLoginSyncAlgorithm.h"
#include "platform/base/Files.h"
#include "platform/net/ZipReader.h"
#include "platform/net/ZipWriter.h"
#include "platform/services/BlobClient.h"
#include "platform/services/server/StorageToken.h"
#include "player/PlayerInfoModel.h"

namespace {

using engine::services::BlobAnswer;
using engine::services::BlobClient;
using Metadata = QuillmereSyncAlgorithm::Metadata;

// Each test has a logged-in player with a saved profile and a running local server. Tests arrange
// the server's blob, start one transfer or synchronisation, pump frames until its callback comes,
// then compare request counts, blob and save file.
class CloudSave : public backendtest::BackendFixture {
protected:
    // The order matters: the player must be known to the server before the login, and the save
    // must be loaded before its profile can be set. The request list is cleared last, so that
    // tests count only their own requests.
    CloudSave() {
        // The player "AbC1" of this device, so that its container is "abc1".
        server->Seed({{"players", {{{"PlayFabId", "AbC1"}, {"DeviceId", "cloud-device"}}}}});
        app().device().deviceUniqueIdentifier = "cloud-device";
        EXPECT_TRUE(LogIn());
        EXPECT_EQ(Backend()->playFabID, "AbC1");
        players = InstancesManager::PlayersManager();
        EXPECT_TRUE(players->Load(true));
        EXPECT_TRUE(players->Save(false));
        Profile(7, 120, 33);
        server->ClearRequests();
    }
    ~CloudSave() override {
        // Background saves are waited for first, since the managers and the game state are torn
        // down below. The rest resets static state, which would otherwise reach the next test.
        CurrentGameState::WaitForAsyncSaves();
        AzureManager::ResetForTests();
        QuillmereFirstLoginSyncAlgorithm::ResetForTests();
        QuillmereGameSettings::Loading = false;
        InstancesManager::ShouldSave = true;
        PlayersManager::ResetForTests();
        CurrentGameState::Dispose();
    }
    std::shared_ptr<PlayerInfoModel> Info() {
        return players->SaveData()->GetModel<PlayerInfoModel>(PlayerInfoModel::Path);
    }
    // Experience, coins and energy of the device save, written to "game.sav".
    void Profile(int xp, int coins, int energy) {
        auto info = Info();
        ASSERT_TRUE(info);
        info->SetExperience(xp);
        info->SetCoins(coins);
        info->SetEnergy(energy);
        ASSERT_TRUE(players->Save(false));
    }
    Metadata DeviceMetadata() { return QuillmereSyncAlgorithm::MetadataVersion(*Info()).GetParameters(); }
    // The token is bound to the one container and lasts 600 seconds. Creating a container needs
    // the separately signed token below.
    std::string Token() {
        return engine::services::server::SignStorageToken(server->StorageKey(), "quillmere",
                                                          {"abc1", "", "rcwd", std::time(nullptr) + 600});
    }
    std::string CreateToken() {
        return engine::services::server::SignContainerCreationToken(server->StorageKey(), "quillmere",
                                                                    std::time(nullptr) + 600);
    }
    BlobClient Client() { return BlobClient(server->BaseUrl() + "/quillmere"); }
    // The server's archive: `metadata` on a zip of `save` (the device's file when empty).
    void PutServerSave(const Metadata& metadata, const std::string& saveBytes = "") {
        // The answer is ignored on purpose, as the container may exist already from an earlier
        // case.
        BlobClient::Run(Client().CreateContainer(CreateToken(), "abc1"));
        const std::string source = dir / "server.sav", zip = dir / "server.zip";
        ASSERT_TRUE(engine::files::WriteAtomic(
            source, saveBytes.empty() ? *engine::files::ReadAll(players->SavePath()) : saveBytes));
        std::string error;
        ASSERT_TRUE(engine::net::ZipWriter::Write(zip, {{"game.sav", source}}, error)) << error;
        ASSERT_EQ(BlobClient::Run(Client().PutBlob(Token(), "abc1", "game.zip", *engine::files::ReadAll(zip),
                                                   "application/zip", metadata))
                      .status,
                  201);
        // The arranging requests are forgotten here, so a later count of PutBlob sees only uploads
        // by the code under test.
        server->ClearRequests();
    }
    BlobAnswer ServerSave() { return BlobClient::Run(Client().GetBlob(Token(), "abc1", "game.zip")); }
    // Runs one synchronisation of the game's algorithm to its end; -1 when it reported none.
    int Sync(int frames = 600) {
        auto algorithm = std::make_shared<QuillmereFirstLoginSyncAlgorithm>("AbC1");
        int result = -1;
        algorithm->Init(players->SaveData(), [&](bool res) { result = res; });
        algorithm->Sync();
        int n = 0;
        // The condition is evaluated again on each turn of the pump, so n counts the turns and
        // ends a wait that would get no answer.
        Pump([&] { return result >= 0 || ++n > frames; });
        return result;
    }
    bool Await(bool& done) {
        return Pump([&] { return done; });
    }
    // Upload and download both pass through a zip in the save folder. An empty list here shows
    // that they cleaned up, whether they succeeded or failed.
    std::vector<std::string> ZipsInSaveFolder() {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(PlayersManager::SaveDirectory()))
            if (e.path().extension() == ".zip") out.push_back(e.path().filename());
        return out;
    }

    PlayersManager* players = nullptr;
};

TEST_F(CloudSave, TheUploadPutsOneZipOfTheSaveWithItsSixDecimalEntriesIntoTheLowerCasedContainer) {
    // The container is there already: its 409 counts as made.
    BlobClient::Run(Client().CreateContainer(CreateToken(), "abc1"));
    // A file already lies where the upload writes its archive, as after an interrupted run. It
    // must neither spoil the new zip nor stay behind.
    engine::files::WriteAtomic(players->SavePathWithoutExt() + ".zip", "leftover");
    server->ClearRequests();
    bool done = false, sent = false;
    AzureManager::Instance()->SendSave(
        [&](bool ok) {
            sent = ok;
            done = true;
        },
        DeviceMetadata());
    ASSERT_TRUE(Await(done));
    EXPECT_TRUE(sent);
    EXPECT_EQ(Count("CreateContainer"), 1);
    EXPECT_EQ(Count("PutBlob"), 1);
    // Archive and metadata travel in one request, so the store cannot be left with a new archive
    // and an old version between two requests.
    EXPECT_EQ(Count("SetBlobMetadata"), 0) << "the version goes on the Put";
    const BlobAnswer blob = ServerSave();
    ASSERT_EQ(blob.status, 200);
    EXPECT_EQ(blob.Header("Content-Type"), "application/zip");
    // Exactly these six, written as decimal text. The values 7, 33 and 120 are those the fixture's
    // profile has set.
    EXPECT_EQ(blob.Metadata(), (Metadata{{"format", "5"},
                                         {"level", std::to_string(Info()->Level())},
                                         {"xp", "7"},
                                         {"energy", "33"},
                                         {"coins", "120"},
                                         {"crystals", std::to_string(Info()->Crystals())}}));
    const std::string zip = dir / "got.zip";
    engine::files::WriteAtomic(zip, blob.body);
    EXPECT_EQ(engine::net::ZipWriter::List(zip), std::vector<std::string>{"game.sav"});
    std::string error;
    // The unpacked entry must match the save file byte for byte.
    EXPECT_EQ(engine::net::ZipReader::ReadEntry(zip, "game.sav", 1 << 26, error),
              engine::files::ReadAll(players->SavePath()));
    EXPECT_TRUE(ZipsInSaveFolder().empty()) << "no archive left behind, the leftover removed too";

    engine::files::Remove(players->SavePath());
    server->ClearRequests();
    done = false;
    AzureManager::Instance()->SendSave("abc1", [&](bool ok) {
        sent = ok;
        done = true;
    });
    // No pumping comes before this check: with nothing to send, the callback must already have run
    // inside SendSave.
    ASSERT_TRUE(done) << "without a save file the answer comes at once";
    EXPECT_FALSE(sent);
    EXPECT_EQ(Count("PutBlob"), 0);
}

// An empty map means that the server answered and has no save, while nullopt means that nothing is
// known. Mixing them up would let a failed read pass for a new player, whose save may simply be
// uploaded.
TEST_F(CloudSave, TheMetadataReadTellsANeverUploadedPlayerFromNoAnswer) {
    struct Case {
        const char* label;
        std::function<void()> arrange;
        std::optional<Metadata> expected;
    } cases[] = {
        {"never uploaded (404)", [] {}, Metadata{}},
        {"uploaded",
         [&] {
             PutServerSave({{"xp", "3"}});
         },
         Metadata{{"xp", "3"}}},
        {"refused (403)", [&] { server->SetHooks([](auto& h) { h.blobStatuses["GetBlobMetadata"] = 403; }); },
         std::nullopt},
        {"busy (503)", [&] { server->SetHooks([](auto& h) { h.blobStatuses["GetBlobMetadata"] = 503; }); },
         std::nullopt},
        {"dropped", [&] { server->SetHooks([](auto& h) { h.blobDrops.insert("GetBlobMetadata"); }); }, std::nullopt},
    };
    // The order of the cases counts. The first needs an empty store, and the blob from the second
    // stays for the rest, so their nullopt comes from the hooks alone.
    for (const auto& c : cases) {
        c.arrange();
        bool done = false;
        // A starting value that no case expects, so a callback that leaves it unchanged cannot
        // pass by chance.
        std::optional<Metadata> got = Metadata{{"unset", "1"}};
        AzureManager::Instance()->GetSaveVersion([&](std::optional<Metadata> m) {
            got = std::move(m);
            done = true;
        });
        ASSERT_TRUE(Await(done)) << c.label;
        EXPECT_EQ(got, c.expected) << c.label;
        // Hooks stay set on the server until cleared, and would decide the next case too.
        server->SetHooks([](auto& h) {
            h.blobStatuses.clear();
            h.blobDrops.clear();
        });
    }
}

TEST_F(CloudSave, TheDecisionUploadsLeavesOrRefusesAsTheVersionsStand) {
    struct Case {
        const char* label;
        // Gets the device's version and returns what the server shall hold, so each case changes
        // only the entries it is about and stays equal in the others.
        std::function<Metadata(Metadata device)> server;  // nullopt-like: no blob when it returns {"none"}
        int result;
        int puts;
        bool messageShown = false;
    } cases[] = {
        {"no blob",
         [](Metadata) {
             return Metadata{{"none", ""}};
         },
         1, 1},
        {"format without xp",
         [](Metadata d) {
             // Metadata without an experience value is treated like no save at all: the device
             // uploads.
             return Metadata{{"format", d["format"]}};
         },
         1, 1},
        {"all six equal", [](Metadata d) { return d; }, 1, 0},
        {"equal experience, other coins",
         [](Metadata d) {
             // Experience is 7 on both sides, so the difference in coins, 1 against 120, is
             // settled in favour of the device.
             d["coins"] = "1";
             return d;
         },
         1, 1},
        {"a newer format with less experience",
         [](Metadata d) {
             // The format is judged before experience. With 1 against 7 the device would be ahead,
             // yet a server save of format 6 must not be overwritten by one of format 5.
             d["format"] = "6";
             d["xp"] = "1";
             return d;
         },
         0, 0, true},
        {"a value that is not a number",
         [](Metadata d) {
             // The whole text has to be a number. Reading just the leading 12 would treat damaged
             // metadata as a valid version and upload over it.
             d["coins"] = "12abc";
             return d;
         },
         0, 0},
    };
    for (const auto& c : cases) {
        const Metadata m = c.server(DeviceMetadata());
        // Removes the blob of the previous case; the "no blob" case puts none in its place.
        BlobClient::Run(Client().DeleteBlob(Token(), "abc1", "game.zip"));
        if (!m.count("none")) PutServerSave(m);
        server->ClearRequests();
        log_.Clear();
        EXPECT_EQ(Sync(), c.result) << c.label;
        EXPECT_EQ(Count("GetBlobMetadata"), 1) << c.label;
        EXPECT_EQ(Count("PutBlob"), c.puts) << c.label;
        EXPECT_EQ(log_.Contains("newer format"), c.messageShown) << c.label;
        if (c.puts) {
            // After an upload the blob carries exactly the device's version, with nothing left of
            // the metadata it replaced.
            EXPECT_EQ(ServerSave().Metadata(), DeviceMetadata()) << c.label;
        }
    }
}

TEST_F(CloudSave, MoreServerExperienceAtStartUpLetsTheLoadGoOnAndRefusesOtherSyncsUntilTheChoice) {
    Metadata ahead = DeviceMetadata();
    // 500 against the device's 7. Here neither side may win by itself: an upload would lose the
    // server's progress and a download the device's, so the player is asked.
    ahead["xp"] = "500";
    PutServerSave(ahead);
    QuillmereGameSettings::Loading = true;
    // A short limit of 30 frames is enough, since no completion is expected and the full wait
    // would only cost time.
    EXPECT_EQ(Sync(30), -1) << "no completion while the player has not chosen";
    EXPECT_TRUE(QuillmereFirstLoginSyncAlgorithm::QuestionPending()) << "the start-up's wait ends on it";
    EXPECT_EQ(Count("PutBlob"), 0);
    EXPECT_EQ(Count("GetBlob"), 0);

    // Through the players manager: the pending choice holds the sync in progress, so a resume, a scene
    // leave or an id change starts none.
    server->ClearRequests();
    players->Sync();
    // The question from the first synchronisation is still pending at this point, so that flag
    // alone would end the wait at once. The cleared request count shows that the manager's own
    // synchronisation has reached the server.
    Pump([&] { return Count("GetBlobMetadata") > 0 && QuillmereFirstLoginSyncAlgorithm::QuestionPending(); });
    ASSERT_TRUE(PlayersManager::SyncInProgress());
    players->Sync();
    // Gives a wrongly started second synchronisation time to send its request before the count is
    // checked.
    Frames(10);
    EXPECT_EQ(Count("GetBlobMetadata"), 1) << "no second sync while the choice is pending";
}

// Archives of the server whose other entries are never written, and damage that keeps the device save.
TEST_F(CloudSave, TheDownloadTakesOnlyAWholeLoadableSaveEntryAndKeepsTheOldFileOtherwise) {
    // Two different valid saves are needed: the device's old bytes, and a second profile that
    // plays the server's. The old bytes then go back on disk, so the file shows which of the two
    // won.
    const std::string before = *engine::files::ReadAll(players->SavePath());
    Profile(90, 900, 5);
    const std::string serverSave = *engine::files::ReadAll(players->SavePath());
    ASSERT_TRUE(engine::files::WriteAtomic(players->SavePath(), before));
    const std::string evil = dir / "evil.txt";
    engine::files::WriteAtomic(evil, "evil");
    const std::string saveSource = dir / "server.sav";
    engine::files::WriteAtomic(saveSource, serverSave);
    auto archive = [&](std::vector<engine::net::ZipEntry> entries) {
        const std::string zip = dir / "a.zip";
        std::string error;
        EXPECT_TRUE(engine::net::ZipWriter::Write(zip, entries, error)) << error;
        return *engine::files::ReadAll(zip);
    };
    const std::string valid = archive({{"game.sav", saveSource}});
    std::string corrupt = valid;
    // XOR with a non-zero value always changes the byte, so the archive is surely damaged while
    // its length stays the same.
    corrupt[corrupt.size() / 2] ^= 0x5a;
    // The comma operator writes the junk file first and then yields the archive made from it. This
    // zip is intact, so only the check of the save itself can refuse it.
    const std::string notASave =
        (engine::files::WriteAtomic(dir / "junk.sav", "{not a save"), archive({{"game.sav", dir / "junk.sav"}}));
    struct Case {
        const char* label;
        BlobAnswer answer;
        bool taken;
    } cases[] = {
        {"no answer", BlobAnswer{}, false},
        {"missing (404)", BlobAnswer{404, "", {}, ""}, false},
        {"corrupt archive", BlobAnswer{200, corrupt, {}, ""}, false},
        {"not a zip", BlobAnswer{200, "PK garbage", {}, ""}, false},
        {"no save entry", BlobAnswer{200, archive({{"other.sav", saveSource}}), {}, ""}, false},
        {"a save that does not load", BlobAnswer{200, notASave, {}, ""}, false},
        {"escaping names beside the save",
         BlobAnswer{
             200, archive({{"../evil", evil}, {"x/../../y", evil}, {"/abs", evil}, {"game.sav", saveSource}}), {}, ""},
         true},
    };
    for (const auto& c : cases) {
        // Each case starts from the old file with saving switched on, because a taken archive
        // changes both.
        ASSERT_TRUE(engine::files::WriteAtomic(players->SavePath(), before));
        InstancesManager::ShouldSave = true;
        EXPECT_EQ(AzureManager::Instance()->OnSaveRetrieved(c.answer), c.taken) << c.label;
        // A refusal must leave the old file untouched byte for byte, whichever stage failed: the
        // answer, the archive, its entry or the loading.
        EXPECT_EQ(*engine::files::ReadAll(players->SavePath()), c.taken ? serverSave : before) << c.label;
        // After a taken download the memory still holds the old progress. Saving is switched off
        // so that it cannot be written over the new file.
        EXPECT_EQ(InstancesManager::ShouldSave, !c.taken) << c.label << ": no pause or quit save undoes the choice";
        if (c.taken) {
            // The replaced save is kept as the backup.
            EXPECT_EQ(engine::files::ReadAll(players->SaveBackupPath()), before) << c.label;
        }
        EXPECT_TRUE(ZipsInSaveFolder().empty()) << c.label;
    }
    const std::filesystem::path saves(PlayersManager::SaveDirectory());
    // These are the places the entry names would reach from the save folder: "../evil" and
    // "x/../../y" end up in its parent, "/abs" at the root. Each name is looked for in all three
    // folders, so a name cut down to its last part would be found too.
    for (const char* never : {"evil", "y", "abs"}) {
        EXPECT_FALSE(std::filesystem::exists(saves.parent_path() / never)) << never;
        EXPECT_FALSE(std::filesystem::exists(saves / never)) << never;
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path("/") / never)) << never;
    }
}

}  // namespace
