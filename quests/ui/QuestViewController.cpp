/*
 * Fills, animates and closes the window of one quest. Init prepares the done button and runs the
 * first ReInit; later refills come from that button or from OnQuestCompleted, and rebuild caption,
 * text, condition pads and rewards from data and model. reInitOnDone tells the next click whether
 * to turn the page or close. The portrait loads asynchronously and is matched against
 * mentorLoadingOp, while the chain bar climbs by tween and grants the chain reward at its end or
 * when Close cuts it short. data must be set before Init, which takes the model from it.
 */
#include "quests/ui/QuestViewController.h"

#include <cmath>

#include "QuestRuntime.h"
#include "QuestsChainModel.h"
#include "StorylineData.h"
#include "content/bundles/AssetBundlesManager.h"
#include "content/localization/BaseLocalization.h"
#include "content/localization/LocalizationManager.h"
#include "core/text/TextFormer.h"
#include "gui/helpers/ControlTemplateLinker.h"
#include "gui/town/MainInterfaceViewController.h"
#include "gui/town/TownInterfaceHooks.h"
#include "ho_ui/windows/PreviewHooks.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenSequence.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/layout/UITable.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UIProgressBar.h"
#include "platform/ui/widgets/UISprite.h"
#include "platform/ui/widgets/UITexture.h"
#include "platform/ui/widgets/UIWidget.h"
#include "player/PlayerController.h"
#include "quests/ui/ConditionGUI.h"
#include "quests/ui/QuestsList.h"

