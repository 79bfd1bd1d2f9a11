#include "platform/render/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/render/Mipmaps.h"

#if defined(__SSE2__)
#include <immintrin.h>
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

std::uint64_t& DrawnPixels() {
    thread_local std::uint64_t count = 0;
    return count;
}

IntRect TexelBounds(RectF t) {
    return {int(std::floor(std::min(t.x0, t.x1) + 1e-3f)), int(std::floor(std::min(t.y0, t.y1) + 1e-3f)),
            int(std::ceil(std::max(t.x0, t.x1) - 1e-3f)), int(std::ceil(std::max(t.y0, t.y1) - 1e-3f))};
}

IntRect IntRect::Intersect(IntRect o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

void FillRect(RenderTexture& target, IntRect r, Pixel p) {
    r = r.Intersect(IntRect::Of(target));
    if (r.empty()) return;
    DrawnPixels() += std::uint64_t(r.x1 - r.x0) * std::uint64_t(r.y1 - r.y0);
    for (int y = r.y0; y < r.y1; ++y) std::fill(target.row(y) + r.x0, target.row(y) + r.x1, p);
}

void BlendRect(RenderTexture& target, IntRect r, Pixel p) {
    if (PixelA(p) == 255) return FillRect(target, r, p);
    if (p == 0) return;
    r = r.Intersect(IntRect::Of(target));
    for (int y = r.y0; y < r.y1; ++y)
        for (Pixel *d = target.row(y) + r.x0, *e = target.row(y) + r.x1; d < e; ++d) *d = Over(p, *d);
}

#if defined(__x86_64__)
// Eight pixels a step where the processor has AVX2; the same arithmetic as the four-pixel SSE2 steps.
__attribute__((target("avx2"))) static int BlendAvx2(Pixel* dst, const Pixel* src, int n) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaMask = _mm256_set1_epi32(int(0xff000000u));
    const __m256i ones = _mm256_set1_epi16(0x00ff);
    const __m256i half = _mm256_set1_epi16(0x0080);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_and_si256(s, alphaMask), alphaMask)) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
            continue;
        }
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(s, zero)) == -1) continue;
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        const __m256i slo = _mm256_unpacklo_epi8(s, zero), shi = _mm256_unpackhi_epi8(s, zero);
        __m256i alo = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(slo, 0xff), 0xff);
        __m256i ahi = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(shi, 0xff), 0xff);
        alo = _mm256_xor_si256(alo, ones);
        ahi = _mm256_xor_si256(ahi, ones);
        __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), alo), half);
        __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), ahi), half);
        lo = _mm256_srli_epi16(_mm256_add_epi16(lo, _mm256_srli_epi16(lo, 8)), 8);
        hi = _mm256_srli_epi16(_mm256_add_epi16(hi, _mm256_srli_epi16(hi, 8)), 8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_adds_epu8(s, _mm256_packus_epi16(lo, hi)));
    }
    return i;
}

static bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

void BlendRow(Pixel* dst, const Pixel* src, int n) {
    DrawnPixels() += std::uint64_t(std::max(0, n));
    int i = 0;
#if defined(__x86_64__)
    if (n >= 8 && HasAvx2()) i = BlendAvx2(dst, src, n);
#endif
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

#if defined(__x86_64__)
// Eight pixels a step, rounded as Modulate rounds.
__attribute__((target("avx2"))) static int TintAvx2(Pixel* row, int n, Pixel tint) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i k = _mm256_unpacklo_epi8(_mm256_set1_epi32(int(tint)), zero);  // the tint's four channels, twice
    const __m256i half = _mm256_set1_epi16(128);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + i));
        __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(p, zero), k), half);
        __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(p, zero), k), half);
        lo = _mm256_srli_epi16(_mm256_add_epi16(lo, _mm256_srli_epi16(lo, 8)), 8);
        hi = _mm256_srli_epi16(_mm256_add_epi16(hi, _mm256_srli_epi16(hi, 8)), 8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + i), _mm256_packus_epi16(lo, hi));
    }
    return i;
}
#endif

void TintRow(Pixel* row, int n, Pixel tint) {
    if (tint == 0xffffffffu) return;
    int i = 0;
#if defined(__x86_64__)
    if (HasAvx2()) i = TintAvx2(row, n, tint);
#endif
    for (; i < n; ++i) row[i] = Modulate(row[i], tint);
}

