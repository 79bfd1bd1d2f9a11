#pragma once
// The night flashlight of a night play: made without a tool registry, started for the whole play, finished
// with it. While it runs the scene is dark but for a lit circle around the last touch (HONightDarkness); the
// tool's own dragging and detection are the tools'.
#include <functional>
#include <memory>

#include "platform/base/Ref.h"

class HOHintManager;
class HONightDarkness;

class HOFlashLightHint {
public:
    using FinishAction = std::function<void()>;

    // The current flashlight; none outside a night play.
    static HOFlashLightHint* Instance() { return instance; }
    // Fills an empty reference only; a new flashlight always takes it.
    static void SetInstance(HOFlashLightHint* hint) {
        if (!instance) instance = hint;
    }

    // Without a registry: the night mode's own.
    explicit HOFlashLightHint(HOHintManager* manager = nullptr);
    ~HOFlashLightHint();
    HOFlashLightHint(const HOFlashLightHint&) = delete;
    HOFlashLightHint& operator=(const HOFlashLightHint&) = delete;

    HOHintManager* Manager() const { return manager_; }
    bool IsRunning() const { return running_; }
    // Starts the effect; `finish` (may be empty) runs once when it ends.
    void StartHint(FinishAction finish);
    void FinishHint();

private:
    static inline HOFlashLightHint* instance = nullptr;
    HOHintManager* manager_ = nullptr;
    FinishAction finish_;
    bool running_ = false;
    engine::Ref<HONightDarkness> darkness_;
};