namespace {
using engine::Vector3;
// The icon's pulse has two steps of kPulseSeconds, so it adds 0.4 s after the bar's climb of 1 s.
constexpr float kChainSeconds = 1.f;
constexpr float kPulseSeconds = 0.2f;
constexpr float kPulseScale = 1.4f;

// An empty id gives an empty text without a lookup; the "Avatar" NPC built in NPCAt, for instance,
// has no greeting id.
std::string Text(const std::string& id) {
    return id.empty() ? std::string() : LocalizationManager::GetLocalizedString(id);
}

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
// Components come through here and switch their whole game object. A GameObject pointer picks the
// overload above, since a plain function beats an equally good template.
template <typename T>
void SetActive(T* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
}  // namespace

// Binds names to the references to the window's parts. Run-time state such as data, npcModel and
// reInitOnDone is not listed; code fills it.
void QuestViewController::Describe(engine::Schema<QuestViewController>& s) {
    s.Base<QMViewController>()
        .Field("animationLink", &QuestViewController::animationLink)
        .Field("CaptionLabel", &QuestViewController::CaptionLabel)
        .Field("MonsterInfo", &QuestViewController::MonsterInfo)
        .Field("itemsListLink", &QuestViewController::itemsListLink)
        .Field("conditions", &QuestViewController::conditions)
        .Field("contentTable", &QuestViewController::contentTable)
        .Field("message", &QuestViewController::message)
        .Field("doneButton", &QuestViewController::doneButton)
        .Field("itemsRewardPanel", &QuestViewController::itemsRewardPanel)
        .Field("rewardsText", &QuestViewController::rewardsText)
        .Field("rewardsPad", &QuestViewController::rewardsPad)
        .Field("bottomOffset", &QuestViewController::bottomOffset)
        .Field("npcPanel", &QuestViewController::npcPanel)
        .Field("avatarPanel", &QuestViewController::avatarPanel)
        .Field("chainProgress", &QuestViewController::chainProgress)
        .Field("chainProgressValue", &QuestViewController::chainProgressValue)
        .Field("chainResultItemIcon", &QuestViewController::chainResultItemIcon)
        .Field("chainResultItemEffect", &QuestViewController::chainResultItemEffect)
        .Field("screenSize", &QuestViewController::screenSize);
}

int QuestViewController::ModifiedReward(float modifier, int amount) {
    return static_cast<int>(std::nearbyint(static_cast<double>(modifier) * amount));
}

// The cast drops the fraction: 0.5 gives "50%", and 0.999 still gives "99%".
std::string QuestViewController::PercentText(float value) {
    return std::to_string(static_cast<int>(value * 100.f)) + "%";
}

engine::ui::UILabel* QuestViewController::DoneLabel() const {
    auto* button = doneButton.Get(this);
    return button ? button->GetComponentInChildren<engine::ui::UILabel>(true) : nullptr;
}

// Changes the localization id and lets OnLocalize produce the caption. An empty id, or a label
// without GUILocalization, leaves the caption as it is.
void QuestViewController::SetDoneLabel(const std::string& id) {
    auto* label = DoneLabel();
    auto* loc = label ? label->GetComponent<GUILocalization>() : nullptr;
    if (!loc || id.empty()) return;
    loc->ID = id;
    loc->OnLocalize();
}

void QuestViewController::Init() {
    QMViewController::Init();
    // The slides and the delay of the chain bar are measured in ShowTime, so this shortens them
    // all; 1 s becomes 0.75 s.
    ShowTime *= 0.75f;
    model = data ? data->SourceModel() : nullptr;
    // The template's own caption id must be read before ReInit, which may replace it with the one
    // for Next or OK.
    if (auto* label = DoneLabel())
        if (auto* loc = label->GetComponent<GUILocalization>()) orgDoneButtonLocID = loc->ID;
    // doneHooked_ keeps a repeated Init from adding a second handler, with which one click would
    // turn the page and close the window at once.
    if (auto* button = doneButton.Get(this); button && !doneHooked_) {
        doneHooked_ = true;
        engine::ui::UIEventListener::Get(button)->onClick.Add(
            [self = engine::Ref<QuestViewController>(this)](engine::GameObject*) {
                if (auto* w = self.Get()) w->OnDoneClicked();
            });
    }
    ReInit(true);
}

// The hook is asked first, so an "Avatar" path with a node of its own keeps that node's facts. The
// fallback carries no asset name and no greeting id.
std::optional<QuestNPC> QuestViewController::NPCAt(const std::string& path) const {
    if (path.empty()) return std::nullopt;
    if (auto npc = QuestWindowHooks::npcAt(path)) return npc;
    // The player needs no node of its own.
    if (path == "Avatar" || path.ends_with(".Avatar")) return QuestNPC{"Avatar", {}, {}};
    return std::nullopt;
}

// ---- the refill

void QuestViewController::ReInit(bool fromInit) {
    OnBeforeReInit.Raise(this);
    // Without a record or model the window keeps its former content, though OnBeforeReInit has
    // already been raised.
    if (!data || !model) {
        engine::Debug::LogError("QuestWindow: no quest definition for " +
                                (data ? data->Name : std::string("a window")));
        return;
    }
    using State = QuestModel::QuestState;
    // Must be worked out before StartMessageWasShown is set below. For a quest completed before
    // its window opened it is true on the first pass and false on the second, which leads from the
    // start text to the end text.
    const bool startDue = !data->StartMessageWasShown && !model->IgnoreStartMessage;
    // On the end page the giver is not looked up again, so npcModel still holds the NPC of the
    // page before, if there was one, for the comparison with the receiver.
    if (data->State != State::Completed || startDue)
        if (auto giver = NPCAt(model->SourceNPCID)) {
            ShowNPC(giver, true);
            npcModel = giver;
        }
    // Undoes a "Next" left by the page before; the branches below may then choose another caption.
    SetDoneLabel(orgDoneButtonLocID);
    SetUpChain();

    if (data->IsInProgress() || startDue) {
        if (auto* label = message.Get(this)) label->SetText(Text(model->StartTextID));
        const bool inProgress = data->IsInProgress();
        // A quest in progress has nothing to confirm, so its button is hidden.
        SetActive(doneButton.Get(this), !inProgress);
        if (!inProgress) {
            SetDoneLabel("ID_Text_Next");
            reInitOnDone = true;
        }
        data->StartMessageWasShown = true;
    } else if (data->State == State::Completed) {
        const auto receiver = NPCAt(model->DestinationNPCID);
        // A receiver with the same name as the NPC on show keeps the portrait, which saves a new
        // load.
        if (receiver && (!npcModel || npcModel->Name != receiver->Name)) {
            ShowNPC(receiver, !fromInit);
            npcModel = receiver;
        }
        if (auto* label = message.Get(this)) label->SetText(Text(model->EndTextID));
        const bool rewarded = model->CoinsReward != 0 || model->ExperienceReward != 0 || model->CouponsReward != 0 ||
                              !model->ItemsReward.empty();
        if (rewarded) {
            if (auto* caption = rewardsText.Get(this)) caption->SetText(Text("ID_Text_Rewards"));
        } else {
            SetDoneLabel("ID_Text_MessageBox_OK");
        }
        SetActive(doneButton.Get(this), true);
    }

    SetUpConditions();
    SetUpRewards(fromInit);

    if (npcModel) {
        if (auto* greeting = MonsterInfo.Get(this)) greeting->SetText(Text(npcModel->HelloTextID));
        SetActive(npcPanel.Get(this), true);
    } else {
        SetActive(npcPanel.Get(this), false);
        // With no NPC panel beside it the body moves to x 0. ShowAnimation takes the position it
        // finds as the resting place.
        if (auto* main = MainWindow()) {
            auto p = main->transform()->localPosition();
            main->transform()->SetLocalPosition({0.f, p.y, p.z});
        }
    }
    // Comes after the pads and texts are in place, because the table can only arrange what it
    // already holds.
    if (auto* table = contentTable.Get(this)) {
        table->Reposition();
        TextFormer::MakeRound(table);
    }
    ResetAndUpdateAnchors();
}

// npc must hold a value, which both callers check. The player is shown by a texture in
// avatarPanel, another NPC by a template loaded into animationLink.
void QuestViewController::ShowNPC(const std::optional<QuestNPC>& npc, bool refreshAvatar) {
    auto* slot = animationLink.Get(this);
    if (npc->Name == "Avatar") {
        SetActive(slot, false);
        SetActive(avatarPanel.Get(this), true);
        if (refreshAvatar) UpdateAvatar();
        return;
    }
    SetActive(avatarPanel.Get(this), false);
    // Dropping the former load first makes its late result fail the check in OnPortraitLoaded.
    ReleasePortraitLoad();
    if (npc->AssetNameGUI.empty()) return;
    mentorLoadingOp = AssetBundlesManager::Instance().LoadAsset(npc->AssetNameGUI, engine::AssetType::Template);
    if (!mentorLoadingOp) return;
    // mentorLoadingOp is already set here, so a callback that runs at once still finds its
    // operation to be the current one.
    mentorLoadingOp->OnCompleted([self = engine::Ref<QuestViewController>(this)](engine::AssetOperation& op) {
        if (auto* w = self.Get()) w->OnPortraitLoaded(op);
    });
}

// The texture comes from a town hook; without that hook or a UITexture in the panel the picture
// stays as it was.
void QuestViewController::UpdateAvatar() {
    auto* panel = avatarPanel.Get(this);
    auto* picture = panel ? panel->GetComponentInChildren<engine::ui::UITexture>(true) : nullptr;
    if (!picture || !TownInterfaceHooks::loadMainAvatarTexture) return;
    picture->SetMainTexture(TownInterfaceHooks::loadMainAvatarTexture());
}

void QuestViewController::ReleasePortraitLoad() {
    if (!mentorLoadingOp) return;
    // The member is cleared before the release, so a completion raised during it counts as
    // outdated.
    auto op = std::move(mentorLoadingOp);
    mentorLoadingOp = nullptr;
    AssetBundlesManager::Instance().Release(op);
}

// Only the latest load fills the slot; a failed one leaves it as it was.
void QuestViewController::OnPortraitLoaded(engine::AssetOperation& op) {
    // Compares the operation itself, so the result for an earlier NPC cannot replace the portrait
    // of a later one.
    if (!mentorLoadingOp || mentorLoadingOp.get() != &op) return;
    auto* slot = animationLink.Get(this);
    const auto tpl = op.IsValid() ? op.TemplateResult() : nullptr;
    if (!tpl || !slot) {
        const auto& error = op.OperationException();
        engine::Debug::LogError("QuestWindow: the portrait " + op.DebugName() + " of " + data->Name +
                                " did not load: " + (error ? error->message : std::string("no template")));
        return;
    }
    // The old portrait goes only once the new template is known to exist. Counting down keeps the
    // remaining indexes valid even if a child is detached at once.
    for (int i = slot->transform()->childCount() - 1; i >= 0; --i)
        engine::GameObject::Destroy(slot->transform()->GetChild(i)->gameObject());
    slot->SetActive(true);
    if (!engine::Resources::Instantiate(*tpl, slot->transform()))
        engine::Debug::LogError("QuestWindow: the portrait " + op.DebugName() + " could not be built");
}

void QuestViewController::SetChainValue(float value) {
    if (auto* bar = chainProgress.Get(this)) bar->SetValue(value);
    if (auto* label = chainProgressValue.Get(this)) label->SetText(PercentText(value));
}

// A quest outside a chain shows its bare title, centred, and no bar. In a chain the title is put
// into the chapter text, aligned left.
void QuestViewController::SetUpChain() {
    auto* bar = chainProgress.Get(this);
    auto* caption = CaptionLabel.Get(this);
    const std::string title = Text(model->GetDefaultLocalizationID());
    const auto& chain = data->QuestsChain;
    if (!chain) {
        SetActive(bar, false);
        if (caption) {
            caption->SetText(title);
            caption->alignment = engine::ui::UILabel::Alignment::Center;
        }
        return;
    }
    if (caption) {
        caption->SetText(engine::str::FormatIndexed(Text("ID_Text_QuestWindow_Chapter"), {title}));
        caption->alignment = engine::ui::UILabel::Alignment::Left;
    }
    if (bar) {
        SetActive(bar, true);
        // A refill may come while the bar still climbs; the old tween would go on writing its
        // values over the new ones.
        engine::TweenEngine::cancel(bar->gameObject());
        // The climb is played for a completed quest whose chain reward has not been received;
        // otherwise the bar jumps straight to its value.
        if (data->State != QuestModel::QuestState::Completed || data->QuestChainRewardReceived) {
            SetChainValue(chain->GetProgress());
        } else {
            // With a former progress of 0.5 and a present one of 0.75 the bar starts at 50%, waits
            // two ShowTime lengths and reaches 75% one second later.
            const float from = chain->GetPrevProgress();
            SetChainValue(from);
            // Stays true after a climb that ends below a full bar, because OnChainProgressComplete
            // returns early then. Close therefore checks the chain's progress as well.
            inQuestChainCompleteAnimation = true;
            engine::Ref<QuestViewController> self(this);
            auto t = engine::TweenEngine::value(bar->gameObject(), from, chain->GetProgress(), kChainSeconds)
                         .setDelay(2.f * ShowTime)
                         .setOnUpdate([self](float v) {
                             if (auto* w = self.Get()) w->SetChainValue(v);
                         })
                         .setOnComplete([self] {
                             if (auto* w = self.Get()) w->OnChainProgressComplete();
                         });
            questChainAnimationID = t.uniqueId();
        }
    }
    if (auto* icon = chainResultItemIcon.Get(this)) {
        icon->SetAtlasName(chain->SpriteCollectionName);
        icon->SetSpriteName(chain->SpriteName);
        icon->MakePixelPerfect();
    }
}

void QuestViewController::SetUpConditions() {
    // The old pads are destroyed immediately, so that the table does not arrange them together
    // with the new ones later in the same refill.
    for (auto& pad : conditionsInstances)
        if (auto* p = pad.Get()) engine::GameObject::DestroyImmediate(p->gameObject());
    conditionsInstances.clear();
    auto* table = contentTable.Get(this);
    const auto& list = model->CompleteConditions;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& condition = list[i];
        if (!condition) continue;
        const std::string type = condition->GetGUIType();
        if (type.empty()) continue;
        engine::GameObject* proto = nullptr;
        // Templates are matched by object name; if two share a name, the later one in the list
        // wins.
        for (const auto& ref : conditions)
            if (auto* t = ref.Get(this); t && t->name() == type) proto = t;
        if (!proto) continue;
        auto* pad = engine::GameObject::Instantiate(proto, table ? table->transform() : transform());
        if (!pad) continue;
        pad->SetActive(true);
        // The number is the condition's index in the model, so skipped conditions leave gaps: the
        // third condition with a template named "Item" becomes "B2_Item".
        pad->SetName("B" + std::to_string(i) + "_" + proto->name());
        pad->transform()->SetLocalScale(Vector3::One());
        pad->transform()->SetLocalPosition(Vector3{});
        auto* gui = pad->GetComponent<ConditionGUI>();
        if (!gui) continue;
        gui->SetupGUI(condition, data, this);
        // Kept so that the next refill can remove the pad and OnQuestCompleted can notify it.
        conditionsInstances.emplace_back(gui);
    }
}

