/*
 * Lays out a label's text and keeps the result for the size, line and fit queries. Setters that
 * affect layout ignore unchanged values and otherwise run ProcessText, which decodes the text,
 * strips markup, wraps it by overflow mode and stores the outcome in processed_. Readers go
 * through processed(), which lays out again if the text metrics have changed since. The resizing
 * modes also change the widget's own size, so processing_ guards against re-entry.
 */
#include "platform/ui/text/UILabel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/base/Log.h"
#include "platform/engine/objects/GameObject.h"

namespace engine::ui {

QM_COMPONENT(UILabel, "UILabel");

void UILabel::AfterConfigure() {
    // Reading fields writes the members directly and bypasses the setters, so their limits are
    // applied again here before the first layout.
    fontSize_ = std::clamp(fontSize_, 1, 256);
    maxLines_ = std::max(0, maxLines_);
    ProcessText();
}

UILabel::Effect UILabel::effectStyle() const {
    switch (outlineStyle) {
        case OutlineStyle::Outline:
            return Effect::Outline;
        case OutlineStyle::Outline8:
            return Effect::Outline8;
        case OutlineStyle::None:
            break;
    }
    return shadowStyle == ShadowStyle::Shadow ? Effect::Shadow : Effect::None;
}

// Sets a single effect, so choosing an outline switches the shadow off and the reverse. Distances
// and colours keep their values.
void UILabel::SetEffectStyle(Effect e) {
    shadowStyle = e == Effect::Shadow ? ShadowStyle::Shadow : ShadowStyle::None;
    outlineStyle = e == Effect::Outline    ? OutlineStyle::Outline
                   : e == Effect::Outline8 ? OutlineStyle::Outline8
                                           : OutlineStyle::None;
}

void UILabel::SetEffectColor(Color c) {
    if (outlineStyle != OutlineStyle::None)
        outlineColor = c;
    else
        shadowColor = c;
}

void UILabel::SetText(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    ProcessText();
}

void UILabel::SetFont(std::string name) {
    if (name == font_) return;
    font_ = std::move(name);
    ProcessText();
}

void UILabel::SetFontSize(int size) {
    size = std::clamp(size, 1, 256);
    if (size == fontSize_) return;
    fontSize_ = size;
    ProcessText();
}

void UILabel::SetOverflowMethod(Overflow o) {
    if (o == overflow_) return;
    overflow_ = o;
    ProcessText();
}

void UILabel::SetMaxLineCount(int n) {
    n = std::max(0, n);
    if (n == maxLines_) return;
    maxLines_ = n;
    ProcessText();
}

void UILabel::SetMultiLine(bool v) {
    if (v == multiLine_) return;
    multiLine_ = v;
    ProcessText();
}

void UILabel::SetSpacing(int x, int y) {
    if (x == spacingX_ && y == spacingY_) return;
    spacingX_ = x;
    spacingY_ = y;
    ProcessText();
}

void UILabel::SetSupportEncoding(bool v) {
    if (v == encoding_) return;
    encoding_ = v;
    ProcessText();
}

void UILabel::OnDimensionsChanged() {
    // ProcessText resizes the widget in some modes; a size change reported from there must not
    // start another layout.
    if (!processing_) ProcessText();
}

const UILabel::Processed& UILabel::processed() const {
    // This can run from a const getter such as lineCount(), so merely reading a label may resize
    // it and mark it as changed.
    if (dirty_ || metrics_ != text::MetricsVersion()) const_cast<UILabel*>(this)->ProcessText();
    return processed_;
}

void UILabel::ProcessText() {
    if (processing_) return;
    processing_ = true;
    std::u32string chars = text::Decode(text_);
    if (encoding_) chars = text::StripSymbols(chars);
    ReportMissingGlyphs(chars);
    // A single-line label is laid out with a limit of one line, whatever maxLines_ holds.
    text::Settings s{font_, fontSize_, spacingX_, spacingY_, multiLine_ ? maxLines_ : 1};
    const auto w = static_cast<float>(width_), h = static_cast<float>(height_);
    metrics_ = text::MetricsVersion();

    Processed p;
    p.fontSize = fontSize_;
    switch (overflow_) {
        case Overflow::ResizeFreely: {
            p.layout = text::Wrap(chars, s, 0, 0, false);
            // Rounded up so that the whole-number size is never smaller than the text: 99.2
            // becomes 100.
            ApplyDimensions(static_cast<int>(std::ceil(p.layout.width)), static_cast<int>(std::ceil(p.layout.height)));
            break;
        }
        case Overflow::ResizeHeight: {
            p.layout = text::Wrap(chars, s, w, 0, multiLine_);
            ApplyDimensions(width_, static_cast<int>(std::ceil(p.layout.height)));
            break;
        }
        case Overflow::ClampContent:
            p.layout = text::Wrap(chars, s, w, h, multiLine_);
            break;
        case Overflow::ShrinkContent: {
            // The largest size at which everything fits; the smallest one when nothing does.
            for (int size = fontSize_; size >= 1; --size) {
                s.fontSize = size;
                // The height is passed as 0 and checked below instead. Each size costs a full
                // layout: text that first fits at 16 when starting from 20 takes five passes. The
                // 0.001 allows for float rounding.
                p.layout = text::Wrap(chars, s, w, 0, multiLine_);
                p.fontSize = size;
                if (p.layout.fits && p.layout.width <= w + 0.001f && p.layout.height <= h + 0.001f) break;
            }
            break;
        }
    }
    // The new layout is stored and dirty_ cleared before MarkAsChanged, so code that reads the
    // label in response gets the new result.
    processed_ = std::move(p);
    dirty_ = false;
    MarkAsChanged();
    processing_ = false;
}

void UILabel::ReportMissingGlyphs(std::u32string_view chars) {
    text::Shaper* shaper = text::CurrentShaper();
    if (!shaper) return;
    thread_local std::u32string missing;
    missing.clear();
    shaper->Missing(chars, font_, missing);
    // Only the last reported set is compared, so laying out the same text again does not repeat
    // the warning.
    if (missing.empty() || missing == reportedMissing_) return;
    reportedMissing_ = missing;
    std::string codes;
    for (char32_t c : missing) {
        char buf[16];
        // At least four hex digits, separated by spaces, as in "U+0041 U+1F600". Even eight digits
        // with the prefix and the terminator need 12 of the 16 bytes.
        std::snprintf(buf, sizeof buf, "%sU+%04X", codes.empty() ? "" : " ", unsigned(c));
        codes += buf;
    }
    const GameObject* go = gameObject();
    Debug::LogWarning("Label " + (go ? go->name() : std::string("?")) + ": the font " +
                      (font_.empty() ? std::string("(default)") : font_) + " has no glyph for " + codes +
                      "; they show as its missing-glyph box");
}

std::string UILabel::processedText() const {
    std::u32string joined;
    const auto& lines = processed().layout.lines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) joined.push_back(U'\n');
        joined += lines[i];
    }
    return text::Encode(joined);
}

