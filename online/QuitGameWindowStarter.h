#pragma once
// The quit-game window ("Quit"/"QuitWindow", QuitGameWindowController): the payment channel's exit hook is
// asked first (a channel with its own exit dialog answers false and shows that instead); then the quit
// question is shown, without a parent.
#include <functional>

class ViewController;

class QuitGameWindowStarter {
public:
    // The payment channel's exit hook (QuickSDKWrapper::onExit): false when the channel shows its own dialog.
    static std::function<bool()> exitHook;
    // The shown window, or null when the hook declined or the window cannot be opened.
    static ViewController* CreateWindow();
};
