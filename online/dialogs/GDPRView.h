#pragma once
// The consent view placed in a scene: links to the publisher's terms of service and privacy policy, opened in
// the system browser, and an accept button that raises OnAccepted and removes the view. The links are
// settings with these defaults.
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"

class GDPRView : public SceneBehaviourEx {
public:
    static inline std::string DefaultTermsOfServiceLink = "https://quillmere.example/terms-of-service";
    static inline std::string DefaultPrivacyPolicyLink = "https://quillmere.example/privacy-policy";

    engine::Event<> OnAccepted;
    std::string termsOfServiceLink = DefaultTermsOfServiceLink;
    std::string privacyPolicyLink = DefaultPrivacyPolicyLink;

    void OnTermsOfServiceClicked();
    void OnPrivacyPolicyClicked();
    // Raises OnAccepted, then destroys the view's object.
    void OnAcceptClicked();

protected:
    // Drops every OnAccepted listener.
    void OnDestroyed() override;
};
