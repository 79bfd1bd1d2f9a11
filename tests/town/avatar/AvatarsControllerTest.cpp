// The avatars controller over the demo world: default pictures by id, one download per id however many ask,
// the own picture from its file only when online, users counted per registration, clean-ups coalesced and a
// scene change that drops everything but the defaults. Downloads are answered by the test through the
// controller's download hook.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/startup/LevelsManager.h"
#include "core/startup/Platformer.h"
#include "ho/launch/LaunchHooks.h"
#include "ho/launch/LaunchTestSupport.h"
#include "platform/base/Files.h"
#include "platform/image/Png.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/widgets/UITexture.h"
#include "player/PlayerController.h"
#include "town/avatar/AvatarImageData.h"
#include "town/avatar/AvatarsController.h"

namespace {

using TexturePtr = AvatarsController::TexturePtr;

// Fills every channel byte of every pixel with the same value and encodes the result as a real
// PNG, so the controller's own decoder accepts it. Tests tell pictures apart by size, not by
// content.
std::string PngBytes(int w, int h, std::uint8_t value = 120) {
    engine::image::Image image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, value)};
    std::vector<std::uint8_t> out;
    EXPECT_TRUE(engine::image::EncodePng(image, out));
    return std::string(out.begin(), out.end());
}

// The two hooks replaced here are static, so they outlive a single test and have to be put back.
// An entry of downloads and the entry of answers at the same index belong to one request, until a
// test clears downloads alone.
class AvatarsControllerTest : public qmtest::LaunchWorld {
protected:
    // The member initialisers run before the body, so the former hooks are saved before they are
    // overwritten.
    AvatarsControllerTest()
        : savedDownload_(AvatarsController::downloadAvatar), savedOwnId_(LaunchHooks::backendPlayerId) {
        AvatarsController::downloadAvatar = [this](const std::string& container,
                                                   std::function<void(std::optional<std::string>)> done) {
            // The request is only noted and its callback kept. A download therefore stays pending
            // until the test calls the answer, which lets a test place other events between the
            // request and its reply.
            downloads.push_back(container);
            answers.push_back(std::move(done));
        };
        // The id is read at each call, so a test may set ownId after construction. Left empty, it
        // makes no requested id the player's own.
        LaunchHooks::backendPlayerId = [this] { return ownId; };
    }
    // Both replacements capture this fixture, so leaving them installed would let later calls
    // reach a destroyed object.
    ~AvatarsControllerTest() override {
        AvatarsController::downloadAvatar = savedDownload_;
        LaunchHooks::backendPlayerId = savedOwnId_;
    }
    static AvatarsController& Avatars() { return *AvatarsController::Instance(); }
    // A scene object that shows a picture.
    engine::ui::UITexture* Row(const std::string& name = "Row") {
        return engine::GameObject::Create(name)->AddComponent<engine::ui::UITexture>();
    }
    // Returns what GetAvatar returns: the picture if it is already loaded, otherwise null, with
    // the picture coming through the callback. Without got an empty callback is passed. The vector
    // is captured by pointer and must outlive any answer still pending.
    TexturePtr Ask(const std::string& id, engine::Component* target, std::vector<TexturePtr>* got = nullptr) {
        bool found = false;
        return Avatars().GetAvatar(
            id, "", target,
            got ? [got](TexturePtr t) { got->push_back(std::move(t)); } : std::function<void(TexturePtr)>(), found);
    }

    std::string ownId;
    std::vector<std::string> downloads;
    std::vector<std::function<void(std::optional<std::string>)>> answers;

private:
    AvatarsController::Download savedDownload_;
    decltype(LaunchHooks::backendPlayerId) savedOwnId_;
};

