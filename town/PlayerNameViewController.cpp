/*
 * Runs the name window around one profile and one text field. Show loads the profile's name into
 * the field and keeps a copy in cacheValue; from then on edits touch only the OK button until
 * SavePlayerName runs. That method cleans the text, then either applies it and closes, or waits
 * for one of two backend callbacks. Success applies the name and closes, while a refusal goes to
 * OnNameRefused, which picks the box to show and leaves the window open. waiting_ spans the
 * request and blocks a second one.
 */
#include "PlayerNameViewController.h"

#include "gui/common/MessageBox.h"
#include "ho_ui/windows/PreviewHooks.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/physics/Collider.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/text/UIText.h"
#include "platform/ui/widgets/UIButton.h"
#include "platform/ui/widgets/UIInput.h"
#include "player/PlayerController.h"
#include "player/PlayerHooks.h"
#include "player/PlayerInfoModel.h"
#include "scene/InputHelper.h"

QM_COMPONENT(PlayerNameViewController, "PlayerNameViewController");

// Works on decoded code points, not bytes, so a multi-byte character is tested as one value and
// kept or dropped whole. "Ann\tLee" becomes "AnnLee": nothing is put in the gap. The space 0x20
// passes, so a name of spaces alone is not empty.
std::string PlayerNameViewController::CleanName(const std::string& text) {
    std::u32string kept;
    for (char32_t c : engine::ui::text::Decode(text)) {
        const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
        const bool lineBreak = c == 0x2028 || c == 0x2029;
        if (!control && !lineBreak) kept.push_back(c);
    }
    return engine::ui::text::Encode(kept);
}

// The opening bracket and the closing space pin the whole error name: "(NameNotAvailable 7)"
// matches, while "(NameNotAvailableHere 7)" and the bare word in the message text do not.
bool PlayerNameViewController::IsNameTaken(const std::string& report) {
    // A service error's report ends "(<error name> <code>)".
    return report.find("(" + NameConflictError + " ") != std::string::npos;
}

void PlayerNameViewController::Init() {
    QMViewController::Init();
    // A repeated Init must not add the handlers again, or one click would run its handler twice.
    if (hooked_) return;
    hooked_ = true;
    // Handlers hold a Ref and look the window up at each call, so one that fires after the window
    // is gone does nothing.
    engine::Ref<PlayerNameViewController> self(this);
    auto click = [self](engine::GameObject* button, void (PlayerNameViewController::*handler)()) {
        if (!button) return;
        engine::ui::UIEventListener::Get(button)->onClick.Add([self, handler](engine::GameObject*) {
            if (auto* w = self.Get()) (w->*handler)();
        });
    };
    if (auto* ok = OKButton.Get(this)) click(ok->gameObject(), &PlayerNameViewController::SavePlayerName);
    click(cancelButton.Get(this), &PlayerNameViewController::RestorePlayerName);
    if (auto* input = Input.Get(this)) {
        input->onValidate = [self](const std::string& text, int at, char32_t ch) {
            auto* w = self.Get();
            return w ? w->OnValidatePlayerName(text, at, ch) : ch;
        };
        input->onSubmit.Add([self] {
            if (auto* w = self.Get()) w->SavePlayerName();
        });
    }
}

void PlayerNameViewController::Show() {
    QMViewController::Show();
    player = PlayerController::IsExists() ? PlayerController::Instance()->PlayerInfo() : nullptr;
    if (!player) engine::Debug::LogError("PlayerName: no profile; the window edits nothing");
    const std::string name = player ? player->PlayerName() : std::string();
    if (auto* input = Input.Get(this)) {
        input->selectAllTextOnFocus = true;
        input->SetValue(name);
        // Subscribed once and kept over later shows. The first show sets the value before any
        // subscription exists, so the Change call at the end is what settles the button.
        if (!changeConn_) {
            engine::Ref<PlayerNameViewController> self(this);
            changeConn_ = input->onChange.Add([self] {
                if (auto* w = self.Get()) w->Change();
            });
        }
    }
    cacheValue = name;
    Change();
}

