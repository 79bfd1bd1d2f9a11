/*
 * Writes the number of messages into the window's "Body/Count" label; a missing window, node or
 * label is passed over silently.
 */
#include "social/guilds/MessagesWindowStarter.h"

#include "gui/windows/ViewController.h"
#include "platform/ui/text/UILabel.h"

void MessagesWindowStarter::SetupModels(ViewController* window) {
    auto* count = window ? window->transform()->Find("Body/Count") : nullptr;
    if (auto* label = count ? count->gameObject()->GetComponent<engine::ui::UILabel>() : nullptr)
        label->SetText(std::to_string(messages_.size()));
}
