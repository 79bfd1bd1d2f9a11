#pragma once
// The map object of one miracle: it joins the map controller's list when created and leaves it when destroyed.
// While the miracle is built it keeps its production run going: a finished run leaves the reward waiting, a
// tap collects it and starts the next run. A tap opens the build window while unbuilt, the miracle window once
// built; their build and upgrade events come back here. Its looks follow the record: the marker `effect`
// while unbuilt, the building `vision` once built (faded in when the build window closes), the reward effect
// while a reward waits and the appearance effect on a build or a level-up.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "core/timers/Timer.h"
#include "platform/base/Event.h"
#include "platform/ui/UIFields.h"

class BuildMiracleViewController;
class ItemModel;
class MiracleOfTheWorldModel;
class MiracleViewController;

class MapMiracle : public SceneBehaviourEx {
public:
    static constexpr float FadeInSeconds = 0.5f;

    std::string miracleName;  // the miracle node's name
    // Children of the object; each may be missing, the object's own tap then stands for both looks.
    engine::ui::ObjectRef<engine::GameObject> vision, effect, appearanceEffect, rewardReadyEffect;

    // The production timers that carry the finish handler, by miracle name: one handler per timer, however
    // many map objects show the miracle and whether or not the map is loaded.
    static inline std::map<std::string, std::weak_ptr<Timer>> subscribed;

    // Replaces the window a tap that collects nothing opens (tests); false: none opened.
    static inline std::function<bool(MapMiracle&)> openWindow;

    // The miracle's node; null when the group holds no miracle of the name.
    std::shared_ptr<MiracleOfTheWorldModel> Model() const;
    // Moves the camera onto the miracle; false without a camera zoomer.
    bool ScrollCameraToShow();
    // Hands in the build items and starts the first run; false when the build was refused.
    bool Build();
    // The waiting reward to the player (a drop at the miracle) and the next run; false while none waits.
    bool CollectReward();
    // Keeps the live run heard, or starts one when a built miracle has neither a run nor a waiting reward.
    void BindProduction();
    // The windows, shown; null when they could not be made (logged).
    BuildMiracleViewController* ShowBuildWindow();
    MiracleViewController* ShowMiracleWindow(bool openUpgrade, std::shared_ptr<ItemModel> item);
    // The build window while unbuilt, the miracle window with its upgrade open below the last level, else
    // nothing; false when nothing opened.
    bool ShowCurStateWindow(std::shared_ptr<ItemModel> item);
    // The build window's build: the record, the items spent, the report; the first run once it closed.
    bool OnBuild(BuildMiracleViewController* window);
    // The miracle window's upgrade: the next level, its items spent, the run's elapsed time carried over.
    bool OnUpgraded();
    void OnClick(engine::GameObject* sender);
    // The looks of the record's state: marker or building, and the reward effect while a reward waits.
    void ShowState();
    // Plays the appearance effect once; a second call while it plays does nothing.
    void ShowAppearance();
    // Hands the run's end to the miracle named: its reward waits, and its map objects, if any, show it.
    static void OnProductionFinished(const std::string& name);

    static void Describe(engine::Schema<MapMiracle>& s);

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroyed() override;

private:
    static void Listen(const std::string& name, const std::shared_ptr<Timer>& timer);
    void FadeIn();
    engine::Connection tap_;
};
