#pragma once
// The guild messages window (group "Messages", name "MessagesWindow") for a list of messages; its first
// label tells how many there are.
#include <vector>

#include "gui/windows/IWindowStarter.h"
#include "social/GuildsController.h"

class MessagesWindowStarter : public IWindowStarter {
public:
    explicit MessagesWindowStarter(std::vector<GuildMessage> messages) : messages_(std::move(messages)) {}
    std::string GetGroup() const override { return "Messages"; }
    std::string GetName() const override { return "MessagesWindow"; }
    void SetupModels(ViewController* window) override;
    const std::vector<GuildMessage>& Messages() const { return messages_; }

private:
    std::vector<GuildMessage> messages_;
};
