#pragma once
// What the localisation fuzz target does with one input: the bytes as every one of the five tables of an
// English locale, their second half as a Chinese locale that falls back to it, then every id looked up.
// Reading may log errors, but must never crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/localization/LocalizationData.h"
#include "content/localization/LocalizedAtlasFontLoader.h"
#include "content/localization/LocalizedAtlasSpriteLoader.h"
#include "content/localization/LocalizedFontLoader.h"
#include "content/localization/LocalizedStringLoader.h"
#include "content/localization/LocalizedStyleLoader.h"

namespace fuzz_model {

inline std::shared_ptr<LocalizationData> ReadLocale(std::string_view bytes, LocalizationManager::Locale locale,
                                                    std::shared_ptr<LocalizationData> shared) {
    LocalizedStringLoader strings;
    LocalizedFontLoader fonts;
    LocalizedStyleLoader styles;
    LocalizedAtlasFontLoader atlasFonts;
    LocalizedAtlasSpriteLoader sprites;
    LocalizedAssetBasicLoader* loaders[] = {&strings, &fonts, &styles, &atlasFonts, &sprites};
    std::vector<std::pair<std::string, LocalizedItemTable>> tables;
    for (auto* loader : loaders)
        tables.emplace_back(loader->Name(), loader->LoadAssetsFromText(bytes, "fuzz", "Localized/Fuzz"));
    auto data = std::make_shared<LocalizationData>(locale, "", "Localized/Fuzz");
    data->SetSharedLocalization(std::move(shared));
    data->LoadTables(std::move(tables));
    return data;
}

// The total length of the texts found, so that the lookups cannot be optimised away.
inline std::size_t RunLocalizationTables(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto english = ReadLocale(bytes, LocalizationManager::Locale::English, nullptr);
    auto chinese = ReadLocale(bytes.substr(size / 2), LocalizationManager::Locale::Chinese, english);
    std::size_t total = 0;
    for (const auto* d : {english.get(), chinese.get()}) {
        for (const auto& [id, item] : d->LocalizedItems()) {
            if (auto s = chinese->GetItem<LocalizedString>(id)) total += s->text().size();
            if (auto st = chinese->GetItem<LocalizedBaseStyle>(id)) total += static_cast<std::size_t>(st->size != 0);
            total += item->Platforms().size();
        }
    }
    chinese->RemapKeys();
    chinese->CleanUp();
    return total;
}

}  // namespace fuzz_model
