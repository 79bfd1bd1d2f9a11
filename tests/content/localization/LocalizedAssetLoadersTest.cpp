// Reading the five table formats, and what a bad table does.
#include <gtest/gtest.h>

#include "content/localization/LocalizationTestSupport.h"
#include "content/localization/LocalizedAtlasFontLoader.h"
#include "content/localization/LocalizedAtlasSpriteLoader.h"
#include "content/localization/LocalizedFontLoader.h"
#include "content/localization/LocalizedStringLoader.h"
#include "content/localization/LocalizedStyleLoader.h"

using loctest::Doc;

namespace {

// Feeds small XML documents straight to the five table loaders and checks the tables that come
// back, with no resource files and no localisation manager. Each test builds its text, mostly with
// Doc, passes it through Read with the loader for that format, then looks items up by id and casts
// them to the expected type. Rejected elements are found by comparing the full id list, so an
// unexpected extra item fails as well as a missing one. The log capture shared by the helpers and
// tests tells faults that are reported from elements that are dropped silently. Every test gets a
// fresh fixture, so neither loaders nor log lines carry over.
class TableReading : public ::testing::Test {
protected:
    // Builds the resource name from the loader's own asset type, so strings_ reads as
    // "Localized/Test/Strings/localization". That name is what the error messages must quote,
    // while the last argument is the locale folder from which font paths are built.
    LocalizedItemTable Read(LocalizedAssetBasicLoader& loader, const std::string& text) {
        return loader.LoadAssetsFromText(text, "Localized/Test/" + loader.GetAssetType() + "/localization",
                                         "Localized/Test");
    }
    LocalizedItemTable Strings(const std::string& body) { return Read(strings_, Doc(body)); }
    // Collects ids in the table's own iteration order. The tests compare them with lists in
    // document order, so a table that sorted its ids would fail here even with the right content.
    static std::vector<std::string> Ids(const LocalizedItemTable& t) {
        std::vector<std::string> out;
        for (auto& [id, item] : t) out.push_back(id);
        return out;
    }

    LocalizedStringLoader strings_;
    LocalizedStyleLoader styles_;
    LocalizedFontLoader fonts_;
    LocalizedAtlasFontLoader atlasFonts_;
    LocalizedAtlasSpriteLoader sprites_;
    qmtest::LogCapture log_;
};

}  // namespace

TEST_F(TableReading, StringTextWinsOverTextRefAndKeepsTheStyle) {
    // A has both a text and a reference, so the reference must be dropped. B has only a reference,
    // which the loader stores without resolving: its own text stays blank although A is in the
    // same table.
    auto t = Strings(R"(<string id="A" text="Hello" textRef="B" style="S" /><string id="B" textRef="A" />)");
    auto a = t.FindAs<LocalizedString>("A");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->_text, "Hello");
    EXPECT_EQ(a->referenceId(), "");
    EXPECT_EQ(a->styleID, "S");
    auto b = t.FindAs<LocalizedString>("B");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->referenceId(), "A");
    EXPECT_EQ(b->_text, "");
}

TEST_F(TableReading, StringsWithoutContentAreNotInTheTable) {
    // A blank text counts as no content, and a filled platform variant does not rescue its parent
    // element. An element without an id is dropped even when it has text.
    auto t = Strings(R"(<string id="none" /><string id="empty" text="" />
                        <string id="emptyWithVariant" text=""><platform id="Android" text="x" /></string>
                        <string text="no id" /><string id="kept" text="k" />)");
    EXPECT_EQ(Ids(t), (std::vector<std::string>{"kept"}));
}

TEST_F(TableReading, ElementNamesIgnoreCaseAttributeNamesDoNot) {
    // The two rules differ on purpose in this data: STRING and String are read as string elements,
    // but ID and TEXT are not taken for id and text, so those two rows lack something they need
    // and vanish.
    auto t = Strings(R"(<STRING id="upper" text="u" /><String id="mixed" text="m" />
                        <string ID="idInCapitals" text="x" /><string id="textInCapitals" TEXT="x" />
                        <other id="other" text="o" />)");
    EXPECT_EQ(Ids(t), (std::vector<std::string>{"upper", "mixed"}));
}

