// Labels as the font sets them: glyph gaps against HarfBuzz's own advances and the glyphs' bearings, the
// toolkit's measurement against what is drawn, and the bad input of fonts (characters a font lacks, font
// files that are missing or unreadable).
#include <gtest/gtest.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/render/Glyphs.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/TextShaping.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/panels/UIRoot.h"
#include "platform/ui/text/UILabel.h"
#include "support/TestSupport.h"

using namespace engine;
using namespace engine::ui;
using engine::render::GlyphAtlas;
using engine::render::RenderTexture;

namespace {

constexpr int kWidth = 640, kHeight = 120, kUiLayer = 5;

// One label, white on black, left-aligned from x = 20 on a root of one virtual pixel per screen pixel.
class Labels : public qmtest::AppTest {
protected:
    Labels() {
        app().device().screenWidth = kWidth;
        app().device().screenHeight = kHeight;
        render::UseShapedText();
        GameObject* go = GameObject::Create("UI Root");
        go->SetLayer(kUiLayer);
        auto* root = go->AddComponent<UIRoot>();
        root->scalingStyle = UIRoot::Scaling::Constrained;
        root->manualWidth = kWidth;
        root->manualHeight = kHeight;
        go->AddComponent<UIPanel>();
        GameObject* holder = GameObject::Create("Label", go->transform());
        holder->SetLayer(kUiLayer);
        holder->transform()->SetLocalPosition({-kWidth / 2.f + 20, 0, 0});
        label_ = holder->AddComponent<UILabel>();
        label_->SetRawPivot(Pivot::Left);
        label_->SetOverflowMethod(UILabel::Overflow::ResizeFreely);
        label_->SetColor(Color::White());
    }
    const RenderTexture& Draw(const std::string& text, int size) {
        label_->SetFontSize(size);
        label_->SetText(text);
        Frames(2);
        painter_.Render();
        return painter_.screen();
    }
    UILabel* label_ = nullptr;
    render::FrameRenderer painter_;
};

// Columns [x0, x1) of a frame with any pixel brighter than the threshold.
struct InkRun {
    float x0, x1;
};
std::vector<InkRun> InkRunsOf(const RenderTexture& frame) {
    std::vector<InkRun> runs;
    bool inside = false;
    for (int x = 0; x < frame.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < frame.height() && !ink; ++y) ink = render::PixelR(frame.At(x, y)) >= 96;
        if (ink && !inside) runs.push_back({float(x), float(x + 1)});
        if (ink) runs.back().x1 = float(x + 1);
        inside = ink;
    }
    return runs;
}

// HarfBuzz's glyphs of a text at a pixel size, shaping each script run on its own, straight from the font
// file, with pens and offsets in pixels from the text's start; `width` is the whole advance.
struct ShapedGlyph {
    unsigned index;
    double pen, offsetX;
};
std::vector<ShapedGlyph> HarfBuzzShaped(const std::vector<std::string>& scriptRuns, int size, double& width) {
    render::FontFace* face = GlyphAtlas::Shared().Default();
    hb_blob_t* blob = hb_blob_create_from_file(face->file().c_str());
    hb_face_t* hbFace = hb_face_create(blob, unsigned(face->index()));
    hb_font_t* font = hb_font_create(hbFace);
    hb_font_set_scale(font, size * 64, size * 64);
    hb_buffer_t* buffer = hb_buffer_create();
    std::vector<ShapedGlyph> glyphs;
    width = 0;
    for (const std::string& text : scriptRuns) {
        hb_buffer_clear_contents(buffer);
        hb_buffer_add_utf8(buffer, text.c_str(), -1, 0, -1);
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(font, buffer, nullptr, 0);
        unsigned n = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &n);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &n);
        for (unsigned i = 0; i < n; ++i) {
            glyphs.push_back({info[i].codepoint, width, pos[i].x_offset / 64.0});
            width += pos[i].x_advance / 64.0;
        }
    }
    hb_buffer_destroy(buffer);
    hb_font_destroy(font);
    hb_face_destroy(hbFace);
    hb_blob_destroy(blob);
    return glyphs;
}

