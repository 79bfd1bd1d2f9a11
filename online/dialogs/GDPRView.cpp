#include "online/dialogs/GDPRView.h"

#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/services/SystemServices.h"

void GDPRView::OnTermsOfServiceClicked() { engine::services::SystemServices::OpenURL(termsOfServiceLink); }

void GDPRView::OnPrivacyPolicyClicked() { engine::services::SystemServices::OpenURL(privacyPolicyLink); }

void GDPRView::OnAcceptClicked() {
    OnAccepted.Raise();
    engine::GameObject::Destroy(gameObject());
}

void GDPRView::OnDestroyed() {
    OnAccepted.Clear();
    SceneBehaviourEx::OnDestroyed();
}

QM_COMPONENT(GDPRView, "GDPRView");
