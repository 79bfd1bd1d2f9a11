/*
 * Draws one quest pad from its record and model and keeps it current. Init wires the click, the
 * life timer and the game's notifications; from then on ticks rewrite the countdown and certain
 * notifications redraw the hint. A click only raises OnQuestClicked, while ShowQuestWindow opens
 * the window and moves a New quest on. The life timer is shared with the model, so Unfollow has to
 * detach the pad before it is refilled, hidden or destroyed.
 */
#include "quests/ui/QuestItem.h"

#include "FindItemCondition.h"
#include "KillMonsterCondition.h"
#include "content/audio/AudioManager.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/Platformer.h"
#include "core/state/CurrentGameState.h"
#include "core/text/QMHelper.h"
#include "core/timers/Timer.h"
#include "gui/town/TownInterfaceHooks.h"
#include "gui/widgets/Tweeners.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/ui/input/UIDragScrollView.h"
#include "platform/ui/widgets/UIButton.h"
#include "player/GameController.h"
#include "player/PlayerController.h"
#include "quests/conditions/OpenPlayerRoomSlotCondition.h"
#include "quests/conditions/TownConditionHooks.h"
#include "quests/ui/QuestWindowStarter.h"

namespace {
// Null for an empty path or while no game state exists, so callers test the result.
std::shared_ptr<DataNode> ModelAt(const std::string& path) {
    if (path.empty() || !CurrentGameState::IsExist()) return nullptr;
    return CurrentGameState::Instance()->GetModel(path);
}

// Both overloads pass over a null part, which lets callers hand in optional template parts
// unchecked.
void Activate(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
template <typename T>
void Activate(T* component, bool on) {
    if (component) component->gameObject()->SetActive(on);
}
}  // namespace

const std::string& QuestItem::QuestName() const {
    // The function returns a reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    return Data ? Data->Name : none;
}

bool QuestItem::HasLifetime() const { return Model && Model->LifeTimer() != nullptr; }

std::int64_t QuestItem::EndTime() const {
    const auto& t = Model ? Model->LifeTimer() : nullptr;
    // With the clock at 10,000 and 2,500 ms left this gives 12,500. As the timer runs, one term
    // grows while the other shrinks, so the end time holds steady.
    return t ? Timer::CurSystemTime() + t->RemainingTimeMs() : 0;
}

void QuestItem::Init(const Record& record, int position, engine::ui::UIScrollView* scrollView,
                     std::function<void(QuestItem*)> onClicked) {
    // A pad that is filled again must not go on receiving ticks from its former quest's timer.
    Unfollow();
    Data = record;
    Model = record ? record->SourceModel() : nullptr;
    if (onClicked) clicked_ = OnQuestClicked.Add(std::move(onClicked));
    if (auto* drag = GetComponent<engine::ui::UIDragScrollView>(); drag && scrollView) drag->scrollView.Set(scrollView);
    // The button_ test keeps a repeated Init from adding a second click handler, which would raise
    // each click twice.
    if (auto* button = GetComponent<engine::ui::UIButton>(); button && !button_)
        button_ = button->onClick.Add([self = engine::Ref<QuestItem>(this)] {
            if (auto* pad = self.Get()) pad->OnClick();
        });

    auto* icon = GetComponent<engine::ui::UISprite>();
    if (icon && Model) {
        icon->SetAtlasName(Model->SpriteCollectionName);
        icon->SetSpriteName(Model->SpriteName);
        icon->MakePixelPerfect();
    }
    Activate(newIcon.Get(this), Data && Data->State == QuestModel::QuestState::New);
    Activate(timer.Get(this), HasLifetime());
    if (HasLifetime()) {
        lifeTimer_ = Model->LifeTimer();
        tick_ = lifeTimer_->OnTick.Add([self = engine::Ref<QuestItem>(this)](Timer* t) {
            if (auto* pad = self.Get()) pad->OnTick(t);
        });
        // Fills the label at once instead of leaving the template's text until the first tick.
        OnTick(lifeTimer_.get());
    }
    ShowAvatar(icon, scrollView ? scrollView->GetComponent<engine::ui::UIPanel>() : nullptr);
    UpdateItemPad();
    if (GameController::IsExists()) {
        notify_ = GameController::Instance()->OnNotify.Add(
            [self = engine::Ref<QuestItem>(this)](const engine::serial::Any&, GameEventType type) {
                if (auto* pad = self.Get()) pad->OnQuestsNotify(type);
            });
        listening_ = true;
    }
    // Comes after UpdateItemPad, which settles notEnoughtCoupons; Priority, the head of the
    // object's name, depends on that flag.
    ChangeName(position);
}

void QuestItem::ShowAvatar(engine::ui::UISprite* icon, engine::ui::UIPanel* scrollPanel) {
    std::string giver;
    // For an id "a.b.Avatar" the last part is "Avatar". Without a dot rfind gives npos, and npos +
    // 1 wraps to 0, so the whole id is taken.
    if (Model && !Model->SourceNPCID.empty()) {
        // The giver's node name; an id naming no node is taken by its last part.
        if (const auto npc = ModelAt(Model->SourceNPCID))
            giver = npc->Name();
        else
            giver = Model->SourceNPCID.substr(Model->SourceNPCID.rfind('.') + 1);
    }
    auto* panel = avatarPanel.Get(this);
    // For any other giver the avatar parts are dropped. The two destroyed objects do not come back
    // on a later Init.
    if (giver != AvatarGiver) {
        Activate(panel, false);
        if (auto* top = topPanel.Get(this)) engine::GameObject::Destroy(top->gameObject());
        if (auto* decor = avatarDecor.Get(this)) engine::GameObject::Destroy(decor->gameObject());
        return;
    }
    // The pad's own sprite now serves as the avatar's backing, so the quest's picture set by Init
    // moves to avatarDecor.
    if (icon) {
        icon->SetSpriteName(AvatarPadSprite);
        icon->MakePixelPerfect();
    }
    if (auto* decor = avatarDecor.Get(this); decor && Model) {
        decor->SetAtlasName(Model->SpriteCollectionName);
        decor->SetSpriteName(Model->SpriteName);
        decor->MakePixelPerfect();
    }
    if (panel) {
        panel->gameObject()->SetActive(true);
        // Above the scroll view's panel, and the top panel above it, so the picture is not clipped away.
        const int base = scrollPanel ? scrollPanel->depth() : 0;
        // With the scroll panel at depth 5 the avatar panel gets 6 and the top panel 7; without a
        // scroll panel they get 1 and 2.
        panel->SetDepth(base + 1);
        if (auto* top = topPanel.Get(this)) top->SetDepth(panel->depth() + 1);
    }
    auto* texture = avatarTexture.Get(this);
    if (!texture || !TownInterfaceHooks::loadMainAvatarTexture) return;
    // Kept and put back below, so the template's scale survives whatever MakePixelPerfect does to
    // it.
    const auto scale = texture->transform()->localScale();
    texture->SetMainTexture(TownInterfaceHooks::loadMainAvatarTexture());
    texture->MakePixelPerfect();
    texture->transform()->SetLocalScale(scale);
    // A scale of zero or less falls back to 1 and so cannot divide by zero. At scale 2 a width of
    // 256 becomes 128, and 255 becomes 127, as the cast drops the fraction.
    const float retina = Platformer::CurRetinaScale() > 0 ? Platformer::CurRetinaScale() : 1.f;
    texture->SetDimensions(static_cast<int>(static_cast<float>(texture->width()) / retina),
                           static_cast<int>(static_cast<float>(texture->height()) / retina));
}

// The flag is ignored: the fade-in is the same at start and later, and true is returned even
// without an icon to fade.
bool QuestItem::Show(bool) {
    if (auto* icon = GetComponent<engine::ui::UISprite>()) Tweeners::TweenUIWidgetAlpha(icon, 0.f, 1.f, 0.5f);
    return true;
}

void QuestItem::Hide(std::function<void()> onHidden) {
    // Ticks stop before the fade, not when the object finally goes.
    Unfollow();
    engine::Ref<QuestItem> self(this);
    // The pad may be destroyed by others during the fade, hence the Ref; onHidden is called even
    // then. Without an icon the tween is empty and this runs at once.
    auto done = [self, onHidden = std::move(onHidden)] {
        if (auto* pad = self.Get()) engine::GameObject::Destroy(pad->gameObject());
        if (onHidden) onHidden();
    };
    auto* icon = GetComponent<engine::ui::UISprite>();
    auto tween =
        icon ? Tweeners::TweenUIWidgetAlpha(icon, 1.f, 0.f, WindowsManager::WindowShowHideTime) : Tweeners::Tween();
    if (tween)
        tween.setOnComplete(done);
    else
        done();
}

void QuestItem::ChangeName(int position) {
    char digits[16];
    // Position 3 becomes "03", so that sorting by name follows the position up to 99.
    std::snprintf(digits, sizeof digits, "%02d", position);
    SetName(std::string(digits) + "_" + QuestName());
}

// Switches all hints off, then shows one for the first unmet condition that has something to draw.
// A condition that cannot be drawn is passed over: after a met one and an item that looks like the
// quest's icon, a following kill condition shows its monster. A timed quest gets no hint.
void QuestItem::UpdateItemPad() {
    auto* item = itemPad.Get(this);
    auto* monster = monsterIcon.Get(this);
    Activate(item, false);
    Activate(monster, false);
    Activate(roomSlotIcon.Get(this), false);
    notEnoughtCoupons = false;  // set again below while an unaffordable slot is the hint
    if (!Model || HasLifetime()) return;
    for (const auto& condition : Model->CompleteConditions) {
        if (!condition || condition->Execute()) continue;
        if (const auto find = std::dynamic_pointer_cast<FindItemCondition>(condition)) {
            const auto& wanted = find->ItemToFind ? find->ItemToFind->Model : nullptr;
            if (!wanted) continue;
            // An item drawn like the quest's own icon says nothing new.
            if (wanted->SpriteCollectionName == Model->SpriteCollectionName && wanted->SpriteName == Model->SpriteName)
                continue;
            if (item) {
                item->gameObject()->SetActive(true);
                item->SetAtlasName(wanted->SpriteCollectionName);
                item->SetSpriteName(wanted->SpriteName);
            }
            // Outside the if: this condition ends the search even when the template has no sprite
            // to show it.
            return;
        }
        if (const auto kill = std::dynamic_pointer_cast<KillMonsterCondition>(condition)) {
            const auto npc = ModelAt(kill->NPCPath);
            if (!npc) continue;
            if (monster) {
                monster->gameObject()->SetActive(true);
                monster->SetSpriteName(npc->Name());
            }
            return;
        }
        if (const auto open = std::dynamic_pointer_cast<OpenPlayerRoomSlotCondition>(condition)) {
            const auto slot = TownConditionHooks::slotInfo(open->SlotPath);
            if (!slot) continue;
            if (auto* icon = roomSlotIcon.Get(this)) {
                icon->gameObject()->SetActive(true);
                icon->SetSpriteName(slot->SpriteName);
            }
            const auto& profile = PlayerController::IsExists() ? PlayerController::Instance()->PlayerInfo() : nullptr;
            // A balance equal to the price is enough: for a price of 50, 50 coupons leave the flag
            // false and 49 set it. Without a player profile it stays false.
            notEnoughtCoupons = profile && profile->Coupons() < slot->Price;
            return;
        }
    }
}

void QuestItem::HideNewIcon(bool immediate) {
    auto* badge = newIcon.Get(this);
    if (!badge) return;
    // The immediate way only switches the badge off, so a later Init can show it again; the other
    // way destroys it.
    if (immediate) return badge->SetActive(false);
    auto* widget = badge->GetComponent<engine::ui::UIWidget>();
    // A badge that is already inactive is not faded but destroyed at once.
    auto tween = widget && badge->activeSelf()
                     ? Tweeners::TweenUIWidgetAlpha(widget, 1.f, 0.f, WindowsManager::WindowShowHideTime)
                     : Tweeners::Tween();
    engine::Ref<engine::GameObject> go(badge);
    auto gone = [go] {
        if (auto* b = go.Get()) engine::GameObject::Destroy(b);
    };
    if (tween)
        tween.setOnComplete(gone);
    else
        gone();
    // Cleared now, not when the fade ends, so a second call during the fade returns at the top.
    newIcon.Set(nullptr);
}

ViewController* QuestItem::ShowQuestWindow() {
    if (!Data) return nullptr;
    if (Data->State == QuestModel::QuestState::New) {
        HideNewIcon(false);
        // The record is shared, so other holders see the change too; QuestAppearWatcher, for one,
        // stops preferring this pad. The state changes before the window is created and does not
        // depend on its success.
        Data->State = QuestModel::QuestState::InProgress;
    }
    auto* wm = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
    auto ref = wm ? wm->CreateWindow(std::make_shared<QuestWindowStarter>(Data)) : nullptr;
    auto* window = ref ? ref->View() : nullptr;
    if (!window) engine::Debug::LogError("The quest window of " + Data->Name + " could not be opened");
    return window;
}

void QuestItem::OnClick() {
    if (auto* audio = AudioManager::Instance()) audio->PlaySoundInGroup("Effects", "click_2");
    OnQuestClicked.Raise(this);
}

void QuestItem::OnTick(Timer* t) {
    if (auto* label = timerLabel.Get(this); label && t)
        label->SetText(
            QMHelper::GetRemainigTimeStringDays(t->RemainingTimeMs(), t->GetRemainingTimeString(true, true)));
}

void QuestItem::OnQuestsNotify(GameEventType type) {
    // Other events are ignored, because each redraw runs Execute on the quest's conditions again.
    if (type == GameEventType::ItemWasFound || type == GameEventType::MonsterKilled ||
        type == GameEventType::PlayerParameterChanged || type == GameEventType::PlayerRoomSlotWasOpened)
        UpdateItemPad();
}

void QuestItem::Unfollow() {
    // The timer can outlive the pad through the model's own pointer, so the handler has to be
    // taken off. A repeated call finds lifeTimer_ empty and does nothing.
    if (lifeTimer_) lifeTimer_->OnTick.Remove(tick_);
    lifeTimer_.reset();
    tick_ = {};
}

void QuestItem::OnDestroy() {
    Unfollow();
    OnQuestClicked.Clear();
    // Once the program is exiting the game controller is no longer asked for, not even whether it
    // exists.
    if (listening_ && !InstancesManager::Exited && GameController::IsExists())
        GameController::Instance()->OnNotify.Remove(notify_);
    listening_ = false;
    MainInterfaceScrollPadItem::OnDestroy();
}

QM_COMPONENT(QuestItem, "QuestItem");

void QuestItem::Describe(engine::Schema<QuestItem>& s) {
    // Only the template's parts are described; Model, Data and the connections are runtime state
    // that Init fills.
    s.Field("newIcon", &QuestItem::newIcon)
        .Field("timer", &QuestItem::timer)
        .Field("timerLabel", &QuestItem::timerLabel)
        .Field("itemPad", &QuestItem::itemPad)
        .Field("monsterIcon", &QuestItem::monsterIcon)
        .Field("roomSlotIcon", &QuestItem::roomSlotIcon)
        .Field("avatarPanel", &QuestItem::avatarPanel)
        .Field("topPanel", &QuestItem::topPanel)
        .Field("avatarTexture", &QuestItem::avatarTexture)
        .Field("avatarDecor", &QuestItem::avatarDecor);
}
