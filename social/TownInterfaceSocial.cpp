// The social features' answers to the town interface: the guild controller, the guild and guild-messages
// windows and the friends button.
#include "goals/tournaments/QuestSetController.h"
#include "gui/town/TownInterfaceHooks.h"
#include "social/FriendsButton.h"
#include "social/guilds/GuildButtons.h"
#include "social/guilds/GuildStarter.h"
#include "social/guilds/GuildsController.h"
#include "social/guilds/MessagesWindowStarter.h"

namespace {
// The initialiser runs this lambda once, while static objects are set up, and the bool it leaves
// exists only to trigger that. The hooks just store functions here: each asks for
// GuildsController::Instance() when it is called, so installing them does not touch the
// controller.
[[maybe_unused]] const bool townInterfaceSocialInstalled = [] {
    QuestSetController::SendPoints = [](int points) { GuildsController::Instance()->UpdateQuests(points); };
    TownInterfaceHooks::initGuilds = [] { GuildsController::Instance()->Init(); };
    TownInterfaceHooks::initGuildButtons = [](engine::GameObject* guilds, engine::GameObject* messages) {
        // A button the template left without its script gets one, its marks found by name.
        auto mark = [](engine::GameObject* button, const char* name) {
            auto* t = button->transform()->Find(name);
            return t ? t->gameObject() : nullptr;
        };
        // A button that already carries its script keeps the marks its template gave it. A missing
        // button is skipped, and a mark that is not found is set as null.
        if (guilds && !guilds->GetComponent<GuildsButton>()) {
            auto* b = guilds->AddComponent<GuildsButton>();
            b->alert.Set(mark(guilds, "Alert"));
            b->loadingGO.Set(mark(guilds, "Loading"));
        }
        if (messages && !messages->GetComponent<GuildMessagesButton>())
            messages->AddComponent<GuildMessagesButton>()->alert.Set(mark(messages, "Alert"));
    };
    TownInterfaceHooks::showGuildWindow = [] { GuildStarter::ShowWindow(nullptr); };
    TownInterfaceHooks::messagesStarter = []() -> std::shared_ptr<IWindowStarter> {
        // A new starter is made on every call, with the messages the controller holds at that
        // moment.
        return std::make_shared<MessagesWindowStarter>(GuildsController::Instance()->GetMessages());
    };
    TownInterfaceHooks::showFriendsWindow = [](engine::GameObject* button) {
        auto* friends = button ? button->GetComponent<FriendsButton>() : nullptr;
        // False tells the caller that no window was asked for, because the button is null or has
        // no FriendsButton.
        if (!friends) return false;
        friends->ShowWindow();
        return true;
    };
    return true;
}();
}  // namespace
