// Feeds arbitrary bytes to the five localisation table readers as one locale's tables, resolves them against
// an English table made from the same bytes, and looks every id up. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/LocalizationData.h"
#include "content/LocalizedAtlasFontLoader.h"
#include "content/LocalizedAtlasSpriteLoader.h"
#include "content/LocalizedFontLoader.h"
#include "content/LocalizedStringLoader.h"
#include "content/LocalizedStyleLoader.h"
#include "platform/base/Log.h"

namespace {
volatile std::size_t g_sink = 0;

std::shared_ptr<LocalizationData> Read(std::string_view bytes, LocalizationManager::Locale locale,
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
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetConsoleEcho(false, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto english = Read(bytes, LocalizationManager::Locale::English, nullptr);
    // The second half as the other locale, so references cross between two different tables.
    auto chinese = Read(bytes.substr(size / 2), LocalizationManager::Locale::Chinese, english);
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
    g_sink = total;  // keeps the lookups from being optimised away
    return 0;
}
