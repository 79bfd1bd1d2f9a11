#pragma once
// Base of every localised item: an id and per-build-platform variants of the same class and id.
#include <map>
#include <memory>
#include <string>
#include <vector>

class LocalizedItemTable;

class LocalizedItem : public std::enable_shared_from_this<LocalizedItem> {
public:
    LocalizedItem() = default;
    explicit LocalizedItem(std::string id) : ID(std::move(id)) {}
    virtual ~LocalizedItem() = default;
    LocalizedItem(const LocalizedItem&) = delete;
    LocalizedItem& operator=(const LocalizedItem&) = delete;

    std::string ID;
    std::map<std::string, std::shared_ptr<LocalizedItem>> platformItems;

    // Resolves references against one table; true when nothing is left unresolved.
    virtual bool Load(const LocalizedItemTable& storage) { return true; }
    // Variants first, then this item against its own table and, for what is still open, the shared one.
    virtual bool Load(const LocalizedItemTable& storage, const LocalizedItemTable* sharedStorage);
    // Releases assets that no scene object uses any more.
    virtual void CleanUp() {}

    const std::map<std::string, std::shared_ptr<LocalizedItem>>& PlatformStyles() const { return platformItems; }
    std::vector<std::string> Platforms() const;
    // The variant of a build platform, null when there is none.
    std::shared_ptr<LocalizedItem> operator[](const std::string& platform) const;
    // Adds or replaces the variant of a build platform.
    void SetPlatformItem(const std::string& platform, std::shared_ptr<LocalizedItem> item);
    // The variant for the current build platform, else this item. Items are always owned by a shared_ptr.
    std::shared_ptr<LocalizedItem> Instance();
};
