/*
 * Lists the files of one local folder with their sizes and tells whether an address belongs to
 * that folder. GetFiles puts each candidate through IsOwnLocalFile, so listing and later checks
 * follow one rule. Both work on canonical paths, which resolve links and dots before anything is
 * compared.
 */
#include "content/bundles/ShippedBundlesFilesProvider.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/base/Log.h"
#include "platform/base/Paths.h"

namespace AssetBundlesProvider {

namespace fs = std::filesystem;

namespace {
std::string DefaultFolder() { return engine::Paths::ResourcesPath() + "/Bundles"; }

std::string Canonical(const std::string& path) {
    std::error_code ec;
    // The end of the path need not exist; an empty result means failure, and IsOwnLocalFile
    // refuses it.
    auto p = fs::weakly_canonical(fs::path(path), ec);
    return ec ? std::string() : p.string();
}
}  // namespace

ShippedBundlesFilesProvider::ShippedBundlesFilesProvider(std::string folder)
    : folder_(folder.empty() ? DefaultFolder() : std::move(folder)) {}

void ShippedBundlesFilesProvider::GetFiles(OnComplete onComplete) {
    Files files;
    std::error_code ec;
    const std::string root = Canonical(folder_);
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string name = it->path().filename().string();
        if (!BundleFile::IsSafeName(name)) continue;
        const std::string path = root + "/" + name;
        if (!IsOwnLocalFile("file://" + path)) {
            // A link that leads out of the folder is not shipped content: refused here, once, so that it is
            // never fetched (nor retried) and its location stays unavailable.
            engine::Debug::LogError("Shipped bundles: " + path + " is refused: it leads to " + Canonical(path) +
                                    ", outside " + root + "; its location is unavailable");
            continue;
        }
        const auto size = static_cast<std::int64_t>(it->file_size(ec));
        // The continue runs increment, which resets ec, so an unreadable size drops this file
        // without ending the listing.
        if (ec) continue;
        files.push_back(BundleFile{"file://" + path, size});
    }
    // A missing folder also ends here; the callback still gets the files found so far, possibly
    // none.
    if (ec) engine::Debug::LogError("Shipped bundles: cannot list " + folder_ + ": " + ec.message());
    // Directory order is unspecified, so sorting makes the list repeatable.
    std::sort(files.begin(), files.end(), [](const BundleFile& a, const BundleFile& b) { return a.Url < b.Url; });
    if (onComplete) onComplete(std::move(files));
}

bool ShippedBundlesFilesProvider::IsOwnLocalFile(const std::string& url) const {
    constexpr std::string_view scheme = "file://";
    if (url.rfind(scheme, 0) != 0) return false;
    const std::string path = url.substr(scheme.size());
    // These characters have a meaning of their own in an address, so the path could be read in two
    // ways.
    if (path.find_first_of("?#%") != std::string::npos) return false;
    const std::string root = Canonical(folder_);
    const std::string file = Canonical(path);
    if (root.empty() || file.empty()) return false;
    // With root /app/Bundles, /app/Bundles/a passes and /app/Bundles/sub/a does not.
    return fs::path(file).parent_path() == fs::path(root) && BundleFile::IsSafeName(fs::path(file).filename().string());
}

}  // namespace AssetBundlesProvider
