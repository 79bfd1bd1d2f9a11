/*
 * Marks one listed name of the text panel in red, counts the finds of such names and shows the
 * dropped items arriving in a side tab. The start of a pick-up sends the drop and slides the tab
 * out; the end of the slot's change counts the find; the next item change draws a new red name.
 * The drop item adds to the visible counter when it lands, and the tab then slides home. Hooks
 * installed at start-up connect the drop and launch code to this panel, which they look up through
 * the current play at the time of each call.
 */
#include "HORedRewardPanelWindowViewController.h"

#include "HORedRewardSettings.h"
#include "HOTextPanelViewController.h"
#include "core/state/CurrentGameState.h"
#include "core/text/Randomizer.h"
#include "ho/HOGame.h"
#include "ho/HOObject.h"
#include "ho/HOVisualObject.h"
#include "ho/launch/LaunchHooks.h"
#include "ho/launch/UniversalController.h"
#include "platform/base/Log.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "player/PlayerInfoModel.h"
#include "player/drops/DropController.h"
#include "player/drops/DropHooks.h"

QM_COMPONENT(HORedRewardPanelWindowViewController, "HORedRewardPanelWindowViewController");
QM_COMPONENT(HORedRewardDropGUIItem, "HORedRewardDropGUIItem");

namespace {

// Null when there is no game or when it is not an HOGame.
std::shared_ptr<HOGame> Play() { return std::dynamic_pointer_cast<HOGame>(UniversalController::Instance()->Game); }

// IsExist is asked first, so that Instance is not called while there is no game state.
std::shared_ptr<HORedRewardSettings> Settings() {
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    return state ? state->GetModel<HORedRewardSettings>(HORedRewardSettings::Path) : nullptr;
}

// Null when the play's additional panel is of another kind. The drop item uses this result to
// choose between the tab and an ordinary item drop.
HORedRewardPanelWindowViewController* RedPanelOfPlay() {
    const auto game = Play();
    return game ? dynamic_cast<HORedRewardPanelWindowViewController*>(game->HOPanelViewControllerAdditional.Get())
                : nullptr;
}

// The lambda runs while static objects are initialised, and the constant exists just to make it
// run. The hooks read settings and panel when they are called, so neither has to exist at this
// point.
[[maybe_unused]] const bool hoRedRewardPanelWindowViewControllerInstalled = [] {
    DropHooks::squirrelRewardItem = [] {
        const auto s = Settings();
        return s && s->Item ? s->Item->ItemName : std::string();
    };
    DropHooks::addRedRewardDrop = [](engine::GameObject* go) -> DropGUIItem* {
        return go ? go->AddComponent<HORedRewardDropGUIItem>() : nullptr;
    };
    LaunchHooks::redReward = [] {
        auto* panel = RedPanelOfPlay();
        return panel ? panel->GetRewards() : nullptr;
    };
    return true;
}();

}  // namespace

// ---- window

void HORedRewardPanelWindowViewController::Init() {
    QMViewController::Init();
    // Set after the base Init, so that nothing the base does there can override these choices.
    InputBlockNeeded = false;
    AnimatedShow = false;
    AnimatedClose = false;
    const auto game = Play();
    // Kept as a weak pointer: the panel does not prolong the life of the play, and Unhook can
    // later reach the same play it subscribed to, even if another has become current.
    game_ = game;
    textPanel = game ? dynamic_cast<HOTextPanelViewController*>(game->HOPanelViewController.Get()) : nullptr;
    settings = Settings();
    if (!textPanel) engine::Debug::LogError("Red-reward panel: the play has no text panel; no name turns red");
    if (!settings) engine::Debug::LogError("Red-reward panel: no " + HORedRewardSettings::Path + "; nothing drops");
    UpdateCount();
    // The stored connection serves as the guard against a second subscription when Init runs
    // again, and as the key for removing it in Unhook.
    if (game && !started_) started_ = game->OnObjectStartAction.Add([this](HOObject* o) { OnObjectStartAction(o); });
    OnActualSizeInit.Remove(this, &HORedRewardPanelWindowViewController::Measure);
    OnActualSizeInit.Add(this, &HORedRewardPanelWindowViewController::Measure);
}

