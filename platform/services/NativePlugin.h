#pragma once
// The maker's native Android plugin. This platform has no store and no expansion-file downloader: the
// stand-in answers a download start the way the plugin does when no downloader can run (the file is
// missing, the state text says why, the download fails), as messages to the object "ObbDownloader".
// Tests and tools put their own answer in its place. The modal busy spinner ("ShowProgressCircle" and
// "HideProgressCircle" of the plugin) is kept as a flag with a count of the calls that reached it.
#include <functional>
#include <string>

namespace engine::services {

class NativePlugin {
public:
    using ObbDownloader = std::function<void(const std::string& publicKey)>;

    static inline const std::string ObbDownloaderObject = "ObbDownloader";

    static void StartObbDownload(const std::string& publicKey);
    // Null puts the built-in answer back.
    static void SetObbDownloader(ObbDownloader downloader);
    static int ObbDownloadStarts();

    static void ShowProgressCircle();
    static void HideProgressCircle();
    static bool ProgressCircleShown();
    // Show and hide calls since the start (or the last reset).
    static int ProgressCircleCalls();
    static void ResetProgressCircle();
};

}  // namespace engine::services
