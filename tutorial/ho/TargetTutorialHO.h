#pragma once
// The tutorial play's own object (not a step): for the length of the scene the player holds a practically
// endless bulb and none of the other tools, only the bulb's button shows, the timer and progress bar are
// hidden and the play cannot be left. The player's own tool counts are put back before any save and when the
// scene ends, once: after a save in the middle the scene goes on with the player's own counts. Entered with
// "Tutorial7" complete (the play was won already), it locks input and closes the play as won once the scene's
// cover has faded.
#include <map>
#include <optional>
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/engine/scenes/Routine.h"

class InventoryModel;
class HOMainPanelViewController;

class TargetTutorialHO : public SceneBehaviourEx {
public:
    static constexpr int BulbCount = 1'000'000;
    static inline const std::string PlayedStage = "Tutorial7";
    // The tools whose counts the play changes, in the order they are put back.
    static const std::vector<std::string>& ToolPaths();

    bool restored = false;  // the player's own counts are back

    // The other tools to 0, the bulb to `count`; a missing entry is added first.
    void SetCount(int count);
    // Puts the player's own counts back, at most once per object.
    void Restore();
    // Hides every tool button of the play's interface but the bulb's.
    static void UpdatePanel(HOMainPanelViewController* panel);
    // What the player held of a tool when the object was made; none for a tool they had no entry of.
    std::optional<int> SavedCount(const std::string& path) const;

    static void Describe(engine::Schema<TargetTutorialHO>&) {}

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroyed() override;

private:
    engine::Routine AfterAFrame();
    void OnLevelShown();
    void OnLevelEnding();
    void StopWaitingForLevel();
    std::map<std::string, std::optional<int>> saved_;  // tool path -> the player's own count
    engine::Connection preSave_{}, shown_{}, ending_{};
};