namespace {

// Where a target pixel's centre samples along one axis: the first of the two texels it lies between and the
// second one's weight out of 64, kept inside [lo, hi) so that a sprite's neighbours on its page never bleed in.
// Across a row both texels are always read (the last pair of the row carries the weight 64); down a column the
// weight stays below 64 and the second row is read only when it counts.
struct Tap {
    int index;
    int weight;
};
constexpr int kWeightBits = 6, kOne = 1 << kWeightBits;
inline Tap TapAcross(float texel, int lo, int hi) {
    const float s = texel - 0.5f;  // texel centres sit at half coordinates
    const float f = std::floor(s);
    const int i = int(f);
    if (hi - lo < 2 || i < lo) return {lo, 0};
    if (i >= hi - 1) return {hi - 2, kOne};
    return {i, int(std::lround((s - f) * float(kOne)))};
}
inline Tap TapDown(float texel, int lo, int hi) {
    const float s = texel - 0.5f;
    const float f = std::floor(s);
    const int i = int(f);
    if (hi - lo < 2 || i < lo) return {lo, 0};
    if (i >= hi - 1) return {hi - 1, 0};
    const int w = int(std::lround((s - f) * float(kOne)));
    return w == kOne ? Tap{i + 1, 0} : Tap{i, w};
}

// Scratch space of the filters, reused like the rest.
struct FilterScratch {
    std::vector<int> columns;
    std::vector<std::uint8_t> weights;   // eight per column: (64 - w, w) for each channel
    std::vector<std::uint16_t> rows[2];  // texel rows filtered across, four channels x 64 per pixel
    std::vector<Pixel> out;
};
FilterScratch& filterScratch() {
    thread_local FilterScratch s;
    return s;
}

#if defined(__x86_64__)
// Four target pixels a step: each one's texel pair interleaved channel by channel, multiplied by its weights
// and summed in one instruction.
__attribute__((target("avx2"))) static int FilterAcrossAvx2(const Pixel* texRow, const int* columns,
                                                            const std::uint8_t* weights, int n, std::uint16_t* out) {
    const __m256i order = _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15, 0, 4, 1, 5, 2, 6, 3, 7,
                                           8, 12, 9, 13, 10, 14, 11, 15);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(texRow + columns[i]));
        const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(texRow + columns[i + 1]));
        const __m128i c = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(texRow + columns[i + 2]));
        const __m128i d = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(texRow + columns[i + 3]));
        const __m256i pairs = _mm256_set_m128i(_mm_unpacklo_epi64(c, d), _mm_unpacklo_epi64(a, b));
        const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + 8 * i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * i),
                            _mm256_maddubs_epi16(_mm256_shuffle_epi8(pairs, order), w));
    }
    return i;
}

// Four pixels of two filtered rows mixed by `k` (the weight over 2^15), rounded to bytes in 16-bit lanes; no
// colour above its alpha.
__attribute__((target("avx2"))) static inline __m256i MixDown(const std::uint16_t* a, const std::uint16_t* b,
                                                              __m256i k) {
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a));
    const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b));
    __m256i v = _mm256_add_epi16(x, _mm256_mulhrs_epi16(_mm256_sub_epi16(y, x), k));
    v = _mm256_srli_epi16(_mm256_add_epi16(v, _mm256_set1_epi16(1 << (kWeightBits - 1))), kWeightBits);
    return _mm256_min_epi16(v, _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(v, 0xff), 0xff));
}

// Eight pixels a step.
__attribute__((target("avx2"))) static int FilterDownAvx2(const std::uint16_t* r0, const std::uint16_t* r1, int w1,
                                                          int n, Pixel* out) {
    const __m256i k = _mm256_set1_epi16(short(w1 << (15 - kWeightBits)));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i lo = MixDown(r0 + 4 * i, r1 + 4 * i, k), hi = MixDown(r0 + 4 * i + 16, r1 + 4 * i + 16, k);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                            _mm256_permute4x64_epi64(_mm256_packus_epi16(lo, hi), 0xd8));
    }
    return i;
}
#endif

// One texel row filtered across: each target column's two texels mixed by its weight (16 bits a channel).
void FilterAcross(const Pixel* texRow, const int* columns, const std::uint8_t* weights, int n, bool single,
                  std::uint16_t* out) {
    int i = 0;
    if (single) {
        for (; i < n; ++i) {
            const Pixel t = texRow[columns[i]];
            for (int c = 0; c < 4; ++c) out[4 * i + c] = std::uint16_t(((t >> (8 * c)) & 0xff) * kOne);
        }
        return;
    }
#if defined(__x86_64__)
    if (HasAvx2()) i = FilterAcrossAvx2(texRow, columns, weights, n, out);
#endif
    for (; i < n; ++i) {
        const Pixel t0 = texRow[columns[i]], t1 = texRow[columns[i] + 1];
        const std::uint32_t w0 = weights[8 * i], w1 = weights[8 * i + 1];
        for (int c = 0; c < 4; ++c)
            out[4 * i + c] = std::uint16_t(((t0 >> (8 * c)) & 0xff) * w0 + ((t1 >> (8 * c)) & 0xff) * w1);
    }
}

// Two filtered rows mixed down by `w1` (out of 64) into premultiplied pixels.
void FilterDown(const std::uint16_t* r0, const std::uint16_t* r1, int w1, int n, Pixel* out) {
    int i = 0;
#if defined(__x86_64__)
    if (HasAvx2()) i = FilterDownAvx2(r0, r1, w1, n, out);
#endif
    const int k = w1 << (15 - kWeightBits);
    for (; i < n; ++i) {
        int ch[4];
        for (int c = 0; c < 4; ++c) {
            const int x = r0[4 * i + c], y = r1[4 * i + c];
            ch[c] = (x + (((y - x) * k + (1 << 14)) >> 15) + kOne / 2) >> kWeightBits;
        }
        out[i] = PackPixel(std::uint8_t(std::min(ch[0], ch[3])), std::uint8_t(std::min(ch[1], ch[3])),
                           std::uint8_t(std::min(ch[2], ch[3])), std::uint8_t(ch[3]));
    }
}