TEST_F(TableReading, RepeatedIdLogsAndKeepsTheFirstElementWhole) {
    // The second X carries a platform variant that the first lacks. The empty variant list below
    // therefore proves that a duplicate is dropped whole and not merged into the element already
    // there.
    auto t = Strings(R"(<string id="X" text="first" /><string id="X" text="second"><platform id="Android" text="a" /></string>)");
    ASSERT_EQ(t.size(), 1u);
    auto x = t.FindAs<LocalizedString>("X");
    EXPECT_EQ(x->_text, "first");
    EXPECT_TRUE(x->platformItems.empty());
    EXPECT_TRUE(log_.Contains("Item X already exists."));
}

TEST_F(TableReading, PlatformChildrenAreVariantsOfTheSameId) {
    // The variants follow the same content rule as their parent: iOS counts with a reference
    // alone, PC has neither text nor reference, and the last one has no platform id to be stored
    // under.
    auto t = Strings(R"(<string id="S" text="default">
                          <platform id="Android" text="android" style="AS" />
                          <platform id="iOS" textRef="R" />
                          <platform id="PC" />
                          <platform text="no id" />
                        </string>)");
    auto s = t.FindAs<LocalizedString>("S");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Platforms(), (std::vector<std::string>{"Android", "iOS"}));
    auto android = std::dynamic_pointer_cast<LocalizedString>((*s)["Android"]);
    ASSERT_TRUE(android);
    // A variant carries its parent's id, not the platform's; the platform name is only the key it
    // is found by.
    EXPECT_EQ(android->ID, "S");
    EXPECT_EQ(android->_text, "android");
    EXPECT_EQ(android->styleID, "AS");
    EXPECT_EQ(std::dynamic_pointer_cast<LocalizedString>((*s)["iOS"])->referenceId(), "R");
    // Asking for a platform that was dropped gives null, so callers have to check before they use
    // the result.
    EXPECT_EQ((*s)["PC"], nullptr);
}

