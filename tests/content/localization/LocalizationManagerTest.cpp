// Locales, the current locale, lookups, editing and currencies of the localisation manager.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/localization/LocalizationTestSupport.h"
#include "content/localization/LocalizedAtlasSprite.h"
#include "content/localization/LocalizedAtlasStyle.h"
#include "content/localization/LocalizedAtlasFont.h"
#include "content/localization/LocalizedFont.h"
#include "content/localization/LocalizedString.h"
#include "content/localization/LocalizedStyle.h"
#include "core/startup/InstancesManager.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/base/Collation.h"
#include "platform/engine/objects/ComponentRegistry.h"

using loctest::LocalizationTest;

namespace {
// Tests ship table files first and then create the manager, because it looks for locales when it
// initialises. Tables shipped later are picked up by ReInit.
class LocalizationManagerTest : public LocalizationTest {
protected:
    // One id exists in both locales and one only in English, so a Chinese lookup can be tried both
    // as a direct hit and as a fallback.
    void ShipEnglishAndChinese() {
        Ship("English", "Strings", R"(<string id="ID_Text_Hello" text="Hello" /><string id="ID_Text_OnlyEn" text="English only" />)");
        Ship("Chinese", "Strings", R"(<string id="ID_Text_Hello" text="你好" />)");
    }
};
}  // namespace

// The device string is matched without regard to case, and anything unknown, empty or too short
// ends in English. "pt-BR" without Brazilian tables also gives English, not Portuguese, even
// though Portuguese is shipped in every case.
TEST_F(LocalizationManagerTest, DeviceLanguageChoosesTheLocale) {
    struct Case {
        const char* device;
        bool brazilianShips;
        Locale expected;
    };
    const Case cases[] = {
        {"pt-BR", true, Locale::Brazilian}, {"pt-BR", false, Locale::English}, {"pt-PT", true, Locale::Portuguese},
        {"zh-CN", true, Locale::Chinese},   {"ZH", true, Locale::Chinese},     {"xx", true, Locale::English},
        {"", true, Locale::English},        {"e", true, Locale::English},      {"ru", true, Locale::English},
    };
    for (const Case& c : cases) {
        // A new resources folder per case keeps the Brazilian tables of one case from being found
        // by the next.
        qmtest::TempDir dir;
        engine::Paths::SetResourcesPath(dir.path());
        auto write = [&](const std::string& locale) {
            std::filesystem::create_directories(dir.path() + "/Localized/" + locale);
            std::ofstream(dir.path() + "/Localized/" + locale + "/localization.xml") << loctest::Doc("");
        };
        for (const char* l : {"English", "Chinese", "Portuguese"}) write(l);
        if (c.brazilianShips) write("Brazilian");
        // Passing false turns the override off, so the device string decides and the English
        // argument has no effect: "pt-PT" still ends in Portuguese.
        auto* m = MakeManager(false, Locale::English, c.device);
        ASSERT_TRUE(m->CurLocalization()) << c.device;
        EXPECT_EQ(m->CurLocalization()->Language(), c.expected) << c.device << (c.brazilianShips ? " shipped" : "");
        // Lookups go through one static current manager, so this one is destroyed at once, before
        // the next case creates its own.
        engine::GameObject::DestroyImmediate(m->gameObject());
    }
}

TEST_F(LocalizationManagerTest, InitLoadsOnlyEnglishAndTheCurrentLocale) {
    ShipEnglishAndChinese();
    Ship("German");
    auto* m = MakeManager(true, Locale::Chinese);
    // The names follow the manager's own locale order, not the order of shipping: German was
    // shipped last but is listed before Chinese.
    EXPECT_EQ(m->GetLoadedLocalizationsNames(), (std::vector<std::string>{"English", "German", "Chinese"}));
    EXPECT_EQ(m->GetLoadedLocalizationsCodes(), (std::vector<std::string>{"en", "de", "zh"}));
    EXPECT_TRUE(m->Localizations().at(Locale::English)->IsLoaded());
    EXPECT_TRUE(m->Localizations().at(Locale::Chinese)->IsLoaded());
    // German is registered but its tables stay unread until LoadAllLocalizationData. A locale
    // being listed therefore does not mean that it is loaded.
    EXPECT_FALSE(m->Localizations().at(Locale::German)->IsLoaded());
    // English is the shared locale itself and so has none to fall back to.
    EXPECT_EQ(m->Localizations().at(Locale::English)->SharedLocalization(), nullptr);
    EXPECT_EQ(m->Localizations().at(Locale::German)->SharedLocalization(), m->SharedLocalization());
    EXPECT_EQ(m->Localizations().at(Locale::German)->RelPath(), "Localized/German");
    EXPECT_TRUE(log_.Contains("Loading localizations ..."));
    // The number counts the locales found, 3 here, although just two of them have had their tables
    // read.
    EXPECT_TRUE(log_.Contains("Loading localizations finished. Loaded locs: 3"));
    EXPECT_TRUE(log_.Contains("CurLocalization True"));
    m->LoadAllLocalizationData();
    EXPECT_TRUE(m->Localizations().at(Locale::German)->IsLoaded());
}

