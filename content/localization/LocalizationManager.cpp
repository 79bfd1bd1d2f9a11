/*
 * Picks the locale the game runs in, looks up texts by id, and holds the currency symbols and
 * in-memory edits. Init fills the static loader list before it calls Load, because each
 * LocalizationData runs those loaders to read its tables. Load creates data for the locales that
 * ship a folder but reads only English, the fallback; Init then reads the chosen locale. Static
 * lookups go through the live manager in current_, instance ones use the object's own current
 * locale, and both end in the overload that takes a LocalizationData.
 */
#include "content/localization/LocalizationManager.h"

#include <array>
#include <filesystem>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "content/localization/LocalizationData.h"
#include "content/localization/LocalizedAtlasFontLoader.h"
#include "content/localization/LocalizedAtlasSpriteLoader.h"
#include "content/localization/LocalizedFontLoader.h"
#include "content/localization/LocalizedString.h"
#include "content/localization/LocalizedStringLoader.h"
#include "content/localization/LocalizedStyleLoader.h"
#include "core/text/Extensions.h"
#include "core/startup/InstancesContainer.h"
#include "core/startup/InstancesManager.h"
#include "platform/base/Collation.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/base/Strings.h"
#include "platform/engine/scenes/Application.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/resources/Resources.h"

using Locale = LocalizationManager::Locale;

namespace {
// Indexed by the numeric value of Locale, so the order must follow the enum: index 5 is "German"
// and Locale::German is 5. The same text is the folder name under "Localized/".
constexpr std::array<const char*, 16> kLocaleNames{"None",    "English", "Russian",  "French",   "Italian", "German",
                                                  "Spanish", "Portuguese", "Brazilian", "Japanese", "Korean",
                                                  "Chinese", "Dutch",   "Sweden",   "Polish",   "Turkish"};

// The pointer is borrowed, and Forget drops the map's hold on the data behind it. It is null when
// there is no manager or the locale has no data.
const LocalizationData* LocaleData(const LocalizationManager* m, Locale locale) {
    if (!m) return nullptr;
    auto it = m->Localizations().find(locale);
    return it == m->Localizations().end() ? nullptr : it->second.get();
}
}  // namespace

const LocalizationManager::CurrencyData LocalizationManager::CurrencyData::Empty{"$", true};

// ---- Template ----

void LocalizationManager::SetOverrideFromRead(nlohmann::ordered_json value) {
    if (value.is_boolean())
        overrideSystemLanguage = value.get<bool>();
    else
        engine::Debug::LogError("LocalizationManager: \"overrideSystemLanguage\" is not true or false");
}

// Takes an enumerator name or its number, so both "German" and 5 select German. Anything else is
// logged and leaves the earlier setting in place.
void LocalizationManager::SetLanguageFromRead(nlohmann::ordered_json value) {
    if (value.is_string()) {
        try {
            overridenLanguage = GetLocaleByName(value.get<std::string>());
        } catch (const std::invalid_argument& e) {
            engine::Debug::LogError(std::string("LocalizationManager: \"overridenLanguage\": ") + e.what());
        }
    } else if (value.is_number_integer() && value.get<long long>() >= 0 &&
               value.get<long long>() < static_cast<long long>(kLocaleNames.size())) {
        // The range was checked on the wider integer, so narrowing to int cannot wrap: 15 is
        // Turkish, while 16 and -1 go to the error branch.
        overridenLanguage = static_cast<Locale>(value.get<int>());
    } else {
        engine::Debug::LogError("LocalizationManager: \"overridenLanguage\" is not a locale");
    }
}

// ---- Lifecycle ----

void LocalizationManager::OnCreate() {
    SceneBehaviourEx::OnCreate();
    current_ = this;
}

void LocalizationManager::OnDestroyed() {
    Forget();
    // Another manager may have put itself in current_ since, so only this object's own
    // registration is cleared.
    if (current_ == this) current_.Reset();
    SceneBehaviourEx::OnDestroyed();
}

