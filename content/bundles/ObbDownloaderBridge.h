#pragma once
// The scene object the native plugin reports the expansion-file download to (it is named "ObbDownloader"):
// each message becomes a static event. Destroying the bridge drops every subscriber of the six events.
#include <cstdint>
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/engine/objects/Messages.h"

class ObbDownloaderBridge : public SceneBehaviourEx, public engine::MessageReceiver {
public:
    static inline engine::Event<bool> OnInitGUI;  // true: the file is missing and must be downloaded
    static inline engine::Event<std::string> OnStateChanged;
    static inline engine::Event<bool> OnIndeterminateStatus;
    static inline engine::Event<std::int32_t> OnDownloadProgress;  // percent
    static inline engine::Event<> OnDownloadComplete;
    static inline engine::Event<> OnDownloadFailed;

    // The bridge of the loaded scenes, made on a new object when there is none.
    static ObbDownloaderBridge* Ensure();

    void InitGUI(const std::string& state);
    void StateChanged(const std::string& state);
    void IndeterminateStatus(const std::string& status);
    void DownloadProgress(const std::string& progress);
    void DownloadComplete(const std::string& text);
    void DownloadFailed(const std::string& text);

    bool OnMessage(const std::string& method, const std::string& argument) override;

protected:
    void OnCreate() override;
    void OnDestroyed() override;
};
