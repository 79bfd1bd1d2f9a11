#pragma once
// A text field. Typed text is filtered (control characters never get in; validation drops or adjusts the
// characters its kind does not take) and cut to the character limit, counted in characters, never in the
// middle of one.
#include <functional>
#include <string>

#include "platform/base/Event.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/input/UIEventReceiver.h"

namespace engine::ui {

class UILabel;

class UIInput : public Behaviour, public UIEventReceiver {
public:
    enum class InputType { Standard, AutoCorrect, Password };
    enum class Validation { None, Integer, Float, Alphanumeric, Username, Name, Filename };
    enum class OnReturnKey { Default, Submit, NewLine };

    // The field whose events are running, and the field that has focus.
    static inline UIInput* current = nullptr;
    static UIInput* selection();

    ObjectRef<UILabel> label;
    InputType inputType = InputType::Standard;
    Validation validation = Validation::None;
    OnReturnKey onReturnKey = OnReturnKey::Default;
    // Characters allowed; 0: no limit.
    int characterLimit = 0;
    // Shown by the label while the field is empty and has no focus; the label's text when not set.
    std::string defaultText;
    // Focus selects the whole text, so that the first typing or backspace replaces it.
    bool selectAllTextOnFocus = false;
    // Per typed character: return 0 to refuse it, or the character to insert.
    std::function<char32_t(const std::string& text, int pos, char32_t ch)> onValidate;

    Event<> onSubmit;
    // Raised after the value changed.
    Event<> onChange;

    const std::string& value() const { return value_; }
    // Replaces the text (filtered and cut like typing); raises onChange when it changed.
    void SetValue(const std::string& text);
    bool isSelected() const;
    void SetSelected(bool selected);
    // The whole text is selected (focus with selectAllTextOnFocus, until the next edit or the focus leaves).
    bool allSelected() const { return allSelected_; }

    // Types `text` at the end of the value.
    void Insert(const std::string& text);
    // Removes the last character.
    void Backspace();
    // The return key: submits, or adds a line break for multi-line fields.
    void PressReturn();
    void Submit();
    void RemoveFocus() { SetSelected(false); }

    // What the label shows now (stars for passwords, the default text when empty and unfocused).
    std::string displayText() const;
    // One character through the validation of `kind`; 0 when refused.
    static char32_t Validate(Validation kind, const std::u32string& text, std::size_t pos, char32_t ch);

    void OnSelect(bool selected) override;

    static void Describe(Schema<UIInput>& s) {
        s.RoundsNumbers()
            .Field("label", &UIInput::label)
            .Field("inputType", &UIInput::inputType)
            .Field("validation", &UIInput::validation)
            .Field("onReturnKey", &UIInput::onReturnKey)
            .Field("characterLimit", &UIInput::characterLimit)
            .Field("defaultText", &UIInput::defaultText)
            .Field("selectAllTextOnFocus", &UIInput::selectAllTextOnFocus)
            .Field("value", &UIInput::value_)
            .AfterRead(&UIInput::AfterConfigure);
    }
    void AfterConfigure();

protected:
    void Start() override;

private:
    // `text` appended to `base` through the filters and the limit.
    std::u32string Filter(std::u32string base, const std::u32string& text) const;
    void Apply(std::u32string next);
    void UpdateLabel();
    bool multiLine() const;

    std::string value_;
    bool defaultTaken_ = false;
    bool allSelected_ = false;
};

QM_ENUM_NAMES(UIInput::InputType, {UIInput::InputType::Standard, "Standard"},
              {UIInput::InputType::AutoCorrect, "AutoCorrect"}, {UIInput::InputType::Password, "Password"});
QM_ENUM_NAMES(UIInput::Validation, {UIInput::Validation::None, "None"}, {UIInput::Validation::Integer, "Integer"},
              {UIInput::Validation::Float, "Float"}, {UIInput::Validation::Alphanumeric, "Alphanumeric"},
              {UIInput::Validation::Username, "Username"}, {UIInput::Validation::Name, "Name"},
              {UIInput::Validation::Filename, "Filename"});
QM_ENUM_NAMES(UIInput::OnReturnKey, {UIInput::OnReturnKey::Default, "Default"},
              {UIInput::OnReturnKey::Submit, "Submit"}, {UIInput::OnReturnKey::NewLine, "NewLine"});

}  // namespace engine::ui
