#pragma once
// The file list of the demo bundles shipped among the resources ("Bundles/"), used when no publisher
// file list is configured so that the start-up works offline.
#include <string>

#include "content/bundles/BundleFilesProvider.h"

namespace AssetBundlesProvider {

class ShippedBundlesFilesProvider : public BundleFilesProvider {
public:
    // The shipped folder; default: <resources>/Bundles.
    explicit ShippedBundlesFilesProvider(std::string folder = "");
    // Every regular file with a safe name, by name, as a "file://" address; answers during the call.
    void GetFiles(OnComplete onComplete) override;
    const std::string& Folder() const { return folder_; }
    // True for a "file://" address of a file directly inside the shipped folder.
    bool IsOwnLocalFile(const std::string& url) const override;

private:
    std::string folder_;
};

}  // namespace AssetBundlesProvider
