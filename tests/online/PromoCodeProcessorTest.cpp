// Promo codes against a local game server over loopback: the redemption rules, the conditional count-down,
// the text format, the player's and the developer's tokens, and the redemption a kill interrupted.
#include "online/PromoCodeProcessor.h"

#include <gtest/gtest.h>

#include <ctime>

#include "backend/BackendFixture.h"
#include "core/save/PlayersManager.h"
#include "core/state/CurrentGameState.h"
#include "online/storage/AzureManager.h"
#include "platform/base/Files.h"
#include "platform/services/BlobClient.h"
#include "platform/services/server/StorageToken.h"

namespace {

using engine::services::BlobAnswer;
using engine::services::BlobClient;
using Metadata = std::map<std::string, std::string>;
using Data = std::shared_ptr<const PromoCodeData>;

// The lines are joined by CR LF with none at the end, the form Serialize produces, so the Send
// test can compare the stored body with this text byte for byte.
constexpr const char* kCoinsAndCrystals = "Items.Resources.Coins;100\r\nItems.Resources.Crystals;5";

// Logs one player in and gives the tests direct access to the blob store, so that they can set up
// a code, redeem it through the processor and then check what the server really holds. Clean-up in
// the destructor matters because the managers used here are global to the test program.
class PromoCodes : public backendtest::BackendFixture {
protected:
    // The player is seeded under the same device id that the fake device reports, and both must be
    // in place before LogIn. The requests made on the way are cleared last, so the counts in a
    // test start at zero.
    PromoCodes() {
        server->Seed({{"players", {{{"PlayFabId", "PROMO1"}, {"DeviceId", "promo-device"}}}}});
        app().device().deviceUniqueIdentifier = "promo-device";
        EXPECT_TRUE(LogIn());
        players = InstancesManager::PlayersManager();
        EXPECT_TRUE(players->Load(true));
        server->ClearRequests();
    }
    // Running saves are waited for before the managers and the state are taken down, since a save
    // still at work would otherwise outlive what it reads.
    ~PromoCodes() override {
        CurrentGameState::WaitForAsyncSaves();
        AzureManager::ResetForTests();
        PlayersManager::ResetForTests();
        CurrentGameState::Dispose();
    }
    // The developer's view of the container.
    std::string Token() {
        // The token runs out 600 seconds after this call. The helpers below sign a new one per
        // request, so none has to last a whole test.
        return engine::services::server::SignStorageToken(server->StorageKey(), "quillmere",
                                                          {"promocodes", "", "rcwd", std::time(nullptr) + 600});
    }
    BlobClient Client() { return BlobClient(server->BaseUrl() + "/quillmere"); }
    // Stores the two limits as blob metadata beside the text: count is what is left for all
    // players, p_count what one player may use. The ASSERT needs a void function, and its failure
    // leaves only Put, not the calling test. The upload is cleared from the request list so that
    // tests count redemption traffic alone.
    void Put(const std::string& code, const std::string& text, int count, int personal) {
        ASSERT_EQ(
            BlobClient::Run(Client().PutBlob(Token(), "promocodes", code + ".txt", text, "text/plain; charset=UTF-8",
                                             {{"count", std::to_string(count)}, {"p_count", std::to_string(personal)}}))
                .status,
            201);
        server->ClearRequests();
    }
    // This is a GetBlob request of its own, so a test that counts reads has to take its count
    // before calling it.
    BlobAnswer Blob(const std::string& code) {
        return BlobClient::Run(Client().GetBlob(Token(), "promocodes", code + ".txt"));
    }
    // The counts of the stored code, without the redemption markers.
    Metadata Counts(const std::string& code) {
        // The markers differ from one redemption to the next, so they are removed to let a test
        // compare the whole map. Other unexpected keys stay in and make such a comparison fail.
        Metadata m = Blob(code).Metadata();
        m.erase("r");
        return m;
    }
    // Runs one redemption to its answer.
    std::pair<bool, Data> Redeem(PromoCodeProcessor& processor, const std::string& code) {
        // The callback writes to these locals by reference, so the pump has to see the answer
        // before this function returns.
        bool done = false;
        Data data;
        processor.ProcessPromoCode(code, [&](const std::string& c, Data d) {
            EXPECT_EQ(c, code);
            data = std::move(d);
            done = true;
        });
        EXPECT_TRUE(Pump([&] { return done; }));
        Settle();
        // The answer can come before a spent code's deletion has finished. Waiting until nothing
        // is pending lets the caller check for a 404 at once. The instance is tested first because
        // there may be no manager yet.
        Pump([] { return !AzureManager::instance || AzureManager::instance->Pending() == 0; });
        // A refusal is done with null data, while a missing answer leaves done false, so the
        // caller can tell the two apart.
        return {done, data};
    }
    // Null data gives an empty list, which lets a refusal be compared like a list of rewards.
    static std::vector<std::pair<std::string, int>> Items(const Data& d) {
        std::vector<std::pair<std::string, int>> out;
        if (d)
            for (const auto& i : d->Items) out.emplace_back(i.ItemPath, i.Count);
        return out;
    }
    // Copies the entries, so a snapshot taken before a redemption stays as it was while the
    // processor goes on.
    std::map<std::string, int> History(const PromoCodeProcessor& p) {
        std::map<std::string, int> out;
        for (const auto& [k, v] : p.history->ActivationHistory) out[k] = v;
        return out;
    }

