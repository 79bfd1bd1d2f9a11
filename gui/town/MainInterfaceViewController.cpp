/*
 * Runs the town's main screen: it shows the profile's level, experience, coupons, name and avatar,
 * turns clicks into windows, and looks after the quest columns and collection pads. With the
 * profile that SetupModels supplies, Init fills the widgets and subscribes to the profile's
 * events, which later call the same refresh methods. Callbacks given to events and tweens hold a
 * Ref to the window and check it, because they can fire after the window is gone. Init only
 * prepares the columns; InitAll shows them and ShowQuestWindows opens their windows, both called
 * once the start-up chain has ended.
 */
#include "gui/town/MainInterfaceViewController.h"

#include "content/localization/LocalizationManager.h"
#include "core/startup/GameSettingsModel.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "core/state/CurrentGameState.h"
#include "gui/options/OptionsViewController.h"
#include "gui/town/TownInterfaceHooks.h"
#include "gui/widgets/Tweeners.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "platform/engine/physics/Collider.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/panels/UIRoot.h"

// A window of another class is left alone. A null profile is allowed too: Init then skips
// everything that reads the model.
void MainInterfaceWindowStarter::SetupModels(ViewController* window) {
    if (auto* main = dynamic_cast<MainInterfaceViewController*>(window)) main->model = TownInterfaceHooks::profile();
}

// ---- set-up

IQuestColumn* MainInterfaceViewController::QuestColumn() const {
    // Looked up anew on each call, and null when either the object or its column component is
    // absent, so callers check the result.
    auto* go = questsList.Get(this);
    return go ? go->GetComponent<IQuestColumn>() : nullptr;
}

void MainInterfaceViewController::Init() {
    collectionObjects.clear();
    QMViewController::Init();
    SetupLevelLocks();
    HookButtons();
    if (model) {
        engine::Ref<MainInterfaceViewController> self(this);
        // Turns a member function into a callback for the profile's events that does nothing once
        // the window is gone.
        auto on = [self](void (MainInterfaceViewController::*handler)()) {
            return [self, handler] {
                if (auto* w = self.Get()) (w->*handler)();
            };
        };
        // The order matters: OnDestroyed removes these connections by index, 0 to 3, each from the
        // event it belongs to. A new subscription needs its counterpart there, and the size check
        // there has to change with it.
        profileConnections_ = {model->OnExperienceChanged().Add(on(&MainInterfaceViewController::OnExperienceChanged)),
                               model->OnLevelChanged().Add(on(&MainInterfaceViewController::OnLevelChanged)),
                               model->OnPlayerNameChanged().Add(on(&MainInterfaceViewController::OnPlayerNameChanged)),
                               model->OnCouponsChanged().Add(on(&MainInterfaceViewController::OnCouponsChanged))};
        // The events report later changes only, so the present values are written by hand once.
        OnExperienceChanged();
        OnLevelChanged();
        OnCouponsChanged();
        // Without a chosen avatar or with outdated pictures there is nothing fit to show yet, so
        // the pad waits transparent and shifted left by its own width. A pad 200 wide starts at x
        // = -200, and ShowAvatar later slides it to 0 while fading it in.
        if (!model->AvatarWasChosen() || model->AvatarsShouldBeUpdated()) {
            if (auto* pad = avatarPad.Get(this)) {
                pad->SetAlpha(0);
                pad->transform()->SetLocalPosition({-static_cast<float>(pad->width()), 0, 0});
            }
        } else {
            ShowAvatar();
        }
        if (auto* name = playerName.Get(this)) name->SetText(model->PlayerName());
    }
    if (auto* q = QuestColumn()) q->Init();
    if (auto* t = timersItemsList.Get(this)) t->Init();
    if (auto* launcher = couponsItemInfoLauncher.Get(this); launcher && TownInterfaceHooks::initItemInfoLauncher)
        TownInterfaceHooks::initItemInfoLauncher(launcher, CouponsItemPath, this);
    if (TownInterfaceHooks::initGuildButtons)
        TownInterfaceHooks::initGuildButtons(guildsButton.Get(this), guildMessagesButton.Get(this));
    instance = this;
    FitButtonGroups();
}

