#pragma once
// A widget that shows text. Its printed size comes from the headless text layout, so overflow handling
// (shrinking, clamping, resizing) changes real sizes.
#include <string>

#include "platform/ui/text/UIText.h"
#include "platform/ui/widgets/UIWidget.h"

namespace engine::ui {

class UILabel : public UIWidget {
public:
    enum class Overflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };
    enum class Alignment { Automatic, Left, Center, Right, Justified };
    enum class Effect { None, Shadow, Outline, Outline8 };
    enum class ShadowStyle { None, Shadow };
    enum class OutlineStyle { None, Outline, Outline8 };

    Alignment alignment = Alignment::Automatic;
    // A label may carry a drop shadow and an outline at once, each with its own offset and colour.
    ShadowStyle shadowStyle = ShadowStyle::None;
    Vector2 shadowDistance{1, 1};
    Color shadowColor = Color::Black();
    OutlineStyle outlineStyle = OutlineStyle::None;
    Vector2 outlineDistance{1, 1};
    Color outlineColor = Color::Black();
    bool applyGradient = false;
    Color gradientTop = Color::White();
    Color gradientBottom{0.7f, 0.7f, 0.7f, 1};

    int fontStyle = 0;  // the dynamic font's style: 0 normal, 1 bold, 2 italic, 3 bold and italic

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    const std::string& font() const { return font_; }
    void SetFont(std::string name);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    Overflow overflowMethod() const { return overflow_; }
    void SetOverflowMethod(Overflow o);
    int maxLineCount() const { return maxLines_; }
    void SetMaxLineCount(int n);
    bool multiLine() const { return multiLine_; }
    void SetMultiLine(bool v);
    int spacingX() const { return spacingX_; }
    int spacingY() const { return spacingY_; }
    void SetSpacing(int x, int y);
    bool supportEncoding() const { return encoding_; }
    void SetSupportEncoding(bool v);

    // The one effect of labels that have a single one: the outline when there is one, else the shadow.
    Effect effectStyle() const;
    void SetEffectStyle(Effect e);
    Color effectColor() const { return outlineStyle != OutlineStyle::None ? outlineColor : shadowColor; }
    void SetEffectColor(Color c);
    Vector2 effectDistance() const { return outlineStyle != OutlineStyle::None ? outlineDistance : shadowDistance; }

    // The text as laid out (markup removed, line breaks inserted, clamped lines dropped).
    std::string processedText() const;
    // The same, one entry per line, without copying (valid until the label changes).
    const std::vector<std::u32string>& processedLines() const { return processed().layout.lines; }
    // Size of the laid-out text in virtual pixels.
    Vector2 printedSize() const;
    // The size the text is drawn at after shrinking.
    int finalFontSize() const;
    int lineCount() const;
    // False when clamping or the line limit cut text off, or shrinking could not make it fit.
    bool fits() const;

    // Makes the label as large as its text (without wrapping).
    void AssumeNaturalSize();
    void MakePixelPerfect() override;
    const std::string& materialKey() const override { return CachedKey("font:", font_, true); }

    static void Describe(Schema<UILabel>& s) {
        s.Base<UIWidget>()
            .Field("text", &UILabel::text_)
            .Field("font", &UILabel::font_)
            .Field("fontSize", &UILabel::fontSize_)
            .Field("overflow", &UILabel::overflow_)
            .Field("alignment", &UILabel::alignment)
            .Field("maxLineCount", &UILabel::maxLines_)
            .Field("multiLine", &UILabel::multiLine_)
            .Field("spacingX", &UILabel::spacingX_)
            .Field("spacingY", &UILabel::spacingY_)
            .Field("supportEncoding", &UILabel::encoding_)
            .Field("shadowStyle", &UILabel::shadowStyle)
            .Field("shadowDistance", &UILabel::shadowDistance)
            .Field("shadowColor", &UILabel::shadowColor)
            .Field("outlineStyle", &UILabel::outlineStyle)
            .Field("outlineDistance", &UILabel::outlineDistance)
            .Field("outlineColor", &UILabel::outlineColor)
            .Field("applyGradient", &UILabel::applyGradient)
            .Field("gradientTop", &UILabel::gradientTop)
            .Field("gradientBottom", &UILabel::gradientBottom)
            .AfterRead(&UILabel::AfterConfigure);
    }
    void AfterConfigure();

protected:
    void OnDimensionsChanged() override;

private:
    struct Processed {
        text::Layout layout;
        int fontSize = 0;
    };
    // Lays the text out again; the resizing modes change the widget's size to fit.
    void ProcessText();
    const Processed& processed() const;
    // Logs the characters the font lacks, once for each different set.
    void ReportMissingGlyphs(std::u32string_view chars);

    std::string text_;
    std::string font_;
    int fontSize_ = 16;
    Overflow overflow_ = Overflow::ShrinkContent;
    int maxLines_ = 0;
    bool multiLine_ = true;
    int spacingX_ = 0;
    int spacingY_ = 0;
    bool encoding_ = true;

    mutable Processed processed_;
    mutable bool dirty_ = true;
    unsigned metrics_ = 0;            // the text metric the layout was made with
    std::u32string reportedMissing_;  // characters without a glyph, logged once
    bool processing_ = false;
};

QM_ENUM_NAMES(UILabel::Overflow, {UILabel::Overflow::ShrinkContent, "ShrinkContent"},
              {UILabel::Overflow::ClampContent, "ClampContent"}, {UILabel::Overflow::ResizeFreely, "ResizeFreely"},
              {UILabel::Overflow::ResizeHeight, "ResizeHeight"});
QM_ENUM_NAMES(UILabel::Alignment, {UILabel::Alignment::Automatic, "Automatic"}, {UILabel::Alignment::Left, "Left"},
              {UILabel::Alignment::Center, "Center"}, {UILabel::Alignment::Right, "Right"},
              {UILabel::Alignment::Justified, "Justified"});
QM_ENUM_NAMES(UILabel::Effect, {UILabel::Effect::None, "None"}, {UILabel::Effect::Shadow, "Shadow"},
              {UILabel::Effect::Outline, "Outline"}, {UILabel::Effect::Outline8, "Outline8"});
QM_ENUM_NAMES(UILabel::ShadowStyle, {UILabel::ShadowStyle::None, "None"}, {UILabel::ShadowStyle::Shadow, "Shadow"});
QM_ENUM_NAMES(UILabel::OutlineStyle, {UILabel::OutlineStyle::None, "None"}, {UILabel::OutlineStyle::Outline, "Outline"},
              {UILabel::OutlineStyle::Outline8, "Outline8"});

}  // namespace engine::ui
