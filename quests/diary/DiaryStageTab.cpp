/*
 * Shows one diary chapter as an open book, with its description, progress and reward on the left
 * half and a DiaryStage row for each started quest on the right. Init fills the halves and DeInit
 * empties them, separately, because a page turn replaces them at different moments. A click runs
 * BeginTurn and PlayTurn, delayed calls run LeftStep and HalfStep, and Update completes the turn
 * when the animation ends. Without an animation the click swaps both halves at once. The turn's
 * number keeps delayed steps of a dropped turn from acting on a later one.
 */
#include "quests/diary/DiaryStageTab.h"

#include "content/localization/LocalizationManager.h"
#include "content/skeleton/UISkeletonWidget.h"
#include "core/startup/InstancesManager.h"
#include "gui/windows/ViewController.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/layout/UITable.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/panels/UIScrollView.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UIProgressBar.h"
#include "platform/ui/widgets/UISprite.h"
#include "platform/ui/widgets/UITexture.h"
#include "player/GameController.h"
#include "player/ResourceAnalytics.h"
#include "player/windows/BoughtWindowViewController.h"
#include "quests/QuestsChainModel.h"
#include "quests/diary/DiaryContentProvider.h"
#include "quests/diary/DiaryView.h"
#include "quests/ui/QuestWindowStarter.h"

