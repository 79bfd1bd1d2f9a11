/*
 * Holds one locale's items by id and falls back on a shared locale for ids it lacks. Load collects
 * a table from each registered loader and passes them to LoadTables, which merges them and then
 * lets every item resolve its references. Once loaded is set, both return at once, so later
 * changes go through AddItem, RemoveItem and RenameItem.
 */
#include "content/localization/LocalizationData.h"

#include <exception>

#include "content/localization/ILocalizedAssetLoader.h"
#include "platform/base/Log.h"

bool LocalizationData::Load() {
    if (loaded) return true;
    // The fallback resolves first so that references into it find a complete table.
    if (sharedLocalization && sharedLocalization.get() != this && !sharedLocalization->IsLoaded())
        sharedLocalization->Load();
    std::vector<std::pair<std::string, LocalizedItemTable>> tables;
    const auto loaders = LocalizationManager::Loaders;  // a copy: loading must not see the list change
    for (const auto& loader : loaders)
        if (loader) tables.emplace_back(loader->Name(), loader->LoadAssets(relPath));
    return LoadTables(std::move(tables));
}

bool LocalizationData::LoadTables(std::vector<std::pair<std::string, LocalizedItemTable>> tables) {
    if (loaded) return true;
    std::size_t total = 0;
    for (auto& [name, table] : tables) total += table.size();
    localizedItems.Reserve(total);
    for (auto& [name, table] : tables) {
        try {
            // The first table to bring an id wins, so the order of the loaders decides. An
            // exception ends this table alone: items already added stay, and the next table
            // follows.
            for (auto& [id, item] : table)
                if (!localizedItems.TryAdd(id, item)) engine::Debug::LogWarning("Item " + id + " already exists.");
        } catch (const std::exception& e) {
            engine::Debug::LogError("Error during loading localization assets from " + name + ": " + e.what());
        }
    }
    // Null when this locale is its own fallback, since its items are already in the first
    // argument.
    const LocalizedItemTable* shared =
        sharedLocalization && sharedLocalization.get() != this ? &sharedLocalization->localizedItems : nullptr;
    // A second pass, because an item may refer to one that came from a later table.
    for (auto& [id, item] : localizedItems) item->Load(localizedItems, shared);
    loaded = true;
    return true;
}

std::shared_ptr<LocalizedItem> LocalizationData::GetItem(const std::string& name) const {
    // An item of this locale hides the shared one with the same id.
    if (auto own = localizedItems.Find(name)) return own;
    if (sharedLocalization && sharedLocalization.get() != this) return sharedLocalization->localizedItems.Find(name);
    return nullptr;
}

bool LocalizationData::ContainsKey(const std::string& id) const {
    return localizedItems.Contains(id) || (sharedLocalization && sharedLocalization->localizedItems.Contains(id));
}

void LocalizationData::RemoveItem(const std::string& id, bool onlyThisLocale) {
    // Removing it here alone lets a shared item of the same id show through in GetItem.
    localizedItems.Remove(id);
    if (!onlyThisLocale && sharedLocalization) sharedLocalization->localizedItems.Remove(id);
}

void LocalizationData::RenameItem(const std::string& oldName, const std::string& newName, bool remap) {
    // Changes the item but not its key: until RemapKeys runs, it is still found under oldName.
    // Several renames can thus share one remap.
    if (auto item = localizedItems.Find(oldName)) item->ID = newName;
    if (remap) RemapKeys();
}

void LocalizationData::RemapKeys() {
    LocalizedItemTable remapped;
    remapped.Reserve(localizedItems.size());
    // When two items now have the same ID, the one met first stays and the other leaves the table.
    for (auto& [key, item] : localizedItems)
        if (!remapped.TryAdd(item->ID, item))
            engine::Debug::LogWarning("Localized item " + item->ID + " already exists. Original contents were preserved.");
    localizedItems = std::move(remapped);
}

void LocalizationData::CleanUp() {
    for (auto& [id, item] : localizedItems) {
        // Items stay in the table; their platform variants are cleaned too, and a variant may be
        // null.
        item->CleanUp();
        for (auto& [platform, variant] : item->platformItems)
            if (variant) variant->CleanUp();
    }
}

bool LocalizationData::AddItem(std::shared_ptr<LocalizedItem> item) {
    if (!item) return false;
    // Copied first, because item may already be empty once it is moved into the call.
    const std::string id = item->ID;
    // False for an id already present, whose item stays.
    return localizedItems.TryAdd(id, std::move(item));
}