TEST_F(AvatarsControllerTest, AnIdAlwaysGetsTheSameDefaultPicture) {
    // The indices fit a remainder by six: "A" is 10 and gives 4, while "-7" gives -1, whose size
    // is 1. "123457xy" does not parse as a whole, so its first six characters count, and 123457
    // leaves 1.
    struct Case {
        const char* id;
        int index;
    };
    for (const Case& c : {Case{"A", 4},                    // hexadecimal 10
                          Case{"FFFFFFFFFFFFFFFF", 0},     // hexadecimal -1, then nothing else parses
                          Case{"xyz", 0},                  // short, neither hexadecimal nor decimal
                          Case{" a ", 4},                  // white space around a number is allowed
                          Case{"-7", 1},                   // decimal: the remainder takes the sign, then its size
                          Case{"123457xy", 1},             // the first six characters
                          Case{"5E38247D79C52449", 3}}) {  // a backend id
        // The second call shows that the index depends on the id alone and not on how often it was
        // asked.
        EXPECT_EQ(AvatarsController::DefaultIndex(c.id), c.index) << c.id;
        EXPECT_EQ(AvatarsController::DefaultIndex(c.id), c.index) << c.id << " again";
    }
    // The assertion stops the test on a missing picture. Otherwise the comparison of got[0] with
    // DefaultAvatar(4) below could pass with null on both sides.
    for (int i = 0; i < AvatarsController::kDefaultCount; ++i)
        ASSERT_NE(Avatars().DefaultAvatar(i), nullptr) << "the shipped default picture " << i;
    // Offline every id completes at once with its default picture.
    app().device().internetReachable = false;
    std::vector<TexturePtr> got;
    // The return value is null although the picture is delivered within this very call. A caller
    // that passes a callback has to take the picture from there.
    EXPECT_EQ(Ask("A", Row(), &got), nullptr);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], Avatars().DefaultAvatar(4));
    // Index 4 is the fifth picture, hence the letter E. The suffix is asked of Platformer, so the
    // check holds for whichever density the test device has.
    EXPECT_EQ(got[0]->name, "GUI/Avatar/avatarE" + Platformer::CurRetinaSuffix()) << "the density's set";
    EXPECT_TRUE(downloads.empty());
}

TEST_F(AvatarsControllerTest, BothIdsEmptyGiveNothingAndMakeNoEntry) {
    // found starts as true, so reading false afterwards proves that GetAvatar wrote it even though
    // it gave up at once.
    bool found = true, called = false;
    EXPECT_EQ(Avatars().GetAvatar(
                  "", "", Row(), [&](TexturePtr) { called = true; }, found),
              nullptr);
    EXPECT_FALSE(found);
    EXPECT_FALSE(called);
    EXPECT_EQ(Avatars().EntryCount(), 0u);
    EXPECT_TRUE(downloads.empty());
}

TEST_F(AvatarsControllerTest, OneDownloadServesEveryRequestOfItsIdAndAFailureGivesTheDefault) {
    std::vector<TexturePtr> got;
    // Two separate targets ask, so the single download shows that requests are joined by id and
    // not by the object that shows the picture.
    auto* first = Row("First");
    auto* second = Row("Second");
    EXPECT_EQ(Ask("AB12CD", first, &got), nullptr);
    EXPECT_EQ(Ask("AB12CD", second, &got), nullptr);
    ASSERT_EQ(downloads.size(), 1u) << "the second request joins the running download";
    EXPECT_EQ(downloads[0], "ab12cd") << "the container is the id in lower case";
    EXPECT_TRUE(got.empty());
    // The answer decodes and delivers before it returns, so both callbacks have run by the next
    // line without a frame passing.
    answers[0](PngBytes(8, 6));
    ASSERT_EQ(got.size(), 2u);
    ASSERT_NE(got[0], nullptr);
    EXPECT_EQ(got[0], got[1]) << "one texture for both";
    EXPECT_EQ(got[0]->width, 8);
    EXPECT_FALSE(Avatars().FindEntry("AB12CD")->IsDefault());
    // Both waiting targets became users of the entry when the picture arrived.
    EXPECT_EQ(Avatars().FindEntry("AB12CD")->Users(), 2u);
    // A later request is answered at once and registered.
    EXPECT_EQ(Ask("AB12CD", first), got[0]);
    // The first object was registered already and counts again, so the number goes from 2 to 3.
    EXPECT_EQ(Avatars().FindEntry("AB12CD")->Users(), 3u);

    got.clear();
    EXPECT_EQ(Ask("FEED01", first, &got), nullptr);
    ASSERT_EQ(answers.size(), 2u);
    // An empty optional stands for a failed download. The entry is then filled with the default
    // picture, and the waiting callback still runs.
    answers[1](std::nullopt);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], Avatars().DefaultAvatar(AvatarsController::DefaultIndex("FEED01")));
    EXPECT_TRUE(Avatars().FindEntry("FEED01")->IsDefault());
}

