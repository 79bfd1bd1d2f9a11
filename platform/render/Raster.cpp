#include "platform/render/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::render {
namespace {

// (v * a) / 255 rounded, for both 8-bit halves of the 0x00ff00ff lanes at once.
inline std::uint32_t MulPairs(std::uint32_t lanes, std::uint32_t a) {
    std::uint32_t t = lanes * a + 0x00800080u;
    return ((t + ((t >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

inline Pixel Scale(Pixel p, std::uint32_t a) {
    return MulPairs(p & 0x00ff00ffu, a) | (MulPairs((p >> 8) & 0x00ff00ffu, a) << 8);
}

inline Pixel Over(Pixel s, Pixel d) {
    const std::uint32_t ia = 255u - PixelA(s);
    // Premultiplied sums stay within a byte.
    return s + Scale(d, ia);
}

inline Pixel Modulate(Pixel p, Pixel tint) {
    auto ch = [](std::uint32_t a, std::uint32_t b) {
        const std::uint32_t t = a * b + 128;
        return (t + (t >> 8)) >> 8;
    };
    return PackPixel(std::uint8_t(ch(PixelR(p), PixelR(tint))), std::uint8_t(ch(PixelG(p), PixelG(tint))),
                     std::uint8_t(ch(PixelB(p), PixelB(tint))), std::uint8_t(ch(PixelA(p), PixelA(tint))));
}

// Scratch space of the rasteriser: grown to the largest row seen, then reused, so that warm frames take no
// heap memory.
struct Scratch {
    std::vector<Pixel> row;
    std::vector<int> columns;
};
Scratch& scratch() {
    thread_local Scratch s;
    return s;
}

}  // namespace

IntRect IntRect::Intersect(IntRect o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

void FillRect(RenderTexture& target, IntRect r, Pixel p) {
    r = r.Intersect(IntRect::Of(target));
    if (r.empty()) return;
    for (int y = r.y0; y < r.y1; ++y) std::fill(target.row(y) + r.x0, target.row(y) + r.x1, p);
}

void BlendRect(RenderTexture& target, IntRect r, Pixel p) {
    if (PixelA(p) == 255) return FillRect(target, r, p);
    if (p == 0) return;
    r = r.Intersect(IntRect::Of(target));
    for (int y = r.y0; y < r.y1; ++y)
        for (Pixel *d = target.row(y) + r.x0, *e = target.row(y) + r.x1; d < e; ++d) *d = Over(p, *d);
}

void BlendRow(Pixel* dst, const Pixel* src, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(int(0xff000000u));
    const __m128i ones = _mm_set1_epi16(0x00ff);
    const __m128i half = _mm_set1_epi16(0x0080);
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        // Four opaque pixels replace, four transparent ones leave the target alone.
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(s, alphaMask), alphaMask)) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(s, zero)) == 0xffff) continue;
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i slo = _mm_unpacklo_epi8(s, zero), shi = _mm_unpackhi_epi8(s, zero);
        __m128i alo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(slo, 0xff), 0xff);
        __m128i ahi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(shi, 0xff), 0xff);
        alo = _mm_xor_si128(alo, ones);
        ahi = _mm_xor_si128(ahi, ones);
        __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), alo), half);
        __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), ahi), half);
        lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
        hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_adds_epu8(s, _mm_packus_epi16(lo, hi)));
    }
#endif
    for (; i < n; ++i) {
        const Pixel s = src[i];
        const std::uint32_t a = PixelA(s);
        if (a == 255)
            dst[i] = s;
        else if (s)
            dst[i] = Over(s, dst[i]);
    }
}

void TintRow(Pixel* row, int n, Pixel tint) {
    if (tint == 0xffffffffu) return;
    for (int i = 0; i < n; ++i) row[i] = Modulate(row[i], tint);
}

void DrawImage(RenderTexture& target, RectF dst, const TextureView& texture, RectF src, Pixel tint, IntRect clip) {
    if (!texture.valid() || tint == 0) return;
    if (dst.x0 > dst.x1) {
        std::swap(dst.x0, dst.x1);
        std::swap(src.x0, src.x1);
    }
    if (dst.y0 > dst.y1) {
        std::swap(dst.y0, dst.y1);
        std::swap(src.y0, src.y1);
    }
    const IntRect cover{int(std::ceil(dst.x0 - 0.5f)), int(std::ceil(dst.y0 - 0.5f)), int(std::ceil(dst.x1 - 0.5f)),
                        int(std::ceil(dst.y1 - 0.5f))};
    const IntRect r = cover.Intersect(clip).Intersect(IntRect::Of(target));
    if (r.empty()) return;
    const float sx = (src.x1 - src.x0) / (dst.x1 - dst.x0), sy = (src.y1 - src.y0) / (dst.y1 - dst.y0);
    const int n = r.x1 - r.x0;
    Scratch& s = scratch();
    if (int(s.columns.size()) < n) s.columns.resize(std::size_t(n));
    if (int(s.row.size()) < n) s.row.resize(std::size_t(n));
    auto texel = [](float t, int size) { return std::clamp(int(std::floor(t)), 0, size - 1); };
    for (int i = 0; i < n; ++i)
        s.columns[std::size_t(i)] = texel(src.x0 + (float(r.x0 + i) + 0.5f - dst.x0) * sx, texture.width);
    // One texel per pixel, left to right: rows of the texture are used in place.
    const bool direct = s.columns[std::size_t(n - 1)] - s.columns[0] == n - 1 && sx > 0.999f && sx < 1.001f;
    for (int y = r.y0; y < r.y1; ++y) {
        const int ty = texel(src.y0 + (float(y) + 0.5f - dst.y0) * sy, texture.height);
        const Pixel* texRow = texture.pixels + std::size_t(ty) * std::size_t(texture.width);
        const Pixel* row;
        if (direct && tint == 0xffffffffu) {
            row = texRow + s.columns[0];
        } else {
            Pixel* out = s.row.data();
            if (direct)
                std::memcpy(out, texRow + s.columns[0], std::size_t(n) * sizeof(Pixel));
            else
                for (int i = 0; i < n; ++i) out[i] = texRow[s.columns[std::size_t(i)]];
            TintRow(out, n, tint);
            row = out;
        }
        BlendRow(target.row(y) + r.x0, row, n);
    }
}