void MainInterfaceViewController::SetupLevelLocks() {
    std::shared_ptr<GameSettingsModel> settings;
    if (CurrentGameState::IsExist())
        settings = std::dynamic_pointer_cast<GameSettingsModel>(
            CurrentGameState::Instance()->GetModel(GameSettingsModel::Path));
    // Without a game state or a settings model, a default-constructed one supplies the levels, so
    // the locks are still set up.
    if (!settings) settings = std::make_shared<GameSettingsModel>();
    const std::pair<engine::GameObject*, int> locks[] = {
        {friendsButton.Get(this), settings->FacebookButtonMinLevel},
        {leadeboardButton.Get(this), settings->LeaderboardButtonMinLevel},
        {dailyQuestsButton.Get(this), settings->DailyQuestsButtonMinLevel},
        {guildsButton.Get(this), settings->GuildsButtonMinLevel}};
    // Buttons that are missing or carry no lock component are passed over.
    for (auto [button, level] : locks)
        if (auto* lock = button ? button->GetComponent<ILevelLock>() : nullptr) {
            // The level is given before Init, so that Init can already work with it.
            lock->SetMinLevel(level);
            lock->Init();
        }
}

void MainInterfaceViewController::HookButtons() {
    // Listeners are added, not replaced, so a second Init without this guard would make one click
    // run its handler twice.
    if (hooked_) return;
    hooked_ = true;
    engine::Ref<MainInterfaceViewController> self(this);
    auto click = [&](engine::GameObject* button, void (MainInterfaceViewController::*handler)()) {
        if (!button) return;
        engine::ui::UIEventListener::Get(button)->onClick.Add([self, handler](engine::GameObject*) {
            if (auto* w = self.Get()) (w->*handler)();
        });
    };
    click(optionsButton.Get(this), &MainInterfaceViewController::OnOptionsClick);
    click(guildMessagesButton.Get(this), &MainInterfaceViewController::OnGuildMessagesClick);
    click(avatarButton.Get(this), &MainInterfaceViewController::OnAvatarClick);
    click(shopButton.Get(this), &MainInterfaceViewController::OnShopClick);
    // The name label is itself the button for changing the name, so the listener goes on the
    // label's own object.
    if (auto* name = playerName.Get(this))
        click(name->gameObject(), &MainInterfaceViewController::ShowNamePlayerWindow);
    click(friendsButton.Get(this), &MainInterfaceViewController::OnFriendsButtonClick);
    click(dailyQuestsButton.Get(this), &MainInterfaceViewController::OnDailyQuestsButtonClick);
    click(guildsButton.Get(this), &MainInterfaceViewController::OnGuildsButtonClick);
    click(playButton.Get(this), &MainInterfaceViewController::OnPlayButtonClick);
    // The bar reacts to press and release rather than to a click: the level popup stays for as
    // long as the bar is held.
    if (auto* bar = experienceProgress.Get(this))
        engine::ui::UIEventListener::Get(bar->gameObject())->onPress.Add([self](engine::GameObject*, bool pressed) {
            if (auto* w = self.Get()) pressed ? w->OnProgressBarStartClick() : w->OnProgressBarEndClick();
        });
}

// Shrinks both button groups by one common factor when together they are wider than the screen.
// With groups 600 and 400 wide and a width of 900, the factor is 900 / 1000 = 0.9 for both. Groups
// that fit are never enlarged.
void MainInterfaceViewController::FitButtonGroups() {
    auto* left = leftButtons.Get(this);
    auto* right = rightButtons.Get(this);
    if (!left || !right) return;
    auto* root = transform()->root()->gameObject()->GetComponent<engine::ui::UIRoot>();
    // Without a UIRoot at the top of the hierarchy, the plain screen width is used instead.
    const float width = root ? root->activeWidth() : engine::ui::UIRoot::screenSize().x;
    const float sum = static_cast<float>(left->width() + right->width());
    if (sum <= 0 || width >= sum) return;
    const float s = width / sum;
    left->transform()->SetLocalScale({s, s, s});
    right->transform()->SetLocalScale({s, s, s});
}

void MainInterfaceViewController::OnDestroyed() {
    QMViewController::OnDestroyed();
    // The list has four entries only if Init ran with a model; otherwise there is nothing to
    // remove.
    if (model && profileConnections_.size() == 4) {
        model->OnExperienceChanged().Remove(profileConnections_[0]);
        model->OnLevelChanged().Remove(profileConnections_[1]);
        model->OnPlayerNameChanged().Remove(profileConnections_[2]);
        model->OnCouponsChanged().Remove(profileConnections_[3]);
    }
    profileConnections_.clear();
    collectionObjects.clear();
    // Takes the avatar picture off the widget, so that the widget no longer refers to it.
    if (auto* tex = avatarTexture.Get(this)) tex->SetMainTexture(nullptr);
    // Leaves the static alone if another main interface has already registered itself.
    if (instance.Get() == this) instance.Reset();
}

