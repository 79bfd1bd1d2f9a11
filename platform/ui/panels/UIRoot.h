#pragma once
// The top of an interface hierarchy: decides how many virtual pixels the screen is high. World units below
// the root are those virtual pixels (the root itself keeps scale 1; nothing is drawn headless).
#include <vector>

#include "platform/ui/UIFields.h"
#include "platform/engine/objects/Behaviour.h"

namespace engine::ui {

class UIRoot : public Behaviour {
public:
    enum class Scaling { Flexible, Constrained, ConstrainedOnMobiles };

    Scaling scalingStyle = Scaling::Flexible;
    int manualWidth = 1280;
    int manualHeight = 720;
    int minimumHeight = 320;
    int maximumHeight = 1536;
    bool fitWidth = false;
    bool fitHeight = true;

    // Roots that are awake, oldest first. The list is kept (no copy per call) and changes only when a call
    // finds the roots changed, so a walk over it must not make or destroy roots.
    static const std::vector<UIRoot*>& list();

    Scaling activeScaling() const;
    // Virtual pixels of the screen's height and width under this root.
    int activeHeight() const;
    float activeWidth() const;
    // Virtual pixels per screen pixel.
    float pixelSizeAdjustment() const;
    static float GetPixelSizeAdjustment(const GameObject* go);
    // The screen in pixels as the device reports it.
    static Vector2 screenSize();
    // Re-reads the screen; with `updateAnchors`, every rectangle below re-anchors.
    void UpdateScale(bool updateAnchors = true);

    static void Describe(Schema<UIRoot>& s) {
        s.RoundsNumbers()
            .Field("scalingStyle", &UIRoot::scalingStyle)
            .Field("manualWidth", &UIRoot::manualWidth)
            .Field("manualHeight", &UIRoot::manualHeight)
            .Field("minimumHeight", &UIRoot::minimumHeight)
            .Field("maximumHeight", &UIRoot::maximumHeight)
            .Field("fitWidth", &UIRoot::fitWidth)
            .Field("fitHeight", &UIRoot::fitHeight);
    }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Start() override;
};

QM_ENUM_NAMES(UIRoot::Scaling, {UIRoot::Scaling::Flexible, "Flexible"}, {UIRoot::Scaling::Constrained, "Constrained"},
              {UIRoot::Scaling::ConstrainedOnMobiles, "ConstrainedOnMobiles"});

}  // namespace engine::ui
