// The Game Center login's account links against the local game server: a link with matching ids, the boxes
// of an id another account owns (force the link, or switch to the owner and move the device), a mismatch,
// an id no account owns, the other errors, a switch whose device link fails, and the unlink.
#include <gtest/gtest.h>

#include "BackendFixture.h"
#include "online/QuillmereGameSettings.h"
#include "platform/services/GameService.h"
#include "platform/services/server/GameServiceLinks.h"
#include "scene/InputHelper.h"

namespace {
using engine::services::GameService;

// Stands in for the player at the boxes: showBox stores each box instead of displaying it, and a
// test answers the latest one with Press. Link events gather in linked_ in the order they are
// raised, so a test can compare the whole sequence.
class GameCenterLoginTest : public backendtest::BackendFixture {
protected:
    GameCenterLoginTest() {
        SignInAs("G:mei");
        InputHelper::ResetForTests();
        GameCenterLogin::showBox = [this](const GameCenterLogin::Box& box) { boxes_.push_back(box); };
    }
    ~GameCenterLoginTest() override {
        // The hook is static and its lambda captures this fixture, so it has to be cleared before
        // the fixture goes, or a later box would write into a destroyed vector.
        GameCenterLogin::showBox = nullptr;
        GameService::Reset();
        InputHelper::ResetForTests();
    }
    // The game service signs in as `id`, with the key the server checks.
    void SignInAs(const std::string& id) {
        // Reset comes first because it would undo the settings below it. The service and the
        // server get the same key; the signature is accepted only while the two agree.
        GameService::Reset();
        GameService::SetConnects(true);
        GameService::SetLocalPlayerId(id);
        GameService::SetSigningKey("test-signing-key");
        server->SetGameServiceKey("test-signing-key");
    }
    // A fresh facade logged in from `device`; its Game Center events are recorded.
    GameCenterLogin* LogInFrom(const std::string& device) {
        // The old facade goes first, so a pointer returned by an earlier call must not be used
        // after this one. The backend address has to be given again after the reset, and the
        // device id has to be set before LogIn, because the login finds the account by it.
        LogicControllersList::DisposeAll();
        PlayfabController::ResetForTests();
        PlayfabController::UseBackend(server->BaseUrl(), "");
        app().device().deviceUniqueIdentifier = device;
        EXPECT_TRUE(LogIn()) << device;
        linked_.clear();
        auto* gc = Backend()->GetGameCenterLogin();
        // Subscribed after the login has finished, so linked_ holds just what the test itself
        // causes afterwards.
        gc->OnGameCenterAccountLinked.Add([this](bool ok) { linked_.push_back(ok); });
        return gc;
    }
    // The login's events after every request has been answered.
    std::vector<bool> Linked() {
        // The list is not emptied here, so expectations grow with the test: a link followed by a
        // mismatch reads {true, false}. LogInFrom starts it anew.
        Settle();
        return linked_;
    }
    // Reads the server's own state rather than the client's view; an empty string means that no
    // account holds the id.
    std::string Owner(const std::string& gameCenterId) {
        return engine::services::server::GameCenterOwner(server->State(), gameCenterId);
    }
    void Press(const std::string& caption) {
        ASSERT_FALSE(boxes_.empty());
        // A copy, because the action may show another box, and the push_back could then move the
        // stored boxes while the action is still running.
        const auto box = boxes_.back();
        for (const auto& [id, action] : box.buttons)
            if (id == caption) return action();
        FAIL() << "no button " << caption << " in " << box.messageId;
    }
    std::vector<bool> linked_;
    std::vector<GameCenterLogin::Box> boxes_;
    qmtest::QuietLog quiet_;
};

TEST_F(GameCenterLoginTest, NotLoggedInSendsNothing) {
    auto* gc = Backend()->GetGameCenterLogin();
    std::vector<bool> heard;
    gc->OnGameCenterAccountLinked.Add([&](bool ok) { heard.push_back(ok); });
    // The failure is raised inside this call: the next line checks it without stepping a frame.
    gc->LinkGameCenter(false);
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_EQ(Count("LinkGameCenterAccount"), 0);
}

TEST_F(GameCenterLoginTest, ALoginConnectsAndLinksWithMatchingIds) {
    auto* gc = LogInFrom("dev-A");
    const std::string a = Backend()->PlayFabID();
    int idChanges = 0, facadeLinked = 0;
    PlayfabController::OnPlayFabIDChanged.Add([&](std::string) { ++idChanges; });
    PlayfabController::OnGameCenterAccountLinked.Add([&](bool ok) { facadeLinked += ok; });
    std::vector<bool> finished;
    gc->OnAchievementsManagerLoginFinished.Add([&](bool ok) { finished.push_back(ok); });
    gc->Login();
    EXPECT_EQ(Linked(), std::vector<bool>{true});
    EXPECT_EQ(finished, std::vector<bool>{true});
    EXPECT_TRUE(gc->Logged());
    EXPECT_TRUE(gc->IsGameCenterLinked());
    EXPECT_EQ(Owner("G:mei"), a);
    EXPECT_EQ(idChanges, 0);
    EXPECT_EQ(facadeLinked, 1);
    EXPECT_TRUE(Backend()->IsGameCenterLinked());
    EXPECT_EQ(InputHelper::State(), InputHelper::StateOfInput::ON);
    // Logging in to the service leads to exactly one link request, unforced, even though the
    // service connects and the link follows within one Login call.
    ASSERT_EQ(Bodies("LinkGameCenterAccount").size(), 1u);
    const auto body = Bodies("LinkGameCenterAccount")[0];
    EXPECT_EQ(body["GameCenterId"], "G:mei");
    EXPECT_EQ(body["ForceLink"], false);
    // value() gives the empty default when the field is absent, so a missing signature fails this
    // check like an empty one.
    EXPECT_FALSE(body.value("Signature", "").empty());
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(GameCenterLoginTest, AnIdOwnedByAnotherAccountOffersForceOrSwitch) {
    // Both rounds build the same conflict: account a links the id from device A, then account b on
    // device B asks for it. Forcing the link moves the id from a to b and leaves the device where
    // it is; logging in leaves the id with a and moves device B to a.
    for (const std::string button : {"ID_Text_Accounts_ForceLink", "ID_Text_Accounts_Login"}) {
        const std::string gcId = "G:mei-" + button;  // each round's platform player is its own
        SignInAs(gcId);
        server->ClearRequests();
        auto* first = LogInFrom("dev-A-" + button);
        const std::string a = Backend()->PlayFabID();
        first->Login();
        ASSERT_EQ(Linked(), std::vector<bool>{true}) << button;
        ASSERT_EQ(Owner(gcId), a);

        auto* gc = LogInFrom("dev-B-" + button);
        const std::string b = Backend()->PlayFabID();
        ASSERT_NE(a, b);
        std::vector<std::string> idChanges;
        PlayfabController::OnPlayFabIDChanged.Add([&](std::string id) { idChanges.push_back(id); });
        // Set beforehand so that the false expected below can only come from the link attempt.
        QuillmereGameSettings::SaveReplacementNeeded = true;
        gc->LinkGameCenter(false);
        // While the question is open the link has neither succeeded nor failed, so no event is
        // raised; it comes after the button is pressed.
        EXPECT_TRUE(Linked().empty()) << button;
        EXPECT_FALSE(QuillmereGameSettings::SaveReplacementNeeded);
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_EQ(boxes_[0].messageId, "ID_Text_Accounts_GameCenterAlreadyLinked");
        EXPECT_EQ(InputHelper::State(), InputHelper::StateOfInput::ON);

        Press(button);
        EXPECT_EQ(Linked(), std::vector<bool>{true}) << button;
        EXPECT_TRUE(gc->Logged()) << button;
        if (button == "ID_Text_Accounts_ForceLink") {
            EXPECT_EQ(Owner(gcId), b);
            EXPECT_EQ(Backend()->PlayFabID(), b);
            EXPECT_TRUE(idChanges.empty());
            EXPECT_EQ(Bodies("LinkGameCenterAccount").back()["ForceLink"], true);
        } else {
            // The owner's account is taken and this device moves to it, before its info is read.
            EXPECT_EQ(Owner(gcId), a);
            EXPECT_EQ(Backend()->PlayFabID(), a);
            EXPECT_EQ(idChanges, std::vector<std::string>{a});
            std::vector<std::string> order;
            for (const auto& r : server->Requests())
                if (r.operation == "LoginWithGameCenter" || r.operation == "LinkAndroidDeviceID" ||
                    r.operation == "GetPlayerCombinedInfo")
                    order.push_back(r.operation);
            // Guards the end() - 3 below, which would otherwise step before the start. Only the
            // tail is compared because the ordinary device logins earlier in the round also read
            // the combined info.
            ASSERT_GE(order.size(), 3u);
            EXPECT_EQ(
                std::vector<std::string>(order.end() - 3, order.end()),
                (std::vector<std::string>{"LoginWithGameCenter", "LinkAndroidDeviceID", "GetPlayerCombinedInfo"}));
            LogInFrom("dev-B-" + button);
            EXPECT_EQ(Backend()->PlayFabID(), a) << "the device's next login reaches the owner";
        }
        // The size check in the next round expects one box, so this round's must not remain.
        boxes_.clear();
    }
}

TEST_F(GameCenterLoginTest, AMismatchLogsOutAndAnUnknownIdOffersAnother) {
    auto* gc = LogInFrom("dev-A");
    GameService::SetLocalPlayerId("G:other");
    gc->Login();
    ASSERT_EQ(Linked(), std::vector<bool>{true});
    GameService::SetLocalPlayerId("G:mei");  // another player signs in to the game service
    // The account is linked to G:other while the service now reports G:mei. The check answers with
    // a false event, a box without buttons and a disconnected service.
    gc->CheckGameCenterLink();
    EXPECT_EQ(Linked(), (std::vector<bool>{true, false}));
    EXPECT_FALSE(gc->Logged());
    EXPECT_FALSE(GameService::IsConnected());
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].messageId, "ID_Text_Accounts_GameCenterMismatch");
    EXPECT_TRUE(boxes_[0].buttons.empty());