TEST_F(TableReading, EscapesAndCharacterReferencesFollowXml) {
    // A line break typed directly into an attribute would be normalised to a space by XML, but the
    // character reference &#10; must arrive as a real newline.
    auto t = Strings(R"(<string id="A" text="Line 1&#10;Line 2 &amp; &quot;more&quot; &lt;3" />)");
    EXPECT_EQ(t.FindAs<LocalizedString>("A")->_text, "Line 1\nLine 2 & \"more\" <3");
}

TEST_F(TableReading, StylesNeedASizeAndReadTheirFlags) {
    // A missing size drops the style, but a size that is no number keeps it with size 0. Flags
    // accept "true" in any of the three spellings used here, while "yes" is not a true value, so
    // the style "italic" ends up italic and not bold.
    auto t = Read(styles_, Doc(R"(<style id="nosize" font="F" />
                                  <style id="plain" font="F" size="24" />
                                  <style id="nan" font="F" size="big" bold="TRUE" />
                                  <style id="italic" font="F" size="10" italic="true" bold="yes" />
                                  <style id="both" font="F" size="12" bold="True" italic="true">
                                    <platform id="Android" font="G" size="14" />
                                    <platform id="iOS" font="G" />
                                  </style>)"));
    EXPECT_EQ(Ids(t), (std::vector<std::string>{"plain", "nan", "italic", "both"}));
    struct Row {
        const char* id;
        int size;
        FontStyle style;
    };
    for (const Row& r : {Row{"plain", 24, FontStyle::Normal}, Row{"nan", 0, FontStyle::Bold},
                         Row{"italic", 10, FontStyle::Italic}, Row{"both", 12, FontStyle::BoldAndItalic}}) {
        auto s = t.FindAs<LocalizedStyle>(r.id);
        ASSERT_TRUE(s) << r.id;
        EXPECT_EQ(s->fontName, "F") << r.id;
        EXPECT_EQ(s->size, r.size) << r.id;
        EXPECT_EQ(s->fontStyle, r.style) << r.id;
    }
    auto both = t.FindAs<LocalizedStyle>("both");
    // The size rule holds for variants too: the iOS child names a font but no size, so only
    // Android is left.
    EXPECT_EQ(both->Platforms(), (std::vector<std::string>{"Android"}));
    EXPECT_EQ(std::dynamic_pointer_cast<LocalizedStyle>((*both)["Android"])->size, 14);
}

TEST_F(TableReading, FontsNeedANameAndRepeatSilently) {
    // The repeated F keeps the first name, Sans, as strings do, but here nothing is logged about
    // it.
    auto t = Read(fonts_, Doc(R"(<font id="F" name="Sans" /><font id="noname" /><font id="F" name="Serif" />)"));
    EXPECT_EQ(Ids(t), (std::vector<std::string>{"F"}));
    auto f = t.FindAs<LocalizedFont>("F");
    EXPECT_EQ(f->fontName, "Sans");
    EXPECT_EQ(f->path, "Localized/Test/Fonts");
    EXPECT_FALSE(log_.Contains("already exists"));
}

TEST_F(TableReading, AtlasFontMakesOneFontPerSizeAndOneStylePerChild) {
    // Sizes 24, 24 and 32 give two fonts and three styles. Each font id joins the atlas font's id
    // and the size, as in Main_24, and the second style of size 24 reuses the font made for the
    // first.
    auto t = Read(atlasFonts_, Doc(R"(<atlasfont id="Main" name="MainBitmap">
                                        <style id="Small" size="24" />
                                        <style id="SmallToo" size="24" />
                                        <style id="Big" size="32" />
                                        <style id="NoSize" />
                                        <font id="NotAStyle" size="40" />
                                      </atlasfont>
                                      <atlasfont id="NoName"><style id="Lost" size="8" /></atlasfont>)"));
    // A font stands directly before the first style that needs it. NoSize, the font child and
    // everything under the atlas font without a name leave no trace.
    EXPECT_EQ(Ids(t), (std::vector<std::string>{"Main_24", "Small", "SmallToo", "Main_32", "Big"}));
    auto f24 = t.FindAs<LocalizedAtlasFont>("Main_24");
    ASSERT_TRUE(f24);
    EXPECT_EQ(f24->fontName, "MainBitmap");
    EXPECT_EQ(f24->size, 24);
    // The path is the locale folder, then the font's name rather than its id, then the size.
    EXPECT_EQ(f24->path, "Localized/Test/MainBitmap/24");
    for (const char* id : {"Small", "SmallToo", "Big"}) ASSERT_TRUE(t.FindAs<LocalizedAtlasStyle>(id)) << id;
    EXPECT_EQ(t.FindAs<LocalizedAtlasStyle>("SmallToo")->fontName, "Main_24");
    EXPECT_EQ(t.FindAs<LocalizedAtlasStyle>("Big")->fontName, "Main_32");
    EXPECT_EQ(t.FindAs<LocalizedAtlasStyle>("Big")->size, 32);
}

TEST_F(TableReading, AtlasSpritesNameCollectionAndSprite) {
    // Unlike the other formats, an atlas sprite needs nothing but its id: the bare one stays in
    // the table without a collection or sprite name.
    auto t = Read(sprites_, Doc(R"(<atlassprite id="ID_Sprite_Logo" collection="GUI" spritename="logo" />
                                   <AtlasSprite id="ID_Sprite_Bare" />)"));
    auto s = t.FindAs<LocalizedAtlasSprite>("ID_Sprite_Logo");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->CollectionName, "GUI");
    EXPECT_EQ(s->SpriteName, "logo");
    ASSERT_TRUE(t.FindAs<LocalizedAtlasSprite>("ID_Sprite_Bare"));
}

TEST_F(TableReading, EncodingsNamedByMarkOrDeclarationAreDecoded) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::string body = "<Resources><string id=\"A\" text=\"caf\xC3\xA9\" /></Resources>";
    // Widens Latin-1 bytes to UTF-16 by adding a zero high byte after each one, which works
    // because Latin-1 codes equal the first 256 Unicode code points: E9 becomes E9 00. The two
    // bytes in front are the little-endian byte order mark.
    std::string utf16le = "\xFF\xFE";
    for (unsigned char c : std::string("<Resources><string id=\"A\" text=\"caf\xE9\" /></Resources>")) {
        utf16le.push_back(static_cast<char>(c));
        utf16le.push_back('\0');
    }
    const Case cases[] = {
        {"utf-8 declared", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + body},
        {"no declaration", body},
        {"utf-8 mark", "\xEF\xBB\xBF" + body},
        {"latin-1 declared",
         "<?xml version='1.0' encoding='ISO-8859-1'?><Resources><string id=\"A\" text=\"caf\xE9\" /></Resources>"},
        {"utf-16 mark", utf16le},
    };
    for (const Case& c : cases) {
        auto t = Read(strings_, c.bytes);
        auto a = t.FindAs<LocalizedString>("A");
        ASSERT_TRUE(a) << c.name;
        // Whatever the input encoding, the stored text is UTF-8, so the single Latin-1 byte E9 has
        // to come out as the pair C3 A9.
        EXPECT_EQ(a->_text, "caf\xC3\xA9") << c.name;
    }
    EXPECT_FALSE(log_.Contains("Error"));
}

TEST_F(TableReading, BadTablesAreLoggedWithTheirNameAndYieldNothing) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // The root name is case-sensitive, although the elements inside it are not. C3 28 is invalid
    // because C3 must be followed by a continuation byte, and the binary case gives its length
    // because a plain literal would end at its first zero byte.
    const Case cases[] = {
        {"malformed", "<Resources><string id=\"A\" text=\"x\"></Resources>", "mismatch"},
        {"truncated", "<?xml version=\"1.0\"?><Resources><string id=\"A\" text=\"x\" /><string id=\"B\" te", ""},
        {"unclosed root", "<Resources><string id=\"A\" text=\"x\" />", ""},
        {"empty", "", "No document element"},
        {"unknown encoding", "<?xml version=\"1.0\" encoding=\"x-made-up\"?><Resources><string id=\"A\" text=\"x\"/></Resources>",
         "unknown encoding 'x-made-up'"},
        {"declared utf-16 in 8-bit bytes",
         "<?xml version=\"1.0\" encoding=\"utf-16\"?><Resources><string id=\"A\" text=\"x\"/></Resources>", "does not match"},
        {"invalid utf-8", "<Resources><string id=\"A\" text=\"\xC3\x28\" /></Resources>", "not valid UTF-8"},
        {"wrong root", "<resources><string id=\"A\" text=\"x\" /></resources>", "not 'Resources'"},
        {"binary", std::string("\x00\x01\x02\xFF\xFE\x00", 6), ""},
    };
    for (const Case& c : cases) {
        // Without this, a message left by an earlier case could satisfy the checks of the next
        // one.
        log_.Clear();
        auto t = Read(strings_, c.bytes);
        // Nothing is kept from a partly readable table: in the truncated case, string A is
        // complete before the text breaks off, and it still must not appear.
        EXPECT_TRUE(t.empty()) << c.name;
        EXPECT_TRUE(log_.Contains("Error loading localization Localized/Test/Strings/localization: ")) << c.name;
        EXPECT_TRUE(log_.Contains(c.reason)) << c.name;
    }
}
