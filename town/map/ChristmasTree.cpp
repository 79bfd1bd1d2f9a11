/*
 * Chooses what to show from the quest's record at start, then waits for the one event that can
 * change it. A running quest listens for its dismissal, a quest neither running nor completed
 * listens for its start, and a completed one listens for nothing. The event handlers compare quest
 * names, since the events report other quests as well, and drop their subscription as they act, so
 * each reacts once. Destruction removes what is still connected.
 */
#include "town/map/ChristmasTree.h"

#include "core/startup/InstancesManager.h"
#include "gui/town/MainInterfaceViewController.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "player/GameController.h"
#include "quests/QuestModel.h"
#include "scene/CameraZoomer.h"
#include "scene/InputSink.h"
#include "scene/SceneLayer.h"

QM_COMPONENT(ChristmasTree, "ChristmasTree");

namespace {
// Both scenery references may be unset, so a null object is passed over.
void SetShown(engine::GameObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}
}  // namespace

void ChristmasTree::Start() {
    SceneBehaviourEx::Start();
    auto* runtime = GameController::IsExists() ? GameController::Instance()->Quests() : nullptr;
    const auto record = runtime && !QuestName.empty()
                            ? std::dynamic_pointer_cast<QuestModel::QuestData>(runtime->GetQuest(QuestName))
                            : nullptr;
    // Covers a missing game controller, an empty name and a record of another type as well. Past
    // this check the controller is known to exist, so it is used below without a test.
    if (!record) {
        engine::Debug::LogWarning("ChristmasTree " + gameObject()->name() + ": no quest \"" + QuestName +
                                  "\"; left as placed");
        return;
    }
    auto* game = GameController::Instance();
    // The handlers hold this reference and test it on each call, so an event raised after the
    // component is gone does nothing.
    engine::Ref<ChristmasTree> self(this);
    if (record->IsInProgress()) {
        dismissed_ = game->OnQuestDismissed.Add([self](std::shared_ptr<IQuestRecord> quest) {
            if (auto* t = self.Get()) t->OnQuestDismissed(quest);
        });
        ShowEffect();
    } else if (record->IsCompleted()) {
        SetShown(tree.Get(this), true);
        SetShown(effect.Get(this), false);
    } else {
        SetShown(tree.Get(this), false);
        SetShown(effect.Get(this), false);
        newQuest_ = game->OnNewQuestInProgress.Add([self](std::shared_ptr<IQuestRecord> quest) {
            if (auto* t = self.Get()) t->OnNewQuestInProgress(quest);
        });
    }
}

void ChristmasTree::ShowEffect() {
    SetShown(tree.Get(this), false);
    auto* shown = effect.Get(this);
    SetShown(shown, true);
    auto* sink = shown ? shown->GetComponent<InputSink>() : nullptr;
    // The tap is connected once, however often the effect is shown; a second handler would open
    // the quest window twice per tap.
    if (sink && !tap_) {
        engine::Ref<ChristmasTree> self(this);
        tap_ = sink->OnUp.Add([self](engine::GameObject* sender) {
            if (auto* t = self.Get()) t->OnEffectUp(sender);
        });
    }
}

void ChristmasTree::OnNewQuestInProgress(const std::shared_ptr<IQuestRecord>& quest) {
    if (!quest || quest->QuestName() != QuestName) return;
    // Dismissal is not subscribed to here, which is why the effect stays until the map starts
    // again.
    Unsubscribe(newQuest_, false);
    ShowEffect();
}

void ChristmasTree::OnQuestDismissed(const std::shared_ptr<IQuestRecord>& quest) {
    if (!quest || quest->QuestName() != QuestName) return;
    Show();
}

// A set replacement decides alone: its result is returned and the real window is not tried.
bool ChristmasTree::OnEffectUp(engine::GameObject*) {
    if (openQuestWindow) return openQuestWindow(QuestName);
    return MainInterfaceViewController::ShowQuestWindow(QuestName, false);
}

void ChristmasTree::Show() {
    // Harmless when nothing is connected, so Show may also be called directly.
    Unsubscribe(dismissed_, true);
    auto* shown = tree.Get(this);
    SetShown(shown, true);
    SetShown(effect.Get(this), false);
    auto* zoomer = CameraZoomer::Instance();
    // The tree is already visible by now; without a zoomer or a tree object just the camera move
    // is left out.
    if (!zoomer || !shown) return;
    auto* layer = GetSceneLayer();
    auto* camera = layer ? layer->GetMainCamera() : nullptr;
    const auto world = shown->transform()->position();
    // The zoomer is given screen coordinates; without a camera the world position is passed on
    // unchanged.
    const auto screen = camera ? camera->WorldToScreenPoint(world) : world;
    zoomer->ZoomOutInPoint({screen.x, screen.y}, ZoomOutSeconds, ScrollFactor);
}

// `dismissed` names the event the connection belongs to and must match it. The connection is
// emptied even when the controller is already gone, so a repeated call does nothing.
void ChristmasTree::Unsubscribe(engine::Connection& connection, bool dismissed) {
    if (connection && GameController::IsExists()) {
        auto* game = GameController::Instance();
        if (dismissed)
            game->OnQuestDismissed.Remove(connection);
        else
            game->OnNewQuestInProgress.Remove(connection);
    }
    connection = {};
}

void ChristmasTree::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    // While the application exits, other objects may already be destroyed, so nothing is
    // disconnected.
    if (InstancesManager::ApplicationIsExiting) return;
    Unsubscribe(newQuest_, false);
    Unsubscribe(dismissed_, true);
    if (auto* shown = effect.Get(this))
        if (auto* sink = shown->GetComponent<InputSink>(); sink && tap_) sink->OnUp.Remove(tap_);
}

void ChristmasTree::Describe(engine::Schema<ChristmasTree>& s) {
    s.Field("QuestName", &ChristmasTree::QuestName)
        .Field("tree", &ChristmasTree::tree)
        .Field("effect", &ChristmasTree::effect);
}
