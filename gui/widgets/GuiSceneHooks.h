#pragma once
// What GUI scripts ask of the scene subsystem (input sinks, scene layers, the camera zoomer), which builds
// on the GUI: the scene library installs these answers when it is linked; until then they are empty.
// Plain function pointers, so that they are set before any installer runs.
#include <functional>
#include <optional>

#include "platform/base/Event.h"
#include "platform/base/Math.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

struct GuiSceneHooks {
    using ObjectHandler = std::function<void(engine::GameObject*)>;
    struct SinkHandlers {
        ObjectHandler press, drag, release;  // release: every end of a press, wherever the finger is
    };
    // Subscribes to the input sink on `obj`; the answer unsubscribes. Null when the object has no sink.
    static inline std::function<void()> (*subscribeSink)(engine::GameObject* obj, SinkHandlers handlers) = nullptr;

    // The main camera of the nearest scene layer at or above `obj` (nearest), or of the layer on the root of
    // its hierarchy; none without a layer.
    static inline engine::Camera* (*layerCamera)(engine::GameObject* obj, bool nearest) = nullptr;

    // What the background fit reads of the current camera zoomer.
    struct ZoomerFacts {
        bool initialized = false;
        engine::Rect contentArea;  // screen pixels
        engine::Camera* camera = nullptr;
    };
    // Nullopt when the scene has no zoomer.
    static inline std::optional<ZoomerFacts> (*zoomer)() = nullptr;
    // Raised by the zoomer once it has set up its camera (the argument: it restored a saved state).
    static inline engine::Event<bool> OnZoomInitializationComplete;
};
