#pragma once
// The hidden-object photo's overlay: the location's name and its mastery stars, filled from the location the
// launcher has mounted when the overlay starts. The overlay stands under the scene layer, where the stars
// widget would draw through clipped sprites; it shows its earned stars by switching them on instead.
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/ui/UIFields.h"

namespace engine::ui {
class UILabel;
}

class ScreenShotInfoForHO : public SceneBehaviourEx {
public:
    engine::ui::ObjectRef<engine::ui::UILabel> locationName;
    std::vector<engine::ui::ObjectRef<engine::GameObject>> fullStars;  // in order; the earned ones are shown

    void Fill();
    static void Describe(engine::Schema<ScreenShotInfoForHO>& s);

protected:
    void Start() override { Fill(); }
};