// The flag selects how a miss is shown. With true the id is returned between # signs and a message
// is logged; with false the plain id is returned silently. An id found through English is not a
// miss, so it logs nothing even with true.
TEST_F(LocalizationManagerTest, LookupsFallBackToEnglishThenToTheId) {
    ShipEnglishAndChinese();
    auto* m = MakeManager(true, Locale::Chinese);
    EXPECT_EQ(LocalizationManager::GetLocalizedString("ID_Text_Hello"), "你好");
    EXPECT_EQ(LocalizationManager::GetLocalizedString("ID_Text_OnlyEn", true), "English only");
    EXPECT_FALSE(log_.Contains("is not existed"));

    EXPECT_EQ(LocalizationManager::GetLocalizedString("ID_Text_Nope", false), "ID_Text_Nope");
    EXPECT_FALSE(log_.Contains("is not existed"));
    EXPECT_EQ(LocalizationManager::GetLocalizedString("ID_Text_Nope", true), "#ID_Text_Nope#");
    EXPECT_EQ(log_.Count("This id: ID_Text_Nope is not existed!"), 1);

    // Starts as true so that the false below can only come from the call.
    bool exists = true;
    EXPECT_EQ(LocalizationManager::TryGetLocalizedString("ID_Text_Nope", exists, false), "ID_Text_Nope");
    EXPECT_FALSE(exists);
    EXPECT_EQ(m->TryGetLocalizedStringNonStatic("ID_Text_OnlyEn", exists, true), "English only");
    EXPECT_TRUE(exists);
    EXPECT_EQ(m->GetLocalizedStringNonStatic("ID_Text_Hello"), "你好");
    EXPECT_EQ(LocalizationManager::GetLocalizedString(Locale::English, "ID_Text_Hello"), "Hello");
    // Naming a locale that was not shipped gives the marked id. It does not fall back to English.
    EXPECT_EQ(LocalizationManager::GetLocalizedString(Locale::Korean, "ID_Text_Hello"), "#ID_Text_Hello#");

    EXPECT_TRUE(m->IsIDExists("ID_Text_OnlyEn"));
    EXPECT_FALSE(m->IsIDExists("ID_Text_Nope"));
}

// The prefix is added only when it is not there yet, so callers may pass either form: "Play" and
// "ID_Text_Play" both give "ID_Text_Play".
TEST_F(LocalizationManagerTest, UseIdPutsTheTextPrefixInFrontOnce) {
    Ship("English", "Strings", R"(<string id="ID_Text_Items.Resources.Coins" text="Coins" />)");
    auto* m = MakeManager();
    EXPECT_EQ(m->GetLocalizedStringUseID("Items.Resources.Coins"), "Coins");
    EXPECT_EQ(m->GetLocalizedStringUseID("ID_Text_Items.Resources.Coins"), "Coins");
    EXPECT_EQ(m->GetIDForText("Play"), "ID_Text_Play");
    EXPECT_EQ(m->GetIDForText("ID_Text_Play"), "ID_Text_Play");
    EXPECT_EQ(m->GetIDForSprite("Coin"), "ID_Sprite_Coin");
    EXPECT_EQ(LocalizationManager::ID_Prefix_Text, "ID_Text_");
    EXPECT_EQ(LocalizationManager::ID_Prefix_Sprite, "ID_Sprite_");
}