// Nearest texels: only for pictures that land 1:1 on whole pixels, where it is exact.
void DrawNearest(RenderTexture& target, IntRect r, RectF dst, const TextureView& texture, RectF src, float sx, float sy,
                 Pixel tint) {
    const int n = r.x1 - r.x0;
    Scratch& s = scratch();
    if (int(s.columns.size()) < n) s.columns.resize(std::size_t(n));
    if (int(s.row.size()) < n) s.row.resize(std::size_t(n));
    auto texel = [](float t, int size) { return std::clamp(int(std::floor(t)), 0, size - 1); };
    for (int i = 0; i < n; ++i)
        s.columns[std::size_t(i)] = texel(src.x0 + (float(r.x0 + i) + 0.5f - dst.x0) * sx, texture.width);
    // One texel per pixel, left to right: rows of the texture are used in place.
    const bool direct = s.columns[std::size_t(n - 1)] - s.columns[0] == n - 1 && sx > 0;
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

// The filtered rows of the target pixels `r` of a picture stretched from `src` over `dst`, handed to
// `sink(y, row)` top to bottom.
template <typename Sink>
void FilterRows(IntRect r, RectF dst, const TextureView& texture, RectF src, float sx, float sy, IntRect b,
                Sink&& sink) {
    const int n = r.x1 - r.x0;
    FilterScratch& s = filterScratch();
    if (int(s.columns.size()) < n) {
        s.columns.resize(std::size_t(n));
        s.weights.resize(std::size_t(n) * 8);
        s.out.resize(std::size_t(n));
        for (auto& row : s.rows) row.resize(std::size_t(n) * 4);
    }
    for (int i = 0; i < n; ++i) {
        const Tap t = TapAcross(src.x0 + (float(r.x0 + i) + 0.5f - dst.x0) * sx, b.x0, b.x1);
        s.columns[std::size_t(i)] = t.index;
        for (std::size_t c = 0; c < 8; c += 2) {
            s.weights[std::size_t(i) * 8 + c] = std::uint8_t(kOne - t.weight);
            s.weights[std::size_t(i) * 8 + c + 1] = std::uint8_t(t.weight);
        }
    }
    const bool single = b.x1 - b.x0 < 2;
    int rowOf[2] = {-1, -1};  // the texel row each filtered row holds; magnified pictures reuse them
    auto filtered = [&](int texRow, int keep) {
        for (int k = 0; k < 2; ++k)
            if (rowOf[k] == texRow) return s.rows[k].data();
        const int k = rowOf[0] == keep ? 1 : 0;
        FilterAcross(texture.pixels + std::size_t(texRow) * std::size_t(texture.width), s.columns.data(),
                     s.weights.data(), n, single, s.rows[k].data());
        rowOf[k] = texRow;
        return s.rows[k].data();
    };
    for (int y = r.y0; y < r.y1; ++y) {
        const Tap t = TapDown(src.y0 + (float(y) + 0.5f - dst.y0) * sy, b.y0, b.y1);
        const int next = t.index + 1;  // read only with a weight, inside the bounds then
        const std::uint16_t* r0 = filtered(t.index, next);
        const std::uint16_t* r1 = t.weight ? filtered(next, t.index) : r0;
        FilterDown(r0, r1, t.weight, n, s.out.data());
        sink(y, s.out.data());
    }
}

void DrawBilinear(RenderTexture& target, IntRect r, RectF dst, const TextureView& texture, RectF src, float sx,
                  float sy, Pixel tint, IntRect b) {
    const int n = r.x1 - r.x0;
    FilterRows(r, dst, texture, src, sx, sy, b, [&](int y, Pixel* row) {
        TintRow(row, n, tint);
        BlendRow(target.row(y) + r.x0, row, n);
    });
}

// ---- Filtered copies of unchanging pictures ----------------------------------------------------------------
// A picture drawn stretched the same way in two frames running (a background, a window's frame) is filtered
// once into a copy of its visible pixels, which later frames blend 1:1. The copies are tinted, keyed by the
// picture's stable id, the texels, the drawn size, the sub-pixel place and the tint, and kept within a budget,
// the least recently used given up first. Pictures whose pixels may change (render textures) carry no id.

// A copy's key: the picture's id and the numbers that fix its pixels (the draw's geometry, bounds, clip, tint).
template <std::size_t N>
struct CopyKey {
    std::uint64_t id;
    std::int32_t q[N];
    bool operator==(const CopyKey&) const = default;
    std::uint64_t Hash() const {
        std::uint64_t h = 1469598103934665603ull ^ id;
        for (std::int32_t v : q) h = (h ^ std::uint32_t(v)) * 1099511628211ull;
        return h;
    }
};

// Copies under one budget, the least recently used given up first. A key is copied at its second draw, so that a
// picture that moves every frame never makes one.
template <typename Copy>
struct CopyCache {
    static constexpr std::size_t kBudget = std::size_t(8) << 20;  // pixels: 32 MB
    std::unordered_map<std::uint64_t, Copy> copies;
    // Keys drawn once, by hash, four to a bucket: two pictures drawn by turns into one slot would push each other
    // out before either's second draw, and neither would ever be copied.
    static constexpr std::size_t kBuckets = 4096, kWays = 4;
    std::uint64_t seen[kBuckets][kWays] = {};
    std::uint8_t nextWay[kBuckets] = {};
    std::size_t pixels = 0;
    std::uint64_t clock = 0;

    // The copy kept under `key`, or null; `make` tells that a new one of `size` pixels is worth making.
    template <typename Key>
    Copy* Find(const Key& key, std::uint64_t h, std::size_t size, bool& make) {
        make = false;
        if (auto it = copies.find(h); it != copies.end()) {
            if (!(it->second.key == key)) return nullptr;  // another picture under the same hash: drawn directly
            it->second.lastUse = ++clock;
            return &it->second;
        }
        const std::size_t bucket = h % kBuckets;
        std::uint64_t* ways = seen[bucket];
        const bool again = std::find(ways, ways + kWays, h) != ways + kWays;
        if (!again) {
            ways[nextWay[bucket]] = h;
            nextWay[bucket] = std::uint8_t((nextWay[bucket] + 1) % kWays);
            return nullptr;
        }
        make = size <= kBudget / 2;
        return nullptr;
    }
    Copy& Make(std::uint64_t h, std::size_t size) {
        while (pixels + size > kBudget && !copies.empty()) {
            auto oldest = copies.begin();
            for (auto it = copies.begin(); it != copies.end(); ++it)
                if (it->second.lastUse < oldest->second.lastUse) oldest = it;
            pixels -= oldest->second.pixels.size();
            copies.erase(oldest);
        }
        Copy& copy = copies[h];
        copy.pixels.resize(size);
        copy.lastUse = ++clock;
        pixels += size;
        return copy;
    }
};

// Source rectangle, drawn size and sub-pixel place (1/256 units), sampling bounds, the visible pixels, tint.
using ScaledKey = CopyKey<17>;

struct ScaledCopy {
    ScaledKey key;
    int width = 0, height = 0;
    std::vector<Pixel> pixels;
    std::uint64_t lastUse = 0;
};

CopyCache<ScaledCopy>& scaledCopies() {
    thread_local CopyCache<ScaledCopy> c;
    return c;
}

// The filtered copy of the visible pixels `r` of the picture whose whole drawn rectangle is `cover`, when one is
// kept or worth making.
const ScaledCopy* FindScaledCopy(RectF dst, const TextureView& texture, RectF src, float sx, float sy, IntRect b,
                                 IntRect cover, IntRect r, Pixel tint) {
    auto q = [](float v) { return std::int32_t(std::lround(v * 256.f)); };
    const ScaledKey key{texture.stableId,
                        {q(src.x0), q(src.y0), q(src.x1), q(src.y1), q(dst.x1 - dst.x0), q(dst.y1 - dst.y0),
                         q(dst.x0 - float(cover.x0)), q(dst.y0 - float(cover.y0)), b.x0, b.y0, b.x1, b.y1,
                         r.x0 - cover.x0, r.y0 - cover.y0, r.x1 - cover.x0, r.y1 - cover.y0, std::int32_t(tint)}};
    auto& c = scaledCopies();
    const std::uint64_t h = key.Hash();
    const std::size_t size = std::size_t(r.x1 - r.x0) * std::size_t(r.y1 - r.y0);
    bool make = false;
    if (ScaledCopy* kept = c.Find(key, h, size, make)) return kept;
    if (!make) return nullptr;
    ScaledCopy& copy = c.Make(h, size);
    copy.key = key;
    copy.width = r.x1 - r.x0;
    copy.height = r.y1 - r.y0;
    FilterRows(r, dst, texture, src, sx, sy, b, [&](int y, Pixel* row) {
        TintRow(row, copy.width, tint);
        std::memcpy(copy.pixels.data() + std::size_t(y - r.y0) * std::size_t(copy.width), row,
                    std::size_t(copy.width) * sizeof(Pixel));
    });
    return &copy;
}

void DrawScaledCopy(RenderTexture& target, const ScaledCopy& copy, IntRect r) {
    for (int y = r.y0; y < r.y1; ++y)
        BlendRow(target.row(y) + r.x0, copy.pixels.data() + std::size_t(y - r.y0) * std::size_t(copy.width),
                 r.x1 - r.x0);
}

inline bool Whole(float v) { return std::fabs(v - std::round(v)) < 1e-3f; }

}  // namespace