double ShapedWidth(const std::vector<std::string>& scriptRuns, int size) {
    double width = 0;
    HarfBuzzShaped(scriptRuns, size, width);
    return width;
}

// Where HarfBuzz puts each glyph's ink, in pixels from the pen's start, merged where boxes touch. The bearings
// and ink columns are the rasterised glyphs'.
std::vector<InkRun> ExpectedRuns(const std::vector<std::string>& scriptRuns, int size) {
    render::FontFace* face = GlyphAtlas::Shared().Default();
    double width = 0;
    std::vector<InkRun> boxes;
    for (const ShapedGlyph& s : HarfBuzzShaped(scriptRuns, size, width)) {
        // Each run of inked columns of the glyph (a glyph such as 和 has two side by side).
        const render::Glyph* g = face->Get(s.index, size * 64);
        const double at = s.pen + s.offsetX + g->left;
        for (int x = 0; x < g->width; ++x) {
            bool ink = false;
            for (int y = 0; y < g->height && !ink; ++y) ink = g->coverage[y * g->stride + x] >= 96;
            if (!ink) continue;
            if (!boxes.empty() && boxes.back().x1 >= float(at + x) - 0.01f)
                boxes.back().x1 = std::max(boxes.back().x1, float(at + x + 1));
            else
                boxes.push_back({float(at + x), float(at + x + 1)});
        }
    }
    std::sort(boxes.begin(), boxes.end(), [](const InkRun& a, const InkRun& b) { return a.x0 < b.x0; });
    std::vector<InkRun> merged;
    for (const InkRun& b : boxes) {
        if (!merged.empty() && b.x0 <= merged.back().x1)
            merged.back().x1 = std::max(merged.back().x1, b.x1);
        else
            merged.push_back(b);
    }
    return merged;
}

struct TextCase {
    const char* name;
    std::vector<std::string> scriptRuns;  // the label's text, cut where its script changes
};
const std::vector<TextCase>& Texts() {
    static const std::vector<TextCase> cases{
        {"Umbrella", {"Umbrella"}},
        {"Cup", {"Cup"}},
        {"mixed", {"雨伞", "Umbrella", "和", "Cup"}},
    };
    return cases;
}

std::string Joined(const TextCase& c) {
    std::string s;
    for (const auto& r : c.scriptRuns) s += r;
    return s;
}

TEST_F(Labels, GapsBetweenGlyphsAreTheFontsAtEverySize) {
    ASSERT_TRUE(GlyphAtlas::Shared().ready()) << "no font with Chinese and Latin glyphs (scripts/setup)";
    for (const TextCase& c : Texts())
        for (int size : {16, 24, 40}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(size) + " px");
            const std::vector<InkRun> drawn = InkRunsOf(Draw(Joined(c), size));
            const std::vector<InkRun> expected = ExpectedRuns(c.scriptRuns, size);
            ASSERT_FALSE(drawn.empty());
            ASSERT_FALSE(expected.empty());
            // The gaps the font leaves between ink boxes, from the first box's start. A gap under a pixel may
            // close when drawn; every other one is drawn within a pixel of its width, and no other gap is drawn.
            struct Gap {
                float at, width;
            };
            auto gaps = [](const std::vector<InkRun>& runs) {
                std::vector<Gap> out;
                for (std::size_t i = 1; i < runs.size(); ++i)
                    out.push_back({runs[i - 1].x1 - runs[0].x0, runs[i].x0 - runs[i - 1].x1});
                return out;
            };
            const std::vector<Gap> drawnGaps = gaps(drawn), expectedGaps = gaps(expected);
            auto matches = [](const Gap& g, const std::vector<Gap>& in) {
                for (const Gap& o : in)
                    if (std::fabs(o.at - g.at) <= 1.5f && std::fabs(o.width - g.width) <= 1.0f) return true;
                return false;
            };
            for (const Gap& g : drawnGaps)
                EXPECT_TRUE(matches(g, expectedGaps)) << "a drawn gap of " << g.width << " px at " << g.at;
            for (const Gap& g : expectedGaps) {
                if (g.width < 1.5f) continue;
                EXPECT_TRUE(matches(g, drawnGaps)) << "the font's gap of " << g.width << " px at " << g.at;
            }
            EXPECT_NEAR(drawn.back().x1 - drawn[0].x0, expected.back().x1 - expected[0].x0, 1.0f) << "ink width";
        }
}