Vector2 UILabel::printedSize() const {
    const auto& l = processed().layout;
    return {l.width, l.height};
}

int UILabel::finalFontSize() const { return processed().fontSize; }
int UILabel::lineCount() const { return static_cast<int>(processed().layout.lines.size()); }

bool UILabel::fits() const {
    const Processed& p = processed();
    if (!p.layout.fits) return false;
    // ShrinkContent lays out without a height limit and may end at size 1 still too large, so the
    // widget's size has to be checked here as well.
    if (overflow_ == Overflow::ShrinkContent)
        return p.layout.width <= static_cast<float>(width_) + 0.001f &&
               p.layout.height <= static_cast<float>(height_) + 0.001f;
    return true;
}

void UILabel::AssumeNaturalSize() {
    std::u32string chars = text::Decode(text_);
    if (encoding_) chars = text::StripSymbols(chars);
    text::Settings s{font_, fontSize_, spacingX_, spacingY_, multiLine_ ? maxLines_ : 1};
    // Measures at the full fontSize_ without wrapping, not at a size that shrinking has chosen.
    text::Layout l = text::Wrap(chars, s, 0, 0, false);
    ApplyDimensions(static_cast<int>(std::ceil(l.width)), static_cast<int>(std::ceil(l.height)));
    // The stored layout was made for the old dimensions, so it is built again for the new ones.
    ProcessText();
}

void UILabel::MakePixelPerfect() {
    // The base class goes first because it may change the dimensions that the layout below depends
    // on.
    UIWidget::MakePixelPerfect();
    if (overflow_ == Overflow::ResizeFreely)
        AssumeNaturalSize();
    else
        ProcessText();
}

}  // namespace engine::ui