// Collects copies of the model's items, then coupons, coins and experience as items of their own.
// A resource with amount 0 gets no entry.
void QuestViewController::SetUpRewards(bool fromInit) {
    std::vector<PreviewHooks::ItemPtr> rewards;
    rewards.reserve(model->ItemsReward.size() + 2);
    for (const auto& item : model->ItemsReward)
        if (item) rewards.push_back(std::make_shared<InventoryModel::Item>(*item));
    // Without a player the factor is 1. With a coin modifier of 1.5, 5 coins show as 8; coupons
    // are not scaled here.
    const auto& m = PlayerController::IsExists() ? PlayerController::Instance()->Modifiers() : nullptr;
    if (model->CouponsReward != 0)
        rewards.push_back(std::make_shared<InventoryModel::Item>("Items.Resources.Coupons", model->CouponsReward));
    if (model->CoinsReward != 0)
        rewards.push_back(std::make_shared<InventoryModel::Item>(
            "Items.Resources.Coins", ModifiedReward(m ? m->QuestCoinsReward : 1.f, model->CoinsReward)));
    if (model->ExperienceReward != 0)
        rewards.push_back(std::make_shared<InventoryModel::Item>(
            "Items.Resources.XP", ModifiedReward(m ? m->QuestXPReward : 1.f, model->ExperienceReward)));
    if (rewards.empty()) {
        SetActive(itemsRewardPanel.Get(this), false);
        if (auto* spacer = bottomOffset.Get(this)) spacer->SetDimensions(100, 50);
        return;
    }
    auto* link = itemsListLink.Get(this);
    if (!link || !link->Link()) return;
    (void)fromInit;  // the row waits for the window's size by itself, and builds at once in a shown window
    // A quest's reward shows what its packs hold.
    PreviewHooks::initRewardRow(this, model, link->LoadedControl(), rewards, true);
}