void DrawImage(RenderTexture& target, RectF dst, const TextureView& texture, RectF src, Pixel tint, IntRect clip,
               const IntRect* bounds) {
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
    if (texture.stableId && std::min(std::fabs(sx), std::fabs(sy)) >= 2.f) {
        // Minified: drawn from the mip level that brings it back under two texels a pixel.
        int level = 0;
        const TextureView mip = MipLevel(texture, std::min(std::fabs(sx), std::fabs(sy)), level);
        if (level > 0) {
            const float k = 1.f / float(1 << level);
            const IntRect b =
                MipBounds(bounds ? *bounds : TexelBounds(src), level).Intersect({0, 0, mip.width, mip.height});
            if (b.empty()) return;
            return DrawImage(target, dst, mip, {src.x0 * k, src.y0 * k, src.x1 * k, src.y1 * k}, tint, clip, &b);
        }
    }
    const float u = src.x0 + (float(r.x0) + 0.5f - dst.x0) * sx, v = src.y0 + (float(r.y0) + 0.5f - dst.y0) * sy;
    const bool oneToOne = std::fabs(std::fabs(sx) - 1) < 1e-4f && std::fabs(std::fabs(sy) - 1) < 1e-4f &&
                          Whole(u - 0.5f) && Whole(v - 0.5f);
    if (oneToOne) return DrawNearest(target, r, dst, texture, src, sx, sy, tint);
    IntRect b = bounds ? *bounds : TexelBounds(src);
    b = b.Intersect({0, 0, texture.width, texture.height});
    if (b.empty()) return;
    if (texture.stableId)
        if (const ScaledCopy* copy = FindScaledCopy(dst, texture, src, sx, sy, b, cover, r, tint))
            return DrawScaledCopy(target, *copy, r);
    DrawBilinear(target, r, dst, texture, src, sx, sy, tint, b);
}

