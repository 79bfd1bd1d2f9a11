/*
 * Moves a highlight to the chosen tab and blends that tab from its normal look to its selected
 * one. Move resets the tab chosen before, records the new one and starts two tweens on this
 * object: a flight to the tab's picture and a delayed run from 0 to 1 that feeds UpdateValue.
 * UpdateValue works on curSelected, so the order of steps in Move matters.
 */
#include "inventory/window/InventorySelector.h"

#include <cmath>

#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/tween/TweenEngine.h"

void InventorySelector::Move(int selected) {
    // A growth tween left over from the last move would call UpdateValue on the new curSelected
    // and disturb the new tab's blend.
    engine::TweenEngine::cancel(gameObject());
    // Has to come before curSelected changes, as this puts the old tab back to its normal look.
    if (curSelected >= 0) UpdateValue(0);
    curSelected = selected;
    // An index outside the tabs, such as -1, just clears the selection: the old tab is reset and
    // nothing new is started.
    if (selected < 0 || selected >= static_cast<int>(tabs.size())) return;
    if (auto* image = tabs[selected].Image.Get(this)) {
        engine::TweenEngine::moveLocal(gameObject(), image->transform()->localPosition() + shift, timeFly)
            .setEase(engine::EaseType::easeOutExpo);
    }
    const engine::Ref<InventorySelector> self(this);
    // With the default times the growth starts at 0.4 s and takes 0.2 s, ending at 0.6 s together
    // with the flight.
    engine::TweenEngine::value(gameObject(), 0.f, 1.f, timeResize).setDelay(resizeShift).setOnUpdate([self](float v) {
        if (auto* s = self.Get()) s->UpdateValue(v);
    });
}

void InventorySelector::UpdateValue(float v) {
    if (curSelected < 0 || curSelected >= static_cast<int>(tabs.size())) return;
    auto& tab = tabs[curSelected];
    if (auto* label = tab.LabelName.Get(this)) {
        // With the defaults, v = 0.5 gives a label scale of 1 + 0.3 * 0.5 = 1.15 and a picture
        // side of 100 + 30 * 0.5 = 115.
        const float s = 1 + (ResizeAmount - 1) * v;
        label->transform()->SetLocalScale({s, s, s});
    }
    if (auto* image = tab.Image.Get(this)) {
        const int size = static_cast<int>(std::lround(DefaultImageSize + (SelectedImageSize - DefaultImageSize) * v));
        image->SetDimensions(size, size);
    }
    // The two label pictures cross-fade; without a selected one the plain picture keeps its alpha,
    // so the tab does not lose its background.
    if (auto* selectedImage = tab.SelectedLabelImage.Get(this)) {
        selectedImage->SetAlpha(v);
        if (auto* plain = tab.LabelImage.Get(this)) plain->SetAlpha(1 - v);
    }
}

QM_COMPONENT(InventorySelector, "InventorySelector");

QM_SERIALIZABLE(InventorySelector::InvButton, "InventorySelector+InvButton, Quillmere");

void InventorySelector::InvButton::Describe(engine::Schema<InvButton>& s) {
    s.Field("LabelName", &InvButton::LabelName)
        .Field("LabelImage", &InvButton::LabelImage)
        .Field("SelectedLabelImage", &InvButton::SelectedLabelImage)
        .Field("Image", &InvButton::Image);
}

void InventorySelector::Describe(engine::Schema<InventorySelector>& s) {
    s.Field("tabs", &InventorySelector::tabs)
        .Field("DefaultImageSize", &InventorySelector::DefaultImageSize)
        .Field("SelectedImageSize", &InventorySelector::SelectedImageSize)
        .Field("ResizeAmount", &InventorySelector::ResizeAmount)
        .Field("timeFly", &InventorySelector::timeFly)
        .Field("resizeShift", &InventorySelector::resizeShift)
        .Field("timeResize", &InventorySelector::timeResize)
        .Field("shift", &InventorySelector::shift);
}