// Loaders is static and would outlive this object, so it is emptied here. loadersAdded_ must fall
// with it, or the next Init would skip refilling the list and new data would have no loaders to
// read its tables. Collation is reset because it would otherwise keep the order of the dropped
// locale.
void LocalizationManager::Forget() {
    curLocalization.reset();
    engine::Collation::SetCurrentLocale("en");
    sharedLocalization.reset();
    localizations.clear();
    Loaders.clear();
    loadersAdded_ = false;
}

// True means that some locale has data or that a current one is set, not that its tables were read
// without errors.
bool LocalizationManager::Init() {
    current_ = this;
    if (!loadersAdded_) {
        // The list belongs to the one live manager; a second Init must not add the loaders twice, which would
        // read every table twice and report every id as a duplicate.
        Loaders.clear();
        Loaders.push_back(std::make_shared<LocalizedStringLoader>());
        Loaders.push_back(std::make_shared<LocalizedFontLoader>());
        Loaders.push_back(std::make_shared<LocalizedStyleLoader>());
        Loaders.push_back(std::make_shared<LocalizedAtlasFontLoader>());
        Loaders.push_back(std::make_shared<LocalizedAtlasSpriteLoader>());
        loadersAdded_ = true;
    }
    bool result = Load();
    Locale locale = overridenLanguage;
    if (!overrideSystemLanguage) {
        auto* app = engine::Application::Current();
        std::string language = app ? app->device().systemLanguage : std::string();
        // GetLocale turns empty text into None, not English, so a missing device language is
        // replaced before the call.
        if (language.empty()) language = "en";
        locale = GetLocale(language);
    }
    SetLocalization(locale, false);
    if (curLocalization) {
        // When the current locale is English, Load has already read it as the shared data and this
        // call does nothing.
        curLocalization->Load();
        result = true;
    }
    engine::Debug::Log(std::string("CurLocalization ") + (curLocalization ? "True" : "False"));
    return result;
}

// Locales other than English get a data object but hold no items until their own Load runs, which
// keeps start-up from reading every language.
bool LocalizationManager::Load() {
    engine::Debug::Log("Loading localizations ...");
    for (std::size_t v = 0; v < kLocaleNames.size(); ++v) {
        const auto locale = static_cast<Locale>(v);
        if (auto data = CreateLocalization("Localized/", kLocaleNames[v], locale)) localizations[locale] = std::move(data);
    }
    if (auto it = localizations.find(Locale::English); it != localizations.end()) {
        sharedLocalization = it->second;
        sharedLocalization->Load();
        // English gets no link to itself: that would be a shared_ptr cycle, and Forget could no
        // longer free the data.
        for (auto& [locale, data] : localizations)
            if (locale != Locale::English) data->SetSharedLocalization(sharedLocalization);
    }
    engine::Debug::Log("Loading localizations finished. Loaded locs: " + std::to_string(localizations.size()));
    return !localizations.empty();
}

// Forget comes first so that Init starts from an empty map; otherwise a locale whose folder has
// gone would stay listed.
bool LocalizationManager::ReInit() {
    Forget();
    return Init();
}

// Only tests for the marker, for French "Localized/French/localization", and builds an object that
// has read nothing yet. A missing marker is normal for a locale that is not shipped and gives null
// without a log; an exception also gives null, but is logged.
std::shared_ptr<LocalizationData> LocalizationManager::CreateLocalization(const std::string& path, const std::string& lname,
                                                                          Locale language) {
    try {
        if (!engine::Resources::Exists(path + lname + "/localization")) return nullptr;
        return std::make_shared<LocalizationData>(language, GetLocaleCode(language), "Localized/" + lname);
    } catch (const std::exception& e) {
        engine::Debug::LogError("Error creating localization " + lname + ": " + e.what());
        return nullptr;
    }
}

