#include "NativePlugin.h"

#include <mutex>

#include "platform/engine/Messages.h"

namespace engine::services {

namespace {

struct State {
    std::mutex mutex;
    NativePlugin::ObbDownloader downloader;
    int starts = 0;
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
    if (downloader) downloader(publicKey);
    else NoDownloader(publicKey);
}

void NativePlugin::SetObbDownloader(ObbDownloader downloader) {
    std::lock_guard lock(S().mutex);
    S().downloader = std::move(downloader);
}

int NativePlugin::ObbDownloadStarts() {
    std::lock_guard lock(S().mutex);
    return S().starts;
}

}  // namespace engine::services