// ---- refresh

void MainInterfaceViewController::OnExperienceChanged() {
    auto* bar = experienceProgress.Get(this);
    if (!bar || !model) return;
    const int level = model->Level();
    const int from = model->XPForLevel(level), to = model->XPForLevel(level + 1);
    // The bar shows the share of the current level that is done. If level 3 starts at 200 and
    // level 4 at 300, then 250 points give (250 - 200) / 100 = 0.5. Working in double avoids an
    // integer division, which would give 0 here.
    const double span = static_cast<double>(to) - from;
    // When the next level's threshold is not above this one's, the bar stays empty instead of
    // dividing by zero.
    bar->Set(span > 0 ? static_cast<float>((static_cast<double>(model->Experience()) - from) / span) : 0.f);
}

void MainInterfaceViewController::OnLevelChanged() {
    if (auto* label = levelLabel.Get(this); label && model) label->SetText(std::to_string(model->Level()));
}

void MainInterfaceViewController::OnCouponsChanged() {
    if (auto* label = couponsCount.Get(this); label && model) label->SetText(std::to_string(model->Coupons()));
}

void MainInterfaceViewController::OnPlayerNameChanged() {
    auto* label = playerName.Get(this);
    if (!label || !model) return;
    label->SetText(model->PlayerName());
    // The new text can change the label's size, so widgets below it that are anchored to it must
    // be placed again.
    for (auto* w : label->gameObject()->GetComponentsInChildren<engine::ui::UIWidget>()) w->UpdateAnchors();
}

// ---- level popup

void MainInterfaceViewController::OnProgressBarStartClick() {
    auto* panel = levelPopupPanel.Get(this);
    if (!panel || !model) return;
    // A fade from the last release may still be running. Left alone, it would go on dimming the
    // panel and its completion would switch the reopened popup off. The value -1 means that no
    // fade is running.
    if (hidePopupTween != -1) {
        engine::TweenEngine::cancel(hidePopupTween);
        hidePopupTween = -1;
    }
    panel->gameObject()->SetActive(true);
    panel->SetAlpha(1);
    const int level = model->Level(), exp = model->Experience();
    const int from = model->XPForLevel(level), to = model->XPForLevel(level + 1);
    std::string text = LocalizationManager::GetLocalizedString(LevelPopupTextId);
    // The order of the values matches the placeholders {0} to {3}: points gained in this level,
    // points the level takes, points still missing, and the next level. At level 3, running from
    // 200 to 300, a player with 230 points gets 30, 100, 70 and 4.
    const std::string values[] = {std::to_string(exp - from), std::to_string(to - from), std::to_string(to - exp),
                                  std::to_string(level + 1)};
    // Placeholders are replaced by number, so a translation may reorder, repeat or omit them. The
    // inserted values are plain numbers and cannot form a new placeholder for a later pass.
    for (int i = 0; i < 4; ++i) text = engine::str::ReplaceAll(text, "{" + std::to_string(i) + "}", values[i]);
    if (auto* label = levelPopupLabel.Get(this)) label->SetText(text);
}

void MainInterfaceViewController::OnProgressBarEndClick() {
    auto* panel = levelPopupPanel.Get(this);
    if (!panel) return;
    engine::Ref<MainInterfaceViewController> self(this);
    engine::Ref<engine::ui::UIPanel> popup(panel);
    // The panel is switched off only when the fade has ended. It has a Ref of its own because it
    // is checked separately from the window.
    auto tween = Tweeners::TweenUIPanelAlpha(panel, 0, PopupFadeSeconds).setOnComplete([self, popup] {
        if (auto* w = self.Get()) w->hidePopupTween = -1;
        if (auto* p = popup.Get()) p->gameObject()->SetActive(false);
    });
    // Kept so that a new press can cancel the fade.
    hidePopupTween = tween.uniqueId();
}

// ---- avatar

