/*
 * Turns an atlas sprite into quads, each pairing a local rectangle with the texels it shows, and
 * recolours texels on the CPU. AtlasSpritePatches picks the cutting by the sprite's type: nine
 * patches, repeated tiles, a clipped part or the whole box. Named shaders sit in one table and
 * Apply runs one over the texels under a box; LitByNormalMaps shades them by up to two normal maps
 * and keeps recent results per thread. When either makes a smaller picture, it shifts the caller's
 * texel box to match. Local y points up while texel rows run down.
 */
#include "SpriteDrawing.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/atlas/AtlasClippedSprite.h"
#include "platform/atlas/AtlasSlicedSprite.h"
#include "platform/render/Textures.h"

namespace engine::render {

namespace {

// Local fraction f (0 at the bottom or left) to texels, along either axis of the box.
float Lerp(float a, float b, float f) { return a + (b - a) * f; }

// The clip is in fractions of the box from its bottom left. With texel rows 0 to 40 and a clip
// from 0.25 up to 1, the patch shows rows 0 to 30: the upper clip edge gives the smaller row. An
// empty clip adds nothing.
void Clipped(const SpriteFrameBox& box, Rect clip, std::vector<SpritePatch>& out) {
    const Vector4& l = box.local;
    const RectF& t = box.tex;
    const float fx0 = std::clamp(clip.x, 0.f, 1.f), fx1 = std::clamp(clip.x + clip.width, 0.f, 1.f);
    const float fy0 = std::clamp(clip.y, 0.f, 1.f), fy1 = std::clamp(clip.y + clip.height, 0.f, 1.f);
    if (fx1 <= fx0 || fy1 <= fy0) return;
    out.push_back({{Lerp(l.x, l.z, fx0), Lerp(l.y, l.w, fy0), Lerp(l.x, l.z, fx1), Lerp(l.y, l.w, fy1)},
                   {Lerp(t.x0, t.x1, fx0), Lerp(t.y1, t.y0, fy1), Lerp(t.x0, t.x1, fx1), Lerp(t.y1, t.y0, fy0)}});
}

// Corners keep their size, edges stretch along one axis and the centre along both. Borders are in
// texels; unit turns them into local lengths.
void Sliced(const AtlasSlicedSprite& s, const SpriteFrameBox& box, Vector2 half, Vector2 unit,
            std::vector<SpritePatch>& out) {
    const RectF& t = box.tex;
    const float dx = t.x1 >= t.x0 ? 1.f : -1.f, dy = t.y1 >= t.y0 ? 1.f : -1.f;
    // Borders never overlap: each side gets at most half of the drawn size.
    const float bl = std::min(s.borderLeft * unit.x, half.x), br = std::min(s.borderRight * unit.x, half.x);
    const float bb = std::min(s.borderBottom * unit.y, half.y), bt = std::min(s.borderTop * unit.y, half.y);
    const float xs[4] = {-half.x, -half.x + bl, half.x - br, half.x};
    const float ys[4] = {-half.y, -half.y + bb, half.y - bt, half.y};
    // The full border is sampled even where its drawn size was limited, so it is squeezed, not
    // cut. Texels 100 to 140 with borders of 8 give 100, 108, 132, 140; mirrored, dx is -1 and
    // they give 140, 132, 108, 100.
    const float us[4] = {t.x0, t.x0 + dx * s.borderLeft, t.x1 - dx * s.borderRight, t.x1};
    const float vs[4] = {t.y1, t.y1 - dy * s.borderBottom, t.y0 + dy * s.borderTop, t.y0};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // A zero border, or two borders that use up the whole size, leaves a column or row
            // without extent.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            out.push_back({{xs[i], ys[j], xs[i + 1], ys[j + 1]}, {us[i], vs[j + 1], us[i + 1], vs[j]}});
        }
}

void Tiled(const SpriteFrameBox& box, Vector2 half, std::vector<SpritePatch>& out) {
    const Vector4& l = box.local;
    const RectF& t = box.tex;
    const float w = std::fabs(l.z - l.x), h = std::fabs(l.w - l.y);
    // A tile without size would never advance the loops below.
    if (w <= 0 || h <= 0) return;
    // Tiles start at the bottom left and are cut at the top and right. With half 25 and width 20
    // they start at -25, -5 and 15, the last half as wide. The small tolerance stops rounding in
    // the running sum from adding a sliver.
    for (float y = -half.y; y < half.y - 1e-4f; y += h) {
        const float fy = std::min(1.f, (half.y - y) / h);
        for (float x = -half.x; x < half.x - 1e-4f; x += w) {
            const float fx = std::min(1.f, (half.x - x) / w);
            out.push_back({{x, y, x + w * fx, y + h * fy}, {t.x0, Lerp(t.y1, t.y0, fy), Lerp(t.x0, t.x1, fx), t.y1}});
        }
    }
}

// Built on first use, with the sepia shader already in it. Map entries stay put when others are
// added, so pointers from Find outlast later registrations.
std::map<std::string, SpriteShader>& SpriteShaderTable() {
    static std::map<std::string, SpriteShader> shaders = [] {
        std::map<std::string, SpriteShader> m;
        m[SpriteShaders::Sepia] = [](Pixel p, const engine::Material& material) {
            const float a = PixelA(p) / 255.f;
            // Nothing to recolour, and the divisions below need an alpha above zero.
            if (a <= 0) return p;
            // Premultiplied in, premultiplied out: the colour is worked on straight.
            const float r = PixelR(p) / 255.f / a, g = PixelG(p) / 255.f / a, b = PixelB(p) / 255.f / a;
            const float saturate = std::clamp(material.GetFloat("_Saturate", 1.f), 0.f, 1.f);
            const float intensity = material.GetFloat("_Intensity", 1.f);
            const Color tone = material.GetColor("_SepiaCol", Color{0.44f, 0.26f, 0.08f, 1.f});
            const float grey = 0.299f * r + 0.587f * g + 0.114f * b;
            // The tone keeps the grey's brightness: a tone of luminance L leans each channel towards tone / L.
            const float lum = std::max(1e-3f, 0.299f * tone.r + 0.587f * tone.g + 0.114f * tone.b);
            // _Saturate 1 keeps the picture's own colour and 0 gives pure sepia. With the default
            // tone lum is about 0.293, so a grey of 0.5 becomes roughly 0.65, 0.47 and 0.28.
            // Clamping before the multiplication by a keeps each channel within alpha, as
            // premultiplied pixels require.
            auto channel = [&](float c, float toneC) {
                const float sepia = std::clamp(grey * (0.4f + 0.6f * toneC / lum), 0.f, 1.f);
                return std::clamp((sepia + (c - sepia) * saturate) * intensity, 0.f, 1.f) * a;
            };
            auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(v * 255.f)); };
            return PackPixel(byte(channel(r, tone.r)), byte(channel(g, tone.g)), byte(channel(b, tone.b)), PixelA(p));
        };
        return m;
    }();
    return shaders;
}

}  // namespace

