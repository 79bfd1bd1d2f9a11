#include <gtest/gtest.h>

#include "ui/UITestSupport.h"
#include "platform/engine/resources/Resources.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/text/UIText.h"

using namespace uitest;

namespace {

class Labels : public qmtest::AppTest {
protected:
    // The built-in metric: half an em per narrow character, a full em per wide one.
    UILabel* Make(const std::string& text, UILabel::Overflow overflow, int w, int h, int size = 20) {
        auto* l = Add<UILabel>("Label");
        l->SetRawPivot(Pivot::TopLeft);
        l->SetDimensions(w, h);
        l->SetFontSize(size);
        l->SetOverflowMethod(overflow);
        l->SetText(text);
        return l;
    }
};

TEST_F(Labels, ResizeFreelyTakesTheSizeOfTheText) {
    auto* l = Make("Hello", UILabel::Overflow::ResizeFreely, 10, 10);
    EXPECT_EQ(l->width(), 50);
    EXPECT_EQ(l->height(), 20);
    l->SetText("你好\nab");  // two wide characters on the first line
    EXPECT_EQ(l->width(), 40);
    EXPECT_EQ(l->height(), 40);
    EXPECT_EQ(l->lineCount(), 2);
    l->SetSpacing(2, 4);
    // Spacing goes between characters and between lines, not after the last: two wide characters
    // have one gap, 40 + 2, and two lines one gap, 40 + 4.
    EXPECT_EQ(l->width(), 42);
    EXPECT_EQ(l->height(), 44);
}

TEST_F(Labels, ResizeHeightWrapsToTheWidth) {
    auto* l = Make("aaaaa bbbbb ccccc", UILabel::Overflow::ResizeHeight, 50, 10);
    EXPECT_EQ(l->width(), 50);
    // Five letters fill the width of 50, so each word gets its own line and the space at the break
    // is dropped. Three lines of 20 replace the height of 10 asked for.
    EXPECT_EQ(l->height(), 60);
    EXPECT_EQ(l->processedText(), "aaaaa\nbbbbb\nccccc");
}

TEST_F(Labels, ClampContentDropsTheLinesThatDoNotFit) {
    auto* l = Make("aaaaa bbbbb ccccc", UILabel::Overflow::ClampContent, 50, 40);
    EXPECT_EQ(l->processedText(), "aaaaa\nbbbbb");
    // A box 40 high holds two lines; the third is left out and fits() reports it, while the box
    // keeps its size.
    EXPECT_FALSE(l->fits());
    EXPECT_EQ(l->height(), 40);
    l->SetDimensions(50, 60);
    EXPECT_EQ(l->processedText(), "aaaaa\nbbbbb\nccccc");
    EXPECT_TRUE(l->fits());
    // The line limit holds even though the box has room for three lines.
    l->SetMaxLineCount(1);
    EXPECT_EQ(l->processedText(), "aaaaa");
}

TEST_F(Labels, ShrinkContentLowersTheFontSizeUntilTheTextFits) {
    auto* l = Make("HelloWorld", UILabel::Overflow::ShrinkContent, 50, 20);
    // At size 20 the word needs two lines, 40 high in a box of 20. At size 10 its ten letters are
    // 5 wide each and fill one line of 50.
    EXPECT_EQ(l->finalFontSize(), 10);
    EXPECT_TRUE(l->fits());
    EXPECT_EQ(l->printedSize(), (Vector2{50, 10}));
    l->SetDimensions(50, 40);  // two lines of five letters fit at full size
    EXPECT_EQ(l->finalFontSize(), 20);
    EXPECT_EQ(l->processedText(), "Hello\nWorld");
    l->SetMultiLine(false);
    // Without line breaks the taller box doesn't help: the single line has to shrink to the width
    // again.
    EXPECT_EQ(l->finalFontSize(), 10);
}

TEST_F(Labels, MarkupIsNotMeasuredAndBadBytesDoNotBreakLayout) {
    auto* l = Make("[ff0000]Red[-] [b]x[/b]", UILabel::Overflow::ResizeFreely, 10, 10);
    EXPECT_EQ(l->processedText(), "Red x");
    EXPECT_EQ(l->width(), 50);
    l->SetSupportEncoding(false);
    EXPECT_EQ(l->processedText(), "[ff0000]Red[-] [b]x[/b]");
    l->SetText(std::string("ok\xff\xc3"));  // a stray byte and a cut-off sequence
    EXPECT_EQ(l->processedText(), "ok\xEF\xBF\xBD\xEF\xBF\xBD");
    // Each bad byte turns into one replacement character, measured as narrow: four characters of
    // 10.
    EXPECT_EQ(l->width(), 40);
}

TEST_F(Labels, DecodingRejectsOverlongAndSurrogateForms) {
    // A hex escape in a literal runs on while hex digits follow, so a character placed right after
    // one must not be 0-9 or a-f; the "z" below is chosen within that rule.
    struct Case {
        std::string bytes;
        std::u32string chars;
    } cases[] = {
        {"a\xC3\xA9z", U"a\u00E9z"},
        {"\xE4\xBD\xA0", U"\u4F60"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},          // overlong slash
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate half
        {"\xE4\xBD", U"\uFFFD\uFFFD"},           // cut off
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text::Decode(c.bytes), c.chars);
        // Text with a replacement character can't be encoded back, since the original bytes are
        // gone.
        if (c.chars.find(U'\uFFFD') == std::u32string::npos) {
            EXPECT_EQ(text::Encode(c.chars), c.bytes);
        }
    }
}

TEST_F(Labels, ATemplateConfiguresTheLabelAndLaysItOut) {
    const char* json = R"({"name": "Caption", "components": [{"type": "UILabel", "text": "Play now", "fontSize": 30,
        "overflow": "ResizeFreely", "pivot": "Left", "outlineStyle": "Outline8", "outlineColor": "#102030",
        "shadowStyle": "Shadow", "shadowDistance": [2, -2],
        "color": [1, 0.5, 0.25]}]})";
    auto tpl = Resources::ParseTemplate(json, "test");
    // ASSERT rather than EXPECT, because the lines below dereference the result.
    ASSERT_TRUE(tpl);
    GameObject* go = Resources::Instantiate(*tpl);
    ASSERT_TRUE(go);
    auto* l = go->GetComponent<UILabel>();
    ASSERT_TRUE(l);
    // Eight characters of 15 at font size 30; the template gives no width, so the size comes from
    // the text.
    EXPECT_EQ(l->width(), 120);
    EXPECT_EQ(l->height(), 30);
    EXPECT_EQ(l->pivot(), Pivot::Left);
    EXPECT_EQ(l->outlineStyle, UILabel::OutlineStyle::Outline8);
    EXPECT_NEAR(l->outlineColor.g, 0x20 / 255.f, 1e-6);
    EXPECT_EQ(l->shadowDistance, (Vector2{2, -2}));
    EXPECT_EQ(l->effectStyle(), UILabel::Effect::Outline8);  // the outline wins as the single effect
    // Setting the single effect replaces the outline, and the effect colour then goes to the
    // shadow, leaving the text colour alone.
    l->SetEffectStyle(UILabel::Effect::Shadow);
    EXPECT_EQ(l->outlineStyle, UILabel::OutlineStyle::None);
    l->SetEffectColor({1, 0, 0, 1});
    EXPECT_EQ(l->shadowColor, (Color{1, 0, 0, 1}));
    // The template lists three components, so alpha falls back to 1.
    EXPECT_EQ(l->color(), (Color{1, 0.5f, 0.25f, 1}));
}

}  // namespace
