#pragma once
// The preview's pane of a location that still needs key items: each key item with the count held and needed;
// once all are held, the hand-in button takes them, reports the unlock and, 2.5 s later, lets the preview
// cross-fade to its own pane.
#include <memory>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Ref.h"
#include "platform/ui/UIFields.h"

class HOPreviewWindowController;
class LocationData;
class LocationModel;
namespace engine::ui {
class UILabel;
}

class UnlockLocationWindowViewController : public SceneBehaviourEx {
public:
    static constexpr float UnlockDelaySeconds = 2.5f;

    engine::ui::ObjectRef<engine::ui::UILabel> itemsLabel;  // one line per key item: "<name> <held>/<needed>"
    engine::ui::ObjectRef<engine::GameObject> handInButton;
    std::shared_ptr<LocationModel> location;
    std::shared_ptr<LocationData> data;
    engine::Ref<HOPreviewWindowController> parent;

    void Init(HOPreviewWindowController* preview);
    // Refreshes the counts (the preview forwards a bought item here).
    void Refresh();
    bool AllOwned() const;
    // Takes the key items; false (nothing taken) while one is missing.
    bool HandIn();

    static void Describe(engine::Schema<UnlockLocationWindowViewController>& s) {
        s.Field("itemsLabel", &UnlockLocationWindowViewController::itemsLabel)
            .Field("handInButton", &UnlockLocationWindowViewController::handInButton);
    }
};