// Replaces whatever out held, and may leave it empty when nothing is visible. A sized sprite that
// is not sliced is tiled.
void AtlasSpritePatches(const AtlasSprite& sprite, const SpriteFrameBox& box, float unitsPerPixel,
                        std::vector<SpritePatch>& out) {
    out.clear();
    const Vector3 s = sprite.scale() * unitsPerPixel;
    if (auto* sized = dynamic_cast<const AtlasSizedSprite*>(&sprite)) {
        // Dimensions are in pixels: 100 at scale 2 and 0.01 units per pixel gives a half size of
        // 1.
        const Vector2 half{sized->dimensions.x * s.x * 0.5f, sized->dimensions.y * s.y * 0.5f};
        if (auto* sliced = dynamic_cast<const AtlasSlicedSprite*>(sized))
            Sliced(*sliced, box, half, {s.x, s.y}, out);
        else
            Tiled(box, half, out);
        return;
    }
    if (auto* clipped = dynamic_cast<const AtlasClippedSprite*>(&sprite)) {
        Clipped(box, clipped->clipRect, out);
        return;
    }
    out.push_back({box.local, box.tex});
}

// An existing name is overwritten in place, so a pointer found earlier then leads to the new
// shader. An empty function makes Find report the name as absent.
void SpriteShaders::Register(const std::string& name, SpriteShader shader) {
    SpriteShaderTable()[name] = std::move(shader);
}

const SpriteShader* SpriteShaders::Find(const std::string& name) {
    auto& all = SpriteShaderTable();
    const auto it = all.find(name);
    return it == all.end() || !it->second ? nullptr : &it->second;
}