// Records both ends of the slide once the layout is settled. A tab at x = -200 with a sprite 150
// wide slides out to -50. Without a sprite both ends are equal and the tab stays where it is.
// Fractions of the position are cut off.
void HORedRewardPanelWindowViewController::Measure(ViewController*) {
    auto* tab = leftPanel.Get(this);
    if (!tab) return;
    leftPanelInitPositionX = static_cast<int>(tab->transform()->localPosition().x);
    const auto* sprite = tab->GetComponent<engine::ui::UISprite>();
    leftPanelFinalPositionX = leftPanelInitPositionX + (sprite ? sprite->width() : 0);
}

void HORedRewardPanelWindowViewController::OnShown() {
    QMViewController::OnShown();
    // A second show must not add the layer handlers again, as each red find would then be handled
    // twice.
    if (subscribed_) return;
    subscribed_ = true;
    using Base = HOPanelViewController;
    // No level limit is given here, unlike the modes that read one from the scene settings.
    if (Base::FirstUse(&PlayerInfoModel::GUIModifierInfoWasShown,
                       static_cast<int>(SceneAndGUIModifier::GUIModifier::RedReward), std::nullopt))
        Base::ShowModeMessage(TypeInfo ? TypeInfo->GetName() : "HORedRewardPanel", &Base::ResumePlayTimer);
    auto* layer = Layer();
    if (!layer) return;
    // After the text panel's own handlers: a name is drawn red once it has been written.
    engine::Ref<HORedRewardPanelWindowViewController> self(this);
    layer->OnChangeOneItem.Add([self](int slot, HOObject* o) {
        if (auto* p = self.Get()) p->HandleOnChangeOneText(slot, o);
    });
    layer->OnStartChangeOneItem.Add([self](int slot) {
        if (auto* p = self.Get()) p->HandleOnStartChangeOneText(slot);
    });
    layer->OnEndChangeOneItem.Add([self](int slot) {
        if (auto* p = self.Get()) p->HandleOnEndChangeOneText(slot);
    });
    // The first red name is chosen directly: the names are already written by now, and no change
    // event is needed to start.
    currentRed = GetNextRed();
    SetRed(currentRed);
}

void HORedRewardPanelWindowViewController::CloseSingle() {
    QMViewController::CloseSingle();
    Unhook();
}

// Unhooks as well, for a panel destroyed without CloseSingle. After CloseSingle it finds the
// connection cleared and removes nothing.
void HORedRewardPanelWindowViewController::OnDestroyed() {
    Unhook();
    QMViewController::OnDestroyed();
}

void HORedRewardPanelWindowViewController::Unhook() {
    // If the play is already gone the lock fails, and there is nothing left to unsubscribe from.
    if (auto game = game_.lock(); game && started_) game->OnObjectStartAction.Remove(started_);
    started_ = {};
}

HOPanelLayer* HORedRewardPanelWindowViewController::Layer() const {
    auto* panel = textPanel.Get();
    return panel ? panel->PanelLayer() : nullptr;
}

// ---- the red name

int HORedRewardPanelWindowViewController::GetNextRed() const {
    auto* layer = Layer();
    if (!layer) return -1;
    std::vector<int> candidates;
    const auto& listed = layer->HOPlayableObjects();
    for (std::size_t i = 0; i < listed.size(); ++i) {
        auto* o = listed[i].Get();
        auto* visual = o ? o->VisualObject.Get() : nullptr;
        // Candidates are positions in the listed objects, which serve as slot numbers. With four
        // entries, the second null and the third being picked up, the choice is between 0 and 3.
        // An object without a visual still counts.
        if (o && !(visual && visual->objectInPickupProcess)) candidates.push_back(static_cast<int>(i));
    }
    if (candidates.empty()) return -1;
    return candidates[static_cast<std::size_t>(Randomizer::GetRandValue(0, static_cast<int>(candidates.size())))];
}

