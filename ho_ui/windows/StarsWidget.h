#pragma once
// A row of mastery stars: a star count, an optional fill of the star being earned, and a bounce for a star just
// earned. Stars are numbered from 1, across the flat row or across the groups in order. A star on a UI layer is a
// filled sprite; elsewhere a clipped atlas sprite revealed from the bottom up. A glow, where given, is lit while
// its star is full.
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/ui/UIFields.h"

namespace engine::ui {
class UITable;
}

class StarsWidget : public SceneBehaviourEx {
public:
    using StarRef = engine::ui::ObjectRef<engine::GameObject>;
    struct SceneObjectList {
        std::vector<StarRef> List;  // each star sits under its own parent, which is what shows or hides
        static void Describe(engine::Schema<SceneObjectList>& s);
    };
    static constexpr float BounceScale = 1.3f;
    static constexpr float BounceUpSeconds = 0.2f, BounceDownSeconds = 0.5f;

    std::vector<StarRef> Stars;  // the flat row, star 1 first
    std::vector<StarRef> Glows;  // glow of star n at n - 1; entries may be empty
    std::vector<SceneObjectList> StarsCollections;
    engine::ui::ObjectRef<engine::ui::UITable> table;

    int MaxStars() const { return maxStars; }
    int OverallStarsCount() const { return overallStarsCount; }

    // Keeps count + 1 stars: those at zero-based positions up to count.
    void SetMaxStars(int count);
    // The stars reached with these mastery points, the last one filled by the progress toward the next.
    void ShowStarsForPoints(int points);
    void ShowStars(int starsCount) { ShowStars(starsCount, 1); }
    // Stars before `starsCount` full, star `starsCount` full when lastStarValue > 0; a count above the widget's
    // stars changes nothing.
    void ShowStars(int starsCount, float lastStarValue);
    // Without animation the value snaps to 0 or 1; with it, the fill is the value itself.
    void SetStarValue(int star, float value, bool animation);
    // Scales the star to 1.3 over 0.2 s and back over 0.5 s, bouncing.
    void AnimateComplete(int star);

    // The star object with this number (from 1); null when there is none.
    engine::GameObject* Star(int star) const;
    // The fill a star shows now: the sprite's fill amount, or the clip's height.
    float StarFill(int star) const;

    static void Describe(engine::Schema<StarsWidget>& s);

protected:
    void OnCreate() override;

private:
    engine::GameObject* GroupStar(int star) const;
    void SetFill(engine::GameObject* star, float value) const;
    void SetGlow(int star, float value) const;
    void Relayout() const;

    int maxStars = 0;
    int overallStarsCount = 0;
};
