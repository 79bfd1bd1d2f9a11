/*
 * The visible offer of SmartOffersController appears as a single pad, and its window can be opened
 * from the same data. The controller's change event schedules a refresh, which reads the offer
 * name again and passes it with its localized text to ShowPad.
 */
#include "store/SmartOffersList.h"

#include "content/localization/LocalizationManager.h"
#include "core/startup/InstancesManager.h"
#include "gui/windows/WindowsManager.h"
#include "platform/ui/text/UILabel.h"
#include "store/SmartOffersController.h"

namespace {
std::string OfferText(const std::string& offer) {
    return LocalizationManager::GetLocalizedString("ID_Text_SmartOffer_" + offer);
}
}  // namespace

void SmartOffersList::Listen() { changed_ = SmartOffersController::Instance()->OnOfferChanged.Add(RefreshLater()); }

void SmartOffersList::Unlisten() {
    // The controller may be disposed before this list, so its existence is checked before the
    // handler is removed.
    if (SmartOffersController::IsExists()) SmartOffersController::Instance()->OnOfferChanged.Remove(changed_);
}

void SmartOffersList::Refresh() {
    const std::string offer =
        SmartOffersController::IsExists() ? SmartOffersController::Instance()->VisibleOffer() : "";
    // Without an offer both arguments are empty, and no localization key is built from an empty
    // name.
    ShowPad(offer, offer.empty() ? offer : OfferText(offer));
}

void SmartOffersList::ShowWindows() {
    if (!ShownPad()) return;
    const std::string offer = SmartOffersController::Instance()->VisibleOffer();
    auto* wm = InstancesManager::WindowsManager();
    auto ref = wm ? wm->CreateWindow(std::make_shared<SimpleWindowStarter>(WindowGroup, WindowName)) : nullptr;
    auto* view = ref ? ref->View() : nullptr;
    // Covers a missing windows manager, a failed creation and a window without a view alike.
    if (!view) {
        engine::Debug::LogError("The window of the offer " + offer + " could not be opened");
        return;
    }
    // The title is set before Show, so the window never appears without its offer text. A layout
    // lacking this label still opens.
    if (auto* title = view->transform()->Find("Body/Title"))
        if (auto* label = title->gameObject()->GetComponent<engine::ui::UILabel>()) label->SetText(OfferText(offer));
    view->Show();
}

QM_COMPONENT(SmartOffersList, "SmartOffersList");

void SmartOffersList::Describe(engine::Schema<SmartOffersList>& s) { s.Base<SinglePadColumnPart>(); }
