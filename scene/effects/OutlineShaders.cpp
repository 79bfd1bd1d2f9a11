/*
 * Runs the outline shaders pixel by pixel on the CPU: texels are unpacked to premultiplied floats,
 * sampled or averaged, and packed again into 8 bits per channel. A selection passes through them
 * as a chain: Recolour makes the silhouette, Downsample shrinks it, Blur spreads it along x and
 * then y, and Composite joins the sharp and the blurred silhouette. Settings arrive through the
 * material, so the caller sets them before it starts a pass.
 */
#include "scene/effects/OutlineShaders.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Material.h"

namespace OutlineShaders {
namespace {

using engine::render::Material;
using engine::render::Pixel;
using engine::render::RenderTexture;

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;  // premultiplied, 0..1
    Rgba operator+(Rgba o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    Rgba operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
};

Rgba Load(Pixel p) {
    using namespace engine::render;
    return {PixelR(p) / 255.f, PixelG(p) / 255.f, PixelB(p) / 255.f, PixelA(p) / 255.f};
}

// Rounds to the nearest of 256 levels: red 0.8 at alpha 0.5 is first limited to 0.5, then 127.5 is
// stored as 128.
Pixel Store(Rgba c) {
    auto byte = [](float v) { return std::uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    const float a = std::clamp(c.a, 0.f, 1.f);
    // Premultiplied colour never exceeds its alpha.
    return engine::render::PackPixel(byte(std::min(c.r, a)), byte(std::min(c.g, a)), byte(std::min(c.b, a)), byte(a));
}

// Bilinear sample at texel coordinates (texel centres at +0.5), clamped to the edges.
Rgba Sample(const RenderTexture& t, float x, float y) {
    // Taking off 0.5 turns a position into an index: in a width of 4, x = 2.0 gives fx = 1.5, so
    // texels 1 and 2 count half each.
    const float fx = std::clamp(x - 0.5f, 0.f, float(t.width() - 1));
    const float fy = std::clamp(y - 0.5f, 0.f, float(t.height() - 1));
    const int x0 = int(fx), y0 = int(fy);
    const int x1 = std::min(x0 + 1, t.width() - 1), y1 = std::min(y0 + 1, t.height() - 1);
    const float tx = fx - float(x0), ty = fy - float(y0);
    const Rgba top = Load(t.At(x0, y0)) * (1 - tx) + Load(t.At(x1, y0)) * tx;
    const Rgba bottom = Load(t.At(x0, y1)) * (1 - tx) + Load(t.At(x1, y1)) * tx;
    return top * (1 - ty) + bottom * ty;
}

// Runs `shade(u, v)` (centre of each destination pixel as a 0..1 share) into every pixel of `d`.
template <typename F>
void ForEachPixel(RenderTexture& d, F shade) {
    for (int y = 0; y < d.height(); ++y) {
        Pixel* row = d.row(y);
        for (int x = 0; x < d.width(); ++x)
            row[x] = Store(shade((float(x) + 0.5f) / float(d.width()), (float(y) + 0.5f) / float(d.height())));
    }
}

void Recolour(const RenderTexture& s, RenderTexture& d, const Material&) {
    ForEachPixel(d, [&](float u, float v) {
        const float a = Sample(s, u * float(s.width()), v * float(s.height())).a;
        return Rgba{a, a, a, a};
    });
}

void Composite(const RenderTexture&, RenderTexture& d, const Material& m) {
    const auto blur = m.GetTexture("_BlurTex");
    const auto unblur = m.GetTexture("_UnblurTex");
    if (!blur || !unblur || !blur->IsCreated() || !unblur->IsCreated()) {
        d.DiscardContents();
        return;
    }
    const engine::Color outline = m.GetColor("_OutlineCol", engine::Color::Clear());
    const engine::Color fill = m.GetColor("_FillCol", engine::Color::Clear());
    const bool solid = m.GetFloat("_Solid") >= 0.5f;
    const float strength = m.GetFloat("_GradientStrengthModifier", 1);
    ForEachPixel(d, [&](float u, float v) {
        const float inside = Sample(*unblur, u * float(unblur->width()), v * float(unblur->height())).a;
        const float spread = Sample(*blur, u * float(blur->width()), v * float(blur->height())).a;
        // Solid mode counts a spread above one 8-bit step as full. In gradient mode a spread of
        // 0.3 at strength 1 gives 0.6, and where the silhouette covers 0.25 of the pixel the next
        // line leaves 0.45.
        float ring = solid ? (spread > 1.f / 255 ? 1.f : 0.f) : std::clamp(spread * 2 * strength, 0.f, 1.f);
        ring *= 1 - inside;  // the outline is what the blur adds around the silhouette
        const float fa = fill.a * inside, oa = outline.a * ring;
        return Rgba{fill.r * fa + outline.r * oa, fill.g * fa + outline.g * oa, fill.b * fa + outline.b * oa, fa + oa};
    });
}

void Downsample(const RenderTexture& s, RenderTexture& d, const Material&) {
    // Shrinking 5 texels to 2 gives sx = 2.5: pixel 0 averages texels 0 and 1, pixel 1 averages 2
    // to 4. The max below keeps a box at least one texel wide, so the division by its area has no
    // zero.
    const float sx = float(s.width()) / float(d.width()), sy = float(s.height()) / float(d.height());
    for (int y = 0; y < d.height(); ++y) {
        const int y0 = int(float(y) * sy), y1 = std::max(y0 + 1, std::min(s.height(), int(float(y + 1) * sy)));
        for (int x = 0; x < d.width(); ++x) {
            const int x0 = int(float(x) * sx), x1 = std::max(x0 + 1, std::min(s.width(), int(float(x + 1) * sx)));
            Rgba sum;
            for (int j = y0; j < y1; ++j)
                for (int i = x0; i < x1; ++i)
                    sum = sum + Load(s.At(std::min(i, s.width() - 1), std::min(j, s.height() - 1)));
            d.row(y)[x] = Store(sum * (1.f / float((x1 - x0) * (y1 - y0))));
        }
    }
}

// Five taps from the negative to the positive offset, weighted 1, 2, 3, 2, 1.
template <bool AlongX>
void Blur(const RenderTexture& s, RenderTexture& d, const Material& m) {
    const engine::ui::Vector4 p = m.GetVector("_Parameter");
    float hi = p.x, lo = p.y;
    // With both offsets at 0 the five taps coincide and the pass merely resamples; a NaN or
    // infinity would reach the index arithmetic in Sample.
    if (!std::isfinite(hi) || !std::isfinite(lo)) hi = lo = 0;
    const float taps[5] = {lo, lo * 0.5f, 0, hi * 0.5f, hi};
    const float weights[5] = {1 / 9.f, 2 / 9.f, 3 / 9.f, 2 / 9.f, 1 / 9.f};
    ForEachPixel(d, [&](float u, float v) {
        const float x = u * float(s.width()), y = v * float(s.height());
        Rgba sum;
        for (int k = 0; k < 5; ++k)
            sum = sum + (AlongX ? Sample(s, x + taps[k], y) : Sample(s, x, y + taps[k])) * weights[k];
        return sum;
    });
}

// The comma gives the void call a value to initialise from, so registration runs during static
// initialisation. The shader names are inline variables defined earlier through the header, hence
// already built.
[[maybe_unused]] const bool outlineShadersRegistered = (Register(), true);

}  // namespace

void Register() {
    // The position in the list is the pass number given to Blit, so a reordering needs the same
    // change in the callers.
    engine::render::Graphics::RegisterShader(kOutline, {Recolour, Composite});
    engine::render::Graphics::RegisterShader(kBlur, {Downsample, Blur<true>, Blur<false>});
}

}  // namespace OutlineShaders
