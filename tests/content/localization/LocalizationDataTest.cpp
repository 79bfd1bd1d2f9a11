// Merging one locale's tables and resolving references, styles and fonts against it and English.
#include <gtest/gtest.h>

#include "content/localization/LocalizationTestSupport.h"
#include "content/localization/LocalizedAtlasFontLoader.h"
#include "content/localization/LocalizedFontLoader.h"
#include "content/localization/LocalizedStringLoader.h"
#include "content/localization/LocalizedStyleLoader.h"

using loctest::Doc;
using Locale = LocalizationManager::Locale;

namespace {

// Locales made from table texts, English shared by the others.
class LocaleTables : public ::testing::Test {
protected:
    // One table text per loader. Tests fill it by position (strings, fonts, styles, atlas fonts),
    // and a trailing member that is left out stays an empty string.
    struct Tables {
        std::string strings{}, fonts{}, styles{}, atlasFonts{};
    };

    // Builds a locale in memory: each loader parses its text and LoadTables merges the results in
    // the order they were pushed. That order decides which item wins when two kinds use one id, so
    // strings must stay ahead of styles. References are already resolved on return (the loop test
    // reads the log before any lookup), hence the shared locale is set before LoadTables.
    std::shared_ptr<LocalizationData> Make(Locale locale, const Tables& t, std::shared_ptr<LocalizationData> shared) {
        auto d = std::make_shared<LocalizationData>(locale, LocalizationManager::GetLocaleCode(locale), "Localized/X");
        d->SetSharedLocalization(std::move(shared));
        LocalizedStringLoader s;
        LocalizedFontLoader f;
        LocalizedStyleLoader st;
        LocalizedAtlasFontLoader af;
        std::vector<std::pair<std::string, LocalizedItemTable>> tables;
        tables.emplace_back("LocalizedStringLoader", s.LoadAssetsFromText(Doc(t.strings), "strings", "Localized/X"));
        tables.emplace_back("LocalizedFontLoader", f.LoadAssetsFromText(Doc(t.fonts), "fonts", "Localized/X"));
        tables.emplace_back("LocalizedStyleLoader", st.LoadAssetsFromText(Doc(t.styles), "styles", "Localized/X"));
        tables.emplace_back("LocalizedAtlasFontLoader", af.LoadAssetsFromText(Doc(t.atlasFonts), "atlas", "Localized/X"));
        d->LoadTables(std::move(tables));
        return d;
    }
    // Also keeps the locale in english_, so a test has to call this before Chinese(), which would
    // otherwise get a null shared locale.
    std::shared_ptr<LocalizationData> English(const Tables& t) { return english_ = Make(Locale::English, t, nullptr); }
    std::shared_ptr<LocalizationData> Chinese(const Tables& t) { return Make(Locale::Chinese, t, english_); }
    // Returns a marker for an absent item, so the tests can tell it from an item that exists but
    // has an empty text.
    static std::string Text(const LocalizationData& d, const std::string& id) {
        auto s = d.GetItem<LocalizedString>(id);
        return s ? s->text() : "<missing>";
    }

    std::shared_ptr<LocalizationData> english_;
    // Constructed before the test body runs, so it also catches what is logged while tables are
    // merged.
    qmtest::LogCapture log_;
};

}  // namespace