TEST_F(LocalizationManagerTest, ForcingChineseNeedsChineseTables) {
    Ship("English", "Strings", R"(<string id="ID_Text_Hello" text="Hello" />)");
    auto* m = MakeManager();
    // A refused switch returns false and leaves the current locale as it was, so lookups keep
    // working in English.
    EXPECT_FALSE(m->SetLocalization(Locale::Chinese, true));
    EXPECT_EQ(m->CurLocalization()->Language(), Locale::English);
    EXPECT_EQ(LocalizationManager::GetLocalizedString("ID_Text_Hello"), "Hello");

    Ship("Chinese", "Strings", R"(<string id="ID_Text_Hello" text="你好" />)");
    // The new folder becomes known through this call; the manager had already collected its
    // locales before the Chinese tables were written.
    ASSERT_TRUE(m->ReInit());
    EXPECT_TRUE(m->SetLocalization(Locale::Chinese, true));
    EXPECT_TRUE(m->CurLocalization()->IsLoaded());
    EXPECT_EQ(LocalizationManager::GetLocalizedString("ID_Text_Hello"), "你好");
    // Switching the locale also sets the global collation locale, which outlives the manager.
    // Destruction has to put it back, as checked below, or later sorting would keep the Chinese
    // order.
    EXPECT_EQ(engine::Collation::CurrentLocale(), "zh") << "names sort by the shown locale";
    engine::GameObject::Destroy(m->gameObject());
    // Destroy does not finish at once, so a frame passes before its effects are checked.
    Frames(1);
    EXPECT_EQ(engine::Collation::CurrentLocale(), "en");
}

// An overridden language is taken literally. Unlike an unknown device language it does not turn
// into English, so callers must expect CurLocalization() to be null.
TEST_F(LocalizationManagerTest, AnOverriddenLocaleWithoutTablesLeavesNoCurrentLocale) {
    Ship("English", "Strings", R"(<string id="ID_Text_Hello" text="Hello" />)");
    auto* m = MakeManager(true, Locale::Japanese);
    EXPECT_EQ(m->CurLocalization(), nullptr);
    EXPECT_TRUE(log_.Contains("CurLocalization False"));
    log_.Clear();
    EXPECT_EQ(LocalizationManager::GetLocalizedString("ID_Text_Hello", true), "#ID_Text_Hello#");
    // With no current locale the flag makes no difference: the id comes back marked even for
    // false, and no message is logged.
    EXPECT_EQ(LocalizationManager::GetLocalizedString("ID_Text_Hello", false), "#ID_Text_Hello#");
    EXPECT_FALSE(log_.Contains("is not existed"));
    EXPECT_FALSE(m->IsIDExists("ID_Text_Hello"));
}

// Init reports the failure through its result, yet static lookups still return a usable marker
// instead of failing.
TEST_F(LocalizationManagerTest, NoLocaleAtAllFailsInitAndEveryLookupShowsTheMarkedId) {
    auto* m = MakeManager();
    EXPECT_FALSE(m->Init());
    EXPECT_TRUE(log_.Contains("Loaded locs: 0"));
    EXPECT_EQ(LocalizationManager::GetLocalizedString("ID_Text_A"), "#ID_Text_A#");
}

TEST_F(LocalizationManagerTest, WithoutAManagerLookupsShowTheMarkedId) {
    // Guards the precondition: a manager left over from another test would make the lookup below
    // mean something else.
    ASSERT_EQ(LocalizationManager::Current(), nullptr);
    EXPECT_EQ(LocalizationManager::GetLocalizedString("ID_Text_A"), "#ID_Text_A#");
    LocalizationManager::CleanUp();  // nothing to clean, no crash
}

TEST_F(LocalizationManagerTest, ABrokenChineseTableIsSkippedAndEnglishShows) {
    Ship("English", "Strings", R"(<string id="ID_Text_Hello" text="Hello" /><string id="ID_Text_Bye" text="Bye" />)");
    // Gives Chinese one readable table, so the test can show that the damage stays within the
    // broken one.
    Ship("Chinese", "Styles", R"(<style id="ID_Style_A" font="F" size="3" />)");
    // The text stops inside an attribute value, so the XML parser has to reject the document.
    WriteResource("Localized/Chinese/Strings/localization.xml", "<Resources><string id=\"ID_Text_Hello\" text=\"你");
    auto* m = MakeManager(true, Locale::Chinese);
    EXPECT_TRUE(log_.Contains("Error loading localization Localized/Chinese/Strings/localization: "));
    EXPECT_EQ(m->CurLocalization()->Language(), Locale::Chinese);
    EXPECT_TRUE(m->CurLocalization()->GetItem<LocalizedStyle>("ID_Style_A"));
    // The Chinese text was lost with its table, so the lookup falls through to English while
    // Chinese remains the current locale.
    EXPECT_EQ(LocalizationManager::GetLocalizedString("ID_Text_Hello"), "Hello");
    EXPECT_EQ(LocalizationManager::GetLocalizedString("ID_Text_Missing", false), "ID_Text_Missing");
}

