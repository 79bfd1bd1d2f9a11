#pragma once
// The chest event's pad in the town's timed column: the event item's icon, faded in over half a second, with
// the time left in the period, faded out at the period's end. A tap opens the event window; the pad never
// opens it by itself.
#include "gui/town/MainInterfaceScrollPadItem.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"

class SquirrelPadItem : public MainInterfaceScrollPadItem {
public:
    static constexpr float FadeInSeconds = 0.5f;
    static inline const std::string PadName = "Squirrel";

    engine::ui::ObjectRef<engine::ui::UILabel> timer;
    engine::ui::UISprite* icon = nullptr;  // the pad's own sprite

    // Takes the event item's icon, names the pad and fades it in.
    void Init();
    bool Show(bool atStart) override { return true; }
    // Fades the icon out over the windows' show-and-hide time, then calls `onHidden` (the pad may be gone).
    void Hide(std::function<void()> onHidden) override;
    void OnClick();

    static void Describe(engine::Schema<SquirrelPadItem>& s);

private:
    bool clickHooked_ = false;
};