TEST_F(AvatarsControllerTest, UnusableDownloadsAndIdsThatNameNoContainerGiveTheDefault) {
    qmtest::QuietLog quiet;
    struct Download {
        const char* label;
        std::string bytes;
    };
    // A complete small PNG followed by kMaxDownloadBytes zeros is over the limit by the PNG's own
    // length. Its start is valid, so its size has to be the reason for the refusal.
    const std::string big = PngBytes(4, 4) + std::string(AvatarsController::kMaxDownloadBytes, '\0');
    int n = 0;
    // Width and height are each tried at 1025 with the other side at 1, so dropping either of the
    // two checks would show.
    for (const Download& d : {Download{"above 1 MiB", big}, Download{"too wide", PngBytes(1025, 1)},
                              Download{"too tall", PngBytes(1, 1025)}, Download{"not a PNG", "\x89PNG garbage"}}) {
        // A fresh id per case makes each one start its own download instead of meeting the entry
        // the case before it left behind.
        const std::string id = "player" + std::to_string(n++);
        std::vector<TexturePtr> got;
        Ask(id, Row(), &got);
        ASSERT_FALSE(answers.empty()) << d.label;
        // The newest answer belongs to the request just made, whatever number of requests came
        // before.
        answers.back()(d.bytes);
        ASSERT_EQ(got.size(), 1u) << d.label;
        EXPECT_EQ(got[0], Avatars().DefaultAvatar(AvatarsController::DefaultIndex(id))) << d.label;
    }
    EXPECT_TRUE(log_.Contains("above the limit"));
    EXPECT_TRUE(log_.Contains("does not decode"));
    // Forgets the requests of the first loop, so that the check for emptiness below covers the
    // unusable ids alone.
    downloads.clear();
    // The ids fail for different reasons: "ab" by its length, "a/b" by its slash although three
    // characters long, and the last by being one character over the 63 accepted below.
    for (const std::string& id :
         std::vector<std::string>{"ab", "has space", "a/b", "../x", "a%2Fb", std::string(64, 'a')}) {
        std::vector<TexturePtr> got;
        Ask(id, Row(), &got);
        // The device is still online here. The default arrives within the call because there is no
        // container to ask for.
        ASSERT_EQ(got.size(), 1u) << id;
        EXPECT_TRUE(Avatars().FindEntry(id)->IsDefault()) << id;
    }
    EXPECT_TRUE(downloads.empty()) << "no request for an id that names no container";
    EXPECT_EQ(AvatarsController::ContainerOf(std::string(63, 'a')), std::string(63, 'a'));
    EXPECT_EQ(AvatarsController::ContainerOf("Ab-3"), "ab-3");
}

TEST_F(AvatarsControllerTest, TheOwnPictureComesFromItsFileOnlyOnline) {
    // Has to be set before the request, since the controller learns through the hook which id is
    // the player's own.
    ownId = "OWN0001";
    auto& info = *PlayerController::Instance()->PlayerInfo();
    // Fetches the small picture's record, with the factory there to make one of 5 by 7. The record
    // is needed for its path, where the file must lie before the picture is asked for.
    auto record = info.GetSafeDynamicModelData<AvatarImageSmallData>(
        AvatarImageSmallData::DataTypeName, [] { return std::make_shared<AvatarImageSmallData>(5, 7); });
    ASSERT_TRUE(engine::files::WriteAtomic(record->Path(), PngBytes(5, 7)));
    std::vector<TexturePtr> got;
    // The callback notes whether returned was still false when it ran, which tells a delivery
    // inside GetAvatar from a later one.
    bool returned = false, calledBeforeReturn = false;
    bool found = false;
    const auto at = Avatars().GetAvatar(
        ownId, "", Row(),
        [&](TexturePtr t) {
            calledBeforeReturn = !returned;
            got.push_back(std::move(t));
        },
        found);
    returned = true;
    EXPECT_EQ(at, nullptr);
    EXPECT_TRUE(found);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(calledBeforeReturn);
    ASSERT_NE(got[0], nullptr);
    // The name and the width of 5 identify the picture as the one read from the file, not a
    // default.
    EXPECT_EQ(got[0]->name, "AvatarSmallTexture");
    EXPECT_EQ(got[0]->width, 5);
    EXPECT_TRUE(downloads.empty());

    // Offline the own player gets a default picture although the file is there.
    LevelsManager::OnLevelEnding.Raise();
    // The scene end just raised has emptied the entry. Without it the next request could be served
    // from the loaded own picture and would say nothing about being offline.
    app().device().internetReachable = false;
    got.clear();
    Ask(ownId, Row(), &got);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], Avatars().DefaultAvatar(AvatarsController::DefaultIndex(ownId)));
}

