/*
 * Fills a find panel with all objects of the play and keeps one found/total label up to date. The
 * first OnShown subscribes to the panel layer, lists the objects, stores their number and starts
 * the layer off. After that each item change recounts the objects still live in the scene, and the
 * derived panels' Found and Total turn that number into text. StoreCount must come before any text
 * is made, since both figures depend on it.
 */
#include "HOFoundCounterPanelViewController.h"

#include "content/localization/LocalizationManager.h"
#include "ho/HOGame.h"
#include "ho/HOGameActivator.h"
#include "ho/HOObject.h"
#include "ho/HOSettingsModel.h"
#include "ho/HOVisualObject.h"
#include "ho/launch/HOController.h"
#include "ho/launch/UniversalController.h"
#include "ho_ui/hud/HOScoreProgressPadController.h"
#include "platform/base/Log.h"
#include "platform/ui/text/UILabel.h"
#include "player/PlayerInfoModel.h"

// Only the two concrete panels are registered; their shared base is abstract, as Found, Total and
// StoreCount are left to them.
QM_COMPONENT(HODiffTextPanelViewController, "HODiffTextPanelViewController");
QM_COMPONENT(HOMorphTextPanelViewController, "HOMorphTextPanelViewController");

void HOFoundCounterPanelViewController::OnShown() {
    // Read before the base call so that nothing the base does can hide that this is the first
    // showing. Later showings stop after the base part, which keeps the handlers from being added
    // twice and the list from being refilled.
    const bool first = !PlayStarted();
    HOPanelViewController::OnShown();
    if (!first) return;
    auto* layer = PanelLayer();
    layer->OnEndChangeOneItem.Add([this](int slot) { HandleOnEndChangeOneItem(slot); });
    layer->OnChangeOneItem.Add([this](int slot, HOObject* o) { HandleOnChangeOneItem(slot, o); });
    // Every object of the play gets a slot, in scene order, so that all of them can be found at once.
    const int a = HOController::Instance()->HowMuchObjectsArePlaying();
    auto game = layer->Game();
    auto* hoa = game ? game->hoGameActivator.Get() : nullptr;
    auto& listed = layer->HOPlayableObjects();
    // The list belongs to the layer and is changed in place, so leftovers must go before the slots
    // are added.
    listed.clear();
    if (hoa) {
        const auto& visuals = hoa->HOVisualObjects();
        // Stops at the play's object count or at the end of the scene's visuals, whichever comes
        // first.
        for (int i = 0; i < a && i < static_cast<int>(visuals.size()); ++i) {
            auto* v = visuals[static_cast<std::size_t>(i)].Get();
            // A missing visual still takes a slot, with a null object, so the slot numbers after
            // it keep matching the scene order.
            listed.emplace_back(v ? v->MyHOObject() : nullptr);
        }
    }
    // Stored before the layer gets its first information, so a counter text made during that call
    // already has its total.
    StoreCount(a);
    layer->SetFirstInformation(a);
    if (auto* body = panel.Get(this); body && screenArea()) {
        auto p = body->transform()->localPosition();
        // Only x follows the screen area; the body keeps its own height and depth.
        p.x = screenArea()->transform()->localPosition().x;
        body->transform()->SetLocalPosition(p);
    }
    // The score pad would sit under the counter's body.
    if (auto* pad = HOScoreProgressPadController::Instance()) pad->BringToTop();
}

// The object is ignored: the first control that resolves serves for all of them. Null when none
// does, which the caller has to handle.
engine::ui::UIWidget* HOFoundCounterPanelViewController::FindControlByIndex(HOObject*) {
    for (auto& c : Controls)
        if (auto* w = c.Get(this)) return w;
    return nullptr;
}

void HOFoundCounterPanelViewController::HandleOnEndChangeOneItem(int slot) { PanelLayer()->CallChangeObject(slot); }

std::string HOFoundCounterPanelViewController::CounterText(int left) const {
    auto* localization = LocalizationManager::Current();
    const std::string caption = localization ? localization->GetLocalizedStringUseID("ID_Text_HODiffTextPanel_Found")
                                             : std::string("ID_Text_HODiffTextPanel_Found");
    // With 10 objects and 7 left, the differences panel shows 3/10. Morph stores 5 pairs and shows
    // 5 - 7/2 = 2, so 2/5; at 9 left it shows 5 - 4 = 1, so the first object of a pair already
    // raises the count.
    return caption + " " + std::to_string(Found(left)) + "/" + std::to_string(Total());
}

void HOFoundCounterPanelViewController::HandleOnChangeOneItem(int, HOObject*) {
    // The cast picks the overload taking an object among those the using-declaration brings in
    // from the base.
    auto* counter = FindControlByIndex(static_cast<HOObject*>(nullptr));
    auto* label = dynamic_cast<engine::ui::UILabel*>(counter);
    if (!label) {
        // Item changes keep coming during a play, so the error is logged once per panel.
        if (!loggedNotLabel_) {
            loggedNotLabel_ = true;
            engine::Debug::LogError("Find panel " + WindowName() + ": the counter " +
                                    (counter ? counter->gameObject()->name() : std::string("(none)")) +
                                    " is not a label; the finds are not counted on screen");
        }
        return;
    }
    auto game = PanelLayer()->Game();
    auto* hoa = game ? game->hoGameActivator.Get() : nullptr;
    // Counted afresh from the live objects rather than stepped per event, so a repeated event
    // cannot make the number drift.
    const int left = hoa ? static_cast<int>(hoa->HOObjectsLive().size()) : 0;
    label->SetText(CounterText(left));
}

bool HODiffTextPanelViewController::ShouldShowInfoMessage() {
    const auto caps = UniversalController::Instance()->HOSettings();
    // The level limit comes from the launcher's settings, or from a default-constructed model when
    // there are none. The launcher itself must exist.
    return FirstUse(&PlayerInfoModel::SceneModifierInfoWasShown,
                    static_cast<int>(SceneAndGUIModifier::SceneModifier::HODiffGame),
                    caps ? caps->DiffModeMaxLevelInfo : HOSettingsModel().DiffModeMaxLevelInfo);
}

bool HOMorphTextPanelViewController::ShouldShowInfoMessage() {
    // Uses the same player record as the differences panel under its own modifier number, and
    // passes no level limit.
    return FirstUse(&PlayerInfoModel::SceneModifierInfoWasShown,
                    static_cast<int>(SceneAndGUIModifier::SceneModifier::HOMorphGame), std::nullopt);
}

void HOFoundCounterPanelViewController::Describe(engine::Schema<HOFoundCounterPanelViewController>& s) {
    s.Base<HOPanelViewController>().Field("panel", &HOFoundCounterPanelViewController::panel);
}

void HODiffTextPanelViewController::Describe(engine::Schema<HODiffTextPanelViewController>& s) {
    // Names the counter panel as its base, which is where the body's field is described.
    s.Base<HOFoundCounterPanelViewController>().Field("SaveHowMuchPlaying",
                                                      &HODiffTextPanelViewController::SaveHowMuchPlaying);
}

void HOMorphTextPanelViewController::Describe(engine::Schema<HOMorphTextPanelViewController>& s) {
    s.Base<HOFoundCounterPanelViewController>().Field("TotalItemsCount",
                                                      &HOMorphTextPanelViewController::TotalItemsCount);
}
