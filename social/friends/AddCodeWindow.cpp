#include "social/friends/AddCodeWindow.h"

#include "platform/ui/input/UIEventListener.h"

void AddCodeViewController::Init() {
    QMViewController::Init();
    if (auto* input = Input.Get(this)) {
        input->selectAllTextOnFocus = true;
        input->SetValue(input->value());  // refreshes the label
        // A code is a friend's text: it may not colour or link the field.
        if (auto* label = input->label.Get(input)) label->SetSupportEncoding(false);
    }
    if (hooked_) return;
    hooked_ = true;
    engine::Ref<AddCodeViewController> self(this);
    if (auto* button = okButton.Get(this))
        engine::ui::UIEventListener::Get(button)->onClick.Add([self](engine::GameObject*) {
            if (auto* w = self.Get()) w->OnOkClick();
        });
}

void AddCodeViewController::OnOkClick() {
    const auto* input = Input.Get(this);
    const std::string code = input ? input->value() : std::string();
    // Listeners may close or destroy this window: keep it alive through a reference.
    engine::Ref<AddCodeViewController> self(this);
    OnCodeAdded(code);
    if (auto* w = self.Get()) w->Close();
}

QM_COMPONENT(AddCodeViewController, "AddCodeViewController");

void AddCodeViewController::Describe(engine::Schema<AddCodeViewController>& s) {
    s.Base<QMViewController>()
        .Field("Input", &AddCodeViewController::Input)
        .Field("okButton", &AddCodeViewController::okButton);
}