// ---- buttons and events

void QuestViewController::OnDoneClicked() {
    if (reInitOnDone) {
        // Cleared so that the click after this refill closes the window.
        reInitOnDone = false;
        ReInit(false);
        return;
    }
    Close();
}

void QuestViewController::OnQuestCompleted(const Record& record) {
    // Compares pointers, so another record with the same quest name does not refill this window.
    if (!record || record != data) return;
    // The pads are told before ReInit, which destroys them and builds new ones.
    for (auto& pad : conditionsInstances)
        if (auto* p = pad.Get()) p->OnQuestCompleted();
    ReInit(false);
}

void QuestViewController::OnFindClicked() {
    auto* main = MainInterfaceViewController::Instance();
    auto* column = main ? main->questsList.Get(main) : nullptr;
    auto* list = column ? column->GetComponent<QuestsList>() : nullptr;
    // The storyline's current quest changes only if the list could move the pad to the front.
    // QuestsList reads CurQuest when it fills, and puts that quest on top again.
    if (!list || !list->SetCurQuest(data)) return;
    if (auto* runtime = QuestRuntime::Current(); runtime && runtime->Storyline())
        runtime->Storyline()->CurQuest = data->Name;
}

// Runs when the climb ends, or from Close. It returns null below a full bar or when the reward was
// already received; otherwise the caller gets the result of the reward call and can wait for that
// window.
ViewController* QuestViewController::OnChainProgressComplete() {
    auto* bar = chainProgress.Get(this);
    if (!bar || bar->value() != 1.f) return nullptr;
    inQuestChainCompleteAnimation = false;
    if (auto* icon = chainResultItemIcon.Get(this)) {
        auto* go = icon->gameObject();
        auto seq = engine::TweenEngine::sequence();
        // The steps run one after the other: up to 1.4 times the size, with the overshoot of
        // easeOutBack, then back to 1.
        seq->append(engine::TweenEngine::scale(go, Vector3::One() * kPulseScale, kPulseSeconds)
                        .setEase(engine::EaseType::easeOutBack));
        seq->append(engine::TweenEngine::scale(go, Vector3::One(), kPulseSeconds));
    }
    SetActive(chainResultItemEffect.Get(this), true);
    if (data->QuestChainRewardReceived) return nullptr;
    return QuestRuntime::GiveRewardFromQuestChain(data);
}