    boxes_.clear();
    GameService::SetLocalPlayerId("G:nobody");
    // The mismatch disconnected the service, and an id is taken only from a connected player, so
    // it is connected again before the login.
    GameService::Connect(nullptr);
    gc->LoginGameCenter("G:nobody");
    // Unchanged from before: an id that no account owns leads to a box, not to another event.
    EXPECT_EQ(Linked(), (std::vector<bool>{true, false}));
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].messageId, "ID_Text_Accounts_GameCenterNotLinked");
    // Taken just before the press, so the check below measures the single new connection attempt
    // that the button causes.
    const int attempts = GameService::Attempts();
    Press("ID_Text_Accounts_TryAnother");
    Settle();
    EXPECT_EQ(GameService::Attempts(), attempts + 1);
    EXPECT_EQ(InputHelper::State(), InputHelper::StateOfInput::ON);
}

TEST_F(GameCenterLoginTest, OnlyTheSignedInPlatformPlayerIsTaken) {
    auto* owner = LogInFrom("dev-A");
    owner->Login();
    ASSERT_EQ(Linked(), std::vector<bool>{true});
    const std::string a = Backend()->PlayFabID();

    // Another device asks for the owner's account by its id, signed in as someone else: refused, no switch.
    SignInAs("G:intruder");
    auto* gc = LogInFrom("dev-B");
    const std::string b = Backend()->PlayFabID();
    GameService::Connect(nullptr);
    // Neither a box nor an event follows, unlike an id without an owner, which offers another try.
    // The id asked for has to be that of the player signed in to the service.
    gc->LoginGameCenter("G:mei");
    EXPECT_TRUE(Linked().empty());
    EXPECT_TRUE(boxes_.empty());
    EXPECT_EQ(Backend()->PlayFabID(), b);
    EXPECT_EQ(InputHelper::State(), InputHelper::StateOfInput::ON);

    // A service whose key the server does not hold proves nothing: the link fails and nothing moves.
    GameService::SetSigningKey("another-key");
    // Forced on purpose: even a forced link has to carry a signature the server accepts.
    gc->LinkGameCenter(true);
    EXPECT_EQ(Linked(), std::vector<bool>{false});
    EXPECT_EQ(Owner("G:mei"), a);
    EXPECT_EQ(Owner("G:intruder"), "");
}

