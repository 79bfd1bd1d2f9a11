#include "content/bundles/BundleFile.h"

namespace AssetBundlesProvider {

bool BundleFile::IsSafeName(const std::string& name) {
    if (name.empty() || name.size() > 128) return false;
    if (name == "." || name == ".." || name == "index" || name.front() == '.') return false;
    for (unsigned char c : name)
        if (c < 0x21 || c > 0x7e || c == '/' || c == '\\' || c == ':') return false;
    return true;
}

std::string BundleFile::ObjectName() const {
    // A query or fragment (signed addresses) is not part of the file's name.
    const std::string path = Url.substr(0, Url.find_first_of("?#"));
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return "";
    std::string name = path.substr(slash + 1);
    return IsSafeName(name) ? name : "";
}

}  // namespace AssetBundlesProvider
