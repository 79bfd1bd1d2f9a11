#pragma once
// The hidden-object logic controller: takes the level way into a hidden-object level, holds the scene's
// activator while the level runs, and answers how many objects a play uses and how many are listed at once.
#include <memory>
#include <string>

#include "core/startup/BaseLogicController.h"
#include "platform/base/Ref.h"

class HOData;
class HOGameActivator;
class HOSettingsModel;
class LocationModel;

class HOController : public LogicControllerSingleton<HOController> {
public:
    static inline const std::string WayPrefix = "Map_To_";

    HOController();

    const std::shared_ptr<HOSettingsModel>& HOSettings() const { return hoSettings; }
    void SetHOSettings(std::shared_ptr<HOSettingsModel> settings) { hoSettings = std::move(settings); }
    std::shared_ptr<::HOData> HOCurrentData() const;
    std::shared_ptr<::LocationModel> LocationModel() const;
    HOGameActivator* HOActivator() const { return hoGameActivator.Get(); }
    void SetHOActivator(HOGameActivator* activator);

    // Objects to find in this play; computed once per play.
    int HowMuchObjectsArePlaying();
    // Objects listed at the same time.
    int HowMuchObjectsAreActive();
    int HowMuchUnActiveObjectsAreUsedInGame() const;
    float HowMuchObjectsUsedFromPrevGames() const;
    void ResetHowMuchObjectsArePlaying() { howMuchObjectsArePlaying = -1; }
    int GetHOCompletedCount() const;

    static std::string GetWayName(bool tutorial) { return WayPrefix + (tutorial ? "Tutorial" : "HO"); }
    // False, with a warning, when no location is mounted.
    bool LaunchScene(bool tutorial);
    // "" when no location is mounted or no level answers the way.
    std::string GetLaunchSceneName() const;

    // The activator of a starting scene: kept, the count reset, and asked to create the play in the
    // launcher's mode.
    void InitGameActivator(HOGameActivator* activator);
    void DeInitGameActivator() { hoGameActivator.Reset(); }
    // A scene opened directly, not from the map: mounts the location of the scene's name (without
    // "Tutorial") and keeps the launcher's mode.
    void InitGameActivatorAsTest(HOGameActivator* activator);
    // The scene's visual objects still present; 0 without an activator.
    int VisualObjectsLeft() const;

protected:
    void InternalDispose() override;

private:
    // The scene's visual objects; -1 while no activator is held.
    int VisualObjectsCount() const;

    engine::Ref<HOGameActivator> hoGameActivator;
    std::shared_ptr<HOSettingsModel> hoSettings;
    int howMuchObjectsArePlaying = -1;
};