// The former look is kept in a single colour and a single flag, so UnsetRed has to run before
// another name is painted; otherwise the saved look would be overwritten with red. The gradient is
// switched off so that it does not tint the plain red.
void HORedRewardPanelWindowViewController::SetRed(int slot) {
    auto* panel = textPanel.Get();
    auto* control = panel ? panel->FindControlByIndex(slot) : nullptr;
    if (!control) return;
    for (auto* label : control->gameObject()->GetComponentsInChildren<engine::ui::UILabel>(true)) {
        prevColor = label->color();
        prevGrad = label->applyGradient;
        label->SetColor({1, 0, 0, 1});
        label->applyGradient = false;
    }
}

void HORedRewardPanelWindowViewController::UnsetRed(int slot) {
    auto* panel = textPanel.Get();
    auto* control = panel ? panel->FindControlByIndex(slot) : nullptr;
    if (!control) return;
    for (auto* label : control->gameObject()->GetComponentsInChildren<engine::ui::UILabel>(true)) {
        label->SetColor(prevColor);
        label->applyGradient = prevGrad;
    }
}

void HORedRewardPanelWindowViewController::HandleOnEndChangeOneText(int slot) {
    // needNewRed keeps one red name from counting twice before its successor is drawn. The test
    // for a negative slot stops -1 from matching a currentRed of -1.
    if (slot != currentRed || needNewRed || slot < 0) return;
    // The new name is not chosen yet, since the slot still holds the found object;
    // HandleOnChangeOneText does it when an item has changed.
    needNewRed = true;
    ++totalItems;
}

void HORedRewardPanelWindowViewController::HandleOnChangeOneText(int, HOObject*) {
    // A play left without a red name (every listed object was being picked up) draws one at the next change.
    if (!needNewRed && currentRed >= 0) return;
    // The old colour is restored first. With slot 2 red and just found, slot 2 gets its former
    // look back, a new slot such as 0 is drawn, and slot 0 turns red.
    if (currentRed >= 0) UnsetRed(currentRed);
    currentRed = GetNextRed();
    if (currentRed >= 0) SetRed(currentRed);
    needNewRed = false;
}

// ---- the drop and the tab

void HORedRewardPanelWindowViewController::OnObjectStartAction(HOObject* object) {
    auto* layer = Layer();
    // The test for a negative currentRed stops a negative index from GetIndex from passing as a
    // match while no name is red.
    if (!layer || currentRed < 0 || layer->GetIndex(object) != currentRed) return;
    ShowDroppedItemAnimation(object);
    ShowPanel();
}

void HORedRewardPanelWindowViewController::ShowDroppedItemAnimation(HOObject* object) {
    auto* visual = object ? object->VisualObject.Get() : nullptr;
    if (!visual || !settings || !settings->Item || settings->Item->ItemName.empty()) return;
    // One item per find, starting from the object's place in the scene. The name is the same one
    // that the squirrelRewardItem hook reports.
    DropController::Instance()->AddAndShowDrop(settings->Item->ItemName, 1, visual->transform()->position(),
                                               static_cast<ResourceAnalytics::ItemType>(0), "");
}

void HORedRewardPanelWindowViewController::SlideTab(int x) {
    auto* tab = leftPanel.Get(this);
    if (!tab) return;
    auto p = tab->transform()->localPosition();
    p.x = static_cast<float>(x);
    engine::TweenEngine::moveLocal(tab, p, leftPanelMoveTime).setEase(engine::EaseType::easeInQuart);
}

