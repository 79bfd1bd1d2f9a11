#pragma once
// One locale's tables, merged into one table of items by id, with English as the shared fallback.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/localization/LocalizationManager.h"
#include "content/localization/LocalizedItem.h"
#include "content/localization/LocalizedItemTable.h"

class LocalizationData {
public:
    explicit LocalizationData(std::string relPath) : relPath(std::move(relPath)) {}
    LocalizationData(LocalizationManager::Locale language, std::string languageCode, std::string relPath)
        : language(language), languageCode(std::move(languageCode)), relPath(std::move(relPath)) {}

    LocalizationManager::Locale Language() const { return language; }
    const std::string& LanguageCode() const { return languageCode; }
    const std::string& RelPath() const { return relPath; }
    const LocalizedItemTable& LocalizedItems() const { return localizedItems; }
    bool IsLoaded() const { return loaded; }
    const std::shared_ptr<LocalizationData>& SharedLocalization() const { return sharedLocalization; }
    void SetSharedLocalization(std::shared_ptr<LocalizationData> shared) { sharedLocalization = std::move(shared); }

    // Runs the manager's loaders on the locale's folder, merges and resolves; a second call does nothing.
    bool Load();
    // The merge and resolve steps of Load on tables already read, in loader order (name, table).
    bool LoadTables(std::vector<std::pair<std::string, LocalizedItemTable>> tables);

    // The stored item of that id here, else in the shared locale.
    std::shared_ptr<LocalizedItem> GetItem(const std::string& name) const;
    // The item of that id and kind here, else in the shared locale, as its platform variant; null when the
    // variant is not a T.
    template <typename T>
    std::shared_ptr<T> GetItem(const std::string& name) const {
        if (auto own = localizedItems.FindAs<T>(name)) return std::dynamic_pointer_cast<T>(own->Instance());
        if (sharedLocalization && sharedLocalization.get() != this)
            if (auto shared = sharedLocalization->localizedItems.FindAs<T>(name))
                return std::dynamic_pointer_cast<T>(shared->Instance());
        return nullptr;
    }
    // This locale's own table only, no variant.
    template <typename T>
    std::shared_ptr<T> GetItemRaw(const std::string& name) const {
        return localizedItems.FindAs<T>(name);
    }
    // Ids of this locale's own items of kind T, in table order.
    template <typename T>
    std::vector<std::string> GetItemsIDs() const {
        std::vector<std::string> out;
        for (auto& [id, item] : localizedItems)
            if (dynamic_cast<const T*>(item.get())) out.push_back(id);
        return out;
    }
    bool ContainsKey(const std::string& id) const;
    void RemoveItem(const std::string& id, bool onlyThisLocale);
    void RenameItem(const std::string& oldName, const std::string& newName, bool remap);
    // Re-keys the table by the ids the items now carry; the first of two items with one id stays.
    void RemapKeys();
    void CleanUp();

    // Adds an item to this locale's own table; false when the id is taken (editing operations).
    bool AddItem(std::shared_ptr<LocalizedItem> item);

private:
    LocalizationManager::Locale language = LocalizationManager::Locale::English;
    std::string languageCode;
    std::string relPath;
    LocalizedItemTable localizedItems;
    std::shared_ptr<LocalizationData> sharedLocalization;
    bool loaded = false;
};