TEST_F(Labels, MeasuredWidthIsTheShapedAdvance) {
    for (const TextCase& c : Texts())
        for (int size : {16, 24, 40}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(size) + " px");
            Draw(Joined(c), size);
            EXPECT_NEAR(label_->printedSize().x, ShapedWidth(c.scriptRuns, size), 1.0);
            EXPECT_EQ(label_->width(), int(std::ceil(label_->printedSize().x)));
        }
    // Wrapping breaks where the shaped text passes the width.
    label_->SetOverflowMethod(UILabel::Overflow::ResizeHeight);
    label_->SetFontSize(24);
    const double word = ShapedWidth({"Umbrella"}, 24),
                 space = ShapedWidth({"Umbrella Cup"}, 24) - word - ShapedWidth({"Cup"}, 24);
    label_->SetDimensions(int(std::ceil(word + space + ShapedWidth({"Cup"}, 24))) + 1, 30);
    label_->SetText("Umbrella Cup Umbrella");
    EXPECT_EQ(label_->processedText(), "Umbrella Cup\nUmbrella");
}

TEST_F(Labels, MissingCharactersAreLoggedOncePerLabelAndDrawnAsTheMissingGlyphBox) {
    render::FontFace* face = GlyphAtlas::Shared().Default();
    ASSERT_NE(face, nullptr);
    ASSERT_EQ(face->GlyphOf(0x0378), 0u) << "the font has the unassigned character U+0378";
    qmtest::QuietLog quiet;
    const RenderTexture& frame = Draw("A\u0378\u0378B", 40);
    const std::vector<InkRun> runs = InkRunsOf(frame);
    Draw("A\u0378\u0378B", 40);
    label_->SetDimensions(300, 60);  // laid out again
    Draw("A\u0378\u0378B", 40);
    EXPECT_EQ(log_.Count("U+0378"), 1);
    EXPECT_TRUE(log_.Contains("Label Label: the font (default) has no glyph for U+0378;"));
    // A, two boxes and B: at least four separate inks (the box may be hollow), as wide as the font says.
    EXPECT_GE(runs.size(), 4u);
    const render::Glyph* box = face->Get(0, 40 * 64);
    ASSERT_TRUE(box && box->coverage) << "the font's missing-glyph box";
    EXPECT_GT(box->width, 10);
    Draw("AB", 40);
    Draw("A\u0378B\u0379", 40);
    EXPECT_EQ(log_.Count("U+0378 U+0379"), 1) << "another character missing is reported";
}

TEST_F(Labels, UnknownOrUnreadableFontsFallBackToTheDefaultAndSayWhere) {
    qmtest::QuietLog quiet;
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    const std::string broken = data_ / "Broken.ttf";
    std::ofstream(broken) << "not a font";
    atlas.Register("Broken", broken);
    EXPECT_TRUE(log_.Contains(broken)) << "logged with its path";
    EXPECT_EQ(atlas.Face("Broken"), atlas.Default());
    EXPECT_FALSE(atlas.Resolves("Broken"));

    label_->SetFont("No Such Font Family");
    const std::vector<InkRun> fallback = InkRunsOf(Draw("Cup", 24));
    EXPECT_EQ(log_.Count("Font not found: No Such Font Family"), 1);
    EXPECT_FALSE(fallback.empty()) << "drawn with the default font";
    Draw("Cup!", 24);
    EXPECT_EQ(log_.Count("Font not found: No Such Font Family"), 1) << "once";
    label_->SetFont("Broken");
    EXPECT_EQ(InkRunsOf(Draw("Cup", 24)).size(), fallback.size());
}

}  // namespace