// The new data is not read here; SetLocalization(language, true) or LoadAllLocalizationData does
// that.
bool LocalizationManager::AddNewLocalization(const std::string& path, const std::string& lname, Locale language) {
    if (localizations.count(language)) return false;
    auto data = CreateLocalization(path, lname, language);
    if (!data) return false;
    if (language != Locale::English) data->SetSharedLocalization(sharedLocalization);
    localizations[language] = std::move(data);
    return true;
}

// Switches texts and collation together, so that sorting follows the language shown. With `load`
// false, a locale not read earlier stays empty, and lookups find only the English fallback.
bool LocalizationManager::SetLocalization(Locale locale, bool load) {
    auto it = localizations.find(locale);
    if (it == localizations.end()) return false;
    curLocalization = it->second;
    engine::Collation::SetCurrentLocale(GetLocaleCode(locale));
    if (load) curLocalization->Load();
    return true;
}

void LocalizationManager::LoadAllLocalizationData() {
    for (auto& [locale, data] : localizations) data->Load();
}

// The English data is in the map too, so its CleanUp runs twice per call and has to tolerate that.
void LocalizationManager::CleanUp() {
    auto* m = Current();
    if (!m) return;
    if (m->sharedLocalization) m->sharedLocalization->CleanUp();
    for (auto& [locale, data] : m->localizations) data->CleanUp();
}

// ---- Locales ----

const std::vector<std::pair<std::string, Locale>>& LocalizationManager::LocalesOverrides() {
    // Read in both directions, by GetLocale from code to locale and by GetLocaleCode back. Keys
    // must be lower case, because GetLocale lowers its input. None has no entry, so its code is an
    // empty string.
    static const std::vector<std::pair<std::string, Locale>> table{
        {"en", Locale::English},   {"ru", Locale::Russian},    {"fr", Locale::French},  {"it", Locale::Italian},
        {"de", Locale::German},    {"es", Locale::Spanish},    {"pt-pt", Locale::Portuguese},
        {"pt", Locale::Brazilian}, {"ja", Locale::Japanese},   {"ko", Locale::Korean},  {"zh", Locale::Chinese},
        {"nl", Locale::Dutch},     {"sv", Locale::Sweden},     {"pl", Locale::Polish},  {"tr", Locale::Turkish},
    };
    return table;
}

// Tries the whole lower-cased tag, then its first two letters. "pt-PT" matches "pt-pt" and gives
// Portuguese; "pt-BR" has no entry, is cut to "pt" and gives Brazilian. The final fallback is
// English even when English itself has no data, so the result need not be a key of the map.
Locale LocalizationManager::GetLocale(std::string_view localeName) const {
    if (localeName.empty()) return Locale::None;
    auto find = [](std::string_view key) -> const std::pair<std::string, Locale>* {
        for (auto& entry : LocalesOverrides())
            if (entry.first == key) return &entry;
        return nullptr;
    };
    std::string key = engine::str::ToLower(localeName);
    // A one-letter key is left alone, because resize(2) would lengthen it with a null character.
    if (!find(key) && key.size() > 1) key.resize(2);
    const auto* entry = find(key);
    const Locale locale = entry ? entry->second : Locale::English;
    return localizations.count(locale) ? locale : Locale::English;
}

std::string LocalizationManager::GetLocaleCode(Locale locale) {
    for (auto& [code, l] : LocalesOverrides())
        if (l == locale) return code;
    return {};
}

// The match is exact and case-sensitive: "german" throws, while "None" is accepted.
Locale LocalizationManager::GetLocaleByName(std::string_view localeName) {
    for (std::size_t v = 0; v < kLocaleNames.size(); ++v)
        if (localeName == kLocaleNames[v]) return static_cast<Locale>(v);
    throw std::invalid_argument("'" + std::string(localeName) + "' is not a locale name");
}

