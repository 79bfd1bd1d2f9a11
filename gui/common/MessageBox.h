#pragma once
// The entry point every feature uses to show a message box.
#include <memory>
#include <string>

#include "gui/common/MessageBoxViewController.h"

class MessageBox {
public:
    using Info = MessageBoxViewController::MessageBoxInformation;
    using Action = MessageBoxViewController::Action;

    // Message boxes whose object is active (shown or animating).
    static int ActiveMessages();
    // Only a close button, which closes the box.
    static MessageBoxViewController* ShowMessageBox(ViewController* parent, const std::string& id);
    // Creates the box through the window manager, shows it and returns it; null without its template.
    static MessageBoxViewController* ShowMessageBox(ViewController* parent, std::shared_ptr<Info> information);
    static MessageBoxViewController* ShowMessageBox(ViewController* parent, const std::string& id, Action firstAction,
                                                    const std::string& firstCaptionId);
    static MessageBoxViewController* ShowMessageBox(ViewController* parent, const std::string& id, Action firstAction,
                                                    const std::string& firstCaptionId, Action secondAction,
                                                    const std::string& secondCaptionId, bool useRedColor);
};
