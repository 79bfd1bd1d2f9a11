#pragma once
// The player-name window "PlayerName"/"PlayerNameWindow": edits the profile's name in a text field. A player
// not logged in to the backend gets the name at once; a logged-in one first registers it as the backend's
// display name, behind the activity view. Only the backend's name-conflict answer is shown as a taken name; a
// lost login or network shows the no-internet box and any other refusal a generic error, and in every case the
// profile keeps its name and the window stays open for another try. Every hide records that the window was
// shown.
#include <memory>
#include <string>

#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "platform/base/Event.h"
#include "platform/ui/UIFields.h"

class PlayerInfoModel;
namespace engine::ui {
class UIButton;
class UIInput;
class UILabel;
}  // namespace engine::ui

class PlayerNameWindowStarter : public IWindowStarter {
public:
    std::string GetGroup() const override { return "PlayerName"; }
    std::string GetName() const override { return "PlayerNameWindow"; }
    void SetupModels(ViewController*) override {}
};

class PlayerNameViewController : public QMViewController {
public:
    static inline const std::string NameExistsTextId = "ID_Text_PlayerName_AlreadyExists";
    static inline const std::string NameErrorTextId = "ID_Text_PlayerName_Error";
    // The backend's error name for a display name another player holds.
    static inline const std::string NameConflictError = "NameNotAvailable";

    engine::ui::ObjectRef<engine::ui::UILabel> PlayerName;  // the caption
    engine::ui::ObjectRef<engine::ui::UIInput> Input;
    engine::ui::ObjectRef<engine::ui::UIButton> OKButton;
    engine::ui::ObjectRef<engine::GameObject> cancelButton;  // restores the name and closes
    std::shared_ptr<PlayerInfoModel> player;
    std::string cacheValue;  // the name as it was when the window opened

    void Init() override;
    void Show() override;
    void OnHidden() override;

    // The OK button follows the field: its collider on exactly when the field is not empty.
    void Change();
    // Every character is taken; the field and the stored name drop control characters on their own.
    char32_t OnValidatePlayerName(const std::string& text, int charIndex, char32_t addedChar);
    void SavePlayerName();
    void RestorePlayerName();
    // The backend refused the name as taken.
    void NameExists(const std::string& error);
    // A backend request for the name is running.
    bool Waiting() const { return waiting_; }

    // The name as it is stored and sent: control characters and line breaks removed, all else kept.
    static std::string CleanName(const std::string& text);
    // Whether a backend error report is the name-conflict answer.
    static bool IsNameTaken(const std::string& report);

    static void Describe(engine::Schema<PlayerNameViewController>& s);

private:
    void OnNameRefused(const std::string& report);
    void Apply(const std::string& name);
    bool hooked_ = false;
    bool waiting_ = false;
    engine::Connection changeConn_{};
};
