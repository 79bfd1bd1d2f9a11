#pragma once
// A source of the list of content bundle files that the current application version needs.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/bundles/BundleFile.h"

namespace AssetBundlesProvider {

class BundleFilesProvider {
public:
    using Files = std::vector<BundleFile>;
    // Receives the list, or nullopt when no list was obtained. Called later, on the main thread.
    using OnComplete = std::function<void(std::optional<Files>)>;

    virtual ~BundleFilesProvider() = default;
    virtual void GetFiles(OnComplete onComplete) = 0;
    // Whether this source vouches for a local "file://" address of its own; remote lists never do.
    virtual bool IsOwnLocalFile(const std::string& url) const { return false; }
};

}  // namespace AssetBundlesProvider
