#pragma once
// One chest of the event window: the event items held against its cost, a bar of the two, the open button
// and the chest itself, a skeleton with "idle", "fly" and "open". Opening flies the chest under the
// window's top panel to the screen's middle, scaled to 3, then plays "open" and grants it.
#include <memory>
#include <optional>

#include "content/skeleton/UISkeletonWidget.h"
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Math.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UIProgressBar.h"
#include "player/InventoryModel.h"

class SquirrelViewController;

class SquirrelChestLine : public SceneBehaviourEx {
public:
    static constexpr float OpenLead = 0.4f;  // seconds before "open" ends that the grant comes
    static constexpr float FlyScale = 3.f;

    engine::ui::ObjectRef<engine::ui::UILabel> numLabel;
    engine::ui::ObjectRef<engine::ui::UIProgressBar> progressBar;
    engine::ui::ObjectRef<engine::GameObject> openButton;
    engine::ui::ObjectRef<UISkeletonWidget> chest;

    SquirrelViewController* squirrelViewController = nullptr;  // the window owning this line
    int num = -1;
    std::shared_ptr<InventoryModel::Item> reward;
    std::optional<engine::Vector3> startPosition;  // the chest's local position before it flew
    bool canOpen = false;
    int cost = 0;

    // `currentNum`: the event items held.
    void Init(SquirrelViewController* window, int number, int currentNum, std::shared_ptr<InventoryModel::Item> item);
    void OnOpenClick();
    void OnChestClick();
    // Puts a chest that flew back under its line, playing "idle".
    void ResetChest();

    static void Describe(engine::Schema<SquirrelChestLine>& s);

private:
    void OnFlown();
    void OnOpened();
    void Bind();
    // Seconds of the chest's animation; 0 without it.
    float AnimationLength(const std::string& name) const;
    bool bound_ = false;
};
