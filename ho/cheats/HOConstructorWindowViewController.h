#pragma once
// The developer window that composes a hidden-object play mode, picks a location and a mastery level and
// launches the location with that mode; it also resolves the tutorials, adds experience or a coupon, spawns a
// monster and saves (also as BSON beside the save, for inspection). Developer builds only.
#include <memory>
#include <string>
#include <vector>

#include "gui/windows/QMViewController.h"
#include "ho/HOConstructor.h"
#include "ho/cheats/LocationsListItem.h"
#include "ho/cheats/NPCListItem.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIToggle.h"

class HOConstructorWindowViewController : public QMViewController {
public:
    template <typename T>
    using Link = engine::ui::ObjectRef<T>;
    using Toggle = Link<engine::ui::UIToggle>;

    Toggle textMode, pictureMode, diffMode;
    Link<engine::GameObject> textModeGroup;
    Toggle textMix, textCrazy, textUpDown, textRightLeft, textOneWord, redReward, mirror, night, timeRemaining,
        wanderingFog, morph;
    Link<engine::ui::UIInput> timeAmount;  // not read
    Link<engine::ui::UISlider> objectsCounter;
    Link<engine::ui::UILabel> counter;
    Link<engine::ui::UIScrollView> locationsScroll, npcScroll;
    Link<engine::ui::UIGrid> locationsGrid, npcGrid;
    Link<engine::GameObject> template_, npcTemplate;
    Link<engine::ui::UILabel> curMode;
    // Buttons; each experience button adds the number its object is named after.
    Link<engine::GameObject> launchButton, launchGameButton, updateSettingsButton, resolveTutorialsButton, couponButton,
        spawnNpcButton, saveButton, saveBinaryButton, closeButton;
    std::vector<std::string> experienceButtons;  // paths from the window

    std::shared_ptr<HOConstructor::Game> SConstructorGame;
    bool isTimeRemaining = false;
    std::vector<engine::Ref<LocationsListItem>> locations;
    std::vector<engine::Ref<NPCListItem>> npcs;

    // The slider value x 24, rounded (0 to 24 objects).
    int ObjectsCount() const;

    void Init() override;
    void OnMainKindToggled(engine::ui::UIToggle* toggle);
    void OnAnomalyToggled(HOConstructor::Anomaly anomaly, bool on);
    void OnTimeToggled(bool on);
    void OnSliderChanged();
    void OnLauchClicked();
    void OnLaunchGameClicked();
    void UpdateLocationSettings();
    void ResolveTutorials();
    void AddExperience(engine::GameObject* button);
    void AddCoupon();
    void SpawnNPC();
    void Save();
    // The state saved, then written as BSON to the save's path + ".bin"; false when it could not be written.
    bool SaveBinary();

    bool Configure(const nlohmann::json& j, std::string& err) { return engine::ui::ReadFields(*this, j, err); }
    template <typename V>
    void Fields(V& v) {
        QMViewController::Fields(v);
        v("textMode", textMode)("pictureMode", pictureMode)("diffMode", diffMode)("textModeGroup", textModeGroup);
        v("textMix", textMix)("textCrazy", textCrazy)("textUpDown", textUpDown)("textRightLeft", textRightLeft);
        v("textOneWord", textOneWord)("redReward", redReward)("mirror", mirror)("night", night);
        v("timeRemaining", timeRemaining)("wanderingFog", wanderingFog)("morph", morph)("timeAmount", timeAmount);
        v("objectsCounter", objectsCounter)("counter", counter)("locationsScroll", locationsScroll);
        v("locationsGrid", locationsGrid)("template", template_)("npcScroll", npcScroll)("npcGrid", npcGrid);
        v("npcTemplate", npcTemplate)("curMode", curMode)("launchButton", launchButton);
        v("launchGameButton", launchGameButton)("updateSettingsButton", updateSettingsButton);
        v("resolveTutorialsButton", resolveTutorialsButton)("couponButton", couponButton);
        v("spawnNpcButton", spawnNpcButton)("saveButton", saveButton)("saveBinaryButton", saveBinaryButton);
        v("closeButton", closeButton)("experienceButtons", experienceButtons);
    }

protected:
    void Update() override;
    void OnDestroyed() override;

private:
    // The picked location entry, when it is alive and has a location.
    LocationsListItem* PickedLocation() const;
    void MountPicked(LocationsListItem& entry);
    void FillLists();
    void OnClick(const Link<engine::GameObject>& button, void (HOConstructorWindowViewController::*action)());
};
