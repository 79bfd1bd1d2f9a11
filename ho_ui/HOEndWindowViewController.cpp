/*
 * Gives both end windows their common behaviour: Init wires the close button to the virtual Close,
 * so a derived window's own closing steps run, and two helpers fill labels and look up location
 * names.
 */
#include "HOEndWindowViewController.h"

#include "content/localization/LocalizationManager.h"
#include "gui/common/MessageBoxViewController.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/input/UIEventListener.h"

void HOEndWindowViewController::Init() {
    QMViewController::Init();
    if (auto* go = closeButton.Get(this)) {
        // The listener holds a Ref and not the bare pointer, so a click after the window is gone
        // does nothing.
        engine::Ref<HOEndWindowViewController> self(this);
        engine::ui::UIEventListener::Get(go)->onClick.Add([self](engine::GameObject*) {
            if (auto* w = self.Get()) w->Close();
        });
    }
}

void HOEndWindowViewController::SetText(const engine::ui::ObjectRef<engine::ui::UILabel>& label,
                                        const std::string& text) {
    if (auto* l = label.Get(this)) l->SetText(text);
}

std::string HOEndWindowViewController::LocationText(const std::string& locationPath) {
    // A location's name is kept under its full path with the text prefix ("ID_Text_Locations.Greenhouse").
    auto* localization = LocalizationManager::Current();
    // An empty path, or no localization yet, gives the path back unchanged instead of a translated
    // name.
    if (locationPath.empty() || !localization) return locationPath;
    return localization->GetLocalizedStringUseID(locationPath, true);
}

void HOEndWindowViewController::Describe(engine::Schema<HOEndWindowViewController>& s) {
    s.Base<QMViewController>()
        .Field("locationLabel", &HOEndWindowViewController::locationLabel)
        .Field("objCountLabel", &HOEndWindowViewController::objCountLabel)
        .Field("skillLabel", &HOEndWindowViewController::skillLabel);
}
