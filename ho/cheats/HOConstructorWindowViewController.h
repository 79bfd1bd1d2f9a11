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
#include "platform/ui/layout/UIGrid.h"
#include "platform/ui/panels/UIScrollView.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UIInput.h"
#include "platform/ui/widgets/UISlider.h"
#include "platform/ui/widgets/UIToggle.h"

class HOConstructorWindowViewController : public QMViewController {
public:
    template <typename T>
    using Link = engine::ui::ObjectRef<T>;
    using Toggle = Link<engine::ui::UIToggle>;

    Toggle textMode, pictureMode, diffMode;
    Link<engine::GameObject> textModeGroup;
    Toggle textMix, textCrazy, textUpDown, textRightLeft, textOneWord, redReward, mirror, night, timeRemaining,
        wanderingFog, morph;
    Toggle screenshots;                    // photos offered (the town's switch)
    Link<engine::ui::UIInput> timeAmount;  // not read
    Link<engine::ui::UISlider> objectsCounter;
    Link<engine::ui::UILabel> counter;
    Link<engine::ui::UIScrollView> locationsScroll, npcScroll;
    Link<engine::ui::UIGrid> locationsGrid, npcGrid;
    Link<engine::GameObject> template_, npcTemplate;
    Link<engine::ui::UILabel> curMode;
    // Buttons; each experience button adds the number its object is named after.
    Link<engine::GameObject> launchButton, launchGameButton, updateSettingsButton, resolveTutorialsButton, couponButton,
        spawnNpcButton, saveButton, saveBinaryButton, skipOfferDelayButton, promoCodeEditorButton, webItemsButton;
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
    void SkipOfferDelay();
    // The promo-code editor's screen, over the town.
    void OpenPromoCodeEditor();
    void OpenWebItems();
    void AddExperience(engine::GameObject* button);
    void AddCoupon();
    void SpawnNPC();
    void Save();
    // The state saved, then written as BSON to the save's path + ".bin"; false when it could not be written.
    bool SaveBinary();

    static void Describe(engine::Schema<HOConstructorWindowViewController>& s);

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