std::string LocalizationManager::GetLocaleName(Locale locale) {
    // A negative value becomes a huge unsigned one, so one comparison catches both ends; -1 is
    // then written out as "-1" and 16 as "16".
    const auto v = static_cast<std::size_t>(locale);
    return v < kLocaleNames.size() ? kLocaleNames[v] : std::to_string(static_cast<std::int32_t>(locale));
}

// Lists locales that have data, whether or not their tables were read. Map order is enumerator
// order, so entries here line up with those of GetLoadedLocalizationsCodes.
std::vector<std::string> LocalizationManager::GetLoadedLocalizationsNames() const {
    std::vector<std::string> out;
    for (auto& [locale, data] : localizations) out.push_back(GetLocaleName(locale));
    return out;
}

std::vector<std::string> LocalizationManager::GetLoadedLocalizationsCodes() const {
    std::vector<std::string> out;
    for (auto& [locale, data] : localizations) out.push_back(GetLocaleCode(locale));
    return out;
}

std::vector<std::string> LocalizationManager::GetSupportedLanguages() {
    std::vector<std::string> out;
    for (std::size_t v = 0; v < kLocaleNames.size(); ++v) {
        std::error_code ec;
        const auto marker = engine::Paths::ResourcesPath() + "/Localized/" + kLocaleNames[v] + "/localization.xml";
        // With the error_code overload, a missing folder counts as "not a file" instead of
        // throwing.
        if (std::filesystem::is_regular_file(marker, ec)) out.push_back(GetLocaleCode(static_cast<Locale>(v)));
    }
    return out;
}

// ---- Lookups ----

std::string LocalizationManager::GetLocalizedString(const LocalizationData* LD, const std::string& id, bool& exists,
                                                    bool showWarning) {
    // Set first, so that every early return leaves a defined value.
    exists = false;
    if (!LD) return "#" + id + "#";
    // GetItem tries this locale, then English, and takes the platform variant; an item of another
    // kind under the id counts as missing.
    if (auto s = LD->GetItem<LocalizedString>(id)) {
        exists = true;
        return s->text();
    }
    // The plain id can pass for real text, so a caller that turns warnings off needs `exists` to
    // tell the two apart.
    if (!showWarning) return id;
    engine::Debug::LogWarning("This id: " + id + " is not existed!");
    return "#" + id + "#";
}

std::string LocalizationManager::GetLocalizedString(const std::string& id, bool showWarning) {
    bool exists = false;
    return TryGetLocalizedString(id, exists, showWarning);
}

std::string LocalizationManager::GetLocalizedString(Locale locale, const std::string& id, bool showWarning) {
    bool exists = false;
    const LocalizationData* data = LocaleData(Current(), locale);
    // Logged whatever `showWarning` says; the null data, which also covers a missing manager, then
    // gives "#id#".
    if (!data) engine::Debug::LogWarning("GetLocalizedString: the locale " + GetLocaleName(locale) + " ships no tables");
    return GetLocalizedString(data, id, exists, showWarning);
}

std::string LocalizationManager::TryGetLocalizedString(const std::string& id, bool& exists, bool showWarning) {
    auto* m = Current();
    return GetLocalizedString(m ? m->curLocalization.get() : nullptr, id, exists, showWarning);
}

std::string LocalizationManager::GetLocalizedStringNonStatic(const std::string& id, bool showWarning) const {
    bool exists = false;
    return GetLocalizedString(curLocalization.get(), id, exists, showWarning);
}

std::string LocalizationManager::TryGetLocalizedStringNonStatic(const std::string& id, bool& exists,
                                                                bool showWarning) const {
    return GetLocalizedString(curLocalization.get(), id, exists, showWarning);
}

std::string LocalizationManager::GetLocalizedStringUseID(const std::string& id, bool showWarning) const {
    return GetLocalizedStringNonStatic(Extensions::TryGetLocalizationIDForText(id), showWarning);
}