TEST_F(LocalizationManagerTest, InitTwiceDoesNotReadTablesTwice) {
    ShipEnglishAndChinese();
    auto* m = MakeManager();
    // Loaders is static, so a second Init that registered them again would make it grow past 5.
    EXPECT_EQ(LocalizationManager::Loaders.size(), 5u);
    m->Init();
    EXPECT_EQ(LocalizationManager::Loaders.size(), 5u);
    // Merging the same tables twice would report each repeated id, so the absence of this message
    // shows that they were not merged again.
    EXPECT_FALSE(log_.Contains("already exists"));
    EXPECT_EQ(LocalizationManager::GetLocalizedString("ID_Text_Hello"), "Hello");
}

TEST_F(LocalizationManagerTest, DestructionForgetsTheTablesAndTheLoaders) {
    ShipEnglishAndChinese();
    auto* m = MakeManager();
    ASSERT_EQ(LocalizationManager::Current(), m);
    engine::GameObject::Destroy(m->gameObject());
    Frames(1);
    EXPECT_EQ(LocalizationManager::Current(), nullptr);
    // The loader list is static and would survive the manager if destruction did not empty it.
    EXPECT_TRUE(LocalizationManager::Loaders.empty());
    EXPECT_EQ(LocalizationManager::GetLocalizedString("ID_Text_Hello"), "#ID_Text_Hello#");
}

TEST_F(LocalizationManagerTest, EditingChangesEveryLocaleAndRaisesTheEvent) {
    ShipEnglishAndChinese();
    auto* m = MakeManager(true, Locale::Chinese);
    int raised = 0;
    m->OnKeysWereChanged.Add([&] { ++raised; });

    m->AddNewString("ID_Text_Quest_1", "ID_Text_Quest_1", "ID_Style_QuestWindow_Condition");
    EXPECT_EQ(raised, 1);
    for (auto& [locale, data] : m->Localizations()) {
        // The raw lookup matters here: an ordinary one would fall back to English and hide a
        // locale that had not received the string.
        auto s = data->GetItemRaw<LocalizedString>("ID_Text_Quest_1");
        ASSERT_TRUE(s);
        EXPECT_EQ(s->text(), "ID_Text_Quest_1");
        EXPECT_EQ(s->styleID, "ID_Style_QuestWindow_Condition");
    }
    // The id is already taken, so the existing texts win over the new one.
    m->AddNewString("ID_Text_Hello", "ignored", "");
    EXPECT_EQ(LocalizationManager::GetLocalizedString("ID_Text_Hello"), "你好");

    m->RenameItem("ID_Text_Quest_1", "ID_Text_Quest_2");
    // The count rises by two over the add and the rename above. It then rises by just one over the
    // copy, both set calls and the removal below.
    EXPECT_EQ(raised, 3);
    EXPECT_FALSE(m->IsIDExists("ID_Text_Quest_1"));
    EXPECT_TRUE(m->IsIDExists("ID_Text_Quest_2"));

    // With true the copy replaces texts that already exist, so English now shows the Chinese text.
    m->CopyStringToAll("ID_Text_Hello", Locale::Chinese, true);
    EXPECT_EQ(LocalizationManager::GetLocalizedString(Locale::English, "ID_Text_Hello"), "你好");

    LocalizationManager::SetLocalizedString(Locale::Chinese, "ID_Text_Hello", "您好");
    EXPECT_EQ(LocalizationManager::GetLocalizedString("ID_Text_Hello"), "您好");
    LocalizationManager::SetLocalizedString(Locale::Chinese, "ID_Text_OnlyEn", "x");  // not in Chinese: nothing
    // Setting a text does not write through to the English fallback, which still shows its old
    // text.
    EXPECT_EQ(LocalizationManager::GetLocalizedString("ID_Text_OnlyEn"), "English only");

    // Removal reaches the English table too, so the id then misses everywhere.
    m->RemoveItem("ID_Text_OnlyEn");
    EXPECT_EQ(raised, 4);
    EXPECT_EQ(LocalizationManager::GetLocalizedString("ID_Text_OnlyEn", false), "ID_Text_OnlyEn");
}

