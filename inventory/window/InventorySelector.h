#pragma once
// The highlight that glides to the chosen tab and grows its picture and label.
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"

class InventorySelector : public SceneBehaviourEx {
public:
    struct InvButton {
        engine::ui::ObjectRef<engine::ui::UILabel> LabelName;
        engine::ui::ObjectRef<engine::ui::UISprite> LabelImage, SelectedLabelImage, Image;
        static void Describe(engine::Schema<InvButton>& s);
    };

    std::vector<InvButton> tabs;
    int DefaultImageSize = 100, SelectedImageSize = 130;
    float ResizeAmount = 1.3f;
    float timeFly = 0.6f, resizeShift = 0.4f, timeResize = 0.2f;  // seconds
    engine::Vector3 shift{-1, 0, 0};

    virtual void Init(int /*selected*/) {}
    virtual void Move(int selected);
    // 0: the tab's normal look, 1: its selected look.
    virtual void UpdateValue(float v);
    int CurSelected() const { return curSelected; }

    static void Describe(engine::Schema<InventorySelector>& s);

private:
    int curSelected = -1;
};
