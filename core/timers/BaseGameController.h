#pragma once
// The timer registry: advances every running timer once per frame from one clock sample. Saved timers live
// in the save's generic data under "TimersList"; run-time only timers in a second list.
#include <memory>
#include <string>
#include <vector>

#include "core/timers/Timer.h"

class ICameraStateOwner;

class BaseGameController {
public:
    using TimerList = std::vector<std::shared_ptr<Timer>>;

    static BaseGameController* Instance();
    // Disposes an existing registry, makes a new one and runs one pass at once.
    static BaseGameController* Create();
    static void Dispose();
    static bool Exists() { return instance_ != nullptr; }

    ~BaseGameController();
    TimerList& Timers() { return *timers_; }
    TimerList& RuntimeOnlyTimers() { return runtimeOnlyTimers_; }
    // The saved list object itself (the same object as the generic datum).
    const std::shared_ptr<TimerList>& TimersShared() const { return timers_; }

    bool AddTimer(const std::shared_ptr<Timer>& tmr);
    std::shared_ptr<Timer> GetTimer(const std::string& name) const;
    void RemoveTimer(const std::string& name);
    void RemoveTimer(const Timer& tmr) { RemoveTimer(tmr.Name()); }
    void OnUpdate();
    void UpdateTimersList(TimerList& list);

    // Stores the zoomer's view under "CameraState_" + its id, replacing a datum of another type there.
    static void SaveCameraState(const ICameraStateOwner* zoomer);
    // False when no usable state is stored for the zoomer (a damaged one is logged); the view is then untouched.
    static bool RestoreCameraState(ICameraStateOwner* zoomer);

private:
    BaseGameController();
    void InternalDispose();
    static inline std::unique_ptr<BaseGameController> instance_;
    std::shared_ptr<TimerList> timers_;
    TimerList runtimeOnlyTimers_;
    TimerList finished_;
};