TEST_F(LocalizationManagerTest, CopyStringToAllAddsWhereMissingAndCanKeepTexts) {
    Ship("English", "Strings", R"(<string id="ID_Text_A" text="en" style="S1" /><string id="ID_Text_New" text="new" style="S2" />)");
    Ship("Chinese", "Strings", R"(<string id="ID_Text_A" text="zh" />)");
    Ship("German", "Styles", R"(<style id="ID_Text_New" font="F" size="1" />)");
    auto* m = MakeManager(true, Locale::Chinese);
    // Init leaves German unread. Once it is loaded, the null lookup further down means that its
    // style kept the id, not that the table was empty.
    m->LoadAllLocalizationData();
    // With false an existing text stays but the style is still copied: "zh" remains and the empty
    // styleID becomes "S1".
    m->CopyStringToAll("ID_Text_A", Locale::English, false);
    auto zhA = m->CurLocalization()->GetItemRaw<LocalizedString>("ID_Text_A");
    EXPECT_EQ(zhA->text(), "zh");
    EXPECT_EQ(zhA->styleID, "S1");
    // Chinese has no such string, so it is added with both text and style, even though the flag is
    // false.
    m->CopyStringToAll("ID_Text_New", Locale::English, false);
    auto zhNew = m->CurLocalization()->GetItemRaw<LocalizedString>("ID_Text_New");
    ASSERT_TRUE(zhNew);
    EXPECT_EQ(zhNew->text(), "new");
    EXPECT_EQ(zhNew->styleID, "S2");
    // A locale whose table uses the id for another kind keeps that item.
    EXPECT_EQ(m->Localizations().at(Locale::German)->GetItemRaw<LocalizedString>("ID_Text_New"), nullptr);
    m->CopyStringToAll("ID_Text_Nowhere", Locale::English, true);  // nothing to copy
}

TEST_F(LocalizationManagerTest, FontsLoadOnFirstUseAndAreReleasedWhenUnused) {
    Ship("English", "Fonts", R"(<font id="ID_Font_Main" name="Sans" /><font id="ID_Font_Gone" name="Missing" />)");
    WriteResource("Localized/English/Fonts/Sans.ttf", "font bytes");
    auto* m = MakeManager();
    auto font = m->CurLocalization()->GetItem<LocalizedFont>("ID_Font_Main");
    ASSERT_TRUE(font);
    // Parsing the table creates just the description; the font asset is loaded on the first use.
    EXPECT_EQ(font->font, nullptr);
    auto* user = engine::GameObject::Create("Label");
    auto asset = font->UseFont(user);
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->resourcePath, "Localized/English/Fonts/Sans");
    // The same user is recorded once however often it asks, so a single destruction is enough to
    // free the font.
    font->UseFont(user);
    EXPECT_EQ(font->FontUsers.size(), 1u);

    // CleanUp keeps a font while one of its users is alive. Once the label is destroyed, the next
    // call drops it from the list and releases the font.
    LocalizationManager::CleanUp();
    EXPECT_TRUE(font->font);  // still shown
    engine::GameObject::Destroy(user);
    Frames(1);
    LocalizationManager::CleanUp();
    EXPECT_TRUE(font->FontUsers.empty());
    EXPECT_EQ(font->font, nullptr);
    // A null user is allowed: the font loads again after its release, with nobody recorded as
    // using it.
    EXPECT_TRUE(font->UseFont(nullptr));  // loads again

    // The table names a font that has no file, so the item exists but using it gives null.
    EXPECT_EQ(m->CurLocalization()->GetItem<LocalizedFont>("ID_Font_Gone")->UseFont(nullptr), nullptr);
}