namespace {
// One bilinear sample at texel coordinates (u, v) inside `b`, with the weights the image filter uses.
Pixel SampleBilinear(const TextureView& t, float u, float v, IntRect b) {
    const Tap x = TapAcross(u, b.x0, b.x1), y = TapDown(v, b.y0, b.y1);
    const int x1 = b.x1 - b.x0 < 2 ? x.index : x.index + 1, y1 = y.weight ? y.index + 1 : y.index;
    const Pixel* r0 = t.pixels + std::size_t(y.index) * std::size_t(t.width);
    const Pixel* r1 = t.pixels + std::size_t(y1) * std::size_t(t.width);
    const Pixel p00 = r0[x.index], p01 = r0[x1], p10 = r1[x.index], p11 = r1[x1];
    const int wx1 = x.weight, wx0 = kOne - wx1, k = y.weight << (15 - kWeightBits);
    int ch[4];
    for (int c = 0; c < 4; ++c) {
        const int s = 8 * c;
        const int top = int((p00 >> s) & 0xff) * wx0 + int((p01 >> s) & 0xff) * wx1;
        const int bottom = int((p10 >> s) & 0xff) * wx0 + int((p11 >> s) & 0xff) * wx1;
        ch[c] = (top + (((bottom - top) * k + (1 << 14)) >> 15) + kOne / 2) >> kWeightBits;
    }
    return PackPixel(std::uint8_t(std::min(ch[0], ch[3])), std::uint8_t(std::min(ch[1], ch[3])),
                     std::uint8_t(std::min(ch[2], ch[3])), std::uint8_t(ch[3]));
}
}  // namespace

void DrawTriangle(RenderTexture& target, const Vertex& a, const Vertex& b, const Vertex& c, const TextureView* texture,
                  IntRect clip, const IntRect* bounds) {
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
    IntRect tb = textured ? IntRect{0, 0, texture->width, texture->height} : IntRect{};
    if (textured && bounds) tb = bounds->Intersect(tb);
    if (textured && tb.empty()) return;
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
                colour = Modulate(SampleBilinear(*texture, u, t, tb), colour);
            }
            Pixel& d = target.row(y)[x];
            d = Over(colour, d);
            ++DrawnPixels();
        }
    }
}

