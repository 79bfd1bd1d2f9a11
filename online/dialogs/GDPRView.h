#pragma once
// The consent view placed in a scene: links to the publisher's terms of service and privacy policy, opened in
// the system browser, and an accept button that raises OnAccepted and removes the view. The links are
// settings with these defaults; the three buttons are set by the view's template.
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/ui/UIFields.h"

class GDPRView : public SceneBehaviourEx {
public:
    static inline std::string DefaultTermsOfServiceLink = "https://quillmere.example/terms-of-service";
    static inline std::string DefaultPrivacyPolicyLink = "https://quillmere.example/privacy-policy";
    // The start-up scene's consent view, shown at the first start.
    static inline const std::string TemplatePath = "GUI/Consent/GDPRView";

    engine::Event<> OnAccepted;
    std::string termsOfServiceLink = DefaultTermsOfServiceLink;
    std::string privacyPolicyLink = DefaultPrivacyPolicyLink;
    engine::ui::ObjectRef<engine::GameObject> termsButton, privacyButton, acceptButton;

    void OnTermsOfServiceClicked();
    void OnPrivacyPolicyClicked();
    // Raises OnAccepted, then destroys the view's object.
    void OnAcceptClicked();

    static void Describe(engine::Schema<GDPRView>& s);

protected:
    void Start() override;
    // Drops every OnAccepted listener.
    void OnDestroyed() override;
};