void HORedRewardPanelWindowViewController::ShowPanel() {
    auto* tab = leftPanel.Get(this);
    auto* count = leftPanelCount.Get(this);
    if (!tab) return;
    // A second red find can come while the tab is still sliding home or the counter is pulsing.
    // The old slide would pull against the new one, and the pulse would end by sending the tab
    // home. The counter goes back to scale 1 because a cancelled pulse can stop halfway.
    engine::TweenEngine::cancel(tab);
    if (count) {
        engine::TweenEngine::cancel(count->gameObject());
        count->transform()->SetLocalScale({1, 1, 1});
    }
    tab->SetActive(true);
    SlideTab(leftPanelFinalPositionX);
}

void HORedRewardPanelWindowViewController::Increment() {
    // Counts arrivals, whereas totalItems counts finds, so this number lags behind while a drop is
    // in the air.
    ++totalShownItems;
    UpdateCount();
    auto* count = leftPanelCount.Get(this);
    if (!count) return;
    engine::Ref<HORedRewardPanelWindowViewController> self(this);
    engine::TweenEngine::scale(count->gameObject(), {1.5f, 1.5f, 1.f}, leftPanelScaleTime)
        .setLoopPingPong(2)
        .setOnComplete([self] {
            // The slide home starts when the pulse has finished, so the new number is seen before
            // the tab leaves.
            if (auto* p = self.Get()) p->SlideTab(p->leftPanelInitPositionX);
        });
}

void HORedRewardPanelWindowViewController::UpdateCount() {
    if (auto* count = leftPanelCount.Get(this)) count->SetText("x" + std::to_string(totalShownItems));
}

// Pays by totalItems, not by the number on the tab, so a drop still in flight at the win is
// included. Three red finds give one item with the amount 3. Each call builds a new item, and the
// settings' own item is left unchanged.
std::shared_ptr<InventoryModel::Item> HORedRewardPanelWindowViewController::GetRewards() const {
    if (totalItems == 0 || !settings || !settings->Item) return nullptr;
    auto item = std::make_shared<InventoryModel::Item>(settings->Item->ItemName, totalItems);
    item->Model = settings->Item->Model;
    return item;
}

// ---- the drop item

void HORedRewardDropGUIItem::InitDrop(std::shared_ptr<DropData> data, engine::Camera* mainCamera,
                                      engine::GameObject* followTo, engine::Vector3 srcPosition) {
    // The data is moved into the base call and must not be used after it.
    ItemDropGUIItem::InitDrop(std::move(data), mainCamera, followTo, srcPosition);
    // Looked up once per drop. The methods below choose their behaviour by this reference, so it
    // has to be set before they are to act as a tab drop.
    rewardPanelWindowViewController = RedPanelOfPlay();
    if (!rewardPanelWindowViewController) return;
    if (auto* info = information.Get()) info->gameObject()->SetActive(false);
}

float HORedRewardDropGUIItem::dropIdleTime() const {
    return rewardPanelWindowViewController ? 0.5f : ItemDropGUIItem::dropIdleTime();
}

void HORedRewardDropGUIItem::InitDestination() {
    auto* panel = rewardPanelWindowViewController.Get();
    if (!panel) {
        ItemDropGUIItem::InitDestination();
        return;
    }
    myDestination = panel->DropTarget();
}

// In a play, landing just raises the tab's number. The base method is skipped there because
// GetRewards already accounts for the item at the win.
void HORedRewardDropGUIItem::ApplyDrop() {
    if (auto* panel = rewardPanelWindowViewController.Get())
        panel->Increment();
    else
        ItemDropGUIItem::ApplyDrop();
}

// Describes the scene references and the two durations. Counters, the current slot and the saved
// colour belong to a running play and are left out.
void HORedRewardPanelWindowViewController::Describe(engine::Schema<HORedRewardPanelWindowViewController>& s) {
    using R = HORedRewardPanelWindowViewController;
    s.Base<QMViewController>()
        .Field("leftPanel", &R::leftPanel)
        .Field("dropTarget", &R::dropTarget)
        .Field("leftPanelCount", &R::leftPanelCount)
        .Field("leftPanelMoveTime", &R::leftPanelMoveTime)
        .Field("leftPanelScaleTime", &R::leftPanelScaleTime);
}