void MainInterfaceViewController::ShowAvatar() {
    // isShowing is true only while the slide runs, and calls made during it are ignored. Once the
    // slide has ended, a new call loads the texture again, which is how a changed avatar gets onto
    // the pad.
    if (isShowing) return;
    auto* pad = avatarPad.Get(this);
    if (!pad) return;
    engine::Ref<MainInterfaceViewController> self(this);
    // The target is the pad's resting place. A pad that Init moved aside slides in from the left,
    // while one already there stays where it is.
    engine::TweenEngine::moveLocal(pad->gameObject(), engine::Vector3{0, 0, 0}, AvatarSlideSeconds)
        .setEase(engine::EaseType::easeInQuart)
        .setOnComplete([self] {
            if (auto* w = self.Get()) w->isShowing = false;
        });
    // Runs beside the slide and lasts as long, so the pad is fully opaque when it arrives.
    Tweeners::TweenUIWidgetAlpha(pad, 1, AvatarSlideSeconds);
    if (auto* tex = avatarTexture.Get(this); tex && TownInterfaceHooks::loadMainAvatarTexture)
        tex->SetMainTexture(TownInterfaceHooks::loadMainAvatarTexture());
    isShowing = true;
}

void MainInterfaceViewController::OnModelAvatarChanged() {
    engine::Ref<MainInterfaceViewController> self(this);
    // The avatar is shown after a delay, by which time the window may be gone, hence the check in
    // the callback.
    engine::TweenEngine::delayedCall(
        gameObject(),
        [self] {
            if (auto* w = self.Get()) w->ShowAvatar();
        },
        1);
}

// ---- columns and quest windows

void MainInterfaceViewController::InitAll() {
    // InterfaceActivator calls this from FullCompletion, so the columns prepared in Init do not
    // appear while the first start-up windows are still running.
    if (auto* q = QuestColumn()) q->Show();
    if (auto* t = timersItemsList.Get(this)) t->Show();
}

void MainInterfaceViewController::ShowQuestWindows() {
    if (auto* q = QuestColumn()) q->ShowQuestWindows();
    if (auto* t = timersItemsList.Get(this)) t->ShowQuestWindows();
}

// Works on the current main interface, not on the object it is called on. The result is false when
// there is no main interface, when the quest has no record, or when neither column shows the
// window.
bool MainInterfaceViewController::ShowQuestWindow(const std::string& nameOfQuest, bool immediate) {
    auto* main = Instance();
    if (!main || !TownInterfaceHooks::questRecordExists(nameOfQuest)) return false;
    auto show = [&](IQuestColumn* column) {
        return immediate ? column->ShowQuestWindowImmediate(nameOfQuest)
                         : column->ShowQuestWindowWaitOneFrame(nameOfQuest);
    };
    bool result = false;
    if (auto* q = main->QuestColumn()) result = show(q);
    // The timers' quests are asked only if the main column did not show the window, so one call
    // does not open it twice.
    if (!result)
        if (auto* t = main->timersItemsList.Get(main); t && t->Quests()) result = show(t->Quests());
    return result;
}

// ---- collection pads

ICollectionPad* MainInterfaceViewController::AddCollectionForItem(const std::string& itemName) {
    // An empty name means that the item belongs to no collection, so no pad is needed.
    const std::string collection = TownInterfaceHooks::findCollectionContainingItem(itemName);
    if (collection.empty()) return nullptr;
    // The pad's object name is its key: it is set to the collection's name below, so a second item
    // of the same collection gets the existing pad. Entries whose object has gone are skipped.
    for (auto& pad : collectionObjects)
        if (auto* go = pad.Get(); go && go->name() == collection) return go->GetComponent<ICollectionPad>();
    auto* tpl = collectionTemplate.Get(this);
    auto* grid = collectionGrid.Get(this);
    if (!tpl || !grid) {
        engine::Debug::LogError("The main interface has no collection pad template or grid for " + collection);
        return nullptr;
    }
    auto* go = engine::GameObject::Instantiate(tpl, grid->transform());
    if (!go) return nullptr;
    // The copy takes over the template's state, so it is switched on and its scale and position
    // are reset under the grid.
    go->SetActive(true);
    go->transform()->SetLocalScale({1, 1, 1});
    go->transform()->SetLocalPosition({0, 0, 0});
    go->SetName(collection);
    auto* pad = go->GetComponent<ICollectionPad>();
    if (!pad) {
        engine::Debug::LogError("The collection pad template carries no collection pad: " + tpl->name());
        // The copy already hangs under the grid, so it must be destroyed here or it would stay
        // there as an unusable object.
        engine::GameObject::Destroy(go);
        return nullptr;
    }
    pad->Init(collection);
    grid->Reposition();
    // Recorded only when the pad is complete, so the failed attempts above leave nothing in the
    // list.
    collectionObjects.emplace_back(go);
    return pad;
}