// For size 24 both files exist and the "@2x" one is taken. For size 32 only the plain file exists,
// so loading falls back to it. The size picks the folder and is also part of the file name, as in
// "Bmp/32/Bmp32".
TEST_F(LocalizationManagerTest, AtlasFontsPreferTheRetinaVariant) {
    Ship("English", "AtlasFonts", R"(<atlasfont id="Main" name="Bmp"><style id="S" size="24" /><style id="T" size="32" /></atlasfont>)");
    WriteResource("Localized/English/Bmp/24@2x/Bmp24@2x.fnt", "2x");
    WriteResource("Localized/English/Bmp/24/Bmp24.txt", "1x");
    WriteResource("Localized/English/Bmp/32/Bmp32.txt", "1x");
    auto* m = MakeManager();
    // The paths below depend on this retina type, so the test stops if it differs.
    ASSERT_EQ(Platformer::CurRetinaType(), "2x");
    auto f24 = m->CurLocalization()->GetItem<LocalizedAtlasFont>("Main_24")->LoadFont();
    ASSERT_TRUE(f24);
    EXPECT_EQ(f24->resourcePath, "Localized/English/Bmp/24@2x/Bmp24@2x");
    auto f32 = m->CurLocalization()->GetItem<LocalizedAtlasFont>("Main_32")->LoadFont();
    ASSERT_TRUE(f32);
    EXPECT_EQ(f32->resourcePath, "Localized/English/Bmp/32/Bmp32");
    // A nested style is linked to the font made from its own size, T with size 32 to "Main_32".
    EXPECT_EQ(m->CurLocalization()->GetItem<LocalizedAtlasStyle>("T")->LocFont()->ID, "Main_32");
}

TEST_F(LocalizationManagerTest, SpritesForgetUsersThatWereDestroyed) {
    Ship("English", "AtlasSprites", R"(<atlassprite id="ID_Sprite_Logo" collection="GUI" spritename="logo" />)");
    auto* m = MakeManager();
    auto sprite = m->CurLocalization()->GetItem<LocalizedAtlasSprite>("ID_Sprite_Logo");
    ASSERT_TRUE(sprite);
    auto* a = engine::GameObject::Create("A");
    auto* b = engine::GameObject::Create("B");
    sprite->UseSprite(a);
    // A repeated user is not added again, so three calls leave two entries.
    sprite->UseSprite(a);
    sprite->UseSprite(b);
    EXPECT_EQ(sprite->Sprites.size(), 2u);
    engine::GameObject::Destroy(a);
    Frames(1);
    // CleanUp prunes entries whose object has been destroyed and keeps the living ones, here b.
    LocalizationManager::CleanUp();
    ASSERT_EQ(sprite->Sprites.size(), 1u);
    EXPECT_EQ(sprite->Sprites[0].Get(), b);
}

TEST_F(LocalizationManagerTest, ASpriteIsSwitchedToTheLocaleCollectionAndSprite) {
    Ship("English", "AtlasSprites", R"(<atlassprite id="ID_Sprite_Logo" collection="GUI_en" spritename="logo_en" />)");
    Ship("Chinese", "AtlasSprites", R"(<atlassprite id="ID_Sprite_Logo" collection="GUI_zh" spritename="logo_zh" />)");
    auto* m = MakeManager(true, Locale::Chinese);
    auto* go = engine::GameObject::Create("Logo");
    auto* view = go->AddComponent<engine::AtlasSprite>();
    auto item = m->CurLocalization()->GetItem<LocalizedAtlasSprite>("ID_Sprite_Logo");
    // Writes both names into the view and records the view's game object, not the component, as a
    // user of the item.
    item->SwitchCollectionAndSprite(view);
    EXPECT_EQ(view->collection, "GUI_zh");
    EXPECT_EQ(view->spriteName, "logo_zh");
    ASSERT_EQ(item->Sprites.size(), 1u);
    EXPECT_EQ(item->Sprites[0].Get(), go);
    // A null view is ignored and adds no user.
    item->SwitchCollectionAndSprite(nullptr);
    EXPECT_EQ(item->Sprites.size(), 1u);
}

TEST_F(LocalizationManagerTest, CleanUpRunsOnEveryLocaleWhenTheCoreObjectCleansUp) {
    Ship("English", "Fonts", R"(<font id="F" name="Sans" />)");
    WriteResource("Localized/English/Fonts/Sans.ttf", "x");
    auto* m = MakeManager();
    auto font = m->CurLocalization()->GetItem<LocalizedFont>("F");
    // LoadFont loads without recording a user, so the next clean-up is free to release the font.
    ASSERT_TRUE(font->LoadFont());
    InstancesManager::CleanUpLocalization();
    EXPECT_EQ(font->font, nullptr);
}

