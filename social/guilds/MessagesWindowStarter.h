#pragma once
// The guild messages window (group "Messages", name "MessagesWindow") for a list of messages; its first
// label tells how many there are. The kinds' own rows come with the window itself.
#include <vector>

#include "gui/windows/IWindowStarter.h"
#include "social/guilds/GuildsController.h"

class MessagesWindowStarter : public IWindowStarter {
public:
    explicit MessagesWindowStarter(GuildMessageList messages) : messages_(std::move(messages)) {}
    std::string GetGroup() const override { return "Messages"; }
    std::string GetName() const override { return "MessagesWindow"; }
    void SetupModels(ViewController* window) override;
    const GuildMessageList& Messages() const { return messages_; }

private:
    GuildMessageList messages_;
};