void QuestViewController::Close() {
    const auto& chain = data ? data->QuestsChain : nullptr;
    // Closing during the climb to a full bar must not lose the reward, so the end of the climb is
    // carried out here by hand.
    if (inQuestChainCompleteAnimation && chain && chain->GetProgress() == 1.f) {
        // Otherwise the tween's own completion could still run afterwards.
        engine::TweenEngine::cancel(questChainAnimationID);
        // OnChainProgressComplete reads the bar's value, so it has to be 1 before the call.
        SetChainValue(1.f);
        if (auto* reward = OnChainProgressComplete()) {
            // This window goes as the reward window starts hiding.
            reward->OnHideWindow.Add([self = engine::Ref<QuestViewController>(this)](ViewController*) {
                if (auto* w = self.Get()) w->QMViewController::Close();
            });
            return;
        }
    }
    QMViewController::Close();
}

// ---- animations

QuestViewController::Sizes QuestViewController::SlideSizes(const engine::ui::UIWidget& main) const {
    // Without a screenSize widget the screen counts as 0 by 0, and the slides are measured by the
    // main panel alone.
    auto* screen = screenSize.Get(this);
    return {screen ? static_cast<float>(screen->width()) : 0.f, screen ? static_cast<float>(screen->height()) : 0.f,
            static_cast<float>(main.width()), static_cast<float>(main.height())};
}

