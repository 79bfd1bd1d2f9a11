#pragma once
// The player's guild as far as the town asks for it: the controller joins or fetches the guild once logged
// in to the backend and keeps the guild's messages. This build's backend has no guilds: a fetch finds none
// and the message list stays empty.
#include <string>
#include <vector>

#include "core/startup/BaseLogicController.h"
#include "platform/base/Event.h"

struct GuildMessage {
    std::string Sender;
    std::string Text;
    std::int64_t Time = 0;  // milliseconds of game time
};

class GuildsController : public LogicControllerSingleton<GuildsController> {
public:
    // Once: fetches the guild when logged in, else at the next successful login; fetches again whenever the
    // player's backend id changes.
    void Init();
    const std::vector<GuildMessage>& GetMessages() const { return messages_; }
    // Fetches done so far (each login or id change that found a logged-in player).
    int Fetches() const { return fetches_; }

protected:
    void InternalDispose() override;

private:
    // Once per backend id.
    void Fetch(const std::string& backendId);

    bool initialized_ = false;
    int fetches_ = 0;
    std::string fetchedFor_;
    std::vector<GuildMessage> messages_;
    engine::Connection loggedIn_{}, idChanged_{};
};
