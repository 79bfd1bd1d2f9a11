#pragma once
// The pendant's detector: a lens the player drags over the scene. Copies of the objects still to find lie in
// front of the scene and show only inside the lens (masked sprites); resting the lens for a second inside an
// object's bounds finds it as a tap would. It lasts timerDelay seconds (the HUD button's badge counts down),
// ends early when nothing is left to find, and fades out over a second before the tool is finished.
//
// Index: fields · start · frame step · pick-up · end · destruction.
#include <memory>
#include <vector>

#include "content/audio/SoundObjectReference.h"
#include "ho_ui/tools/steering/GUIDetector.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/base/Event.h"

class HOHintVisualElementTimer;
class HOObject;
class Timer;

class GUIPendantDetector : public GUIDetector {
public:
    static inline const char* const TimerName = "GUIPendantDetector";
    static constexpr float RestSeconds = 1.f;   // resting over an object this long finds it
    static constexpr float PickUpPause = 0.5f;  // the pendant stays still after a pick-up
    static constexpr float FadeSeconds = 1.f;   // the fade of the end, and of the loop sound
    static constexpr std::int64_t TickMs = 33;

    // ---- fields (the template sets the first ones)
    engine::ui::ObjectRef<engine::AtlasSprite> TransparentSpriteForward;  // the lens, shown in the scene
    engine::ui::ObjectRef<engine::GameObject> TransparentMask;            // its mask (AtlasSpriteMask)
    float timerDelay = 15;                                                // seconds the pendant lasts
    // World z in front of the scene camera: copies and the mask at fakeObjectsDepth, the lens behind them at
    // lensDepth (values for a scene lying beyond camera z + 32; the shipped template brings them nearer).
    float fakeObjectsDepth = 30;
    float lensDepth = 32;
    std::vector<engine::Ref<HOObject>> DetectedObjects;
    engine::Ref<HOHintVisualElementTimer> visualElementTimer;
    SoundObjectReference pendantSoundObject;
    engine::Event<> OnFinishEvent;  // after the fade; the tool adds the registry's finish
    std::vector<engine::Ref<engine::GameObject>> fakeObjects;
    engine::Vector3 PendantInstantiateScale{1, 1, 1};
    float oldCamSize = 100;  // the zoom (percent) at start
    std::shared_ptr<Timer> timer;

    GUIPendantDetector() { RadiusInPixels = 100; }

    const std::vector<engine::Ref<engine::GameObject>>& FakeObjects() const { return fakeObjects; }
    engine::AtlasSprite* Lens() { return TransparentSpriteForward.Get(this); }
    engine::GameObject* Mask() { return TransparentMask.Get(this); }
    // The layer of the camera's half in differences (its name holds "Right" or "Left"), else 0; the lens
    // and its mask move there.
    void SetSuitableCamera(engine::Camera* cam) override;
    bool OnEnableManual() override;
    void SetTransparentSpritePosition(float x, float y);
    // The per-frame detection: the nearest object under the lens starts the rest wait.
    void OnUpdate();
    // The scheduled pick-up; freezes the pendant.
    void RunPendantHide();
    bool PickUpPending() const;
    // Fades the pendant out, then finishes the tool.
    void PendantHide();
    bool Hiding() const { return hiding_; }

    static void Describe(engine::Schema<GUIPendantDetector>& s);

protected:
    void OnDestroyed() override;

private:
    void CreateFakeObjects();
    engine::Routine ActivateFakeObjects();
    void OnZoom(float current, float source, float target);
    void OnFoundStart(HOObject* o);
    void OnFoundEnd(HOObject* o);
    void StopLoop();
    void SynteticDestroy();
    void SetMoverEnabled(bool on);
    void ShowBadge(bool on);

    engine::Connection update_{}, zoom_{}, startEnding_{}, foundStart_{}, foundEnd_{};
    engine::Ref<OrthoCameraZoomer> zoomer_;  // the zoom subscription's
    bool hiding_ = false;
    bool started_ = false;
};