TEST_F(LocalizationManagerTest, LocaleNamesAndCodes) {
    EXPECT_EQ(LocalizationManager::GetLocaleCode(Locale::Portuguese), "pt-pt");
    // The bare "pt" belongs to Brazilian; Portuguese needs the longer code. Swapping them would
    // select the wrong tables.
    EXPECT_EQ(LocalizationManager::GetLocaleCode(Locale::Brazilian), "pt");
    EXPECT_EQ(LocalizationManager::GetLocaleCode(Locale::None), "");
    EXPECT_EQ(LocalizationManager::GetLocaleByName("Sweden"), Locale::Sweden);
    // Names are matched with exact case, and an unknown one throws instead of returning None.
    EXPECT_THROW(LocalizationManager::GetLocaleByName("sweden"), std::invalid_argument);
    EXPECT_EQ(LocalizationManager::GetLocaleName(Locale::Chinese), "Chinese");
    EXPECT_EQ(LocalizationManager::LocalesOverrides().size(), 15u);
    Ship("English");
    Ship("Turkish");
    // The list comes from the shipped folders and needs no manager, as none was created in this
    // test.
    EXPECT_EQ(LocalizationManager::GetSupportedLanguages(), (std::vector<std::string>{"en", "tr"}));
}

// The language may be given by name or by number, such as 8 for Brazilian. A wrong type, an
// unknown name or a number out of range is logged and leaves the default: override on, English.
TEST_F(LocalizationManagerTest, TemplateFieldsConfigureTheManagerAndBadValuesKeepDefaults) {
    const auto* type = engine::ComponentRegistry::Find("LocalizationManager");
    ASSERT_NE(type, nullptr);
    struct Case {
        const char* json;
        bool override;
        Locale locale;
        bool logsError;
    };
    const Case cases[] = {
        {R"({"overrideSystemLanguage": false, "overridenLanguage": "Chinese"})", false, Locale::Chinese, false},
        {R"({"overridenLanguage": 8})", true, Locale::Brazilian, false},
        {R"({})", true, Locale::English, false},
        {R"({"overrideSystemLanguage": "yes", "overridenLanguage": "Klingon"})", true, Locale::English, true},
        {R"({"overridenLanguage": 99})", true, Locale::English, true},
    };
    for (const Case& c : cases) {
        log_.Clear();
        // A new manager per case, so a value kept from the defaults cannot come from the case
        // before.
        LocalizationManager m;
        std::string err;
        // Configuring succeeds even with bad values; they show up in the log, not in the result.
        EXPECT_TRUE(type->configure(m, c.json, err)) << c.json;
        EXPECT_EQ(m.overrideSystemLanguage, c.override) << c.json;
        EXPECT_EQ(m.overridenLanguage, c.locale) << c.json;
        EXPECT_EQ(log_.Contains("LocalizationManager: "), c.logsError) << c.json;
    }
}

// Codes are upper-cased before the search, so "usd" finds the same entry as "USD". Unknown and
// empty codes give the "$" entry, so the caller always gets usable data.
TEST(Currency, CodesAreFoundUpperCasedWithTheirSide) {
    struct Case {
        const char* code;
        const char* symbol;
        // True when the symbol stands in front of the amount, false when it follows.
        bool pre;
    };
    for (const Case& c : {Case{"usd", "$", true}, Case{"USD", "$", true}, Case{"RUB", "p.", false},
                          Case{"eur", "€", true}, Case{"CZK", "Kč;", true}, Case{"ISK", "kr;", false},
                          Case{"LTL", "Lt;", false}, Case{"XYZ", "$", true}, Case{"", "$", true}}) {
        const auto& d = LocalizationManager::FindCurrencyData(c.code);
        EXPECT_EQ(d.symbol, c.symbol) << c.code;
        EXPECT_EQ(d.pre, c.pre) << c.code;
    }
    EXPECT_EQ(LocalizationManager::CurrencyDataTable().size(), 59u);
    // Both calls return the same table object, so it is not built anew per call.
    EXPECT_EQ(&LocalizationManager::CurrencyDataTable(), &LocalizationManager::CurrencyDataTable());
    // Empty equals what an unknown code yields, so that result cannot be told from a real dollar
    // entry by its contents.
    EXPECT_EQ(LocalizationManager::CurrencyData::Empty, (LocalizationManager::CurrencyData{"$", true}));
}
