/*
 * Keeps the field's value as encoded text but edits it as whole decoded characters. SetValue and
 * Insert build the new text through Filter, Backspace shortens the old one, and all three hand the
 * result to Apply, which stores it, refreshes the label and raises onChange. Text is added and
 * removed at the end, or replaced as a whole while everything is selected.
 */
#include "platform/ui/widgets/UIInput.h"

#include <utility>

#include "platform/ui/input/UICamera.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/text/UIText.h"

namespace engine::ui {

QM_COMPONENT(UIInput, "UIInput");

namespace {
bool IsLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
char32_t Lower(char32_t c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }
char32_t Upper(char32_t c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

// Publishes the field while its event runs; the destructor clears the pointer even if a handler
// leaves by an exception.
struct Scope {
    explicit Scope(UIInput* i) { UIInput::current = i; }
    ~Scope() { UIInput::current = nullptr; }
};
}  // namespace

UIInput* UIInput::selection() {
    GameObject* go = UICamera::selectedObject();
    return go ? go->GetComponent<UIInput>() : nullptr;
}

void UIInput::AfterConfigure() {
    // Template text goes through the same filters as typing.
    std::u32string filtered = Filter({}, text::Decode(value_));
    // Stored directly rather than through Apply, so loading raises no onChange and the label waits
    // for Start.
    value_ = text::Encode(filtered);
}

void UIInput::Start() {
    // The label's own text has to be read before UpdateLabel below overwrites it.
    if (UILabel* l = label.Get(this); l && defaultText.empty() && !defaultTaken_) defaultText = l->text();
    defaultTaken_ = true;
    UpdateLabel();
}

bool UIInput::multiLine() const {
    const UILabel* l = label.Get(this);
    // Default follows the label: a multi-line label makes the field multi-line unless it is
    // limited to one line. Without a label, Default means a single line, so the return key
    // submits.
    return onReturnKey == OnReturnKey::NewLine ||
           (onReturnKey == OnReturnKey::Default && l && l->multiLine() && l->maxLineCount() != 1);
}

char32_t UIInput::Validate(Validation kind, const std::u32string& text, std::size_t pos, char32_t ch) {
    switch (kind) {
        case Validation::None:
            return ch;
        case Validation::Integer:
            if (IsDigit(ch)) return ch;
            // A minus passes only as the first character, so typing "1-2" leaves "12".
            if (ch == '-' && pos == 0 && text.find(U'-') == std::u32string::npos) return ch;
            return 0;
        case Validation::Float:
            if (IsDigit(ch)) return ch;
            if (ch == '-' && pos == 0 && text.find(U'-') == std::u32string::npos) return ch;
            if (ch == '.' && text.find(U'.') == std::u32string::npos) return ch;
            return 0;
        case Validation::Alphanumeric:
            return IsLetter(ch) || IsDigit(ch) ? ch : 0;
        case Validation::Username:
            return IsLetter(ch) ? Lower(ch) : IsDigit(ch) ? ch : 0;
        case Validation::Name: {
            // The start of the text counts as following a space, so "john SMITH" becomes "John
            // Smith".
            const char32_t prev = pos > 0 && pos <= text.size() ? text[pos - 1] : U' ';
            if (IsLetter(ch)) return prev == U' ' ? Upper(ch) : Lower(ch);
            if (ch == U' ') return pos > 0 && prev != U' ' && prev != U'\'' ? ch : 0;
            if (ch == U'\'')
                return pos > 0 && prev != U' ' && prev != U'\'' && text.find(U'\'') == std::u32string::npos ? ch : 0;
            return 0;
        }
        case Validation::Filename: {
            static constexpr std::u32string_view bad = U"/\\:*?\"<>|";
            return bad.find(ch) == std::u32string_view::npos ? ch : 0;
        }
    }
    return 0;
}

std::u32string UIInput::Filter(std::u32string base, const std::u32string& text) const {
    const bool lines = multiLine();
    for (char32_t ch : text) {
        // Checked before each character: with a limit of 3 and "ab" in the field, inserting "cde"
        // gives "abc". A base already at the limit comes back unchanged.
        if (characterLimit > 0 && base.size() >= static_cast<std::size_t>(characterLimit)) break;
        // Dropping carriage returns turns a CR LF pair into a single line break.
        if (ch == U'\r') continue;
        if (ch == U'\n' ? !lines : (ch < 0x20 || ch == 0x7F || ch == 0xFFFD)) continue;
        // Line breaks skip Validate, since kinds such as Integer would refuse them even in a
        // multi-line field; onValidate still sees them.
        char32_t c = ch == U'\n' ? ch : Validate(validation, base, base.size(), ch);
        if (c && onValidate) c = onValidate(text::Encode(base), static_cast<int>(base.size()), c);
        // A validator's answer is held to the same rules as typed text.
        if (c && c != U'\n' && (c < 0x20 || c == 0x7F || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) c = 0;
        if (c) base.push_back(c);
    }
    return base;
}

void UIInput::Apply(std::u32string next) {
    std::string encoded = text::Encode(next);
    // An edit that filters down to the same text neither touches the label nor raises onChange.
    if (encoded == value_) return;
    value_ = std::move(encoded);
    UpdateLabel();
    Scope scope(this);
    onChange.Raise();
}

void UIInput::SetValue(const std::string& text) {
    allSelected_ = false;
    Apply(Filter({}, text::Decode(text)));
}

void UIInput::Insert(const std::string& text) {
    // Replacing starts from an empty base, so the limit then counts only the new characters.
    const bool replace = std::exchange(allSelected_, false);
    Apply(Filter(replace ? std::u32string() : text::Decode(value_), text::Decode(text)));
}

void UIInput::Backspace() {
    if (std::exchange(allSelected_, false)) return Apply({});
    // Decoding first makes the removal take a whole character, even one that needs several bytes
    // in the stored value.
    std::u32string chars = text::Decode(value_);
    if (chars.empty()) return;
    chars.pop_back();
    Apply(std::move(chars));
}

void UIInput::PressReturn() {
    if (multiLine())
        Insert("\n");
    else
        Submit();
}

void UIInput::Submit() {
    Scope scope(this);
    onSubmit.Raise();
}

bool UIInput::isSelected() const { return gameObject() && UICamera::selectedObject() == gameObject(); }

void UIInput::SetSelected(bool selected) {
    // The early return also keeps a field without focus from clearing the focus of another object.
    if (selected == isSelected()) return;
    UICamera::SetSelectedObject(selected ? gameObject() : nullptr);
}

void UIInput::OnSelect(bool selected) {
    allSelected_ = selected && selectAllTextOnFocus && !value_.empty();
    // Needed on gaining and on losing focus, because displayText depends on it.
    UpdateLabel();
}

std::string UIInput::displayText() const {
    // Tested before the password case, so the default text shows unmasked.
    if (value_.empty() && !isSelected()) return defaultText;
    if (inputType == InputType::Password) return std::string(text::Decode(value_).size(), '*');
    return value_;
}

void UIInput::UpdateLabel() {
    if (UILabel* l = label.Get(this)) l->SetText(displayText());
}

}  // namespace engine::ui
