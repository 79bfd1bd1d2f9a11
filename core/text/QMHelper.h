#pragma once
// Product-specific helpers: timer texts with days, and whether a point of a found object is on screen
// above the bottom GUI margin.
#include <cstdint>
#include <string>

#include "platform/base/Math.h"

class HOVisualObject;
namespace engine {
class Camera;
}

class QMHelper {
public:
    // The bottom margin of the hidden-object detectors, in screen pixels.
    static constexpr engine::Vector2 DefaultGUIBarrier{0, 110};

    // More than exactly one day left: whole days, the localised "ID_Text_Day", a blank, the hours of the day
    // and "ID_Text_Hour"; otherwise `timerText`. Defined with the localisation manager.
    static std::string GetRemainigTimeStringDays(std::int64_t remainingMs, const std::string& timerText);
    // The same for a timer: its remaining ms and its own hours-and-minutes text.
    template <typename TimerT>
    static std::string GetRemainigTimeStringDays(const TimerT& t) {
        return GetRemainigTimeStringDays(t.RemainingTimeMs(), t.GetRemainingTimeString(true, true));
    }

    // True when `screenPoint` lies inside the camera's pixel rectangle and inside the screen without its
    // bottom margin: x from 0 to the screen width, y from (margin y - margin x) over
    // (screen height - margin y - margin x) pixels.
    static bool IsScreenPointInVisibleArea(engine::Vector2 screenPoint, const engine::Rect& cameraPixelRect,
                                           float screenWidth, float screenHeight,
                                           engine::Vector2 guiBarrier = DefaultGUIBarrier);
    // The same test for a world point seen by `cam` on the device screen; false without a camera or an
    // application.
    static bool IsWorldPointInVisibleArea(const engine::Camera* cam, engine::Vector3 worldPosition,
                                          engine::Vector2 guiBarrier = DefaultGUIBarrier);
    // The same test for a hidden object's visual variant through the camera that shows its object (false
    // without one). Defined with the hidden objects, which this folder cannot see.
    static bool IsObjectEnteredInVisibleArea(HOVisualObject* hovo);
};
