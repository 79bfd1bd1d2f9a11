#pragma once
// The developer window's web-items page: the list the game server serves under "/web/list.txt", each item
// built from its description (through the web cache) in a column over the current screen, and a close button.
#include <string>
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "online/web/WebUIItemsList.h"

class WebUIItem;

class WebItemsPage : public SceneBehaviourEx {
public:
    static constexpr float RowHeight = 160.f;

    // Opens the page under the first interface root for the list at that address; null without a root.
    static WebItemsPage* Open(const std::string& listUrl);
    // The backend's list: "<backend>/web/list.txt"; "" without a backend address.
    static std::string BackendListUrl();

    WebUIItemsList list;
    // The items built so far, in the list's order.
    const std::vector<WebUIItem*>& Items() const { return items_; }
    void Close();

    static void Describe(engine::Schema<WebItemsPage>& s);

private:
    void Load(const std::string& listUrl);
    void BuildItems();
    std::vector<WebUIItem*> items_;
};