TEST_F(GameCenterLoginTest, LinkErrorsEitherAskOrFail) {
    struct Case {
        int code;
        const char* box;  // "" : no box, the link fails and the service disconnects
    };
    // With 1011 the link stays undecided: no event, one box, the service still connected. With
    // 1000 it fails: one false event, no box, the service disconnected. Input is on again in both.
    for (const Case& c : {Case{1011, "ID_Text_Accounts_GameCenterAlreadyLinked"},
                          Case{1238, "ID_Text_Accounts_GameCenterAlreadyLinked"}, Case{1000, ""}, Case{1123, ""}}) {
        auto* gc = LogInFrom("dev-A");
        boxes_.clear();
        // Connected before each case, so that IsConnected afterwards shows whether the error
        // itself caused a disconnect.
        GameService::Connect(nullptr);
        // Assigning the whole map drops the previous case's code. That code was still in force
        // during LogInFrom above, which is harmless because it concerns only the link operation.
        server->SetHooks([&](auto& h) { h.errorCodes = {{"LinkGameCenterAccount", c.code}}; });
        gc->LinkGameCenter(false);
        const bool asks = *c.box != '\0';
        EXPECT_EQ(Linked(), asks ? std::vector<bool>{} : std::vector<bool>{false}) << c.code;
        EXPECT_EQ(boxes_.size(), asks ? 1u : 0u) << c.code;
        if (asks) {
            EXPECT_EQ(boxes_[0].messageId, c.box) << c.code;
        }
        EXPECT_EQ(GameService::IsConnected(), asks) << c.code;
        EXPECT_EQ(InputHelper::State(), InputHelper::StateOfInput::ON) << c.code;
    }
}

