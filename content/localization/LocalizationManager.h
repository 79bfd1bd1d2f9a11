#pragma once
// Texts, fonts, styles and sprites by id in the current locale. Owns one LocalizationData per locale that
// ships tables under "Localized/<locale name>/"; every other locale falls back to English.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/startup/ICoreManager.h"
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/serial/Schema.h"

class LocalizationData;
class ILocalizedAssetLoader;

class LocalizationManager : public SceneBehaviourEx, public ICoreManager {
public:
    // The enumerator's name is the locale's folder under "Localized/".
    enum class Locale : std::int32_t {
        None = 0,
        English = 1,
        Russian = 2,
        French = 3,
        Italian = 4,
        German = 5,
        Spanish = 6,
        Portuguese = 7,
        Brazilian = 8,
        Japanese = 9,
        Korean = 10,
        Chinese = 11,
        Dutch = 12,
        Sweden = 13,
        Polish = 14,
        Turkish = 15,
    };

    struct CurrencyData {
        std::string symbol;
        bool pre = true;  // the symbol is written before the amount
        static const CurrencyData Empty;  // "$" before the amount
        bool operator==(const CurrencyData&) const = default;
    };

    static inline const std::string ID_Prefix_Text = "ID_Text_";
    static inline const std::string ID_Prefix_Sprite = "ID_Sprite_";

    // Raised after an editing operation changed ids.
    engine::Event<> OnKeysWereChanged;
    // Template settings: while set, the device language is not consulted.
    bool overrideSystemLanguage = true;
    Locale overridenLanguage = Locale::English;

    // Run by every LocalizationData when it loads, in this order.
    static inline std::vector<std::shared_ptr<ILocalizedAssetLoader>> Loaders;

    // A bad value in the template keeps the default (logged): the game still starts, in English.
    static void Describe(engine::Schema<LocalizationManager>& s);

    // ---- Start-up and locales ----

    bool Init() override;
    bool Load();
    // False, with nothing changed, when the locale ships no tables.
    bool SetLocalization(Locale locale, bool load);
    // The locale for a language text such as "pt-BR"; English when it is unknown or ships no tables.
    Locale GetLocale(std::string_view localeName) const;
    static std::string GetLocaleCode(Locale locale);
    // Throws std::invalid_argument when the name is not an enumerator's.
    static Locale GetLocaleByName(std::string_view localeName);
    static std::string GetLocaleName(Locale locale);
    static const std::vector<std::pair<std::string, Locale>>& LocalesOverrides();

    const std::map<Locale, std::shared_ptr<LocalizationData>>& Localizations() const { return localizations; }
    const std::shared_ptr<LocalizationData>& CurLocalization() const { return curLocalization; }
    const std::shared_ptr<LocalizationData>& SharedLocalization() const { return sharedLocalization; }
    std::vector<std::string> GetLoadedLocalizationsNames() const;
    std::vector<std::string> GetLoadedLocalizationsCodes() const;
    // Codes of the locales whose marker file exists in the resources folder (a development aid).
    static std::vector<std::string> GetSupportedLanguages();
    void LoadAllLocalizationData();
    std::shared_ptr<LocalizationData> CreateLocalization(const std::string& path, const std::string& lname,
                                                         Locale language);
    // False when the locale is already in the table or ships no tables.
    bool AddNewLocalization(const std::string& path, const std::string& lname, Locale language);
    bool ReInit();
    // Releases fonts and sprite collections that no object uses any more (scene-load start, low memory).
    static void CleanUp();

    // The live manager, none before it is made or after it is destroyed.
    static LocalizationManager* Current() { return current_.Get(); }

    // ---- Lookups ----

    // The string `id` of `LD` or its shared locale; a missing id gives the id itself, or "#id#" with a
    // logged warning when `showWarning` is set; no locale data gives "#id#".
    static std::string GetLocalizedString(const LocalizationData* LD, const std::string& id, bool& exists,
                                          bool showWarning);
    static std::string GetLocalizedString(const std::string& id, bool showWarning = true);
    static std::string GetLocalizedString(Locale locale, const std::string& id, bool showWarning = true);
    static std::string TryGetLocalizedString(const std::string& id, bool& exists, bool showWarning = true);
    std::string GetLocalizedStringNonStatic(const std::string& id, bool showWarning = true) const;
    std::string TryGetLocalizedStringNonStatic(const std::string& id, bool& exists, bool showWarning = true) const;
    // `id` with "ID_Text_" in front unless it already starts with it (data paths such as item paths).
    std::string GetLocalizedStringUseID(const std::string& id, bool showWarning = true) const;
    std::string GetIDForText(std::string_view name) const;
    std::string GetIDForSprite(std::string_view name) const;
    bool IsIDExists(const std::string& id) const;

    // Upper-case ISO 4217 code to symbol, built on first use.
    static const std::map<std::string, CurrencyData>& CurrencyDataTable();
    // The code looked up upper-cased; CurrencyData::Empty when it is not in the table.
    static const CurrencyData& FindCurrencyData(std::string_view code);

    // ---- Editing (in memory only) ----

    void AddNewString(const std::string& newItemID, const std::string& newDefaultText, const std::string& defStyle);
    void RenameItem(const std::string& oldName, const std::string& newName);
    void RemapKeys();
    void RemoveItem(const std::string& ItemID);
    void CopyStringToAll(const std::string& copyID, Locale localToCopy, bool copyText);
    static void SetLocalizedString(Locale locale, const std::string& id, const std::string& newText);

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    nlohmann::ordered_json OverrideForWrite() const { return overrideSystemLanguage; }
    void SetOverrideFromRead(nlohmann::ordered_json value);
    nlohmann::ordered_json LanguageForWrite() const { return static_cast<int>(overridenLanguage); }
    void SetLanguageFromRead(nlohmann::ordered_json value);
    void Forget();

    std::map<Locale, std::shared_ptr<LocalizationData>> localizations;
    bool loadersAdded_ = false;  // this manager's Init put the five loaders in the list
    std::shared_ptr<LocalizationData> curLocalization;
    std::shared_ptr<LocalizationData> sharedLocalization;
    static inline engine::Ref<LocalizationManager> current_;
};
