#pragma once
// The start screen: the play button, the options button and the two sign-in buttons, which this edition
// keeps hidden. The window only reports the player's choice; the start-up scene acts on it.
#include <string>

#include "gui/windows/IWindowStarter.h"
#include "gui/windows/ViewController.h"
#include "platform/base/Event.h"
#include "platform/ui/layout/UIGrid.h"

class PlayButtonViewController : public ViewController {
public:
    static inline const std::string NoInternetTextId = "ID_Text_NoInternet";
    static inline const std::string QuitQuestionTextId = "ID_Text_QuitGame";

    engine::Event<> OnPlayButtonClick;
    engine::Event<> OnFacebookButtonClick;
    engine::Event<> OnAppleButtonClick;

    engine::ui::ObjectRef<engine::GameObject> facebookButton;
    engine::ui::ObjectRef<engine::GameObject> appleButton;
    engine::ui::ObjectRef<engine::ui::UIGrid> grid;
    engine::ui::ObjectRef<engine::GameObject> playButton;
    engine::ui::ObjectRef<engine::GameObject> optionsButton;

    void Init() override;
    void Show() override;
    void OnBackButton() override;
    // Hides both sign-in buttons and lays the grid out again.
    void Refresh();
    void OnPlayFabIDChanged(std::string id);
    void OnEventToRefresh(bool) { Refresh(); }

    void OnPlayButtonClicked();
    void OnFacebookButtonClicked();
    void OnAppleButtonClicked();
    void OnOptionsClicked();

    // The backend facade's player-id event, which the online subsystem installs; a quiet event of its own
    // until then.
    static engine::Event<std::string>& BackendIdChanged() {
        static engine::Event<std::string> none;
        return backendIdChanged ? *backendIdChanged : none;
    }
    static inline engine::Event<std::string>* backendIdChanged = nullptr;

    static void Describe(engine::Schema<PlayButtonViewController>& s);

protected:
    void OnDestroyed() override;

private:
    void Hook(engine::GameObject* button, void (PlayButtonViewController::*handler)(engine::GameObject*));
    void Unhook(engine::GameObject* button, void (PlayButtonViewController::*handler)(engine::GameObject*));
    void PlayClicked(engine::GameObject*) { OnPlayButtonClicked(); }
    void FacebookClicked(engine::GameObject*) { OnFacebookButtonClicked(); }
    void AppleClicked(engine::GameObject*) { OnAppleButtonClicked(); }
    void OptionsClicked(engine::GameObject*) { OnOptionsClicked(); }
    void HideButton(engine::GameObject* button);

    bool hooked_ = false;
};