TEST_F(GameCenterLoginTest, ABoxPressedAfterItsFacadeWentActsOnTheCurrentOne) {
    auto* gc = LogInFrom("dev-A");
    GameService::Connect(nullptr);
    server->SetHooks([](auto& h) { h.errorCodes = {{"LinkGameCenterAccount", 1012}}; });
    gc->LinkGameCenter(false);
    Settle();
    ASSERT_EQ(boxes_.size(), 1u);
    // The copy outlives the facade that made it. Its actions run below after that facade is gone,
    // so they have to look up the current one instead of keeping a pointer to the old.
    const auto box = boxes_[0];
    LogicControllersList::DisposeAll();
    PlayfabController::ResetForTests();
    PlayfabController::UseBackend(server->BaseUrl(), "");
    // The refused link above was recorded too; without this the count below would include it.
    server->ClearRequests();
    for (const auto& [caption, action] : box.buttons) action();  // a facade that has not logged in yet
    Settle();
    EXPECT_EQ(Count("LinkGameCenterAccount"), 0);
}

TEST_F(GameCenterLoginTest, ASwitchWhoseDeviceLinkFailsGivesInputBack) {
    auto* first = LogInFrom("dev-A");
    first->Login();
    ASSERT_EQ(Linked(), std::vector<bool>{true});
    auto* gc = LogInFrom("dev-B");
    // The switch reaches the owner's account and then fails at moving the device. It must be
    // reported as a failed link with input given back, not left half done with the player locked
    // out.
    server->SetHooks([](auto& h) { h.errorCodes = {{"LinkAndroidDeviceID", 1000}}; });
    gc->LoginGameCenter("G:mei");
    EXPECT_EQ(Linked(), std::vector<bool>{false});
    EXPECT_FALSE(gc->Logged());
    EXPECT_EQ(InputHelper::State(), InputHelper::StateOfInput::ON);
}

TEST_F(GameCenterLoginTest, UnlinkReportsAndSurvivesItsCallback) {
    auto* gc = LogInFrom("dev-A");
    gc->Login();
    ASSERT_EQ(Linked(), std::vector<bool>{true});
    std::vector<bool> unlinked;
    gc->OnGameCenterAccountUnLinked.Add([&](bool ok) { unlinked.push_back(ok); });
    int completed = 0;
    gc->UnlinkGameCenter([&] {
        ++completed;
        // The exception must not escape through Settle or stop the unlinked event, which is still
        // expected once below.
        throw std::runtime_error("the caller's own fault");
    });
    // Checked before Settle: the local state is dropped at once, without waiting for the server's
    // answer.
    EXPECT_FALSE(gc->Logged());
    EXPECT_FALSE(gc->IsGameCenterLinked());
    Settle();
    EXPECT_EQ(unlinked, std::vector<bool>{true});
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Owner("G:mei"), "");
    // A null completion is accepted, and the outcome still arrives through the event, this time as
    // false.
    gc->UnlinkGameCenter(nullptr);  // nothing is linked now
    Settle();
    EXPECT_EQ(unlinked, (std::vector<bool>{true, false}));

    // The Apple calls have to run through without throwing, and the unlink completion is not
    // called.
    int appleCompleted = 0;
    auto* apple = Backend()->GetAppleLogin();
    apple->UnlinkApple([&] { ++appleCompleted; });
    apple->Login();
    apple->LinkApple(true);
    Settle();
    EXPECT_EQ(appleCompleted, 0);
    EXPECT_FALSE(AppleLogin::IsAppleSignInSupported());
}

}  // namespace
