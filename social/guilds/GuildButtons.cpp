/*
 * Runs the two guild buttons of the main interface, each setting its first look in Start and then
 * following an event. The guild button waits for the backend login if there is none yet; the
 * messages button compares the player's level with a minimum and mirrors the unseen-messages flag.
 * Callbacks hold an engine::Ref and test it, since an event can be raised after the button is
 * gone. The connection made in Start is kept in a member so that OnDestroyed can remove it.
 */
#include "social/guilds/GuildButtons.h"

#include "core/startup/GameSettingsModel.h"
#include "core/state/CurrentGameState.h"
#include "core/text/Extensions.h"
#include "online/PlayfabController.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/ui/widgets/UIButton.h"
#include "player/PlayerInfoModel.h"
#include "social/guilds/GuildsController.h"

QM_COMPONENT(GuildsButton, "GuildsButton");
QM_COMPONENT(GuildMessagesButton, "GuildMessagesButton");

void GuildsButton::Describe(engine::Schema<GuildsButton>& s) {
    s.Field("alert", &GuildsButton::alert)
        .Field("timeLabel", &GuildsButton::timeLabel)
        .Field("loadingGO", &GuildsButton::loadingGO);
}

void GuildsButton::Start() {
    if (auto* a = alert.Get(this)) a->SetActive(false);  // no chat or tournament news yet
    if (auto* t = timeLabel.Get(this)) t->gameObject()->SetActive(false);
    // Offline, Start ends here: the loading mark is not switched on and nothing is connected to
    // the login event.
    if (!Extensions::CheckInternet()) return;
    if (PlayfabController::IsExists() && PlayfabController::Instance()->Logged()) {
        // Already logged in: the handler is called directly, as there is no login left to wait
        // for.
        OnPlayFabLoggedIn(true);
        return;
    }
    if (auto* l = loadingGO.Get(this)) l->SetActive(true);
    loggedIn_ = PlayfabController::OnPlayFabLoggedIn.Add([self = engine::Ref<GuildsButton>(this)](bool ok) {
        if (auto* b = self.Get()) b->OnPlayFabLoggedIn(ok);
    });
}

void GuildsButton::OnPlayFabLoggedIn(bool success) {
    auto* loading = loadingGO.Get(this);
    if (!loading) return;
    // A failed login leaves the mark as it is; the connection stays, so a later successful one
    // still clears it.
    if (success) loading->SetActive(false);
}

void GuildsButton::OnDestroyed() {
    PlayfabController::OnPlayFabLoggedIn.Remove(loggedIn_);
    SceneBehaviourEx::OnDestroyed();
}

void GuildMessagesButton::Describe(engine::Schema<GuildMessagesButton>& s) {
    s.Field("alert", &GuildMessagesButton::alert);
}

void GuildMessagesButton::Start() {
    std::shared_ptr<GameSettingsModel> settings;
    std::shared_ptr<PlayerInfoModel> profile;
    if (CurrentGameState::IsExist()) {
        settings = std::dynamic_pointer_cast<GameSettingsModel>(
            CurrentGameState::Instance()->GetModel(GameSettingsModel::Path));
        profile = CurrentGameState::Instance()->GetModel<PlayerInfoModel>(PlayerInfoModel::Path);
    }
    // Without a settings model the minimum level comes from a default-constructed
    // GameSettingsModel.
    const int minLevel = settings ? settings->GuildsButtonMinLevel : GameSettingsModel().GuildsButtonMinLevel;
    if (auto* button = GetComponent<engine::ui::UIButton>())
        button->SetIsEnabled(profile && profile->Level() >= minLevel);
    auto* guilds = GuildsController::Instance();
    if (auto* a = alert.Get(this)) a->SetActive(guilds->HasUnseenMessages());
    status_ = guilds->OnMessagesStatusChange.Add([self = engine::Ref<GuildMessagesButton>(this)](bool unseen) {
        auto* b = self.Get();
        if (auto* a = b ? b->alert.Get(b) : nullptr) a->SetActive(unseen);
    });
}

void GuildMessagesButton::OnDestroyed() {
    if (GuildsController::IsExist()) GuildsController::Instance()->OnMessagesStatusChange.Remove(status_);
    SceneBehaviourEx::OnDestroyed();
}