// The result points into scratch, so it holds only until scratch is changed or destroyed. With
// nothing of the box on the page, the result is empty and texels stays as it was.
TextureView SpriteShaders::Apply(const SpriteShader& shader, const engine::Material& material, const TextureView& page,
                                 RectF& texels, std::vector<Pixel>& scratch) {
    // Min and max accept mirrored boxes, and rounding outwards includes partly covered texels:
    // 10.5 to 20.2 takes columns 10 to 20, and the box becomes 0.5 to 10.2.
    const int x0 = std::clamp(static_cast<int>(std::floor(std::min(texels.x0, texels.x1))), 0, page.width);
    const int x1 = std::clamp(static_cast<int>(std::ceil(std::max(texels.x0, texels.x1))), 0, page.width);
    const int y0 = std::clamp(static_cast<int>(std::floor(std::min(texels.y0, texels.y1))), 0, page.height);
    const int y1 = std::clamp(static_cast<int>(std::ceil(std::max(texels.y0, texels.y1))), 0, page.height);
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return {};
    scratch.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            scratch[static_cast<std::size_t>(y * w + x)] =
                shader(page.pixels[static_cast<std::size_t>((y0 + y) * page.width + x0 + x)], material);
    texels = {texels.x0 - float(x0), texels.y0 - float(y0), texels.x1 - float(x0), texels.y1 - float(y0)};
    return {scratch.data(), w, h};
}

namespace {
// The unit normal of a normal map's texel at (u, v) texels, repeating; flat without the map.
Vector3 NormalAt(const TexturePixels* map, float u, float v) {
    if (!map || map->width <= 0 || map->height <= 0) return {0, 0, 1};
    auto wrap = [](float t, int n) {
        // The remainder keeps the sign of a negative index, so -1 in a map 64 wide becomes 63.
        const int i = int(std::floor(t)) % n;
        return i < 0 ? i + n : i;
    };
    const Pixel p =
        map->pixels[std::size_t(wrap(v, map->height)) * std::size_t(map->width) + std::size_t(wrap(u, map->width))];
    const float a = std::max(1, int(PixelA(p))) / 255.f;  // the maps are premultiplied like every picture
    // Undoes the premultiplication, then spreads 0 to 1 over -1 to 1.
    const Vector3 n{PixelR(p) / 255.f / a * 2 - 1, PixelG(p) / 255.f / a * 2 - 1, PixelB(p) / 255.f / a * 2 - 1};
    const float len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    return len > 1e-4f ? Vector3{n.x / len, n.y / len, n.z / len} : Vector3{0, 0, 1};
}

std::shared_ptr<const TexturePixels> MapOf(const engine::Material& material, const std::string& property) {
    const auto t = material.GetTexture(property);
    if (!t) return nullptr;
    return Textures::Load(t->resourcePath.empty() ? t->name : t->resourcePath);
}
}  // namespace

