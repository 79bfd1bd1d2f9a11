// The player-name window over the demo world: the field opens with the profile's name, all of it selected on
// focus; the OK button follows the field; a player not logged in gets the name at once, a logged-in one after
// the backend's answer behind the activity view; only a taken name is told as taken, other refusals as what
// they are, each leaving the old name and the window open; every hide records that the window was shown.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/startup/InstancesManager.h"
#include "gui/common/MessageBoxViewController.h"
#include "gui/windows/WindowsManager.h"
#include "ho/launch/LaunchTestSupport.h"
#include "ho_ui/windows/PreviewHooks.h"
#include "platform/engine/physics/Collider.h"
#include "platform/ui/widgets/UIButton.h"
#include "platform/ui/widgets/UIInput.h"
#include "player/PlayerController.h"
#include "player/PlayerHooks.h"
#include "player/PlayerInfoModel.h"
#include "scene/InputHelper.h"
#include "town/PlayerNameViewController.h"

namespace {

using NameWindowState = ViewController::WindowState;

// The fixture replaces the global backend and no-internet hooks with recorders, so a test plays
// both the player and the backend. When `logged` is true, SavePlayerName leads to the setter hook,
// which notes the name in `requests` and keeps the two callbacks in `answer` until the test calls
// it. When `logged` is false, the name goes straight into the profile. The hooks and InputHelper
// are process-wide, so they are set up and put back around each test. The CleanName test at the
// end needs no window and uses no fixture.
class PlayerNameWindowTest : public qmtest::LaunchWorld {
protected:
    // The initialiser list copies the hooks before the body overwrites them. The new lambdas
    // capture `this`, so they must not stay installed after the fixture is gone.
    PlayerNameWindowTest()
        : savedLogged_(PlayerHooks::backendLogged),
          savedSet_(PlayerHooks::setBackendDisplayName),
          savedOffline_(PreviewHooks::showNoInternet) {
        InputHelper::ResetForTests();
        PlayerHooks::backendLogged = [this] { return logged; };
        PlayerHooks::setBackendDisplayName = [this](const std::string& name, auto onResult, auto onError) {
            requests.push_back(name);
            // The callbacks are captured by value, so they can be called frames after the request
            // has returned. Only the latest request can be answered, and calling `answer` before
            // any request throws, because the function is still empty.
            answer = [onResult, onError](const std::string& error) { error.empty() ? onResult("") : onError(error); };
        };
        PreviewHooks::showNoInternet = [this](ViewController*) { ++offline; };
        Profile().SetPlayerName("Tess");
    }
    // This runs before the base fixture's destructor, so the world is torn down with the original
    // hooks in place.
    ~PlayerNameWindowTest() override {
        PlayerHooks::backendLogged = savedLogged_;
        PlayerHooks::setBackendDisplayName = savedSet_;
        PreviewHooks::showNoInternet = savedOffline_;
        InputHelper::ResetForTests();
    }
    static PlayerInfoModel& Profile() { return *PlayerController::Instance()->PlayerInfo(); }
    // Returns null when no window is created or its view has another type, so callers assert on
    // the result. The 40 frames give the window time to finish showing before a test touches it.
    PlayerNameViewController* Open() {
        auto ref = InstancesManager::WindowsManager()->CreateWindow(std::make_shared<PlayerNameWindowStarter>());
        window = ref ? dynamic_cast<PlayerNameViewController*>(ref->View()) : nullptr;
        if (window) window->Show();
        Frames(40);
        return window.Get();
    }
    engine::ui::UIInput* Field() { return window->Input.Get(window.Get()); }
    engine::ui::UIButton* OK() { return window->OKButton.Get(window.Get()); }
    // A window already destroyed and one merely hidden both count as closed, so a test need not
    // know how far the closing has got.
    bool Closed() { return !window || window->State() == NameWindowState::Hidden; }
    // The text id of the message box on screen; "" without one.
    static std::string Message() {
        // A box that is still listed but whose object is inactive is passed over; the first active
        // one decides the result.
        for (auto* w : InstancesManager::WindowsManager()->GetAllWindows())
            if (auto* box = dynamic_cast<MessageBoxViewController*>(w); box && box->gameObject()->activeSelf())
                return box->MessageTextId();
        return {};
    }

