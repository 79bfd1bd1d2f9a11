/*
 * Fills the photo overlay in one pass from the controller's current location; a later change of
 * location shows only when Fill is called again.
 */
#include "ScreenShotInfoForHO.h"

#include "content/localization/LocalizationManager.h"
#include "ho/HOData.h"
#include "ho/LocationModel.h"
#include "ho/launch/UniversalController.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/text/UILabel.h"

QM_COMPONENT(ScreenShotInfoForHO, "ScreenShotInfoForHO");

void ScreenShotInfoForHO::Fill() {
    const auto location = UniversalController::Instance()->CurrentLocationModel();
    if (!location) {
        engine::Debug::LogWarning("Photo: no location mounted; the overlay shows no name");
        // The label and the stars keep the state they already had.
        return;
    }
    // A location's name is kept under its full path with the text prefix.
    if (auto* label = locationName.Get(this); label && LocalizationManager::Current())
        label->SetText(LocalizationManager::Current()->GetLocalizedStringUseID(location->GetFullPath(), true));
    // A location without HOData is rated as having 0 points.
    const int points = location->HOData() ? location->HOData()->Points : 0;
    const int earned = UniversalController::Instance()->GetSkillLevel(points).Stars;
    // With Stars at 2 and three entries, 0 and 1 are switched on and 2 off. An unassigned entry is
    // skipped but still takes up its index.
    for (std::size_t i = 0; i < fullStars.size(); ++i)
        if (auto* star = fullStars[i].Get(this)) star->SetActive(static_cast<int>(i) < earned);
}

void ScreenShotInfoForHO::Describe(engine::Schema<ScreenShotInfoForHO>& s) {
    s.Field("locationName", &ScreenShotInfoForHO::locationName).Field("fullStars", &ScreenShotInfoForHO::fullStars);
}