namespace {
// Where a texel coordinate `s` (already less the half texel) falls: its texel and the weight of the next one out
// of 64, as the taps weigh it; the weight's rounding is done by hand, lround's libm call costing more than the
// rest of the sample.
inline int RoundedWeight(float s, float f) { return int((s - f) * float(kOne) + 0.5f); }

// The samples of one span, stepping (u, v) by (du, dv) a pixel; the same taps and arithmetic as SampleBilinear.
void SampleSpan(const TextureView& t, float u, float v, float du, float dv, IntRect b, int n, Pixel* out);

#if defined(__x86_64__)
// One sample's four channels in 16-bit lanes at a time: the texel pairs across weighed in one multiply, the two
// rows mixed as the image filter mixes them.
__attribute__((target("avx2"))) void SampleSpanAvx2(const TextureView& t, float u, float v, float du, float dv,
                                                    IntRect b, int n, Pixel* out) {
    const __m128i round = _mm_set1_epi16(1 << (kWeightBits - 1));
    for (int i = 0; i < n; ++i, u += du, v += dv) {
        int ix, wx, iy, wy;
        {
            const float s = u - 0.5f, f = std::floor(s);
            const int k = int(f);
            if (k < b.x0)
                ix = b.x0, wx = 0;
            else if (k >= b.x1 - 1)
                ix = b.x1 - 2, wx = kOne;
            else
                ix = k, wx = RoundedWeight(s, f);
        }
        {
            const float s = v - 0.5f, f = std::floor(s);
            const int k = int(f);
            if (k < b.y0)
                iy = b.y0, wy = 0;
            else if (k >= b.y1 - 1)
                iy = b.y1 - 1, wy = 0;
            else {
                iy = k, wy = RoundedWeight(s, f);
                if (wy == kOne) ++iy, wy = 0;
            }
        }
        const Pixel* r0 = t.pixels + std::size_t(iy) * std::size_t(t.width) + ix;
        const Pixel* r1 = wy ? r0 + t.width : r0;
        const __m128i w = _mm_set_epi16(short(wx), short(wx), short(wx), short(wx), short(kOne - wx), short(kOne - wx),
                                        short(kOne - wx), short(kOne - wx));
        __m128i top = _mm_mullo_epi16(_mm_cvtepu8_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0))), w);
        __m128i bottom = _mm_mullo_epi16(_mm_cvtepu8_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r1))), w);
        top = _mm_add_epi16(top, _mm_srli_si128(top, 8));
        bottom = _mm_add_epi16(bottom, _mm_srli_si128(bottom, 8));
        const __m128i k = _mm_set1_epi16(short(wy << (15 - kWeightBits)));
        __m128i c = _mm_add_epi16(top, _mm_mulhrs_epi16(_mm_sub_epi16(bottom, top), k));
        c = _mm_srli_epi16(_mm_add_epi16(c, round), kWeightBits);
        c = _mm_min_epi16(c, _mm_shufflelo_epi16(c, 0xff));
        out[i] = Pixel(_mm_cvtsi128_si32(_mm_packus_epi16(c, c)));
    }
}
#endif

void SampleSpan(const TextureView& t, float u, float v, float du, float dv, IntRect b, int n, Pixel* out) {
#if defined(__x86_64__)
    if (b.x1 - b.x0 >= 2 && b.y1 - b.y0 >= 2 && HasAvx2()) return SampleSpanAvx2(t, u, v, du, dv, b, n, out);
#endif
    for (int i = 0; i < n; ++i, u += du, v += dv) out[i] = SampleBilinear(t, u, v, b);
}
}  // namespace

namespace {
// Turned pictures that do not move keep filtered copies too: the texels of each row's span, tinted, keyed by the
// picture's id and the exact corners, texels, tint, visible rectangle and sampling bounds of the draw.
using QuadKey = CopyKey<25>;

struct QuadCopy {
    QuadKey key;
    IntRect r;
    std::vector<std::int32_t> spans;  // per row of r: its first pixel and its length
    std::vector<Pixel> pixels;        // the rows' spans one after another
    std::uint64_t lastUse = 0;
};

CopyCache<QuadCopy>& quadCopies() {
    thread_local CopyCache<QuadCopy> c;
    return c;
}

void DrawQuadCopy(RenderTexture& target, const QuadCopy& copy) {
    const Pixel* p = copy.pixels.data();
    for (int y = copy.r.y0, i = 0; y < copy.r.y1; ++y, i += 2) {
        const int x0 = copy.spans[std::size_t(i)], n = copy.spans[std::size_t(i) + 1];
        if (n <= 0) continue;
        BlendRow(target.row(y) + x0, p, n);
        p += n;
    }
}
}  // namespace

