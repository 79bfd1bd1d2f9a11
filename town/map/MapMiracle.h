#pragma once
// The map object of one miracle: it joins the map controller's list when created and leaves it when destroyed.
// While the miracle is built it keeps its production run going: a finished run leaves the reward waiting, a
// tap collects it and starts the next run. A tap opens the build window while unbuilt, the miracle window once
// built; their build and upgrade events come back here.
#include <functional>
#include <memory>
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "core/timers/Timer.h"
#include "platform/base/Event.h"

class BuildMiracleViewController;
class ItemModel;
class MiracleOfTheWorldModel;
class MiracleViewController;

class MapMiracle : public SceneBehaviourEx {
public:
    std::string miracleName;  // the miracle node's name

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

    static void Describe(engine::Schema<MapMiracle>& s) { s.Field("miracleName", &MapMiracle::miracleName); }

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroyed() override;

private:
    void Listen(const std::shared_ptr<Timer>& timer);
    std::weak_ptr<Timer> timer_;
    engine::Connection finished_, tap_;
};