// A reference may point to a string with a text of its own, not to another reference. A -> B and D
// -> B give "bee", but C -> D is refused because D is itself a reference. An unknown target leaves
// the item in place with an empty text.
TEST_F(LocaleTables, ReferencesAreOneLevelDeep) {
    auto en = English({R"(<string id="A" textRef="B" /><string id="B" text="bee" />
                          <string id="C" textRef="D" /><string id="D" textRef="B" />
                          <string id="Missing" textRef="Nowhere" />)"});
    EXPECT_EQ(Text(*en, "A"), "bee");
    EXPECT_EQ(Text(*en, "D"), "bee");
    EXPECT_EQ(Text(*en, "C"), "");
    EXPECT_TRUE(log_.Contains("Recursive referencing: C -> D"));
    // The refused reference is cleared on the item, so nothing can follow it later.
    EXPECT_EQ(en->GetItem<LocalizedString>("C")->referenceId(), "");
    EXPECT_EQ(Text(*en, "Missing"), "");
}

// The one-level rule also ends loops: when A is resolved, its target B is a reference too, so A is
// refused with the same message as a chain.
TEST_F(LocaleTables, AReferenceLoopLogsAndShowsAnEmptyText) {
    auto en = English({R"(<string id="A" textRef="B" /><string id="B" textRef="A" />)"});
    EXPECT_TRUE(log_.Contains("Recursive referencing: A -> B"));
    EXPECT_EQ(Text(*en, "A"), "");
    EXPECT_EQ(Text(*en, "B"), "");
}

TEST_F(LocaleTables, ChineseFallsBackToEnglishForMissingIdsAndReferences) {
    English({R"(<string id="OnlyEnglish" text="english" /><string id="Both" text="en" />)"});
    auto zh = Chinese({R"(<string id="Both" text="zh" /><string id="Ref" textRef="OnlyEnglish" />)"});
    EXPECT_EQ(Text(*zh, "Both"), "zh");
    EXPECT_EQ(Text(*zh, "OnlyEnglish"), "english");
    EXPECT_EQ(Text(*zh, "Ref"), "english");
    EXPECT_TRUE(zh->ContainsKey("OnlyEnglish"));
    EXPECT_FALSE(zh->ContainsKey("Nowhere"));
    // The raw lookup reads this locale's own table and does not fall back to English.
    EXPECT_EQ(zh->GetItemRaw<LocalizedString>("OnlyEnglish"), nullptr);
    // The fallback hands out the English object itself, not a copy, so changing it through one
    // locale changes it for the other.
    EXPECT_EQ(zh->GetItem("OnlyEnglish"), english_->GetItem("OnlyEnglish"));
}

// Typed lookups check the kind before they settle on an item. The Chinese style with this id does
// not match a string lookup, so the search goes on to English, while the style lookup still finds
// it.
TEST_F(LocaleTables, AnItemOfAnotherKindDoesNotHideTheSharedString) {
    English({R"(<string id="Id" text="english" />)"});
    auto zh = Chinese({"", "", R"(<style id="Id" font="F" size="3" />)"});
    EXPECT_EQ(Text(*zh, "Id"), "english");
    EXPECT_TRUE(zh->GetItem<LocalizedStyle>("Id"));
}

// Inside one locale all kinds share a single id space. Strings are merged first, so the later
// style with the same id is dropped and logged.
TEST_F(LocaleTables, EarlierLoadersWinAcrossKinds) {
    auto en = English({R"(<string id="Same" text="string" />)", "", R"(<style id="Same" font="F" size="3" />)"});
    EXPECT_EQ(Text(*en, "Same"), "string");
    EXPECT_EQ(en->GetItem<LocalizedStyle>("Same"), nullptr);
    EXPECT_TRUE(log_.Contains("Item Same already exists."));
}

TEST_F(LocaleTables, StylesAndFontsResolveHereFirstThenInEnglish) {
    English({"", R"(<font id="EnFont" name="Sans" /><font id="Shared" name="EnShared" />)",
             R"(<style id="EnStyle" font="EnFont" size="20" />)",
             R"(<atlasfont id="Bitmap" name="Bmp"><style id="Atlas" size="16" /></atlasfont>)"});
    auto zh = Chinese({R"(<string id="UsesEnStyle" text="t" style="EnStyle" />
                          <string id="UsesAtlas" text="t" style="Atlas" />
                          <string id="UsesOwn" text="t" style="Own" />)",
                       R"(<font id="ZhFont" name="SansSC" />)",
                       R"(<style id="Own" font="ZhFont" size="22" /><style id="OwnShared" font="Shared" size="1" />
                          <style id="WrongKind" font="Bitmap_16" size="1" />)"});
    // Comparing pointers shows that the string is linked to the English style object itself.
    EXPECT_EQ(zh->GetItem<LocalizedString>("UsesEnStyle")->style, english_->GetItem<LocalizedStyle>("EnStyle"));
    EXPECT_EQ(zh->GetItem<LocalizedString>("UsesAtlas")->style, english_->GetItem<LocalizedAtlasStyle>("Atlas"));
    auto own = zh->GetItem<LocalizedStyle>("Own");
    EXPECT_EQ(zh->GetItem<LocalizedString>("UsesOwn")->style, own);
    ASSERT_TRUE(own->LocFont());
    EXPECT_EQ(own->LocFont()->fontName, "SansSC");
    // The style is Chinese but its font id exists only in English, so fonts fall back in the same
    // way as styles.
    EXPECT_EQ(zh->GetItem<LocalizedStyle>("OwnShared")->LocFont()->fontName, "EnShared");
    // A dynamic-font style naming an atlas font stays without a dynamic font.
    EXPECT_EQ(zh->GetItem<LocalizedStyle>("WrongKind")->LocFont(), nullptr);
    auto atlas = english_->GetItem<LocalizedAtlasStyle>("Atlas");
    ASSERT_TRUE(atlas->LocFont());
    // The font id is the atlasfont id joined with the size of the nested style: "Bitmap" and 16
    // give "Bitmap_16".
    EXPECT_EQ(atlas->LocFont()->ID, "Bitmap_16");
}

TEST_F(LocaleTables, AStringShowsTheStyleVariantOfTheBuildPlatform) {
    auto en = English({R"(<string id="S" text="t" style="St" />)", R"(<font id="F" name="Sans" />)",
                       R"(<style id="St" font="F" size="20"><platform id="Android" font="F" size="30" /></style>)"});
    // The sizes below hold only when the build platform is Android, so the test stops here on
    // another one.
    ASSERT_EQ(Platformer::CurBuildPlatform(), "Android");
    // The string's style link leads to the variant too: 30 from the Android element, while the raw
    // lookup below still sees the base size 20.
    EXPECT_EQ(en->GetItem<LocalizedString>("S")->style->size, 30);
    EXPECT_EQ(en->GetItem<LocalizedStyle>("St")->size, 30);
    EXPECT_EQ(en->GetItemRaw<LocalizedStyle>("St")->size, 20);
}

// The variant takes its text from T although the base string has a plain text, and the raw lookup
// still returns that base text.
TEST_F(LocaleTables, AndroidVariantOfAStringOverridesAndResolvesItsOwnReference) {
    auto en = English({R"(<string id="S" text="default"><platform id="Android" textRef="T" /><platform id="iOS" text="ios" /></string>
                          <string id="T" text="android text" />)"});
    EXPECT_EQ(Text(*en, "S"), "android text");
    EXPECT_EQ(en->GetItemRaw<LocalizedString>("S")->text(), "default");
}

TEST_F(LocaleTables, AVariantMayReferToTheStringItBelongsTo) {
    // The reference is a back-link: owning it would keep the pair alive for ever.
    std::weak_ptr<LocalizedString> watch;
    {
        auto en = English({R"(<string id="B" text="bee"><platform id="Android" textRef="B" /></string>)"});
        EXPECT_EQ(Text(*en, "B"), "bee");
        watch = en->GetItemRaw<LocalizedString>("B");
        // The fixture holds a second owner of the locale. Without this reset the string would
        // outlive the block even with no cycle.
        english_.reset();
    }
    EXPECT_TRUE(watch.expired());
}

TEST_F(LocaleTables, ItemIdsByKindAreInTableOrder) {
    auto en = English({R"(<string id="b" text="1" /><string id="a" text="2" />)", "",
                       R"(<style id="s" font="F" size="1" />)"});
    // Ids come in table order, "b" before "a", and are not sorted.
    EXPECT_EQ(en->GetItemsIDs<LocalizedString>(), (std::vector<std::string>{"b", "a"}));
    // Asking for the base style kind also finds the dynamic-font style.
    EXPECT_EQ(en->GetItemsIDs<LocalizedBaseStyle>(), (std::vector<std::string>{"s"}));
    EXPECT_TRUE(en->IsLoaded());
    EXPECT_TRUE(en->Load());  // a second load changes nothing
    EXPECT_EQ(en->GetItemsIDs<LocalizedString>().size(), 2u);
}

TEST_F(LocaleTables, RemoveRenameAndRemap) {
    English({R"(<string id="Shared" text="en" />)"});
    auto zh = Chinese({R"(<string id="Shared" text="zh" /><string id="Old" text="o" /><string id="Taken" text="t" />)"});
    // With true the item leaves the Chinese table alone and the English text shows through. With
    // false, below, the removal reaches English as well.
    zh->RemoveItem("Shared", true);
    EXPECT_EQ(Text(*zh, "Shared"), "en");
    zh->RemoveItem("Shared", false);
    EXPECT_EQ(Text(*zh, "Shared"), "<missing>");

    // With false the item gets its new ID but the key map is left as it was, so lookups need
    // RemapKeys before they find the new name. With true, further down, the clash is logged
    // without a separate RemapKeys call.
    zh->RenameItem("Old", "New", false);
    EXPECT_EQ(zh->GetItemRaw<LocalizedString>("Old")->ID, "New");  // still under its old key
    zh->RemapKeys();
    EXPECT_EQ(Text(*zh, "New"), "o");
    EXPECT_EQ(zh->GetItemRaw<LocalizedString>("Old"), nullptr);

    zh->RenameItem("New", "Taken", true);
    // The renamed item comes first in the table, so it keeps the id.
    EXPECT_TRUE(log_.Contains("Localized item Taken already exists. Original contents were preserved."));
    EXPECT_EQ(Text(*zh, "Taken"), "o");
}

TEST(LocalizationTables, DeeplyNestedElementsAreRefused) {
    qmtest::LogCapture log;
    std::string deep;
    // The tags are balanced, so depth alone is the reason for refusal. The whole document then
    // yields no items, not a partial table.
    for (int i = 0; i < 100000; ++i) deep += "<string id=\"x\">";
    for (int i = 0; i < 100000; ++i) deep += "</string>";
    LocalizedStringLoader s;
    EXPECT_EQ(s.LoadAssetsFromText(Doc(deep), "deep", "Localized/X").size(), 0u);
    EXPECT_TRUE(log.Contains("elements nest deeper than 512 levels"));
}