// Gives back the page itself, with tex untouched, when there is no map, no usable light direction
// or the box starts outside the page. Otherwise the view points into a per-thread slot that a
// later call may overwrite, so it must be used before then.
TextureView LitByNormalMaps(const TextureView& page, RectF& tex, const engine::Material& material) {
    const IntRect b = TexelBounds(tex);
    const int x0 = b.x0, y0 = b.y0, x1 = b.x1, y1 = b.y1;
    const int w = std::min(x1, page.width) - std::max(x0, 0), h = std::min(y1, page.height) - std::max(y0, 0);
    if (!page.valid() || w <= 0 || h <= 0 || x0 < 0 || y0 < 0) return page;
    Vector3 l = material.GetVector("_LightDir", {-0.5f, 0.5f, 0.7f});
    const float ll = std::sqrt(l.x * l.x + l.y * l.y + l.z * l.z);
    const auto map1 = MapOf(material, "_NormalMap1"), map2 = MapOf(material, "_NormalMap2");
    if (!(ll > 1e-4f) || (!map1 && !map2)) return page;
    l = {l.x / ll, l.y / ll, l.z / ll};
    // The copy changes in visible steps only (a 32nd of the blend, whole texels of offset), so that between them
    // it keeps its id and its filtered copies.
    const int blendStep = int(std::lround(std::clamp(material.GetFloat("_NormalsBlend"), 0.f, 1.f) * 32));
    const Vector2 offset = material.GetTextureOffset("_NormalMap1");
    // The offset is a fraction of the map: 0.25 of a map 128 wide moves it 32 texels.
    const int ox = map1 ? int(std::lround(offset.x * float(map1->width))) : 0;
    const int oy = map1 ? int(std::lround(offset.y * float(map1->height))) : 0;
    struct Lit {
        std::uint64_t page = 0, map1 = 0, map2 = 0;
        int x0 = 0, y0 = 0, w = 0, h = 0, blend = 0, ox = 0, oy = 0;
        Vector3 light;
        std::vector<Pixel> pixels;
        std::uint64_t id = 0;
        // Compares every input that shapes the pixels; a new input must be added here and to the
        // key, or stale copies would be reused.
        bool Same(const Lit& o) const {
            return page == o.page && map1 == o.map1 && map2 == o.map2 && x0 == o.x0 && y0 == o.y0 && w == o.w &&
                   h == o.h && blend == o.blend && ox == o.ox && oy == o.oy && light.x == o.light.x &&
                   light.y == o.light.y && light.z == o.light.z;
        }
    };
    thread_local Lit kept[4];
    thread_local int next = 0;
    Lit key;
    key.page = page.stableId;
    key.map1 = map1 ? map1->id : 0;
    key.map2 = map2 ? map2->id : 0;
    key.x0 = x0, key.y0 = y0, key.w = w, key.h = h, key.blend = blendStep, key.ox = ox, key.oy = oy, key.light = l;
    Lit* lit = nullptr;
    // A page id of 0 identifies no page, so such pages are lit afresh each time; a slot id of 0
    // marks a slot not filled yet.
    for (Lit& k : kept)
        if (page.stableId && k.id && k.Same(key)) lit = &k;
    if (!lit) {
        lit = &kept[next];
        next = (next + 1) % 4;
        // The old buffer is set aside while the key overwrites the slot, so that its memory can be
        // reused.
        std::vector<Pixel> pixels = std::move(lit->pixels);
        *lit = key;
        pixels.resize(std::size_t(w) * std::size_t(h));
        lit->pixels = std::move(pixels);
        // New pixels need a new id, or filtered copies made for the slot's former contents would
        // be taken for theirs.
        lit->id = NewStableId();
        const float blend = float(blendStep) / 32.f;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The maps repeat over the texels; texel rows run down while the normals' y points up.
                Vector3 n{0, 0, 0};
                if (map1) {
                    // Sampling counts from the corner of the box, not of the page. The y offset is
                    // subtracted because rows run down.
                    const Vector3 a = NormalAt(map1.get(), float(x + ox) + 0.5f, float(y - oy) + 0.5f);
                    n = {a.x * (1 - blend), a.y * (1 - blend), a.z * (1 - blend)};
                }
                const Vector3 b = map2 ? NormalAt(map2.get(), float(x) + 0.5f, float(y) + 0.5f) : Vector3{0, 0, 1};
                // The blend weighs the two maps only when the first exists; the second alone
                // counts in full. A missing second map acts as flat ground and softens the first.
                n = map1 ? Vector3{n.x + b.x * blend, n.y + b.y * blend, n.z + b.z * blend} : b;
                const float len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
                const float facing = len > 1e-4f ? (n.x * l.x + n.y * l.y + n.z * l.z) / len : l.z;
                // Flat ground keeps its colour; slopes turned away from the light darken, down to a half.
                const float shade = std::clamp(1.f - (l.z - facing) * 0.6f, 0.5f, 1.f);
                const Pixel p = page.pixels[std::size_t(y0 + y) * std::size_t(page.width) + std::size_t(x0 + x)];
                const auto k = std::uint8_t(std::lround(shade * 255));
                lit->pixels[std::size_t(y) * std::size_t(w) + std::size_t(x)] =
                    PackPixel(std::uint8_t(PixelR(p) * k / 255), std::uint8_t(PixelG(p) * k / 255),
                              std::uint8_t(PixelB(p) * k / 255), PixelA(p));
            }
    }
    tex = {tex.x0 - float(x0), tex.y0 - float(y0), tex.x1 - float(x0), tex.y1 - float(y0)};
    return {lit->pixels.data(), w, h, page.stableId ? lit->id : 0};
}

}  // namespace engine::render
