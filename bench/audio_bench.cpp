// Mixes 32 playing voices for one 60-fps frame (800 frames of 48 kHz stereo), the master limiter on, beside a
// plain loop that only sums the same samples into the same block. Target: BM_Mix32Voices within 2x of
// BM_PlainSum32Voices; its "allocs_per_frame" counter (a counting allocator) must read 0 after warm-up.
// BM_Mix32VoicesResampled mixes 22.05 kHz mono clips, as the shipped sounds are, and BM_Mix32VoicesNoLimiter
// the same as BM_Mix32Voices with the limiter off, for reference.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/scenes/Application.h"

namespace {
// Allocations by all threads since the process began; MixVoices uses the difference between two
// readings. Relaxed order is enough, since the count guards no other data.
std::atomic<long long> g_allocations{0};

void* CountedAlloc(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may return null for a size of 0, which would be taken for a failure here, while
    // operator new has to return a real pointer; hence at least one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* CountedAlignedAlloc(std::size_t n, std::align_val_t a) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t align = static_cast<std::size_t>(a);
    // Rounds the size up to a multiple of the alignment, as aligned_alloc expects: 100 bytes at
    // alignment 64 become 128. A size of 0 stays 0 and is replaced by one alignment unit below.
    const std::size_t size = (n + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, size ? size : align)) return p;
    throw std::bad_alloc();
}
}  // namespace

// These replace the global operators for the whole program, so allocations made with new inside
// the engine are counted too; direct calls to malloc are not.
void* operator new(std::size_t n) { return CountedAlloc(n); }
void* operator new[](std::size_t n) { return CountedAlloc(n); }
void* operator new(std::size_t n, std::align_val_t a) { return CountedAlignedAlloc(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return CountedAlignedAlloc(n, a); }
// Blocks from malloc and from aligned_alloc are both released with free, so all the delete forms
// can ignore size and alignment. They have to stay paired with the operators above.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

constexpr int kVoices = 32;
constexpr int kFrame = 800;

// Makes repeatable interleaved samples between -0.5 and 0.5: the remainder runs from 0 to 2000, so
// with seed 0 the sample at i = 1 is 1916 / 2000 - 0.5 = 0.458. The seed shifts the pattern, so
// that the voices differ.
std::shared_ptr<engine::AudioClip> Clip(int rate, int channels, int seconds, int seed) {
    std::vector<float> data(static_cast<std::size_t>(rate) * seconds * channels);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<float>((i * 7919 + seed * 104729) % 2001) / 2000.f - 0.5f;
    return engine::AudioClip::Create("bench", channels, rate, std::move(data));
}

struct Voices {
    // The application works over a scratch data folder, leaving the user's data alone.
    static engine::AppOptions Options() {
        engine::AppOptions o;
        o.dataDir = (std::filesystem::temp_directory_path() / "qm-audio-bench").string();
        std::filesystem::create_directories(o.dataDir);
        return o;
    }
    // The application is built in the initialiser list, so it exists before the body creates
    // objects for the voices. As the first member it is also destroyed last, after the clips
    // vector.
    Voices(int rate, int channels) : app(std::make_unique<engine::Application>(Options())) {
        for (int v = 0; v < kVoices; ++v) {
            auto clip = Clip(rate, channels, 10, v);
            clips.push_back(clip);
            auto* s = engine::GameObject::Create("Voice")->AddComponent<engine::AudioSource>();
            s->SetClip(clip);
            // Ten seconds at 48 kHz are only 600 blocks of 800 frames; looping keeps all the
            // voices playing however many iterations are run.
            s->loop = true;
            // The volumes climb from 0.50 to 0.81, a different one for each voice.
            s->SetVolume(0.5f + 0.01f * v);
            s->Play();
        }
    }
    std::unique_ptr<engine::Application> app;
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
};

void MixVoices(benchmark::State& state, int rate, int channels, bool limiter = true) {
    Voices voices(rate, channels);
    auto& mixer = engine::AudioMixer::Instance();
    mixer.SetLimiter(limiter);
    for (int i = 0; i < 10; ++i) mixer.Mix(kFrame);  // warm-up
    // Read after the warm-up mixes, so what building the voices and the first blocks allocated is
    // left out.
    const long long before = g_allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        mixer.Mix(kFrame);
        benchmark::DoNotOptimize(mixer.Block());
        ++frames;
    }
    // The right side of the assignment is evaluated first, so the allocations for the counter's
    // own name and entry are not in the figure. Three allocations over 1000 frames would read
    // 0.003.
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(g_allocations.load() - before) /
                                                            static_cast<double>(frames ? frames : 1));
    state.SetItemsProcessed(state.iterations() * kFrame * kVoices);
    // The mixer is a shared instance that outlives this run, so the limiter is switched back on
    // for whatever uses it next.
    mixer.SetLimiter(true);
}

void BM_Mix32Voices(benchmark::State& state) { MixVoices(state, 48000, 2); }
void BM_Mix32VoicesNoLimiter(benchmark::State& state) { MixVoices(state, 48000, 2, false); }
void BM_Mix32VoicesResampled(benchmark::State& state) { MixVoices(state, 22050, 1); }

// The baseline: every voice's next 800 stereo frames added into a cleared block, nothing else.
void BM_PlainSum32Voices(benchmark::State& state) {
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    for (int v = 0; v < kVoices; ++v) clips.push_back(Clip(48000, 2, 10, v));
    std::vector<float> block(kFrame * 2);
    std::int64_t pos = 0;
    const std::int64_t len = clips[0]->samples();
    for (auto _ : state) {
        std::fill(block.begin(), block.end(), 0.f);
        // Starts over when a whole block no longer fits. With 480,000 frames the last block begins
        // at 479,200, and the next pass returns to 0, so the reads below stay inside the clips,
        // which all have the same length.
        if (pos + kFrame > len) pos = 0;
        for (auto& c : clips) {
            // The position counts stereo frames and the data is interleaved, hence the factor of
            // 2.
            const float* src = c->data() + pos * 2;
            for (int i = 0; i < kFrame * 2; ++i) block[i] += src[i];
        }
        pos += kFrame;
        benchmark::DoNotOptimize(block.data());
    }
    // An item is one frame of one voice, 25,600 an iteration, as in MixVoices, so the rates can be
    // set side by side.
    state.SetItemsProcessed(state.iterations() * kFrame * kVoices);
}

BENCHMARK(BM_Mix32Voices);
BENCHMARK(BM_PlainSum32Voices);
BENCHMARK(BM_Mix32VoicesResampled);
BENCHMARK(BM_Mix32VoicesNoLimiter);

}  // namespace
