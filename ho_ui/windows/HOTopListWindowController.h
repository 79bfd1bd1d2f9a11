#pragma once
// The leaderboard pane of a location inside the preview and the complete windows: a frame that slides in beside
// its window and lists the best ten of the location's board ("<location>_Leaderboard"), or of the player's
// friends, with the player's own row (carrying the location's local mastery points) merged in and scrolled into
// view. Rows are loaded only once the host window's size has settled and the player is logged in.
#include <optional>
#include <string>
#include <vector>

#include "HOCompleteWindowTopListItem.h"
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"

class ViewController;
namespace engine::ui {
class UIGrid;
class UIScrollView;
class UISprite;
class UIToggle;
}  // namespace engine::ui

class HOTopListWindowController : public SceneBehaviourEx {
public:
    static inline const std::string StatisticSuffix = "_Leaderboard";
    static constexpr float SlideSeconds = 0.3f;

    engine::ui::ObjectRef<engine::ui::UISprite> border;
    engine::ui::ObjectRef<HOCompleteWindowTopListItem> TopPosition;
    engine::ui::ObjectRef<engine::GameObject> Template;
    engine::ui::ObjectRef<engine::ui::UIGrid> Table;
    engine::ui::ObjectRef<engine::ui::UIScrollView> Scroll;
    engine::ui::ObjectRef<engine::ui::UIToggle> OnlyFriendsToggle;
    engine::ui::ObjectRef<engine::GameObject> Loading;
    engine::ui::ObjectRef<engine::GameObject> Content;
    std::vector<engine::Ref<HOCompleteWindowTopListItem>> Items;
    std::optional<LeaderboardPositionInfo> positionInfo;
    int topListSize = 10;
    engine::Vector2 sizeForPre{268, 540};
    engine::Vector2 positionForPre{-378, 0};
    std::string LeaderboardName;  // empty until Init
    bool PreviewWindow = true;
    int Points = 0;
    bool firstLoading = true;
    engine::Ref<ViewController> hostView;
    bool initFinished = false;

    void Init(ViewController* host, const std::string& leaderboardName, bool previewWindow, int points);
    void GetPlayerStatistic();
    void Show();
    void OnFriendsOnly();
    void OnPlayerStatisticLoad(const std::vector<LeaderboardPositionInfo>* list, int position);
    void OnTopLoad(std::vector<LeaderboardPositionInfo> list);
    void ErrorLoad(const std::string& message);
    // Index of the player's row in the last list shown; -1 before.
    int PlayerIndex() const { return playerIndex_; }
    // True once the pane has slid into its place and asked for its rows.
    bool SlidIn() const { return slidIn_; }
    // True once the rows last asked for have come, or failed to.
    bool Answered() const { return answered_; }

    static void Describe(engine::Schema<HOTopListWindowController>& s);

protected:
    void OnDestroyed() override;

private:
    void OnShown();
    void HostView_OnActualSizeInit(ViewController*);
    void SetAlpha(engine::GameObject* go, float alpha);
    void ClearRows();
    // Runs `fn` on the pane when it still exists.
    template <class F>
    auto Guarded(F fn) {
        return [self = engine::Ref<HOTopListWindowController>(this), fn](auto&&... args) {
            if (auto* pane = self.Get()) fn(*pane, args...);
        };
    }

    engine::Connection sizeInit_{}, toggle_{};
    bool slidIn_ = false;
    bool answered_ = false;
    int playerIndex_ = -1;
    int requests_ = 0;  // answers of older loads are dropped
};
