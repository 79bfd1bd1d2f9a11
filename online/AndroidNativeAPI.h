#pragma once
// Calls into the maker's native Android plugin.
#include <string>

class AndroidNativeAPI {
public:
    // Starts the store's expansion-file downloader with the store's public key; the plugin reports to the
    // bridge object, which is made first when the scene has none.
    static void StartObbDownload(const std::string& publicKey);
};
