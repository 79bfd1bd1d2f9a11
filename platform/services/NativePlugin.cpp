#include "NativePlugin.h"

#include <mutex>

#include "platform/engine/objects/Messages.h"

namespace engine::services {

namespace {

struct State {
    std::mutex mutex;
    NativePlugin::ObbDownloader downloader;
    int starts = 0;
    bool spinner = false;
    int spinnerCalls = 0;
};

State& S() {
    static State s;
    return s;
}

void NoDownloader(const std::string&) {
    SendMessage(NativePlugin::ObbDownloaderObject, "InitGUI", "1");
    SendMessage(NativePlugin::ObbDownloaderObject, "StateChanged", "The store's downloader is not available");
    SendMessage(NativePlugin::ObbDownloaderObject, "DownloadFailed", "");
}

}  // namespace

void NativePlugin::StartObbDownload(const std::string& publicKey) {
    ObbDownloader downloader;
    {
        std::lock_guard lock(S().mutex);
        ++S().starts;
        downloader = S().downloader;
    }
    if (downloader)
        downloader(publicKey);
    else
        NoDownloader(publicKey);
}

void NativePlugin::SetObbDownloader(ObbDownloader downloader) {
    std::lock_guard lock(S().mutex);
    S().downloader = std::move(downloader);
}

int NativePlugin::ObbDownloadStarts() {
    std::lock_guard lock(S().mutex);
    return S().starts;
}

void NativePlugin::ShowProgressCircle() {
    std::lock_guard lock(S().mutex);
    S().spinner = true;
    ++S().spinnerCalls;
}

void NativePlugin::HideProgressCircle() {
    std::lock_guard lock(S().mutex);
    S().spinner = false;
    ++S().spinnerCalls;
}

bool NativePlugin::ProgressCircleShown() {
    std::lock_guard lock(S().mutex);
    return S().spinner;
}

int NativePlugin::ProgressCircleCalls() {
    std::lock_guard lock(S().mutex);
    return S().spinnerCalls;
}

void NativePlugin::ResetProgressCircle() {
    std::lock_guard lock(S().mutex);
    S().spinner = false;
    S().spinnerCalls = 0;
}

}  // namespace engine::services