void DrawTriangle(RenderTexture& target, const Vertex& a, const Vertex& b, const Vertex& c, const TextureView* texture,
                  IntRect clip) {
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (!(std::fabs(area) > 1e-8f)) return;
    // Wind counter-clockwise in y-down pixels so that every edge function is positive inside.
    const Vertex* v[3] = {&a, &b, &c};
    if (area < 0) std::swap(v[1], v[2]);
    const float absArea = std::fabs(area);
    IntRect r{int(std::floor(std::min({a.x, b.x, c.x}))), int(std::floor(std::min({a.y, b.y, c.y}))),
              int(std::ceil(std::max({a.x, b.x, c.x}))) + 1, int(std::ceil(std::max({a.y, b.y, c.y}))) + 1};
    r = r.Intersect(clip).Intersect(IntRect::Of(target));
    if (r.empty()) return;
    struct Edge {
        float ax, ay, dx, dy;
        bool topLeft;
        float At(float px, float py) const { return dx * (py - ay) - dy * (px - ax); }
    } e[3];
    for (int i = 0; i < 3; ++i) {
        const Vertex& p = *v[(i + 1) % 3];
        const Vertex& q = *v[(i + 2) % 3];
        const float dx = q.x - p.x, dy = q.y - p.y;
        e[i] = {p.x, p.y, dx, dy, (dy < 0) || (dy == 0 && dx > 0)};
    }
    auto channel = [&](int i, int shift) { return float((v[i]->colour >> shift) & 0xff); };
    const bool textured = texture && texture->valid();
    for (int y = r.y0; y < r.y1; ++y) {
        const float py = float(y) + 0.5f;
        for (int x = r.x0; x < r.x1; ++x) {
            const float px = float(x) + 0.5f;
            float w[3];
            bool inside = true;
            for (int i = 0; i < 3 && inside; ++i) {
                w[i] = e[i].At(px, py);
                inside = w[i] > 0 || (w[i] == 0 && e[i].topLeft);
            }
            if (!inside) continue;
            const float l0 = w[0] / absArea, l1 = w[1] / absArea, l2 = w[2] / absArea;
            auto mix = [&](int shift) {
                return std::uint8_t(std::clamp(
                    l0 * channel(0, shift) + l1 * channel(1, shift) + l2 * channel(2, shift) + 0.5f, 0.f, 255.f));
            };
            Pixel colour = PackPixel(mix(0), mix(8), mix(16), mix(24));
            if (textured) {
                const float u = l0 * v[0]->u + l1 * v[1]->u + l2 * v[2]->u;
                const float t = l0 * v[0]->v + l1 * v[1]->v + l2 * v[2]->v;
                const int tx = std::clamp(int(std::floor(u)), 0, texture->width - 1);
                const int ty = std::clamp(int(std::floor(t)), 0, texture->height - 1);
                colour =
                    Modulate(texture->pixels[std::size_t(ty) * std::size_t(texture->width) + std::size_t(tx)], colour);
            }
            Pixel& d = target.row(y)[x];
            d = Over(colour, d);
        }
    }
}

void DrawMask(RenderTexture& target, int x, int y, const std::uint8_t* coverage, int width, int height, int stride,
              Pixel colour, IntRect clip) {
    const IntRect r = IntRect{x, y, x + width, y + height}.Intersect(clip).Intersect(IntRect::Of(target));
    for (int py = r.y0; py < r.y1; ++py) {
        const std::uint8_t* m = coverage + std::size_t(py - y) * std::size_t(stride) + (r.x0 - x);
        Pixel* d = target.row(py) + r.x0;
        for (int px = r.x0; px < r.x1; ++px, ++m, ++d) {
            if (*m == 0) continue;
            *d = Over(*m == 255 ? colour : Scale(colour, *m), *d);
        }
    }
}

}  // namespace engine::render
