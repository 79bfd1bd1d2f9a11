#include "store/SmartOffersList.h"

#include "content/localization/LocalizationManager.h"
#include "store/SmartOffersController.h"

void SmartOffersList::Listen() { changed_ = SmartOffersController::Instance()->OnOfferChanged.Add(RefreshLater()); }

void SmartOffersList::Unlisten() {
    if (SmartOffersController::IsExists()) SmartOffersController::Instance()->OnOfferChanged.Remove(changed_);
}

void SmartOffersList::Refresh() {
    const std::string offer =
        SmartOffersController::IsExists() ? SmartOffersController::Instance()->VisibleOffer() : "";
    ShowPad(offer, offer.empty() ? offer : LocalizationManager::GetLocalizedString("ID_Text_SmartOffer_" + offer));
}

QM_UI_COMPONENT(SmartOffersList, "SmartOffersList");