// With an NPC its panel comes from the left and the body from the right; without one the body
// drops from above. OnShown follows the body's tween, or comes at once when there is no main
// window.
void QuestViewController::ShowAnimation() {
    AnimateAlpha(0.01f, 1.f, nullptr);
    auto* main = MainWindow();
    if (!main) {
        OnShown();
        return;
    }
    const auto [sw, sh, mw, mh] = SlideSizes(*main);
    auto* body = main->transform();
    // Saved before the body is moved to its start, since the tween below has to end here.
    mainWindowOrgPos = body->localPosition();
    engine::Ref<ViewController> self(this);
    auto shown = [self] {
        if (auto* w = self.Get()) w->OnShown();
    };
    auto* npc = npcPanel.Get(this);
    if (npcModel && npc) {
        const auto p = npc->transform()->localPosition();
        npc->transform()->SetLocalPosition({-(sw / 2.f), p.y, p.z});
        engine::TweenEngine::moveLocal(npc->gameObject(), {0.f, p.y, p.z}, ShowTime)
            .setEase(engine::EaseType::easeInQuart)
            .setIgnoreTimeScale(ignoreTimeScale);
        // On a screen 1000 wide a body 600 wide starts at 300 + 500 = 800; if centred on its
        // position, its left edge then touches the screen's right edge at 500.
        body->SetLocalPosition({mw / 2.f + sw / 2.f, mainWindowOrgPos.y, mainWindowOrgPos.z});
    } else {
        // From above the screen down to where the template puts the body.
        body->SetLocalPosition({mainWindowOrgPos.x, mainWindowOrgPos.y + mh + sh / 2.f, mainWindowOrgPos.z});
    }
    engine::TweenEngine::moveLocal(main->gameObject(), mainWindowOrgPos, ShowTime)
        .setEase(engine::EaseType::easeInQuart)
        .setIgnoreTimeScale(ignoreTimeScale)
        .setOnComplete(shown);
}

// Reverses the sideways slide of ShowAnimation, but a body without an NPC leaves downwards rather
// than back up. OnHidden follows the body's tween, or comes at once without a main window.
void QuestViewController::HideAnimation() {
    AnimateAlpha(1.f, 0.01f, nullptr);
    auto* main = MainWindow();
    if (!main) {
        OnHidden();
        return;
    }
    const auto [sw, sh, mw, mh] = SlideSizes(*main);
    const auto p = main->transform()->localPosition();
    engine::Ref<ViewController> self(this);
    // A screen 800 high and a body 400 high give -400 - 200 = -600, just out of view for a centred
    // body. With an NPC this target is replaced by the sideways one.
    Vector3 to{p.x, -(sh / 2.f) - mh / 2.f, p.z};
    if (auto* npc = npcPanel.Get(this); npcModel && npc) {
        const auto n = npc->transform()->localPosition();
        engine::TweenEngine::moveLocal(npc->gameObject(), {-(sw / 2.f), n.y, n.z}, ShowTime)
            .setEase(engine::EaseType::easeInQuart)
            .setIgnoreTimeScale(ignoreTimeScale);
        to = {mw / 2.f + sw / 2.f, p.y, p.z};
    }
    engine::TweenEngine::moveLocal(main->gameObject(), to, ShowTime)
        .setEase(engine::EaseType::easeInQuart)
        .setIgnoreTimeScale(ignoreTimeScale)
        .setOnComplete([self] {
            if (auto* w = self.Get()) w->OnHidden();
        });
}

void QuestViewController::OnDestroyed() {
    // The operation is kept after a successful load too, so it has to be given back here.
    ReleasePortraitLoad();
    QMViewController::OnDestroyed();
}

QM_COMPONENT(QuestViewController, "QuestViewController");