void MainInterfaceViewController::RemoveCollection(const std::string& collectionName, float time) {
    // Leaves at the first match. Names are unique because AddCollectionForItem reuses pads, and
    // going on with the loop would be wrong if the pad reported itself hidden at once and so
    // shortened the list.
    for (auto& pad : collectionObjects)
        if (auto* go = pad.Get(); go && go->name() == collectionName) return RemoveCollection(go, time);
}

void MainInterfaceViewController::RemoveCollection(engine::GameObject* padObject, float time) {
    auto* pad = padObject ? padObject->GetComponent<ICollectionPad>() : nullptr;
    if (!pad) return;
    engine::Ref<MainInterfaceViewController> self(this);
    // Added before Hide, so that a pad which finishes hiding immediately is still cleaned up. The
    // pad stays in the list until it reports back, and AddCollectionForItem can still find it
    // until then.
    pad->OnPadHidden.Add([self](engine::GameObject* hidden) {
        auto* w = self.Get();
        if (!w || !hidden) return;
        // The entry is erased while the object still exists, because the comparison goes by its
        // pointer.
        std::erase_if(w->collectionObjects,
                      [hidden](const engine::Ref<engine::GameObject>& r) { return r.Get() == hidden; });
        engine::GameObject::Destroy(hidden);
        if (auto* grid = w->collectionGrid.Get(w)) grid->SetRepositionNow(true);
    });
    pad->Hide(time);
}

void MainInterfaceViewController::RemoveCollections() {
    // Works on a copy, because a pad that finishes hiding removes itself from collectionObjects.
    const auto pads = collectionObjects;
    // The times grow by half a second per pad, so three pads get 0.5, 1.0 and 1.5. An entry whose
    // object has gone still uses up its step.
    for (std::size_t i = 0; i < pads.size(); ++i)
        if (auto* go = pads[i].Get()) RemoveCollection(go, static_cast<float>(i + 1) * 0.5f);
}

// ---- inventory button

void MainInterfaceViewController::OnDropStartFlying() {
    auto* button = inventoryButton.Get(this);
    auto* state = button ? button->AnimationState() : nullptr;
    if (!state) return;
    // "open" plays once, then "pick" loops on the same track until OnDropArrived replaces it.
    state->SetAnimation(0, "open", false);
    state->AddAnimation(0, "pick", true);
}

void MainInterfaceViewController::OnDropArrived() {
    auto* button = inventoryButton.Get(this);
    auto* state = button ? button->AnimationState() : nullptr;
    if (!state) return;
    // Replaces the looping "pick" at once; "idle" is queued to follow when "close" has played.
    state->SetAnimation(0, "close", false);
    state->AddAnimation(0, "idle", false);
}

void MainInterfaceViewController::EnableInventoryButton() {
    // Only the collider is switched, so the button stays visible while its clicks are turned off
    // or on.
    if (auto* b = inventoryButton.Get(this))
        if (auto* c = b->GetComponent<engine::Collider>()) c->SetEnabled(true);
}

void MainInterfaceViewController::DisableInventoryButton() {
    if (auto* b = inventoryButton.Get(this))
        if (auto* c = b->GetComponent<engine::Collider>()) c->SetEnabled(false);
}

// ---- buttons

void MainInterfaceViewController::ShowStarter(std::shared_ptr<IWindowStarter> starter, const char* what) {
    // A null starter is allowed: callers pass one when a hook is not set, and it ends in the same
    // warning as a window that could not be created.
    auto* wm = InstancesManager::WindowsManager();
    auto ref = wm && starter ? wm->CreateWindow(starter) : nullptr;
    if (ref && ref->View())
        ref->View()->Show();
    else
        engine::Debug::LogWarning(std::string("The ") + what + " window is not available in this build");
}

void MainInterfaceViewController::OnOptionsClick() { ShowStarter(std::make_shared<OptionsWindowStarter>(), "options"); }

void MainInterfaceViewController::OnGuildMessagesClick() {
    ShowStarter(TownInterfaceHooks::messagesStarter ? TownInterfaceHooks::messagesStarter() : nullptr,
                "guild messages");
}

void MainInterfaceViewController::OnAvatarClick() {
    // Changing the avatar happens in a level of its own, so this click leaves the town instead of
    // opening a window.
    if (auto* levels = InstancesManager::LevelsManager()) levels->GoTo("CharCustomization");
}

