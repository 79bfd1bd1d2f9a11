#pragma once
// One findable thing of a hidden-object scene. Its children are its visual variants, of which the play
// uses one (VisualObject); it connects and disconnects taps on that variant, relays the variant's found
// sequence as its own start and end events, and gives the thing's localised display name.
#include <string>
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"

class HOGroup;
class HOVisualObject;
namespace engine {
class Camera;
}

class HOObject : public SceneBehaviourEx {
public:
    engine::Event<HOObject*> ObjectStartAction;
    engine::Event<HOObject*> ObjectEndAction;
    engine::Ref<HOVisualObject> VisualObject;  // the variant of this play; set by the play
    std::vector<engine::Ref<HOVisualObject>> VisualObjects;
    engine::Ref<HOGroup> Group;  // none for a scene without groups
    std::string localizationName;

    // Events emptied, input disconnected, the variant disposed and unsubscribed from.
    virtual void Dispose();
    // VisualObjects becomes GetVisualObjects().
    virtual void Init();

    // Every HOVisualObject among the active descendants, by object name in the current locale's order.
    std::vector<HOVisualObject*> GetVisualObjects() const;
    // No entry of VisualObjects exists any more.
    bool IsEmpty() const;
    // "ID_Text_HO_Item_" + location [+ "_" + group] + "_" + name, looked up once.
    const std::string& LocalizationName();
    std::string GetLocalizationName() { return LocalizationName(); }
    std::string LocalizationKey() const;
    // The zoomer's camera, or the first copy camera that draws the variant's layer (none when none does).
    engine::Camera* SuitableCamera() const;

    void ConnectInputSink();
    void DisconnectInputSink();
    void HandleOnUp(engine::GameObject* sender);
    void VisualObjectStartAction(HOVisualObject* src);
    void VisualObjectEndAction(HOVisualObject* src);
    // The found sequence without a tap (detector tools).
    void ForcedStart();

    // The location whose scene is played; none: the launcher's mounted location.
    static inline std::string (*mountedLocationName)() = nullptr;

    static void Describe(engine::Schema<HOObject>&) {}

private:
    void UnsubscribeVisual();
    engine::Ref<HOVisualObject> subscribed_;  // the variant whose events this object listens to
    bool boosted_ = false;                    // holds the frame-rate boost of its found sequence
};
