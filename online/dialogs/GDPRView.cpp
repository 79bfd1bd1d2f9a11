/*
 * Links three buttons to their actions: two open a web address and the third reports acceptance
 * and removes the view. The clicks are hooked in Start, so the button references must be set
 * before it runs.
 */
#include "online/dialogs/GDPRView.h"

#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/services/SystemServices.h"
#include "platform/ui/input/UIEventListener.h"

void GDPRView::Start() {
    SceneBehaviourEx::Start();
    engine::ui::OnClick(termsButton.Get(this), this, &GDPRView::OnTermsOfServiceClicked);
    engine::ui::OnClick(privacyButton.Get(this), this, &GDPRView::OnPrivacyPolicyClicked);
    engine::ui::OnClick(acceptButton.Get(this), this, &GDPRView::OnAcceptClicked);
}

void GDPRView::OnTermsOfServiceClicked() { engine::services::SystemServices::OpenURL(termsOfServiceLink); }

void GDPRView::OnPrivacyPolicyClicked() { engine::services::SystemServices::OpenURL(privacyPolicyLink); }

void GDPRView::OnAcceptClicked() {
    // Raised before Destroy, because destruction clears the listeners and they would otherwise
    // miss the event.
    OnAccepted.Raise();
    engine::GameObject::Destroy(gameObject());
}

void GDPRView::OnDestroyed() {
    OnAccepted.Clear();
    SceneBehaviourEx::OnDestroyed();
}

QM_COMPONENT(GDPRView, "GDPRView");

void GDPRView::Describe(engine::Schema<GDPRView>& s) {
    s.Field("termsButton", &GDPRView::termsButton)
        .Field("privacyButton", &GDPRView::privacyButton)
        .Field("acceptButton", &GDPRView::acceptButton);
}