void MainInterfaceViewController::OnShopClick() {
    ShowStarter(TownInterfaceHooks::shopStarter ? TownInterfaceHooks::shopStarter() : nullptr, "shop");
    if (TownInterfaceHooks::hideNewItemBadge) TownInterfaceHooks::hideNewItemBadge();
}

void MainInterfaceViewController::ShowNamePlayerWindow() {
    ShowStarter(std::make_shared<SimpleWindowStarter>("PlayerName", "PlayerNameWindow"), "player name");
}

void MainInterfaceViewController::OnFriendsButtonClick() {
    if (TownInterfaceHooks::showFriendsWindow) TownInterfaceHooks::showFriendsWindow(friendsButton.Get(this));
}

void MainInterfaceViewController::OnDailyQuestsButtonClick() {
    ShowStarter(TownInterfaceHooks::diaryStarter ? TownInterfaceHooks::diaryStarter() : nullptr, "diary");
}

void MainInterfaceViewController::OnGuildsButtonClick() {
    if (TownInterfaceHooks::showGuildWindow)
        TownInterfaceHooks::showGuildWindow();
    else
        engine::Debug::LogWarning("The guild window is not available in this build");
}

void MainInterfaceViewController::OnPlayButtonClick() {
    auto* q = QuestColumn();
    if (!q) return;
    // The button opens the first quest in the column's own order, without waiting a frame. With no
    // quests it does nothing.
    const auto names = q->QuestNames();
    if (!names.empty()) ShowQuestWindow(names.front(), true);
}

void MainInterfaceViewController::OnBackButton() {
    // The main interface has no window to go back to, so the back button is handed to the quit
    // hook.
    if (TownInterfaceHooks::quitGame) TownInterfaceHooks::quitGame();
}

QM_COMPONENT(MainInterfaceViewController, "MainInterfaceViewController");

// Base adds the inherited fields. The strings are independent of the C++ names, so renaming a
// member does not change the name it is described under.
void MainInterfaceViewController::Describe(engine::Schema<MainInterfaceViewController>& s) {
    s.Base<QMViewController>()
        .Field("levelDropTarget", &MainInterfaceViewController::levelDropTarget)
        .Field("levelLabel", &MainInterfaceViewController::levelLabel)
        .Field("avatarPad", &MainInterfaceViewController::avatarPad)
        .Field("avatarTexture", &MainInterfaceViewController::avatarTexture)
        .Field("experienceProgress", &MainInterfaceViewController::experienceProgress)
        .Field("inventoryButton", &MainInterfaceViewController::inventoryButton)
        .Field("inventoryDestination", &MainInterfaceViewController::inventoryDestination)
        .Field("collectionScroll", &MainInterfaceViewController::collectionScroll)
        .Field("collectionGrid", &MainInterfaceViewController::collectionGrid)
        .Field("collectionTemplate", &MainInterfaceViewController::collectionTemplate)
        .Field("questsList", &MainInterfaceViewController::questsList)
        .Field("timersItemsList", &MainInterfaceViewController::timersItemsList)
        .Field("playerName", &MainInterfaceViewController::playerName)
        .Field("inventoryButtonNewItemNotificator", &MainInterfaceViewController::inventoryButtonNewItemNotificator)
        .Field("couponsCount", &MainInterfaceViewController::couponsCount)
        .Field("couponIcon", &MainInterfaceViewController::couponIcon)
        .Field("friendsButton", &MainInterfaceViewController::friendsButton)
        .Field("leadeboardButton", &MainInterfaceViewController::leadeboardButton)
        .Field("dailyQuestsButton", &MainInterfaceViewController::dailyQuestsButton)
        .Field("guildsButton", &MainInterfaceViewController::guildsButton)
        .Field("leftButtons", &MainInterfaceViewController::leftButtons)
        .Field("rightButtons", &MainInterfaceViewController::rightButtons)
        .Field("couponsItemInfoLauncher", &MainInterfaceViewController::couponsItemInfoLauncher)
        .Field("levelPopupPanel", &MainInterfaceViewController::levelPopupPanel)
        .Field("levelPopupLabel", &MainInterfaceViewController::levelPopupLabel)
        .Field("optionsButton", &MainInterfaceViewController::optionsButton)
        .Field("guildMessagesButton", &MainInterfaceViewController::guildMessagesButton)
        .Field("shopButton", &MainInterfaceViewController::shopButton)
        .Field("avatarButton", &MainInterfaceViewController::avatarButton)
        .Field("playButton", &MainInterfaceViewController::playButton);
}
