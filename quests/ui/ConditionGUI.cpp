/*
 * Shows one quest condition on a pad and plays a stamp the first time the condition is shown as
 * met. SetupGUI stores the record, condition and window, sets the text and find button, and ends
 * in ShowComplete, which uses a flag in the quest's record to start the stamp only once per
 * condition. The stamp runs as delayed calls on the window's object: the mark appears, then the
 * window shakes with a sound and the effect. Objects may be gone by then, so references are
 * resolved again at each use.
 */
#include "quests/ui/ConditionGUI.h"

#include "content/audio/AudioManager.h"
#include "content/localization/BaseLocalization.h"
#include "gui/windows/WindowsManager.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "quests/ui/QuestViewController.h"

namespace {
constexpr float kStampSeconds = 0.4f;
constexpr float kStampScale = 8.f;
constexpr float kShakeSeconds = 0.1f;
}  // namespace

// ---- the stamp

CompletedMarkAnimation::CompletedMarkAnimation(engine::ui::UISprite* completedSprite, engine::ui::UISprite* mark,
                                               engine::GameObject* effectTemplate, engine::GameObject* window)
    : completed(completedSprite), completedMark(mark), effect(effectTemplate), host(window) {
    if (mark) mark->SetAlpha(0.f);
    if (effectTemplate && completedSprite) {
        auto* instance = engine::GameObject::Instantiate(effectTemplate, completedSprite->transform());
        if (instance) {
            // The copy is a child of the completed sprite, takes the template's local offset and
            // stays off until ShakeWindow.
            instance->transform()->SetLocalPosition(effectTemplate->transform()->localPosition());
            instance->SetActive(false);
            fx = instance;
        }
    }
}

void CompletedMarkAnimation::ShowMark() {
    auto* mark = completedMark.Get();
    if (mark) {
        // Starts at eight times its size and shrinks to normal while fading in; easeInExpo keeps
        // most of the change for the end, so it lands like a stamp.
        mark->transform()->SetLocalScale({kStampScale, kStampScale, kStampScale});
        engine::TweenEngine::alphaWidget(mark, 1.f, kStampSeconds).setEase(engine::EaseType::easeInExpo);
        engine::TweenEngine::scale(mark->gameObject(), engine::Vector3::One(), kStampSeconds)
            .setEase(engine::EaseType::easeInExpo);
    }
}

void CompletedMarkAnimation::ShakeWindow() {
    if (auto* window = host.Get()) {
        // Read once, so both shakes are measured from the same resting position.
        const auto at = window->transform()->localPosition();
        for (const float dx : {2.f, -2.f})
            engine::TweenEngine::moveLocal(window, at + engine::Vector3{dx, 2.f, 0.f}, kShakeSeconds)
                .setEase(engine::EaseType::easeShake)
                .setLoopClamp(2);
    }
    if (auto* audio = AudioManager::Instance()) audio->PlaySoundInGroup("Effects", "QuestCompleteMarked");
    if (auto* instance = fx.Get()) instance->SetActive(true);
}

namespace {
// Starts the timed steps, bound to the window's object so that they end with it.
std::shared_ptr<CompletedMarkAnimation> StartStamp(engine::ui::UISprite* completed, engine::ui::UISprite* mark,
                                                   engine::GameObject* effect, engine::GameObject* window) {
    auto stamp = std::make_shared<CompletedMarkAnimation>(completed, mark, effect, window);
    if (!window) return stamp;
    // Waits out the window's show time, then the stamp's own 0.4 seconds before the shake. The
    // lambdas share ownership of the stamp, so it lives through the delays even if the pad drops
    // markAnimation.
    engine::TweenEngine::delayedCall(
        window, WindowsManager::WindowShowHideTime, [stamp, window = engine::Ref<engine::GameObject>(window)] {
            stamp->ShowMark();
            if (auto* w = window.Get())
                engine::TweenEngine::delayedCall(w, kStampSeconds, [stamp] { stamp->ShakeWindow(); });
        });
    return stamp;
}
}  // namespace

// ---- the pad

void ConditionGUI::SetupGUI(std::shared_ptr<BasicQuestCondition> c, std::shared_ptr<QuestModel::QuestData> record,
                            QuestViewController* window) {
    data = std::move(record);
    condition = std::move(c);
    hostView = window;
    index = -1;
    const auto model = data ? data->SourceModel() : nullptr;
    // Compares pointers, not contents: a condition that is not the model's own object keeps index
    // -1, and ShowComplete then plays no stamp.
    if (model)
        for (std::size_t i = 0; i < model->CompleteConditions.size(); ++i)
            if (model->CompleteConditions[i] == condition) {
                index = static_cast<int>(i);
                break;
            }
    // A condition without a text id keeps the template's text.
    if (auto* label = message.Get(this); label && condition && !condition->TextID.empty()) {
        auto* loc = label->GetComponent<GUILocalization>();
        if (!loc) loc = label->gameObject()->AddComponent<GUILocalization>();
        loc->ID = condition->TextID;
        loc->OnLocalize();
    }
    // Hooked once per pad, however often SetupGUI runs. The listener holds a Ref, so a click after
    // the pad is gone does nothing.
    if (auto* button = findButton.Get(this); button && !findHooked_) {
        findHooked_ = true;
        engine::ui::UIEventListener::Get(button)->onClick.Add(
            [self = engine::Ref<ConditionGUI>(this)](engine::GameObject* sender) {
                if (auto* pad = self.Get()) pad->FindClick(sender);
            });
    }
    ShowComplete();
}

void ConditionGUI::ShowComplete() {
    auto* frame = completed.Get(this);
    if (!frame) return;
    const bool met = (condition && condition->Completed) || (data && data->IsCompleted());
    frame->gameObject()->SetActive(met);
    if (!met || !data || index < 0) return;
    auto& shown = data->ConditionCompleteWasShown;
    // The list may be shorter than the conditions: for index 2 an empty list grows to three
    // entries, all false.
    if (static_cast<std::size_t>(index) >= shown.size()) shown.resize(index + 1, false);
    if (shown[index]) return;
    // Set before the stamp starts, so a pad set up again meanwhile does not replay it.
    shown[index] = true;
    auto* window = hostView.Get();
    markAnimation =
        StartStamp(frame, completedMark.Get(this), effect.Get(this), window ? window->gameObject() : nullptr);
}

void ConditionGUI::FindClick(engine::GameObject*) {
    // Closing the window may destroy it and this pad, so both are asked for again afterwards, and
    // Find runs only if the pad still exists.
    engine::Ref<ConditionGUI> self(this);
    if (auto* window = hostView.Get()) {
        window->Close();
        if (auto* w = hostView.Get()) w->OnFindClicked();
    }
    if (auto* pad = self.Get()) pad->Find();
}

QM_COMPONENT(ConditionGUI, "ConditionGUI");

void ConditionGUI::Describe(engine::Schema<ConditionGUI>& s) {
    s.Field("message", &ConditionGUI::message)
        .Field("completed", &ConditionGUI::completed)
        .Field("completedMark", &ConditionGUI::completedMark)
        .Field("effect", &ConditionGUI::effect)
        .Field("findButton", &ConditionGUI::findButton);
}
