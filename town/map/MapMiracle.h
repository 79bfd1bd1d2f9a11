#pragma once
// The map object of one miracle: it joins the map controller's list when created and leaves it when destroyed.
// While the miracle is built it keeps its production run going: a finished run leaves the reward waiting, a
// tap collects it and starts the next run. The build and miracle windows reach it through Build.
#include <functional>
#include <memory>
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "core/timers/Timer.h"
#include "platform/base/Event.h"

class MiracleOfTheWorldModel;

class MapMiracle : public SceneBehaviourEx {
public:
    std::string miracleName;  // the miracle node's name

    // Opens the miracle's window for a tap that collects nothing; the windows install it. False: none opened.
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
