/*
 * Runs two separate generators of the same kind, one for the general draws and one for
 * CreateRandomOrder, so that dealing an order does not shift the seeded sequence. Integer draws
 * from either go through RangeFrom and Below, while float draws take their bits directly from the
 * shared one.
 */
#include "core/text/Randomizer.h"

#include <cmath>
#include <random>

#include "platform/engine/scenes/Time.h"

namespace {

class Xorshift128 {
public:
    explicit Xorshift128(std::uint32_t seed) { Seed(seed); }

    void Seed(std::uint32_t seed) {
        x_ = seed;
        // Each word is derived from the one before, so even seed 0 avoids the all-zero state, in
        // which xorshift would return 0 forever: y becomes 1.
        y_ = x_ * 1812433253u + 1u;
        z_ = y_ * 1812433253u + 1u;
        w_ = z_ * 1812433253u + 1u;
    }

    std::uint32_t Next() {
        std::uint32_t t = x_ ^ (x_ << 11);
        x_ = y_;
        y_ = z_;
        z_ = w_;
        w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
        return w_;
    }

    // Uniform in [0, span), span > 0.
    std::uint32_t Below(std::uint32_t span) {
        std::uint64_t m = std::uint64_t{Next()} * span;
        auto low = static_cast<std::uint32_t>(m);
        if (low < span) {
            // This is 2^32 mod span, computed in 32 bits. For span 6 it is 4, so low parts 0 to 3
            // are drawn again. As it is smaller than span, the outer test can skip the division.
            const std::uint32_t threshold = (0u - span) % span;
            while (low < threshold) {
                m = std::uint64_t{Next()} * span;
                low = static_cast<std::uint32_t>(m);
            }
        }
        return static_cast<std::uint32_t>(m >> 32);
    }

private:
    std::uint32_t x_ = 0, y_ = 0, z_ = 0, w_ = 0;
};

std::uint32_t SystemSeed() {
    std::random_device rd;
    return rd() ^ static_cast<std::uint32_t>(engine::DateTime::UtcNowMs());
}

// The shared stream; seeded from the system until the game seeds it.
Xorshift128& Shared() {
    static Xorshift128 gen(SystemSeed());
    return gen;
}

// CreateRandomOrder's own generator.
Xorshift128& Own() {
    static Xorshift128 gen(SystemSeed());
    return gen;
}

int RangeFrom(Xorshift128& gen, int begin, int end) {
    if (begin == end) return begin;
    // Widened first, because the difference of two ints can overflow. For 5 down to 2 the offset
    // is 0 to 2, giving 5, 4 or 3.
    const std::int64_t span = std::int64_t{end} - begin;
    const auto offset = static_cast<std::int64_t>(gen.Below(static_cast<std::uint32_t>(span < 0 ? -span : span)));
    return static_cast<int>(span > 0 ? begin + offset : begin - offset);
}

}  // namespace

void Randomizer::InitState(int seed) { Shared().Seed(static_cast<std::uint32_t>(seed)); }

void Randomizer::InitOrderState(int seed) { Own().Seed(static_cast<std::uint32_t>(seed)); }

void Randomizer::InitState() { InitState(static_cast<int>(static_cast<std::uint32_t>(engine::DateTime::NowMs()))); }

int Randomizer::GetRandValue(int begin, int end) { return RangeFrom(Shared(), begin, end); }

float Randomizer::GetRandValue(float begin, float end) {
    // 24 bits reach at most 16777215, which a float holds exactly, so t can be exactly 1.
    const float t = static_cast<float>(Shared().Next() >> 8) / 16777215.f;
    const float v = std::lerp(begin, end, t);
    // lerp is exact at both ends; keep rounding inside the range for the points between.
    return std::clamp(v, std::min(begin, end), std::max(begin, end));
}

int Randomizer::GetRandOneMinusOne() { return GetRandValue(-1.f, 1.f) > 0.f ? 1 : -1; }

bool Randomizer::GetRandBool() { return GetRandValue(0, 2) == 1; }

std::vector<int> Randomizer::CreateRandomOrder(int begin, int end) {
    const std::int64_t length = std::abs(std::int64_t{end} - begin);
    if (length > INT32_MAX) throw std::length_error("CreateRandomOrder: more than 2^31 - 1 numbers");
    std::vector<int> order(static_cast<std::size_t>(length), 0);
    if (begin < end)
        for (std::int64_t k = 0; k < length; ++k) order[static_cast<std::size_t>(k)] = static_cast<int>(begin + k);
    const int n = static_cast<int>(length);
    // Partners come from the whole range, not just the remaining positions.
    for (int i = 0; i < n; ++i) std::swap(order[i], order[RangeFrom(Own(), 0, n)]);
    return order;
}
