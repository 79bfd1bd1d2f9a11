/*
 * Opens the store page from the update notice: Init hooks the button once, and a click runs
 * OnUpdateNowClick.
 */
#include "online/dialogs/UpdateAvailableView.h"

#include "platform/services/SystemServices.h"
#include "platform/ui/input/UIEventListener.h"
#include "store/AdsSettingsModel.h"

void UpdateAvailableView::Init() {
    QMViewController::Init();
    // A repeated Init must not add a second handler, or one click would open the page twice.
    if (hooked_) return;
    hooked_ = true;
    if (auto* button = updateButton.Get(this)) {
        engine::Ref<UpdateAvailableView> self(this);
        engine::ui::UIEventListener::Get(button)->onClick.Add([self](engine::GameObject*) {
            if (auto* w = self.Get()) w->OnUpdateNowClick();
        });
    }
}

void UpdateAvailableView::OnUpdateNowClick() {
    engine::services::SystemServices::OpenURL(AdsSettingsModel::GooglePlayReviewLink());
}

QM_COMPONENT(UpdateAvailableView, "UpdateAvailableView");

void UpdateAvailableView::Describe(engine::Schema<UpdateAvailableView>& s) {
    s.Base<QMViewController>().Field("updateButton", &UpdateAvailableView::updateButton);
}