namespace {
// Accepts null, so callers can pass an unresolved scene reference straight in.
void SetActive(engine::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

std::string Text(const std::string& id) {
    return id.empty() ? std::string() : LocalizationManager::GetLocalizedString(id);
}

// Runs the action on the owner some frames later. The action is a plain function pointer, so a
// lambda passed here cannot capture; a delayed call that needs extra values goes to
// ExecuteMethodDelayed directly.
template <class T>
void Later(T* owner, int frames, void (*action)(T&)) {
    // The callback holds a Ref and checks it, since the owner may be destroyed while the frames
    // pass.
    InstancesManager::ExecuteMethodDelayed(frames, [self = engine::Ref<T>(owner), action] {
        if (auto* o = self.Get()) action(*o);
    });
}
}  // namespace

// ---- DiaryStage

void DiaryStage::Describe(engine::Schema<DiaryStage>& s) {
    s.Field("mainTable", &DiaryStage::mainTable)
        .Field("messagesTable", &DiaryStage::messagesTable)
        .Field("questGiverIcon", &DiaryStage::questGiverIcon)
        .Field("startMessage", &DiaryStage::startMessage)
        .Field("endMessage", &DiaryStage::endMessage)
        .Field("onwardButton", &DiaryStage::onwardButton)
        .Field("separator", &DiaryStage::separator);
}

// Fills one row from the quest's definition and its record. The definition is only read during the
// call, while the record is kept for the onward button.
void DiaryStage::Init(const QuestModel& quest, std::shared_ptr<QuestModel::QuestData> record, int num) {
    questData = std::move(record);
    auto* texts = messagesTable.Get(this);
    auto* icon = questGiverIcon.Get(this);
    // Rows alternate sides: num 1 puts the texts at sibling index 0 and the icon at 2, num 2 the
    // other way round.
    const bool textsFirst = num % 2 == 1;
    if (texts) texts->transform()->SetSiblingIndex(textsFirst ? 0 : 2);
    if (icon) icon->transform()->SetSiblingIndex(textsFirst ? 2 : 0);
    if (auto* start = startMessage.Get(this)) {
        start->SetText(quest.IgnoreStartMessage ? std::string() : Text(quest.StartTextID));
        if (quest.IgnoreStartMessage) start->gameObject()->SetActive(false);
    }
    auto* end = endMessage.Get(this);
    if (end) end->SetText(Text(quest.EndTextID));
    if (icon) {
        icon->SetAtlasName(quest.SpriteCollectionName);
        icon->SetSpriteName(quest.SpriteName);
    }
    auto* onward = onwardButton.Get(this);
    SetActive(onward, false);
    // A quest in progress hides its end message and offers the onward button instead; for another
    // state the message stays visible and the button hidden.
    if (questData && questData->IsInProgress()) {
        if (end) end->gameObject()->SetActive(false);
        SetActive(onward, true);
    }
    // The guard keeps a repeated Init from adding a second click handler.
    if (onward && !bound_) {
        bound_ = true;
        engine::ui::OnClick(onward, this, &DiaryStage::OnWardClick);
    }
    SetActive(separator.Get(this), true);
    if (texts) texts->Reposition();
    // The outer table is laid out a frame later, after the inner table's Reposition above.
    Later<DiaryStage>(this, 1, [](DiaryStage& stage) {
        if (auto* table = stage.mainTable.Get(&stage)) table->SetRepositionNow(true);
    });
}

void DiaryStage::OnWardClick() {
    if (!questData) return;
    // The local copy keeps the record usable after Close, even if closing destroys this row and
    // its questData.
    const auto record = questData;
    ResourceAnalytics::NewCustomEvent("Diary", {{"Onward", record->Name}});
    engine::Debug::Log("Diary: onward to " + record->Name);
    if (auto* diary = GetViewController()) diary->Close();
    // Without a window manager the click ends with the diary closed and no quest window.
    auto* wm = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
    const auto ref = wm ? wm->CreateWindow(std::make_shared<QuestWindowStarter>(record)) : nullptr;
    if (auto* window = ref ? ref->View() : nullptr) window->Show();
}

// ---- DiaryStageTab

void DiaryStageTab::Describe(engine::Schema<DiaryStageTab>& s) {
    s.Field("leftButton", &DiaryStageTab::leftButton)
        .Field("rightButton", &DiaryStageTab::rightButton)
        .Field("titleLabel", &DiaryStageTab::titleLabel)
        .Field("titleTexture", &DiaryStageTab::titleTexture)
        .Field("defaultTexture", &DiaryStageTab::defaultTexture)
        .Field("noTitleTexture", &DiaryStageTab::noTitleTexture)
        .Field("descriptionLabel", &DiaryStageTab::descriptionLabel)
        .Field("progressBar", &DiaryStageTab::progressBar)
        .Field("progressValue", &DiaryStageTab::progressValue)
        .Field("rewardTemplate", &DiaryStageTab::rewardTemplate)
        .Field("rewardsGrid", &DiaryStageTab::rewardsGrid)
        .Field("diaryStageTemplate", &DiaryStageTab::diaryStageTemplate)
        .Field("diaryStagesTable", &DiaryStageTab::diaryStagesTable)
        .Field("diaryStagesScrollView", &DiaryStageTab::diaryStagesScrollView)
        .Field("emptyTabLeft", &DiaryStageTab::emptyTabLeft)
        .Field("emptyTabRight", &DiaryStageTab::emptyTabRight)
        .Field("nonEmptyTabLeft", &DiaryStageTab::nonEmptyTabLeft)
        .Field("nonEmptyTabRight", &DiaryStageTab::nonEmptyTabRight)
        .Field("changePageSkeleton", &DiaryStageTab::changePageSkeleton);
}

// The cast truncates, so 0.756 gives "75%" and an almost finished chapter does not read "100%".
std::string DiaryStageTab::PercentText(float progress) {
    return std::to_string(static_cast<int>(progress * 100.f)) + "%";
}

void DiaryStageTab::BindButtons() {
    // Init runs several times during page turns; binding once keeps one click from being handled
    // twice.
    if (bound_) return;
    bound_ = true;
    engine::ui::OnClick(leftButton.Get(this), this, &DiaryStageTab::OnLeftControlClick);
    engine::ui::OnClick(rightButton.Get(this), this, &DiaryStageTab::OnRightControlClick);
}

// Shows page headingNum, filling only the requested halves. The caller must have emptied those
// halves before, because filling adds reward cells and rows without removing old ones.
void DiaryStageTab::Init(int headingNum, bool withLeft, bool withRight) {
    // DeInitFinal switches the whole tab off, so it has to be switched on again here.
    gameObject()->SetActive(true);
    BindButtons();
    if (auto* skeleton = changePageSkeleton.Get(this)) skeleton->Initialize(false);
    currentHeadingNum = headingNum;
    const int count = static_cast<int>(DiaryContentProvider::Instance().GetHeadingsList().size());
    SetActive(leftButton.Get(this), headingNum != 0);
    // Pages run from 0 to count, one past the last chapter, and that extra page shows the empty
    // halves. With 3 chapters, page 3 has only the left arrow; with none, page 0 has neither.
    SetActive(rightButton.Get(this), headingNum != count);
    if (withLeft) InitLeftPart(headingNum);
    if (withRight) InitRightPart(headingNum);
}

void DiaryStageTab::InitLeftPart(int n) {
    auto& provider = DiaryContentProvider::Instance();
    const auto& chapters = provider.GetHeadingsList();
    // The page past the last chapter lands here and gets the empty view instead of an index out of
    // range.
    const bool empty = n < 0 || n >= static_cast<int>(chapters.size());
    SetActive(nonEmptyTabLeft.Get(this), !empty);
    SetActive(emptyTabLeft.Get(this), empty);
    if (empty) return;
    const auto& chain = *chapters[static_cast<std::size_t>(n)];
    if (auto* label = descriptionLabel.Get(this)) label->SetText(Text(chain.DescriptionID()));
    if (auto* label = titleLabel.Get(this)) label->SetText(Text(DiaryHeading::TitleID(chain)));

    // The member keeps a reference to the picture until another chapter is shown or the page
    // leaves through DeInitFinal(true).
    picture_ = provider.GetTextureForQuestChain(chain);
    if (auto* texture = titleTexture.Get(this)) {
        texture->gameObject()->SetActive(true);
        auto* fallback = defaultTexture.Get(this);
        // A chapter without a picture takes the default texture, or null when there is no default
        // either.
        texture->SetMainTexture(picture_ ? picture_ : fallback ? fallback->mainTexture() : nullptr);
    }
    SetActive(noTitleTexture.Get(this), false);

    const float progress = provider.GetHeadingProgress(n);
    if (auto* bar = progressBar.Get(this)) bar->SetValue(progress);
    if (auto* label = progressValue.Get(this)) label->SetText(PercentText(progress));

    auto* proto = rewardTemplate.Get(this);
    auto* grid = rewardsGrid.Get(this);
    if (proto && grid && chain.ItemReward && !chain.ItemReward->ItemName.empty()) {
        // The template is active only while it is copied, so the copy starts active and the
        // template itself stays hidden.
        proto->SetActive(true);
        auto* cell = engine::GameObject::Instantiate(proto, grid->transform());
        proto->SetActive(false);
        if (cell) {
            // Remembered so that DeInitLeftPart can destroy the cell.
            rewardItem = cell;
            if (BoughtWindowViewController::initItemCell)
                BoughtWindowViewController::initItemCell(cell, *chain.ItemReward, GetViewController());
        }
        grid->Reposition();
    }
}

void DiaryStageTab::InitRightPart(int n) {
    auto& provider = DiaryContentProvider::Instance();
    const auto& chapters = provider.GetHeadingsList();
    const bool empty = n < 0 || n >= static_cast<int>(chapters.size());
    SetActive(nonEmptyTabRight.Get(this), !empty);
    SetActive(emptyTabRight.Get(this), empty);
    if (empty) return;
    auto* proto = diaryStageTemplate.Get(this);
    auto* table = diaryStagesTable.Get(this);
    if (!proto || !table) return;
    proto->SetActive(true);
    // An index among the rows made, not among the chain's quests: if the first quest is skipped
    // and the second is in progress, target is 0.
    int target = -1;
    auto* gc = GameController::Instance();
    for (const auto& quest : provider.GetQuestsList(*chapters[static_cast<std::size_t>(n)])) {
        const auto record =
            gc ? std::dynamic_pointer_cast<QuestModel::QuestData>(gc->GetQuest(quest->Name())) : nullptr;
        // Quests without a record or in the Unknown state get no row.
        if (!record || record->State == QuestModel::QuestState::Unknown) continue;
        auto* clone = engine::GameObject::Instantiate(proto, table->transform());
        auto* stage = clone ? clone->GetComponent<DiaryStage>() : nullptr;
        if (!stage) continue;
        clone->SetName("Stage" + std::to_string(diaryStages.size()));
        if (target < 0 && record->IsInProgress()) target = static_cast<int>(diaryStages.size());
        // The row's number is counted from 1, so the first row has its texts first.
        stage->Init(*quest, record, static_cast<int>(diaryStages.size()) + 1);
        diaryStages.emplace_back(stage);
    }
    proto->SetActive(false);
    // With no quest in progress the list opens at its first row.
    const int scrollTo = target < 0 ? 0 : target;
    // The table is laid out after one frame and the scroll follows after two, because ScrollDown
    // reads the row position that the layout sets.
    Later<DiaryStageTab>(this, 1, [](DiaryStageTab& tab) {
        if (auto* t = tab.diaryStagesTable.Get(&tab)) t->Reposition();
    });
    InstancesManager::ExecuteMethodDelayed(2, [self = engine::Ref<DiaryStageTab>(this), scrollTo] {
        if (auto* tab = self.Get()) tab->ScrollDown(scrollTo);
    });
}

// Brings row t into view and fades the list in.
void DiaryStageTab::ScrollDown(int t) {
    // The rows may have been torn down in the two frames since the call was scheduled, so the
    // index is checked against the present list.
    if (diaryStages.empty() || t < 0 || t >= static_cast<int>(diaryStages.size())) return;
    auto* view = diaryStagesScrollView.Get(this);
    auto* stage = diaryStages[static_cast<std::size_t>(t)].Get();
    if (!view || !stage) return;
    auto at = view->transform()->localPosition();
    // DeInitRightPart moved the list sideways out of sight; its remembered x is restored before
    // scrolling, while y and z stay.
    view->transform()->SetLocalPosition({listAway_ ? listHomeX_ : at.x, at.y, at.z});
    listAway_ = false;
    if (auto* panel = view->panel()) {
        panel->SetAlpha(0);
        engine::TweenEngine::alphaPanel(panel, 1, FadeInSeconds);
    }
    view->ResetPosition();
    // The move is relative, so the position is reset first. Rows lie at falling y: one at -300
    // moves the list by ScrollOffset + 300.
    view->MoveRelative(engine::Vector3{0, ScrollOffset - stage->transform()->localPosition().y, 0});
    view->RestrictWithinBounds(true);
}

void DiaryStageTab::DeInitLeftPart() {
    for (auto& reward : rewards)
        if (auto* r = reward.Get()) engine::GameObject::Destroy(r);
    rewards.clear();
    if (auto* reward = rewardItem.Get()) {
        reward->SetActive(false);
        engine::GameObject::Destroy(reward);
    }
    rewardItem.Reset();
    // Both views are hidden, leaving the half blank until InitLeftPart picks one of them.
    SetActive(emptyTabLeft.Get(this), false);
    SetActive(nonEmptyTabLeft.Get(this), false);
}

void DiaryStageTab::DeInitRightPart() {
    for (auto& stage : diaryStages)
        if (auto* s = stage.Get()) engine::GameObject::Destroy(s->gameObject());
    diaryStages.clear();
    SetActive(emptyTabRight.Get(this), false);
    SetActive(nonEmptyTabRight.Get(this), false);
    if (auto* view = diaryStagesScrollView.Get(this)) {
        auto at = view->transform()->localPosition();
        // The home x is recorded only while the list is in place; a second teardown before
        // ScrollDown would otherwise record OutOfSightX as home.
        if (!listAway_) listHomeX_ = at.x;
        listAway_ = true;
        view->transform()->SetLocalPosition({OutOfSightX, at.y, at.z});
    }
}

// Emptying both halves in one call means the page is leaving: it also cancels a running turn and
// unloads resources. Code that replaces both halves within a turn must therefore use two separate
// calls.
void DiaryStageTab::DeInit(bool withLeft, bool withRight) {
    if (withLeft) DeInitLeftPart();
    if (withRight) DeInitRightPart();
    if (withLeft && withRight) DeInitFinal(true);
}

// With false it merely hides the tab, and a following Init shows it again.
void DiaryStageTab::DeInitFinal(bool withUnload) {
    gameObject()->SetActive(false);
    if (withUnload) {
        // The page is leaving: a turn in progress is dropped, so its timed steps refill nothing.
        if (inPageAnimation) ++turnId_;
        inPageAnimation = awaitingComplete_ = false;
        if (auto* skeleton = changePageSkeleton.Get(this)) skeleton->gameObject()->SetActive(false);
        picture_.reset();
        InstancesManager::UnloadResources();
    }
}

// Starts the page-turn animation. On false nothing is playing and the caller must complete the
// turn itself; on true Update is left to finish it.
bool DiaryStageTab::PlayTurn(const std::string& animation) {
    auto* skeleton = changePageSkeleton.Get(this);
    if (!skeleton) return false;
    skeleton->gameObject()->SetActive(true);
    // An inactive widget has not loaded its data yet.
    if (!skeleton->skeletonDataAsset && !skeleton->skeletonDataAssetPath.empty())
        skeleton->skeletonDataAsset = SkeletonDataAsset::Load(skeleton->skeletonDataAssetPath);
    skeleton->Initialize(false);
    auto* state = skeleton->AnimationState();
    // Played once, without looping, on track 0, the track whose completion Update waits for.
    if (!state || !state->SetAnimation(0, animation, false)) {
        engine::Debug::LogWarning("Diary: no page-turn animation " + animation + "; the page turns at once");
        skeleton->gameObject()->SetActive(false);
        return false;
    }
    // Set only after the animation has started, so Update does not finish a turn that the caller
    // completes at once.
    awaitingComplete_ = true;
    return true;
}

// Records the turn before anything is torn down. The target is fixed here because Init changes
// currentHeadingNum in mid-turn: going forward from chapter 2 stores 3, and the later steps use
// that 3. The range is not checked, as Init hides the arrow that would lead outside it.
void DiaryStageTab::BeginTurn(bool forward) {
    inPageAnimation = true;
    turnForward_ = forward;
    turnTarget_ = currentHeadingNum + (forward ? 1 : -1);
    // A new number makes delayed steps of earlier turns fail their comparison.
    ++turnId_;
    leftStepDone_ = forward;  // a forward turn refills its left half only at the end
    halfStepDone_ = false;
    SetActive(leftButton.Get(this), false);
    SetActive(rightButton.Get(this), false);
    engine::Debug::Log(std::string("Diary: turning ") + (forward ? "forward" : "back") + " to chapter " +
                       std::to_string(turnTarget_));
}

// Back: the left half refills three frames on. Run at most once per turn.
void DiaryStageTab::LeftStep() {
    if (leftStepDone_) return;
    leftStepDone_ = true;
    DeInit(true, false);
    // This already makes the target the current chapter and may show the arrows again;
    // inPageAnimation still blocks clicks until FinishTurn.
    Init(turnTarget_, true, false);
}

// Half a turn on: back tears the right half down; forward swaps the left half for the next chapter's right one.
void DiaryStageTab::HalfStep() {
    if (halfStepDone_) return;
    halfStepDone_ = true;
    if (!turnForward_) {
        // The right half stays blank until Update fills it at the end of the animation.
        DeInit(false, true);
        return;
    }
    // The old right half was emptied at the click, so only the left one remains to be removed; it
    // stays blank until the end.
    DeInit(true, false);
    DeInitFinal(false);
    Init(turnTarget_, false, true);
}

void DiaryStageTab::OnLeftControlClick() {
    if (inPageAnimation) return;
    BeginTurn(false);
    if (!PlayTurn(TurnBack)) {
        // Two calls on purpose: DeInit(true, true) would treat the page as leaving and drop this
        // turn.
        DeInit(true, false);
        DeInit(false, true);
        Init(turnTarget_, true, true);
        FinishTurn();
        return;
    }
    // This delay counts 3 frames, whereas the next one is in seconds. The turn's number is
    // captured now, so the step runs only if the same turn is still under way.
    InstancesManager::ExecuteMethodDelayed(3, [self = engine::Ref<DiaryStageTab>(this), id = turnId_] {
        if (auto* tab = self.Get(); tab && tab->inPageAnimation && tab->turnId_ == id) tab->LeftStep();
    });
    InstancesManager::ExecuteMethodDelayed(HalfTurnSeconds, [self = engine::Ref<DiaryStageTab>(this), id = turnId_] {
        if (auto* tab = self.Get(); tab && tab->inPageAnimation && tab->turnId_ == id) tab->HalfStep();
    });
}

void DiaryStageTab::OnRightControlClick() {
    if (inPageAnimation) return;
    BeginTurn(true);
    // The right half goes before the animation starts, while the left half stays visible until
    // HalfStep.
    DeInit(false, true);
    if (!PlayTurn(TurnForward)) {
        // The right half is already empty, so only the left is cleared before both are filled.
        DeInit(true, false);
        Init(turnTarget_, true, true);
        FinishTurn();
        return;
    }
    InstancesManager::ExecuteMethodDelayed(HalfTurnSeconds, [self = engine::Ref<DiaryStageTab>(this), id = turnId_] {
        if (auto* tab = self.Get(); tab && tab->inPageAnimation && tab->turnId_ == id) tab->HalfStep();
    });
}

// Polls the animation each frame during a turn and closes the turn once it is over.
void DiaryStageTab::Update() {
    if (!awaitingComplete_) return;
    auto* skeleton = changePageSkeleton.Get(this);
    auto* state = skeleton ? skeleton->AnimationState() : nullptr;
    auto* entry = state ? state->GetCurrent(0) : nullptr;
    // A missing skeleton, state or track entry counts as finished, so the turn cannot hang with
    // clicks blocked.
    if (entry && !entry->IsComplete()) return;
    awaitingComplete_ = false;
    if (skeleton) skeleton->gameObject()->SetActive(false);
    // An animation shorter than the timed steps runs them first, so the halves end as after a full turn.
    LeftStep();
    // Each step returns at once if its timer already ran it, so calling both here repeats no work.
    HalfStep();
    // Fills the half still blank: the left after a forward turn, the right after a back turn.
    // Going back from chapter 3, LeftStep has put chapter 2 on the left and this adds its quests
    // on the right.
    Init(turnTarget_, turnForward_, !turnForward_);
    FinishTurn();
}

// Unblocks the arrows. Init must run before it, since the log reads the chapter number that Init
// sets.
void DiaryStageTab::FinishTurn() {
    inPageAnimation = false;
    engine::Debug::Log("Diary: chapter " + std::to_string(currentHeadingNum) + " shown");
}

QM_COMPONENT(DiaryStage, "DiaryStage");
QM_COMPONENT(DiaryStageTab, "DiaryStageTab");