    PlayersManager* players = nullptr;
};

// What kCoinsAndCrystals must parse to, in the order of its lines.
const std::vector<std::pair<std::string, int>> kRewards{{"Items.Resources.Coins", 100},
                                                        {"Items.Resources.Crystals", 5}};

// The first redemption takes count from 3 to 2, leaves p_count at 1 and records SPRING once. That
// one use reaches the personal limit, so the second attempt is refused although two activations
// remain.
TEST_F(PromoCodes, ANewPlayerCountsDownOnceAndIsThenRefusedWithNothingWritten) {
    Put("SPRING", kCoinsAndCrystals, 3, 1);
    PromoCodeProcessor processor;
    auto [done, data] = Redeem(processor, "SPRING");
    EXPECT_EQ(Items(data), kRewards);
    EXPECT_EQ(Counts("SPRING"), (Metadata{{"count", "2"}, {"p_count", "1"}}));
    EXPECT_EQ(History(processor), (std::map<std::string, int>{{"SPRING", 1}}));
    EXPECT_FALSE(processor.history->Pending);

    // The store gives a blob a new ETag on a write, so an equal tag later shows that neither text
    // nor metadata was written, even with the same values.
    const std::string etag = Blob("SPRING").Header("ETag");
    server->ClearRequests();
    auto again = Redeem(processor, "SPRING");
    EXPECT_TRUE(again.first);
    EXPECT_FALSE(again.second);
    EXPECT_EQ(Blob("SPRING").Header("ETag"), etag) << "a refused player writes nothing";
    EXPECT_EQ(Count("SetBlobMetadata") + Count("DeleteBlob"), 0);
    EXPECT_EQ(History(processor), (std::map<std::string, int>{{"SPRING", 1}}));
}

TEST_F(PromoCodes, TheLastActivationIsGrantedOnceAndDeletesTheCodeWithTheHistoryUnchanged) {
    // A stored count of 1 and one of 0 both stand for a last activation. The personal limit of 5
    // is far from reached, so the second refusal can come only from the code being gone.
    for (const int count : {1, 0}) {
        const std::string code = "LAST" + std::to_string(count);
        Put(code, kCoinsAndCrystals, count, 5);
        PromoCodeProcessor processor;
        // Taken per round and compared afterwards: a last activation pays out but adds no history
        // entry, unlike the counted one in the test above.
        const auto before = History(processor);
        EXPECT_EQ(Items(Redeem(processor, code).second), kRewards) << count;
        EXPECT_EQ(Blob(code).status, 404) << count;
        EXPECT_EQ(History(processor), before) << count;
        EXPECT_FALSE(processor.history->Pending) << count;
        EXPECT_FALSE(Redeem(processor, code).second) << "gone after its last activation: " << count;
    }
}

TEST_F(PromoCodes, AnotherCodeRightAfterALastActivationIsNotHeldUpByItsDeletion) {
    Put("FIRST", kCoinsAndCrystals, 1, 1);
    Put("NEXT", kCoinsAndCrystals, 5, 1);
    PromoCodeProcessor processor;
    Data first, next;
    bool done = false;
    // NEXT is started from inside the answer for FIRST, the earliest moment a caller can do so.
    // FIRST is spent and ends as a 404, while NEXT goes from 5 to 4, so both must finish without
    // one blocking or replacing the other.
    processor.ProcessPromoCode("FIRST", [&](const std::string&, Data d) {
        first = std::move(d);
        // The spent code's deletion is still on its way.
        processor.ProcessPromoCode("NEXT", [&](const std::string&, Data n) {
            next = std::move(n);
            done = true;
        });
    });
    ASSERT_TRUE(Pump([&] { return done; }));
    Pump([] { return AzureManager::instance->Pending() == 0; });
    EXPECT_EQ(Items(first), kRewards);
    EXPECT_EQ(Items(next), kRewards);
    EXPECT_EQ(Blob("FIRST").status, 404);
    EXPECT_EQ(Counts("NEXT").at("count"), "4");
}

TEST_F(PromoCodes, ARefusedPlayerLeavesEvenTheLastActivationToOthers) {
    Put("ONCE", kCoinsAndCrystals, 1, 1);
    PromoCodeProcessor processor;
    // The player has used the code once and p_count is 1, so the personal limit must be judged
    // before the last-activation path. Otherwise the refused player would delete a code that
    // somebody else could still use.
    processor.history->ActivationHistory["ONCE"] = 1;
    const std::string etag = Blob("ONCE").Header("ETag");
    EXPECT_FALSE(Redeem(processor, "ONCE").second);
    EXPECT_EQ(Blob("ONCE").Header("ETag"), etag);
    EXPECT_EQ(Count("DeleteBlob"), 0);
}

TEST_F(PromoCodes, TheTextIsReadStrictlyAndBadCodesFailWithTheirMessage) {
    struct Case {
        const char* name;
        std::string text;
        Metadata metadata;
        std::vector<std::pair<std::string, int>> items;  // empty: refused
        const char* logged;
    };
    // Two of the cases succeed under the same name BAD, and a personal limit of 5 leaves room for
    // both.
    const Metadata counts{{"count", "5"}, {"p_count", "5"}};
    qmtest::QuietLog quiet;
    for (const Case& c : {
             Case{"an empty line between", "Items.Resources.Coins;100\r\n\r\nItems.Resources.Crystals;5", counts,
                  kRewards, ""},
             Case{"parts after the count", "Items.Resources.Coins;100;x", counts, {{"Items.Resources.Coins", 100}}, ""},
             Case{"no \";\"",
                  "Items.Resources.Coins;100\r\nItems.Resources.Crystals",
                  counts,
                  {},
                  "Failed to deserialize promo code BAD:"},
             Case{"a count that is no number",
                  "Items.Resources.Coins;ten",
                  counts,
                  {},
                  "Failed to deserialize promo code BAD:"},
             Case{"no \"p_count\"", kCoinsAndCrystals, {{"count", "5"}}, {}, "Failed to deserialize promo code BAD:"},
             Case{"an empty text", "", counts, {}, ""},
         }) {
        // Uploads directly instead of through Put, because the metadata is part of the case: one
        // of them leaves p_count out.
        ASSERT_EQ(BlobClient::Run(Client().PutBlob(Token(), "promocodes", "BAD.txt", c.text, "text/plain", c.metadata))
                      .status,
                  201);
        // Several cases expect the same message, so one left over from the round before would
        // satisfy the check below.
        log_.Clear();
        PromoCodeProcessor processor;
        const auto [done, data] = Redeem(processor, "BAD");
        EXPECT_TRUE(done) << c.name;
        EXPECT_EQ(Items(data), c.items) << c.name;
        // A refusal must hand over a null pointer, not an object with no items. Items alone cannot
        // show the difference.
        EXPECT_EQ(data != nullptr, !c.items.empty()) << c.name;
        if (*c.logged) {
            EXPECT_TRUE(log_.Contains(c.logged)) << c.name;
        }
    }
}

// The amounts 1 and 2 show which of the two blobs was read. Both codes allow one use per player,
// so a history that ignored case would refuse the second one.
TEST_F(PromoCodes, CodesDifferingInCaseAreTwoBlobsAndTwoHistoryEntries) {
    Put("Gift", "Items.Resources.Coins;1", 5, 1);
    Put("GIFT", "Items.Resources.Coins;2", 5, 1);
    PromoCodeProcessor processor;
    EXPECT_EQ(Items(Redeem(processor, "Gift").second),
              (std::vector<std::pair<std::string, int>>{{"Items.Resources.Coins", 1}}));
    EXPECT_EQ(Items(Redeem(processor, "GIFT").second),
              (std::vector<std::pair<std::string, int>>{{"Items.Resources.Coins", 2}}));
    EXPECT_EQ(History(processor), (std::map<std::string, int>{{"GIFT", 1}, {"Gift", 1}}));
    EXPECT_EQ(Counts("Gift").at("count"), "4");
    EXPECT_EQ(Counts("GIFT").at("count"), "4");
}

// Both processors read a count of 1 and both try to write. The write is conditional, so the store
// accepts the first and fails the second, whose processor reads again and finds nothing left to
// take.
TEST_F(PromoCodes, OfTwoOverlappingRedemptionsOfTheLastActivationExactlyOneWins) {
    Put("DUEL", kCoinsAndCrystals, 1, 1);
    // Both writes wait on the server, so that both reads see the code before either write lands.
    server->SetHooks([](auto& h) { h.delaysMs["SetBlobMetadata"] = 300; });
    PromoCodeProcessor first, second;
    // Processors would otherwise go by the same player's history, and the test is about two
    // players competing through the store alone.
    second.history = std::make_shared<PromoCodeProcessor::PromoCodeHistory>();  // another player
    int answers = 0;
    std::vector<Data> got;
    for (auto* p : {&first, &second})
        p->ProcessPromoCode("DUEL", [&](const std::string&, Data d) {
            got.push_back(std::move(d));
            ++answers;
        });
    ASSERT_TRUE(Pump([&] { return answers == 2; }));
    Pump([] { return AzureManager::instance->Pending() == 0; });
    // Two first reads and one repeated read make 3. The repeated read leads to no further write,
    // so the writes stay at 2. Both counts are taken before Blob adds a read of its own.
    EXPECT_EQ(Count("GetBlob"), 3) << "the loser reads the code again after its write failed";
    EXPECT_EQ(Count("SetBlobMetadata"), 2);
    // The order of the answers is not fixed, so the test asks for one non-null result of the two
    // and then looks at whichever it is.
    EXPECT_EQ(static_cast<int>(got[0] != nullptr) + static_cast<int>(got[1] != nullptr), 1);
    EXPECT_EQ(Items(got[0] ? got[0] : got[1]), kRewards);
    EXPECT_EQ(Blob("DUEL").status, 404);
}

TEST_F(PromoCodes, TheCountDownWaitsInTheSaveAndARedemptionWhoseWriteNeverLandedGrantsNothing) {
    Put("SAVED", kCoinsAndCrystals, 3, 1);
    const std::string etag = Blob("SAVED").Header("ETag");
    // The write is dropped before the store acts on it: no answer, nothing spent.
    server->SetHooks([](auto& h) { h.blobDrops.insert("SetBlobMetadata"); });
    PromoCodeProcessor processor;
    bool done = false;
    Data data;
    std::string savedWhileSending;
    processor.ProcessPromoCode("SAVED", [&](const std::string&, Data d) {
        data = std::move(d);
        done = true;
    });
    // The save file is read inside the pump's condition, at the first check after the count-down
    // request has reached the server. Once the answer is in, the pending redemption is cleared, so
    // a read after the pump would be too late. While the file gives no text, the next check tries
    // again.
    ASSERT_TRUE(Pump([&] {
        if (savedWhileSending.empty() && Count("SetBlobMetadata") > 0)
            savedWhileSending = engine::files::ReadAll(players->SavePath()).value_or("");
        return done;
    }));
    EXPECT_NE(savedWhileSending.find(PromoCodeProcessor::HistoryDataName), std::string::npos)
        << "the pending redemption is in the file before the count-down";
    // With the write dropped, the redemption ends as if it had never begun: no reward, no pending
    // entry, no history, and the blob still has its old ETag.
    EXPECT_FALSE(data);
    EXPECT_FALSE(processor.history->Pending);
    EXPECT_EQ(Blob("SAVED").Header("ETag"), etag);
    EXPECT_TRUE(History(processor).empty());
}

// The marker m1 in the stored metadata decides whether the interrupted write landed. With r as
// "aa-m1" the reward is granted and the history gains one. With r as "aa" and count still 3
// nothing is granted. With count 0 and spent as m1 the reward is granted, the blob is deleted and
// the history stays unchanged.
TEST_F(PromoCodes, AnInterruptedRedemptionWhoseWriteLandedIsGrantedOnceAtTheNextStart) {
    struct Case {
        const char* name;
        int left;
        Metadata stored;  // "" marker: the write did not land
        bool granted;
        int history;
        bool blobAfter;
    };
    for (const Case& c :
         {Case{"counted down", 2, {{"count", "2"}, {"p_count", "1"}, {"r", "aa-m1"}}, true, 1, true},
          Case{"not landed", 2, {{"count", "3"}, {"p_count", "1"}, {"r", "aa"}}, false, 0, true},
          Case{"spent", 0, {{"count", "0"}, {"p_count", "1"}, {"r", "m1"}, {"spent", "m1"}}, true, 0, false}}) {
        ASSERT_EQ(BlobClient::Run(
                      Client().PutBlob(Token(), "promocodes", "KILL.txt", kCoinsAndCrystals, "text/plain", c.stored))
                      .status,
                  201);
        PromoCodeProcessor processor;
        // An entry left by an earlier round would shift the expected history, so each case starts
        // without one.
        processor.history->ActivationHistory.clear();
        // Builds by hand the state that a kill between saving and answering leaves behind. The
        // text is kept in it, so the reward can be worked out from the pending entry.
        auto pending = std::make_shared<PromoCodeProcessor::PendingRedemption>();
        pending->Code = "KILL";
        pending->Text = kCoinsAndCrystals;
        pending->Marker = "m1";
        pending->Left = c.left;
        // Matches the rule for a live redemption: with 2 left the use goes into the history, with
        // 0 left it was the last one and does not.
        pending->Counted = c.left >= 1;
        processor.history->Pending = pending;
        int grants = 0;
        Data data;
        processor.FinishPending([&](const std::string&, Data d) {
            ++grants;
            data = std::move(d);
        });
        ASSERT_TRUE(Pump([&] { return grants > 0; })) << c.name;
        // Goes on pumping after the first answer, so the spent code's deletion can finish and a
        // second grant would show in the count.
        Pump([] { return AzureManager::instance->Pending() == 0; });
        EXPECT_EQ(grants, 1) << c.name;
        // A braced empty list cannot stand in a conditional expression, so the empty result needs
        // a name and the type of kRewards.
        const std::vector<std::pair<std::string, int>> none;
        EXPECT_EQ(Items(data), c.granted ? kRewards : none) << c.name;
        // The key is looked for first because at() throws when it is missing.
        EXPECT_EQ(
            processor.history->ActivationHistory.count("KILL") ? processor.history->ActivationHistory.at("KILL") : 0,
            c.history)
            << c.name;
        EXPECT_FALSE(processor.history->Pending) << c.name;
        EXPECT_EQ(Blob("KILL").status == 200, c.blobAfter) << c.name;
    }
}

TEST_F(PromoCodes, OnlyADeveloperTokenWritesACodeAndItsCountsGoOnThePut) {
    PromoCodeData data;
    data.Count = 3;
    data.PersonalCount = 1;
    data.Items = {{"Items.Resources.Coins", 100}, {"Items.Resources.Crystals", 5}};
    PromoCodeProcessor processor;
    for (const bool allowed : {false, true}) {
        server->SetDeveloperTokens(allowed);
        // Each round starts with a new manager, so nothing it held under the previous permission
        // carries over.
        AzureManager::ResetForTests();
        server->ClearRequests();
        // -1 means no answer yet. The callback turns its bool into 0 or 1, which then compares
        // directly with allowed.
        int sent = -1;
        qmtest::QuietLog quiet;
        processor.Send("NEWCODE", data, [&](bool ok) { sent = ok; });
        ASSERT_TRUE(Pump([&] { return sent >= 0; }));
        EXPECT_EQ(sent, allowed);
        // Without permission the upload is not even sent, so the refusal comes before the blob
        // store is involved.
        EXPECT_EQ(Count("PutBlob"), allowed ? 1 : 0);
        EXPECT_EQ(Count("SetBlobMetadata"), 0) << "the counts go on the Put";
    }
    const BlobAnswer blob = Blob("NEWCODE");
    EXPECT_EQ(blob.body, kCoinsAndCrystals);
    EXPECT_EQ(blob.Metadata(), (Metadata{{"count", "3"}, {"p_count", "1"}}));
    // Redeeming the code just sent closes the circle: what Send writes, the strict reader of a
    // redemption accepts.
    EXPECT_EQ(Items(Redeem(processor, "NEWCODE").second), kRewards);
}

TEST_F(PromoCodes, APlayersTokenReadsCountsDownAndDeletesItsOneCodeButNeverWritesOne) {
    Put("MINE", kCoinsAndCrystals, 3, 1);
    Put("OTHER", kCoinsAndCrystals, 3, 1);
    // The token the game is given for one code, as the backend signs it.
    std::string token;
    Backend()->ExecuteFunction(
        "GetStorageToken", {{"Container", "promocodes"}, {"Blob", "MINE.txt"}},
        [&](const engine::services::BackendClient::FunctionResult& r) {
            token = r.Result.value("Token", "");
            // An empty token means that the answer is still awaited, so a failed or empty answer
            // is stored as "-" to end the pump and fail the check after it.
            if (token.empty()) token = "-";
        },
        [&](const PlayFabError*) { token = "-"; });
    ASSERT_TRUE(Pump([&] { return !token.empty(); }));
    ASSERT_NE(token, "-");
    const auto c = Client();
    EXPECT_EQ(BlobClient::Run(c.GetBlob(token, "promocodes", "MINE.txt")).status, 200);
    EXPECT_EQ(BlobClient::Run(c.SetBlobMetadata(token, "promocodes", "MINE.txt", {{"count", "2"}})).status, 200);
    // The same token has just changed the metadata of this blob, so the 403 shows that counting
    // down does not include replacing the rewards.
    EXPECT_EQ(
        BlobClient::Run(c.PutBlob(token, "promocodes", "MINE.txt", "Items.Resources.Coins;999", "text/plain")).status,
        403);
    EXPECT_EQ(BlobClient::Run(c.GetBlob(token, "promocodes", "OTHER.txt")).status, 403);
    EXPECT_EQ(BlobClient::Run(c.DeleteBlob(token, "promocodes", "OTHER.txt")).status, 403);
    // Deleting comes last because the requests above need MINE to exist.
    EXPECT_EQ(BlobClient::Run(c.DeleteBlob(token, "promocodes", "MINE.txt")).status, 202);
    // Without the server's leave, no developer token.
    std::string refused;
    Backend()->ExecuteFunction(
        "GetStorageToken", {{"Container", "promocodes"}, {"Developer", true}},
        [&](const engine::services::BackendClient::FunctionResult& r) {
            // The refusal arrives as an error inside the function's result, not through the
            // request's error callback. The three words keep these outcomes apart, and the test
            // expects the first.
            refused = r.Error ? "error" : r.Result.value("Token", "none");
        },
        [&](const PlayFabError*) { refused = "refused"; });
    ASSERT_TRUE(Pump([&] { return !refused.empty(); }));
    EXPECT_EQ(refused, "error");
}

// NOTEXT has no text, so it is skipped with a message while SEEDED beside it is still stored.
// SEEDED has one activation, which the redemption uses up, and seeding the same data again must
// not bring it back.
TEST_F(PromoCodes, ASeedPlacesCodesWithTheirCountsOncePerBackendFolder) {
    const engine::services::GameServer::Json seed = {{"blobs",
                                                      {{{"container", "promocodes"},
                                                        {"name", "SEEDED.txt"},
                                                        {"text", kCoinsAndCrystals},
                                                        {"metadata", {{"count", "1"}, {"p_count", "1"}}}},
                                                       {{"container", "promocodes"}, {"name", "NOTEXT.txt"}}}}};
    {
        qmtest::QuietLog quiet;
        server->Seed(seed);
    }
    EXPECT_TRUE(log_.Contains("a seeded blob needs a container, a name and a text"));
    EXPECT_EQ(Counts("SEEDED"), (Metadata{{"count", "1"}, {"p_count", "1"}}));
    PromoCodeProcessor processor;
    EXPECT_EQ(Items(Redeem(processor, "SEEDED").second), kRewards);
    server->Seed(seed);
    EXPECT_EQ(Blob("SEEDED").status, 404) << "a used-up code does not come back with the next start's seed";
}

// The separator stands between items, not after the last, and an empty list gives an empty text. A
// path may contain a space, as "any text" does, because the strict form splits at the semicolon.
TEST(PromoCodeDataText, SerializeJoinsItemsByCrLfAndReadsBack) {
    PromoCodeData data;
    EXPECT_EQ(data.Serialize(), "");
    data.Items = {{"Items.Resources.Coins", 100}, {"#save#", 1}, {"any text", 1}};
    EXPECT_EQ(data.Serialize(), "Items.Resources.Coins;100\r\n#save#;1\r\nany text;1");
    const auto back = PromoCodeData::Deserialize(data.Serialize());
    ASSERT_EQ(back.Items.size(), 3u);
    EXPECT_EQ(back.Items[2].ItemPath, "any text");
    // The lenient reader takes both forms, gift codes' "path count" too.
    const auto lenient = PromoCodeData::Parse("Items.Resources.Coins;100\r\nItems.Resources.Crystals 5\nodd;x\n");
    ASSERT_EQ(lenient.Items.size(), 3u);
    EXPECT_EQ(lenient.Items[1].Count, 5);
    EXPECT_EQ(lenient.Items[2].Count, 0);
}

}  // namespace
