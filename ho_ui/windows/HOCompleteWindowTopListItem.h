#pragma once
// One row of a leaderboard: place, points, name, avatar and a coloured fill; the first three places show a
// prize block instead of the fill. Pooled, and shared with the social windows' leaderboards.
#include "PreviewHooks.h"
#include "core/scripts/PoolManagerEx.h"
#include "platform/base/Math.h"
#include "platform/ui/UIFields.h"

namespace engine::ui {
class UILabel;
class UISprite;
class UITexture;
}  // namespace engine::ui

class HOCompleteWindowTopListItem : public PoolSceneBehaviourEx {
public:
    static inline const engine::Color First{1.f, 0.8423311f, 0.259434f, 0.5529412f};
    static inline const engine::Color Second{0.3924884f, 0.5178297f, 0.5660378f, 0.6509804f};
    static inline const engine::Color Third{0.7264151f, 0.4856092f, 0.1610449f, 0.6509804f};
    static inline const engine::Color Player{0.f, 0.7264151f, 0.0575198f, 0.3607843f};
    static inline const engine::Color Default{0.f, 0.f, 0.f, 0.1568628f};
    static inline const engine::Color Transparent{0.f, 0.f, 0.f, 0.f};
    static inline const engine::Color PlayerColor{0.1221075f, 0.519824f, 0.5283019f, 0.2588235f};

    engine::ui::ObjectRef<engine::ui::UILabel> Number, Points, Name;
    engine::ui::ObjectRef<engine::ui::UITexture> Picture;
    engine::ui::ObjectRef<engine::ui::UISprite> PlayerFill;
    engine::ui::ObjectRef<engine::ui::UISprite> Icon;
    engine::ui::ObjectRef<engine::GameObject> leaderboardPresent;   // the prize block of places 1 to 3
    engine::ui::ObjectRef<engine::ui::UISprite> presentBackground;  // its large background
    int Position = 0;
    std::optional<LeaderboardPositionInfo> positionInfo;

    void OnCreate(PoolManagerEx* pool) override;
    // Nothing without an entry.
    void Init(const std::optional<LeaderboardPositionInfo>& info, int position, engine::Color colour);
    // Places 0 to 2 only: the fill gives way to the prize block in its colour.
    void InitPresent(const std::string& leaderboardName, int position, int playerPosition);
    void DeInit();
    // A player's name as they wrote it (no markup read from it), on one line of `label`, cut with an ellipsis
    // where it is wider than the label.
    static void ShowName(engine::ui::UILabel& label, const std::string& name);

    static void Describe(engine::Schema<HOCompleteWindowTopListItem>& s);

private:
    engine::Transform* cachedTransform_ = nullptr;
};