    // The hook reads this at each call, so a test may change it after the fixture is built.
    bool logged = false;
    std::vector<std::string> requests;
    std::function<void(const std::string& error)> answer;  // "" answers success
    int offline = 0;
    engine::Ref<PlayerNameViewController> window;

private:
    decltype(PlayerHooks::backendLogged) savedLogged_;
    decltype(PlayerHooks::setBackendDisplayName) savedSet_;
    decltype(PreviewHooks::showNoInternet) savedOffline_;
};

TEST_F(PlayerNameWindowTest, TheFieldShowsTheNameAllSelectedOnFocusAndOKFollowsIt) {
    ASSERT_TRUE(Open());
    auto* field = Field();
    ASSERT_TRUE(field && OK());
    EXPECT_EQ(field->value(), "Tess");
    field->SetSelected(true);
    EXPECT_TRUE(field->allSelected());
    auto* collider = OK()->gameObject()->GetComponent<engine::BoxCollider>();
    // Starting from "Tess", the values go empty, filled and empty again, so the button is checked
    // both when it turns on and when it turns off.
    for (const char* value : {"", "A", ""}) {
        field->SetValue(value);
        const bool on = *value != 0;
        EXPECT_EQ(collider->enabled(), on) << '"' << value << '"';
        const engine::Color want = on ? engine::Color::White() : OK()->disabledColor;
        EXPECT_EQ(OK()->defaultColor(), want) << '"' << value << '"';
    }
}

TEST_F(PlayerNameWindowTest, NotLoggedInTheNameIsStoredAtOnceWithoutARequest) {
    ASSERT_TRUE(Open());
    Field()->SetValue("Wren");
    // The name is checked before any frame runs, so it must be stored within this call.
    window->SavePlayerName();
    EXPECT_EQ(Profile().PlayerName(), "Wren");
    EXPECT_TRUE(requests.empty());
    Frames(40);
    EXPECT_TRUE(Closed());
    EXPECT_TRUE(Profile().IsPlayerNameWindowAppearing());
}

// Per backend answer: the name kept, what is shown, and whether the window closes.
TEST_F(PlayerNameWindowTest, TheBackendsAnswerDecidesTheNameAndWhatIsShown) {
    struct Case {
        const char* label;
        const char* error;    // "" for success
        const char* name;     // the profile's name afterwards
        const char* message;  // the message box's text id; "" for none
        int offline;
        bool closes;
    };
    for (const Case& c : {Case{"success", "", "Wren", "", 0, true},
                          Case{"taken", "The name is taken by another player (NameNotAvailable 1058)", "Tess",
                               "ID_Text_PlayerName_AlreadyExists", 0, false},
                          Case{"other refusal", "The name must have 3 to 25 characters (InvalidParams 1000)", "Tess",
                               "ID_Text_PlayerName_Error", 0, false},
                          Case{"no answer", "Couldn't connect to server", "Tess", "", 1, false},
                          Case{"login lost", "Not logged", "Tess", "", 1, false}}) {
        // The cases share one world. The name, the shown flag, the request list and the counter
        // are reset so that what is checked below comes from this round alone.
        Profile().SetPlayerName("Tess");
        Profile().SetIsPlayerNameWindowAppearing(false);
        requests.clear();
        offline = 0;
        logged = true;
        ASSERT_TRUE(Open()) << c.label;
        Field()->SetValue("Wren");
        window->SavePlayerName();
        window->SavePlayerName();  // a second press while the first waits sends nothing
        ASSERT_EQ(requests, std::vector<std::string>{"Wren"}) << c.label;
        EXPECT_EQ(InputHelper::State(), InputHelper::StateOfInput::OFF) << "the activity view: " << c.label;
        EXPECT_EQ(Profile().PlayerName(), "Tess") << "not before the answer: " << c.label;
        // For example, "Couldn't connect to server" keeps "Tess", raises `offline` from 0 to 1 and
        // shows no message box, while the taken-name error keeps "Tess" and `offline` at 0 but
        // brings up a box.
        answer(c.error);
        EXPECT_EQ(InputHelper::State(), InputHelper::StateOfInput::ON) << c.label;
        Frames(40);
        EXPECT_EQ(Profile().PlayerName(), c.name) << c.label;
        EXPECT_EQ(Message(), c.message) << c.label;
        EXPECT_EQ(offline, c.offline) << c.label;
        EXPECT_EQ(Closed(), c.closes) << c.label;
        // The flag is recorded on hiding, so a refusal that leaves the window open must leave it
        // false.
        EXPECT_EQ(Profile().IsPlayerNameWindowAppearing(), c.closes) << c.label;
        if (!c.closes) {
            EXPECT_EQ(Field()->value(), "Wren") << "the field as typed: " << c.label;
            window->DestroyWindow(true);
        }
        // A message box left from a refused name would otherwise be found by Message() in the next
        // round.
        for (auto* w : InstancesManager::WindowsManager()->GetAllWindows()) w->DestroyWindow(true);
        Frames(1);
    }
}

TEST_F(PlayerNameWindowTest, CancelRestoresTheNameAndRecordsTheWindow) {
    ASSERT_TRUE(Open());
    // The profile is changed behind the open window to prove that cancelling writes back the name
    // held since opening, rather than merely leaving the profile alone.
    Profile().SetPlayerName("Changed elsewhere");
    window->RestorePlayerName();
    Frames(40);
    EXPECT_TRUE(Closed());
    EXPECT_EQ(Profile().PlayerName(), "Tess");
    EXPECT_TRUE(Profile().IsPlayerNameWindowAppearing());
}

TEST(PlayerNameClean, ControlCharactersAndLineBreaksGoAndAllElseStays) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Characters must be judged as code points, not bytes. In UTF-8 the first Chinese character is
    // E8 8D 86, and its last two bytes lie in the 80 to 9F range of the C1 controls, so removing
    // by byte would damage it.
    for (const Case& c :
         {Case{"Wren Hollow", "Wren Hollow"}, Case{"Wren\nHollow", "WrenHollow"}, Case{"\tTab\x7f", "Tab"},
          Case{"Line\u2028Sep\u2029", "LineSep"}, Case{"C1\u0085\u009f", "C1"}, Case{"荆艾达 <b>&", "荆艾达 <b>&"}})
        EXPECT_EQ(PlayerNameViewController::CleanName(c.in), c.out) << c.in;
}

}  // namespace