void PlayerNameViewController::Change() {
    auto* input = Input.Get(this);
    auto* ok = OKButton.Get(this);
    if (!input || !ok) return;
    const bool enabled = !input->value().empty();
    if (auto* collider = ok->gameObject()->GetComponent<engine::BoxCollider>()) collider->SetEnabled(enabled);
    ok->SetDefaultColor(enabled ? engine::Color::White() : ok->disabledColor);
}

char32_t PlayerNameViewController::OnValidatePlayerName(const std::string&, int, char32_t addedChar) {
    return addedChar;
}

void PlayerNameViewController::Apply(const std::string& name) {
    if (player) player->SetPlayerName(name);
}

void PlayerNameViewController::SavePlayerName() {
    auto* input = Input.Get(this);
    if (!input || waiting_) return;
    const std::string name = CleanName(input->value());
    if (name.empty()) return;  // the OK button is off for an empty field; a return key gets here too
    if (!PlayerHooks::backendLogged() || !PlayerHooks::setBackendDisplayName) {
        Apply(name);
        Close();
        return;
    }
    // Set before the request, so a callback that comes back inside the call clears it instead of
    // being overwritten.
    waiting_ = true;
    InputHelper::ShowActivityView();
    engine::Ref<PlayerNameViewController> self(this);
    PlayerHooks::setBackendDisplayName(
        name,
        [self, name](const std::string&) {
            // The activity view is closed before the window is looked up, since it must go away
            // even when the window no longer exists.
            InputHelper::HideActivityView();
            auto* w = self.Get();
            if (!w) return;
            w->waiting_ = false;
            w->Apply(name);
            w->Close();
        },
        [self](const std::string& report) {
            InputHelper::HideActivityView();
            if (auto* w = self.Get()) {
                w->waiting_ = false;
                w->OnNameRefused(report);
            }
        });
}

// A report of "timeout" has no bracket and shows the no-internet box; "Denied (Banned 5)" has one
// and shows the NameErrorTextId box.
void PlayerNameViewController::OnNameRefused(const std::string& report) {
    engine::Debug::LogWarning("PlayerName: the backend refused the name: " + report);
    if (IsNameTaken(report)) return NameExists(report);
    // A lost login or network gave no answer of the service; anything else is the service's own refusal.
    if (report == "Not logged" || report.find('(') == std::string::npos) return PreviewHooks::showNoInternet(this);
    if (!MessageBox::ShowMessageBox(this, NameErrorTextId))
        engine::Debug::LogError("PlayerName: no message box to say the name was not changed");
}

void PlayerNameViewController::NameExists(const std::string&) {
    if (MessageBox::ShowMessageBox(this, NameExistsTextId))
        engine::Debug::Log("PlayerName: the name is taken; " + NameExistsTextId + " shown");
    else
        engine::Debug::LogError("PlayerName: no message box to say the name is taken");
}

void PlayerNameViewController::RestorePlayerName() {
    // An empty cacheValue, from a missing profile or a nameless one, is not written back.
    if (player && !cacheValue.empty()) player->SetPlayerName(cacheValue);
    Close();
}

void PlayerNameViewController::OnHidden() {
    QMViewController::OnHidden();
    if (PlayerController::IsExists()) PlayerController::Instance()->PlayerNameWindowAppearing();
}

void PlayerNameViewController::Describe(engine::Schema<PlayerNameViewController>& s) {
    s.Base<QMViewController>()
        .Field("PlayerName", &PlayerNameViewController::PlayerName)
        .Field("Input", &PlayerNameViewController::Input)
        .Field("OKButton", &PlayerNameViewController::OKButton)
        .Field("cancelButton", &PlayerNameViewController::cancelButton);
}
