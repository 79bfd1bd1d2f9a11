#pragma once
// The main interface's two guild buttons. The guild button shows a loading mark until the backend login
// and an alert for news (chat and tournament news come with those features). The messages button is
// enabled from the guilds' minimum level on, and its alert follows the unseen-messages flag. Their clicks
// are the main interface's.
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/text/UILabel.h"

class GuildsButton : public SceneBehaviourEx {
public:
    engine::ui::ObjectRef<engine::GameObject> alert;
    engine::ui::ObjectRef<engine::ui::UILabel> timeLabel;  // the running tournament's remaining time
    engine::ui::ObjectRef<engine::GameObject> loadingGO;
    static void Describe(engine::Schema<GuildsButton>& s);

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    void OnPlayFabLoggedIn(bool success);
    engine::Connection loggedIn_{};
};

class GuildMessagesButton : public SceneBehaviourEx {
public:
    engine::ui::ObjectRef<engine::GameObject> alert;
    static void Describe(engine::Schema<GuildMessagesButton>& s);

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    engine::Connection status_{};
};
