#pragma once
// A list of web items: the list file (one item address per line; one without a scheme is taken beside the list's
// own address) and, when asked, every item's description.
// Its requests run on the core object's routines; a list destroyed meanwhile hears nothing of them.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "online/web/WebUIItemDescription.h"
#include "platform/base/Event.h"
#include "platform/engine/scenes/Routine.h"

class WebUIItemsList {
public:
    WebUIItemsList() = default;
    virtual ~WebUIItemsList() = default;

    engine::Event<> OnListReady;
    // Once per load, after the list and (with downloadData) the last item's answer, failures included.
    engine::Event<> OnDataReady;
    // Item address -> its description; null until downloaded or when it did not read.
    std::map<std::string, std::shared_ptr<WebUIItemDescription>> Urls;
    int waitingCount = 0;
    bool isLoading = false;

    // Ignored while a load runs.
    void Load(const std::string& url, bool downloadData);
    virtual std::shared_ptr<WebUIItemDescription> Deserialize(std::string_view text);

    // The addresses of a list text: CR LF read as LF, empty lines dropped, in order (duplicates kept).
    static std::vector<std::string> SplitList(std::string_view text);

private:
    engine::Routine LoadList(std::string url, bool downloadData);
    engine::Routine LoadItem(std::string url);
    void ItemDone();
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
