/*
 * Hides its object when created and decides, each time a window sequence ends, whether to show it
 * from the completion of two quests. If it can't be shown yet, the component may subscribe to
 * quest dismissals; the first dismissal that names either quest fades the object and drops the
 * subscription. Both subscriptions reach the component through a Ref and do nothing once it is
 * gone.
 */
#include "quests/scene/ToggleObjectByQuests.h"

#include "core/startup/InstancesManager.h"
#include "gui/town/InterfaceActivator.h"
#include "gui/widgets/Tweeners.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "player/GameController.h"
#include "quests/QuestModel.h"

namespace {
// The hub's record of the quest, or null.
std::shared_ptr<QuestModel::QuestData> RecordOf(const std::string& name) {
    // A missing hub, an empty name or a record of another type all give null, and the sequence
    // handler then leaves the object as it was.
    auto* runtime = GameController::IsExists() ? GameController::Instance()->Quests() : nullptr;
    return runtime && !name.empty() ? std::dynamic_pointer_cast<QuestModel::QuestData>(runtime->GetQuest(name))
                                    : nullptr;
}

// The object's own sprite, else the first below it: the one the alpha tween starts from.
engine::AtlasSprite* SpriteOf(engine::GameObject* go) {
    auto* sprite = go->GetComponent<engine::AtlasSprite>();
    return sprite ? sprite : go->GetComponentInChildren<engine::AtlasSprite>();
}
}  // namespace

void ToggleObjectByQuests::OnCreate() {
    SceneBehaviourEx::OnCreate();
    gameObject()->SetActive(false);
    sequence_ = InterfaceActivator::OnWindowsSequenceEnded.Add([self = engine::Ref<ToggleObjectByQuests>(this)] {
        if (auto* t = self.Get()) t->InterfaceActivator_OnWindowsSequenceEnded();
    });
}

void ToggleObjectByQuests::InterfaceActivator_OnWindowsSequenceEnded() {
    const auto enable = RecordOf(enableQuest);
    const auto disable = RecordOf(disableQuest);
    if (!enable || !disable) return;
    // With the first quest finished and the second open the object may show; with both finished
    // neither branch runs and it stays as it is.
    if (enable->IsCompleted() && !disable->IsCompleted()) {
        if (showOnStart) gameObject()->SetActive(true);
    } else if (showAtRuntime && !disable->IsCompleted() && !listening_ && GameController::IsExists()) {
        // The flag keeps a second sequence end from adding another handler and overwriting the
        // connection needed to remove the first.
        listening_ = true;
        dismissed_ = GameController::Instance()->OnQuestDismissed.Add(
            [self = engine::Ref<ToggleObjectByQuests>(this)](std::shared_ptr<IQuestRecord> record) {
                if (auto* t = self.Get()) t->OnQuestDismissed(record);
            });
    }
}

void ToggleObjectByQuests::OnQuestDismissed(const std::shared_ptr<IQuestRecord>& record) {
    if (!record) return;
    auto* go = gameObject();
    if (record->QuestName() == enableQuest) {
        StopListening();
        go->SetActive(true);
        Tweeners::TweenSpriteAlpha(SpriteOf(go), 0.f, 1.f, FadeSeconds, true);
    } else if (record->QuestName() == disableQuest) {
        StopListening();
        auto* sprite = SpriteOf(go);
        auto tween = Tweeners::TweenSpriteAlpha(sprite, 0.f, FadeSeconds, true);
        // The fade outlives this call, so the completion holds a Ref and checks that the object
        // still exists.
        engine::Ref<engine::GameObject> target(go);
        if (tween)
            tween.setOnComplete([target] {
                if (auto* o = target.Get()) o->SetActive(false);
            });
        else
            go->SetActive(false);
    }
}

void ToggleObjectByQuests::StopListening() {
    // The connection is removed only while the flag says it is current; without the hub just the
    // flag is cleared.
    if (listening_ && GameController::IsExists()) GameController::Instance()->OnQuestDismissed.Remove(dismissed_);
    listening_ = false;
}

void ToggleObjectByQuests::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    InterfaceActivator::OnWindowsSequenceEnded.Remove(sequence_);
    if (!InstancesManager::Exited) StopListening();
}

QM_COMPONENT(ToggleObjectByQuests, "ToggleObjectByQuests");

void ToggleObjectByQuests::Describe(engine::Schema<ToggleObjectByQuests>& s) {
    s.Field("enableQuest", &ToggleObjectByQuests::enableQuest)
        .Field("disableQuest", &ToggleObjectByQuests::disableQuest)
        .Field("showOnStart", &ToggleObjectByQuests::showOnStart)
        .Field("showAtRuntime", &ToggleObjectByQuests::showAtRuntime);
}