std::string LocalizationManager::GetIDForText(std::string_view name) const {
    return Extensions::TryGetLocalizationIDForText(name);
}

std::string LocalizationManager::GetIDForSprite(std::string_view name) const {
    return Extensions::TryGetLocalizationIDForSprite(name);
}

// Also true when only the English fallback has the string, so it does not prove that the current
// locale has a translation.
bool LocalizationManager::IsIDExists(const std::string& id) const {
    return curLocalization && curLocalization->GetItem<LocalizedString>(id) != nullptr;
}

// ---- Currencies ----

const std::map<std::string, LocalizationManager::CurrencyData>& LocalizationManager::CurrencyDataTable() {
    static const std::map<std::string, CurrencyData> table = [] {
        std::map<std::string, CurrencyData> t;
        static const std::pair<const char*, const char*> before[] = {
            {"USD", "$"},   {"SGD", "S$"},  {"EUR", "€"},     {"TRY", "₺"},    {"ZAR", "R"},    {"BHD", "BD"},
            {"HKD", "HK$"}, {"NIO", "C$"},  {"JPY", "¥"},     {"TWD", "NT$"},  {"NZD", "NZ$"},  {"CZK", "Kč;"},
            {"AUD", "A$"},  {"THB", "฿"},   {"BOB", "Bs"},    {"BRL", "B$"},   {"MXN", "Mex$"}, {"ILS", "₪"},
            {"HNL", "L"},   {"MOP", "MOP$"}, {"COP", "$"},    {"UYU", "$U"},   {"CRC", "₡"},    {"PYG", "₲"},
            {"EGP", "E£"},  {"CAD", "C$"},  {"LVL", "Ls"},    {"INR", "₹"},    {"KRW", "₩"},    {"GTQ", "Q"},
            {"VEF", "Bs.F."}, {"UAH", "₴"}, {"DOP", "RD$"},   {"CNY", "¥"},    {"ARS", "$"},    {"GBP", "£"},
            {"MYR", "RM"},  {"CLP", "$"},   {"IDR", "Rp"},
        };
        static const std::pair<const char*, const char*> after[] = {
            {"RON", "LEU"}, {"SEK", "kr"},  {"CHF", "Fr."},  {"ISK", "kr;"}, {"JOD", "JD"},  {"DKK", "kr"},  {"QAR", "QR"},
            {"LTL", "Lt;"}, {"AED", "AED"}, {"SAR", "SR"},   {"NOK", "kr"},  {"BGN", "lev"}, {"PLN", "zł"},  {"PEN", "S/."},
            {"PHP", "PhP"}, {"VND", "₫"},   {"RUB", "p."},   {"RSD", "RSD"}, {"HUF", "Ft"},  {"HRK", "kn"},
        };
        // The two lists differ in the `pre` flag: the EUR symbol goes before the amount, the PLN
        // one after it. emplace keeps an existing entry, so a code put in both lists would count
        // as "before".
        for (auto& [code, symbol] : before) t.emplace(code, CurrencyData{symbol, true});
        for (auto& [code, symbol] : after) t.emplace(code, CurrencyData{symbol, false});
        // The headless platform lists no system cultures, so the fixed list is the whole table.
        return t;
    }();
    return table;
}

// An unknown code gives Empty, which compares equal to the USD entry; a caller that must tell them
// apart has to search CurrencyDataTable. Both live as static data, so the reference does not
// dangle after the call.
const LocalizationManager::CurrencyData& LocalizationManager::FindCurrencyData(std::string_view code) {
    const auto& table = CurrencyDataTable();
    auto it = table.find(engine::str::ToUpper(code));
    return it == table.end() ? CurrencyData::Empty : it->second;
}

// ---- Editing ----