TEST_F(AvatarsControllerTest, APictureStaysWhileAnyRegistrationOfAUserDoes) {
    auto* row = Row();
    std::vector<TexturePtr> got;
    Ask("C0FFEE", row, &got);
    // Fills the entry and registers the row as its first user.
    answers.at(0)(PngBytes(3, 3));
    auto* entry = Avatars().FindEntry("C0FFEE");
    ASSERT_NE(entry->Avatar(), nullptr);
    EXPECT_EQ(Ask("C0FFEE", row), got[0]) << "the same object registered a second time";
    // One release takes away one registration, not all of the object's. The row asked twice, so
    // the picture has to survive this call and go with the next one.
    Avatars().ReleaseAvatarImage(row);
    EXPECT_EQ(entry->Avatar(), got[0]) << "one registration is left";
    Avatars().ReleaseAvatarImage(row);
    EXPECT_EQ(entry->Avatar(), nullptr);
    // A count of 1 means the entry dropped its pointer as well and no other owner keeps the
    // texture in memory.
    EXPECT_EQ(got[0].use_count(), 1) << "nothing but the test holds the downloaded picture";

    // A default picture leaves the entry but stays loaded.
    auto* other = Row("Other");
    app().device().internetReachable = false;
    got.clear();
    Ask("B0B0B0", other, &got);
    Avatars().ReleaseAvatarImage(other);
    // The entry lets go of a default picture just as it does of a downloaded one. The table of
    // defaults still holds the same object, as the next check shows.
    EXPECT_EQ(Avatars().FindEntry("B0B0B0")->Avatar(), nullptr);
    EXPECT_EQ(Avatars().DefaultAvatar(AvatarsController::DefaultIndex("B0B0B0")), got.at(0));
}

TEST_F(AvatarsControllerTest, CleanUpsAskedInOneFrameRunOnceAndDropOnlyPicturesOfDestroyedUsers) {
    auto* kept = Row("Kept");
    auto* gone = Row("Gone");
    std::vector<TexturePtr> got;
    Ask("AAA111", kept, &got);
    Ask("BBB222", gone, &got);
    // The answers follow the order of the requests: 0 belongs to the kept row and 1 to the one
    // about to be destroyed.
    answers.at(0)(PngBytes(2, 2));
    answers.at(1)(PngBytes(2, 2));
    // A window destroyed with its rows asks for the clean-up as it goes; two windows in one frame.
    engine::GameObject::Destroy(gone->gameObject());
    // Lets the destruction go through before the clean-up is asked for, so that the user is gone
    // when the entries are looked at.
    Frames(1);
    // The clean-up is put off as a tween call. Asking again cancels the pending call and schedules
    // a new one, so the id changes and a single call is left to run.
    Avatars().CleanUpDelayed();
    const int first = Avatars().CleanUpCallID();
    Avatars().CleanUpDelayed();
    const int second = Avatars().CleanUpCallID();
    EXPECT_NE(first, second);
    EXPECT_FALSE(engine::TweenEngine::isTweening(first)) << "the first clean-up was cancelled";
    EXPECT_TRUE(engine::TweenEngine::isTweening(second));
    EXPECT_NE(Avatars().FindEntry("BBB222")->Avatar(), nullptr) << "not in the calling frame";
    Frames(1);
    // -1 means that no clean-up is pending: the call has run and reset its id.
    EXPECT_EQ(Avatars().CleanUpCallID(), -1);
    EXPECT_NE(Avatars().FindEntry("AAA111")->Avatar(), nullptr);
    EXPECT_EQ(Avatars().FindEntry("BBB222")->Avatar(), nullptr);
}

TEST_F(AvatarsControllerTest, ASceneChangeEmptiesEveryEntryAndDropsPendingCallbacks) {
    std::vector<TexturePtr> got;
    // One entry is filled and the next left downloading, so the scene change meets both states.
    Ask("DDD444", Row(), &got);
    answers.at(0)(PngBytes(2, 2));
    Ask("EEE555", Row(), &got);  // downloading
    ASSERT_EQ(answers.size(), 2u);
    // Forgets the first delivery, so anything found in got later must come from a callback that
    // should have been dropped.
    got.clear();
    LevelsManager::OnLevelEnding.Raise();
    EXPECT_EQ(Avatars().FindEntry("DDD444")->Avatar(), nullptr);
    // The download itself is not stopped by the scene change. Its answer still arrives and has to
    // cope with the waiting requests being gone.
    answers[1](PngBytes(2, 2));
    EXPECT_TRUE(got.empty()) << "a callback pending at the scene change never runs";
    for (int i = 0; i < AvatarsController::kDefaultCount; ++i) EXPECT_NE(Avatars().DefaultAvatar(i), nullptr);
    // A download answering after the controller was disposed finds nothing to fill.
    Ask("FFF666", Row(), &got);
    // Keeps its own copy of the pending answer to call once the controller is disposed.
    auto late = answers.back();
    AvatarsController::Instance()->Dispose();
    late(PngBytes(2, 2));
    EXPECT_TRUE(got.empty());
}

}  // namespace