bool DrawQuad(RenderTexture& target, const Vertex (&q)[4], const TextureView& texture, IntRect clip,
              const IntRect* bounds) {
    const Pixel tint = q[0].colour;
    if (q[1].colour != tint || q[2].colour != tint || q[3].colour != tint) return false;
    constexpr float eps = 1e-3f;
    if (std::fabs(q[0].x + q[2].x - q[1].x - q[3].x) > eps || std::fabs(q[0].y + q[2].y - q[1].y - q[3].y) > eps ||
        std::fabs(q[0].u + q[2].u - q[1].u - q[3].u) > eps || std::fabs(q[0].v + q[2].v - q[1].v - q[3].v) > eps)
        return false;
    if (!texture.valid() || tint == 0) return true;
    const Vertex &a = q[0], &b = q[1], &c = q[2];
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (!(std::fabs(area) > 1e-8f)) return true;
    IntRect tb{0, 0, texture.width, texture.height};
    if (bounds) tb = bounds->Intersect(tb);
    if (tb.empty()) return true;
    if (texture.stableId) {
        // Texels a pixel across and down; minified, drawn from the mip level that brings it under two.
        const float inv = 1.f / area;
        const float across = std::hypot(((b.u - a.u) * (c.y - a.y) - (c.u - a.u) * (b.y - a.y)) * inv,
                                        ((b.v - a.v) * (c.y - a.y) - (c.v - a.v) * (b.y - a.y)) * inv);
        const float down = std::hypot(((c.u - a.u) * (b.x - a.x) - (b.u - a.u) * (c.x - a.x)) * inv,
                                      ((c.v - a.v) * (b.x - a.x) - (b.v - a.v) * (c.x - a.x)) * inv);
        if (std::min(across, down) >= 2.f) {
            int level = 0;
            const TextureView mip = MipLevel(texture, std::min(across, down), level);
            if (level > 0) {
                const float k = 1.f / float(1 << level);
                Vertex m[4];
                for (int i = 0; i < 4; ++i) m[i] = {q[i].x, q[i].y, q[i].u * k, q[i].v * k, q[i].colour};
                const IntRect mb = MipBounds(tb, level).Intersect({0, 0, mip.width, mip.height});
                if (mb.empty()) return true;
                return DrawQuad(target, m, mip, clip, &mb);
            }
        }
    }
    // Counter-clockwise in y-down pixels, as the triangles wind: every edge function is positive inside.
    const Vertex* w[4] = {&q[0], &q[1], &q[2], &q[3]};
    if (area < 0) std::swap(w[1], w[3]);
    IntRect r{int(std::floor(std::min({q[0].x, q[1].x, q[2].x, q[3].x}))),
              int(std::floor(std::min({q[0].y, q[1].y, q[2].y, q[3].y}))),
              int(std::ceil(std::max({q[0].x, q[1].x, q[2].x, q[3].x}))) + 1,
              int(std::ceil(std::max({q[0].y, q[1].y, q[2].y, q[3].y}))) + 1};
    r = r.Intersect(clip).Intersect(IntRect::Of(target));
    if (r.empty()) return true;

    QuadKey key{};
    std::uint64_t keyHash = 0;
    bool make = false;
    if (texture.stableId) {
        key.id = texture.stableId;
        std::int32_t* k = key.q;
        for (const Vertex& v : q)
            for (float f : {v.x, v.y, v.u, v.v}) std::memcpy(k++, &f, sizeof f);
        for (std::int32_t i : {std::int32_t(tint), r.x0, r.y0, r.x1, r.y1, tb.x0, tb.y0, tb.x1, tb.y1}) *k++ = i;
        keyHash = key.Hash();
        if (const QuadCopy* kept =
                quadCopies().Find(key, keyHash, std::size_t(r.x1 - r.x0) * std::size_t(r.y1 - r.y0), make)) {
            DrawQuadCopy(target, *kept);
            return true;
        }
    }

    struct Edge {
        float ax, ay, dx, dy;
        bool topLeft;
        bool Inside(float px, float py) const {
            const float e = dx * (py - ay) - dy * (px - ax);
            return e > 0 || (e == 0 && topLeft);
        }
    } e[4];
    for (int i = 0; i < 4; ++i) {
        const Vertex& p = *w[i];
        const Vertex& n = *w[(i + 1) % 4];
        const float dx = n.x - p.x, dy = n.y - p.y;
        e[i] = {p.x, p.y, dx, dy, (dy < 0) || (dy == 0 && dx > 0)};
    }
    // The texel coordinates are affine over the whole parallelogram: their steps per pixel across and down.
    const float inv = 1.f / area;
    const float dudx = ((b.u - a.u) * (c.y - a.y) - (c.u - a.u) * (b.y - a.y)) * inv;
    const float dudy = ((c.u - a.u) * (b.x - a.x) - (b.u - a.u) * (c.x - a.x)) * inv;
    const float dvdx = ((b.v - a.v) * (c.y - a.y) - (c.v - a.v) * (b.y - a.y)) * inv;
    const float dvdy = ((c.v - a.v) * (b.x - a.x) - (b.v - a.v) * (c.x - a.x)) * inv;
    // The row's span [x0, x1).
    auto span = [&](int y, int& x0, int& x1) {
        const float py = float(y) + 0.5f;
        x0 = r.x0, x1 = r.x1;
        for (const Edge& g : e) {
            if (g.dy == 0) {
                if (!g.Inside(0.f, py)) x1 = x0;
                continue;
            }
            // Where the edge crosses the row's centre line, then settled on the exact edge test.
            const float cross = g.ax + g.dx * (py - g.ay) / g.dy - 0.5f;
            const float guess = std::clamp(std::ceil(cross), float(r.x0) - 1.f, float(r.x1) + 1.f);
            int x = int(guess);
            auto in = [&](int px) { return g.Inside(float(px) + 0.5f, py); };
            if (g.dy < 0) {  // inside to the right
                while (x > r.x0 && in(x - 1)) --x;
                while (x < r.x1 && !in(x)) ++x;
                x0 = std::max(x0, x);
            } else {  // inside to the left
                while (x < r.x1 && in(x)) ++x;
                while (x > r.x0 && !in(x - 1)) --x;
                x1 = std::min(x1, x);
            }
        }
    };
    // The span's samples, tinted.
    auto sample = [&](int y, int x0, int n, Pixel* out) {
        const float fx = float(x0) + 0.5f - a.x, fy = float(y) + 0.5f - a.y;
        SampleSpan(texture, a.u + dudx * fx + dudy * fy, a.v + dvdx * fx + dvdy * fy, dudx, dvdx, tb, n, out);
        TintRow(out, n, tint);
    };

    if (make) {
        thread_local std::vector<std::int32_t> spans;
        spans.resize(std::size_t(r.y1 - r.y0) * 2);
        std::size_t size = 0;
        for (int y = r.y0, i = 0; y < r.y1; ++y, i += 2) {
            int x0, x1;
            span(y, x0, x1);
            spans[std::size_t(i)] = x0;
            spans[std::size_t(i) + 1] = std::max(0, x1 - x0);
            size += std::size_t(std::max(0, x1 - x0));
        }
        QuadCopy* copy = &quadCopies().Make(keyHash, size);
        copy->key = key;
        copy->r = r;
        copy->spans = spans;
        Pixel* p = copy->pixels.data();
        for (int y = r.y0, i = 0; y < r.y1; ++y, i += 2) {
            const int n = copy->spans[std::size_t(i) + 1];
            if (n <= 0) continue;
            sample(y, copy->spans[std::size_t(i)], n, p);
            p += n;
        }
        DrawQuadCopy(target, *copy);
        return true;
    }

    Scratch& s = scratch();
    if (int(s.row.size()) < r.x1 - r.x0) s.row.resize(std::size_t(r.x1 - r.x0));
    for (int y = r.y0; y < r.y1; ++y) {
        int x0, x1;
        span(y, x0, x1);
        if (x1 <= x0) continue;
        const int n = x1 - x0;
        Pixel* out = s.row.data();
        sample(y, x0, n, out);
        BlendRow(target.row(y) + x0, out, n);
    }
    return true;
}

