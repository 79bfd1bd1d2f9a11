// The social features' answers to the town interface: the guild controller, the guild and guild-messages
// windows and the friends button.
#include "goals/tournaments/QuestSetController.h"
#include "gui/town/TownInterfaceHooks.h"
#include "social/FriendsButton.h"
#include "social/guilds/GuildStarter.h"
#include "social/guilds/GuildsController.h"
#include "social/guilds/MessagesWindowStarter.h"

namespace {
[[maybe_unused]] const bool townInterfaceSocialInstalled = [] {
    QuestSetController::SendPoints = [](int points) { GuildsController::Instance()->UpdateQuests(points); };
    TownInterfaceHooks::initGuilds = [] { GuildsController::Instance()->Init(); };
    TownInterfaceHooks::showGuildWindow = [] { GuildStarter::ShowWindow(nullptr); };
    TownInterfaceHooks::messagesStarter = []() -> std::shared_ptr<IWindowStarter> {
        return std::make_shared<MessagesWindowStarter>(GuildsController::Instance()->GetMessages());
    };
    TownInterfaceHooks::showFriendsWindow = [](engine::GameObject* button) {
        auto* friends = button ? button->GetComponent<FriendsButton>() : nullptr;
        if (!friends) return false;
        friends->ShowWindow();
        return true;
    };
    return true;
}();
}  // namespace
