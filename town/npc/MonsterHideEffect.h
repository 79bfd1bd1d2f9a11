#pragma once
// The death effect of a monster (and of a leaving friend walker): a child object of its template, inactive until
// played. Play shows it, after `portalDelay` seconds shows the portal and plays the sound "MonsterDeath", and
// after `completeDelay` seconds hides it again and calls back. Both delays count from Play.
#include <functional>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/ui/UIFields.h"

class MonsterHideEffect : public SceneBehaviourEx {
public:
    static inline const char* Sound = "MonsterDeath";
    engine::ui::ObjectRef<engine::GameObject> portal;  // may be absent
    float portalDelay = 0.5f;                          // seconds from Play
    float completeDelay = 1.5f;                        // seconds from Play

    void Play(std::function<void()> onComplete);

    static void Describe(engine::Schema<MonsterHideEffect>& s);

protected:
    void OnDestroyed() override;

private:
    std::function<void()> onComplete_;
    int portalTween_ = -1, completeTween_ = -1;
};