void LocalizationManager::AddNewString(const std::string& newItemID, const std::string& newDefaultText,
                                       const std::string& defStyle) {
    // Checks each locale's own table, so an id present only in English is still added to the
    // others. Each locale gets its own item object, and a later edit in one leaves the rest alone.
    for (auto& [locale, data] : localizations) {
        if (data->LocalizedItems().Contains(newItemID)) continue;
        auto s = std::make_shared<LocalizedString>(newItemID);
        s->_text = newDefaultText;
        s->styleID = defStyle;
        data->AddItem(std::move(s));
    }
    OnKeysWereChanged.Raise();
}

// All tables are read first, because a locale loaded later would bring the old id back. Re-keying
// waits for the second loop, and the event comes last, when the tables already use the new keys.
// If `newName` is already taken in a table, RemapKeys keeps only the first of the two items.
void LocalizationManager::RenameItem(const std::string& oldName, const std::string& newName) {
    LoadAllLocalizationData();
    for (auto& [locale, data] : localizations) data->RenameItem(oldName, newName, false);
    for (auto& [locale, data] : localizations) data->RemapKeys();
    OnKeysWereChanged.Raise();
}

void LocalizationManager::RemapKeys() {
    for (auto& [locale, data] : localizations) data->RemapKeys();
}

void LocalizationManager::RemoveItem(const std::string& ItemID) {
    for (auto& [locale, data] : localizations) data->RemoveItem(ItemID, false);
    OnKeysWereChanged.Raise();
}

// The source must be in the locale's own table; the English fallback does not count. An existing
// string takes the style in any case but the text only with `copyText`, which can spare its
// translation. A locale without the id gets a new string with both, even when `copyText` is false.
void LocalizationManager::CopyStringToAll(const std::string& copyID, Locale localToCopy, bool copyText) {
    const LocalizationData* from = LocaleData(this, localToCopy);
    auto source = from ? from->GetItemRaw<LocalizedString>(copyID) : nullptr;
    if (!source) return;
    const std::string text = source->text();
    const std::string styleId = source->styleID;
    for (auto& [locale, data] : localizations) {
        if (locale == localToCopy) continue;
        if (auto existing = data->GetItemRaw<LocalizedString>(copyID)) {
            existing->styleID = styleId;
            if (copyText) existing->SetText(text);
        } else if (!data->LocalizedItems().Contains(copyID)) {  // an item of another kind keeps the id
            auto s = std::make_shared<LocalizedString>(copyID);
            s->_text = text;
            s->styleID = styleId;
            data->AddItem(std::move(s));
        }
    }
}

// An id that the locale has only through the English fallback is ignored, so an edit meant for one
// locale cannot change the shared English item.
void LocalizationManager::SetLocalizedString(Locale locale, const std::string& id, const std::string& newText) {
    if (const LocalizationData* data = LocaleData(Current(), locale))
        if (auto s = data->GetItemRaw<LocalizedString>(id)) s->SetText(newText);
}

// ---- Service locator and core object hooks ----

namespace {
// The constant exists for its initializer, which registers the maker and the clean-up hook during
// static initialization; its value is not read.
const bool kLocalizationManagerInstalled = [] {
    InstancesContainer::makers.localizationManager = [](InstancesContainer& c) {
        auto* m = c.LoadFromTemplate<::LocalizationManager>("LocalizationManager");
        c.localizationManager.Hold(m, m);
    };
    InstancesManager::hooks.cleanUpLocalization = [] { LocalizationManager::CleanUp(); };
    return true;
}();
}  // namespace

QM_COMPONENT(LocalizationManager, "LocalizationManager");

// Reading goes through setters rather than plain fields, so that a value of the wrong type is
// logged and not stored. The quoted names are the property keys, so their spelling must match the
// data.
void LocalizationManager::Describe(engine::Schema<LocalizationManager>& s) {
    s.Property("overrideSystemLanguage", &LocalizationManager::OverrideForWrite,
               &LocalizationManager::SetOverrideFromRead)
        .Property("overridenLanguage", &LocalizationManager::LanguageForWrite,
                  &LocalizationManager::SetLanguageFromRead);
}