void DrawMask(RenderTexture& target, int x, int y, const std::uint8_t* coverage, int width, int height, int stride,
              Pixel colour, IntRect clip) {
    const IntRect r = IntRect{x, y, x + width, y + height}.Intersect(clip).Intersect(IntRect::Of(target));
    for (int py = r.y0; py < r.y1; ++py) {
        const std::uint8_t* m = coverage + std::size_t(py - y) * std::size_t(stride) + (r.x0 - x);
        Pixel* d = target.row(py) + r.x0;
        for (int px = r.x0; px < r.x1; ++px, ++m, ++d) {
            if (*m == 0) continue;
            ++DrawnPixels();
            *d = Over(*m == 255 ? colour : Scale(colour, *m), *d);
        }
    }
}

void DrawMaskTransformed(RenderTexture& target, float x, float y, float ax, float ay, float dx, float dy,
                         const std::uint8_t* coverage, int width, int height, int stride, Pixel colour, IntRect clip) {
    const float det = ax * dy - ay * dx;
    if (!(std::fabs(det) > 1e-6f) || width <= 0 || height <= 0) return;
    const float cx[4] = {x, x + ax * float(width), x + dx * float(height), x + ax * float(width) + dx * float(height)};
    const float cy[4] = {y, y + ay * float(width), y + dy * float(height), y + ay * float(width) + dy * float(height)};
    IntRect r{int(std::floor(*std::min_element(cx, cx + 4))), int(std::floor(*std::min_element(cy, cy + 4))),
              int(std::ceil(*std::max_element(cx, cx + 4))) + 1, int(std::ceil(*std::max_element(cy, cy + 4))) + 1};
    r = r.Intersect(clip).Intersect(IntRect::Of(target));
    // The coverage at a texel place, zero outside the mask.
    auto at = [&](int col, int row) -> int {
        if (col < 0 || row < 0 || col >= width || row >= height) return 0;
        return coverage[std::size_t(row) * std::size_t(stride) + std::size_t(col)];
    };
    for (int py = r.y0; py < r.y1; ++py) {
        Pixel* d = target.row(py);
        for (int px = r.x0; px < r.x1; ++px) {
            const float ox = float(px) + 0.5f - x, oy = float(py) + 0.5f - y;
            const float s = (ox * dy - oy * dx) / det - 0.5f, t = (ax * oy - ay * ox) / det - 0.5f;
            if (s <= -1 || t <= -1 || s >= float(width) || t >= float(height)) continue;
            const int c0 = int(std::floor(s)), r0 = int(std::floor(t));
            const float fs = s - float(c0), ft = t - float(r0);
            const float top = float(at(c0, r0)) * (1 - fs) + float(at(c0 + 1, r0)) * fs;
            const float bottom = float(at(c0, r0 + 1)) * (1 - fs) + float(at(c0 + 1, r0 + 1)) * fs;
            const int m = int(top * (1 - ft) + bottom * ft + 0.5f);
            if (m <= 0) continue;
            ++DrawnPixels();
            d[px] = Over(m >= 255 ? colour : Scale(colour, std::uint32_t(m)), d[px]);
        }
    }
}

}  // namespace engine::render
