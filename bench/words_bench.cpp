// The words game's dictionary. Targets: building the dictionary from a 50,000-line list (BM_BuildDictionary:
// the split at LF and CR, the UTF-8 check and UTF-16 form, the length filter and the ordinal sort) within 1.5x
// of splitting the same text and sorting its lines with std::sort (BM_SplitAndSort); a row's solved test
// (BM_RowSolved: the arrangement of the tiles, then the lookup) within 1.2x of std::binary_search on the same
// list (BM_BinarySearch). Compare the pairs of one run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "minigames/words/RowLogic.h"
#include "minigames/words/WordList.h"
#include "platform/base/Strings.h"

namespace {

using MiniGames::Word::WordList;
namespace RowLogic = MiniGames::Word::RowLogic;

// 50,000 lines of 2 to 7 capital letters, every fourth ending in CR LF.
const std::string& ListText() {
    static const std::string text = [] {
        std::mt19937 rng(5);
        std::string out;
        for (int i = 0; i < 50000; ++i) {
            const int n = 2 + static_cast<int>(rng() % 6);
            for (int k = 0; k < n; ++k) out += static_cast<char>('A' + rng() % 26);
            out += i % 4 == 0 ? "\r\n" : "\n";
        }
        return out;
    }();
    return text;
}

void BM_BuildDictionary(benchmark::State& state) {
    for (auto _ : state) {
        WordList list(ListText(), 3, 5);
        benchmark::DoNotOptimize(list.Words().data());
    }
}
BENCHMARK(BM_BuildDictionary)->Unit(benchmark::kMillisecond);

void BM_SplitAndSort(benchmark::State& state) {
    const std::string& text = ListText();
    for (auto _ : state) {
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t i = 0; i <= text.size(); ++i) {
            if (i < text.size() && text[i] != '\n' && text[i] != '\r') continue;
            if (i > start) lines.emplace_back(text, start, i - start);
            start = i + 1;
        }
        std::sort(lines.begin(), lines.end());
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_SplitAndSort)->Unit(benchmark::kMillisecond);

// Rows of the list's own words, each shown in a shuffled arrangement.
struct Rows {
    WordList list{ListText(), 3, 5};
    std::vector<std::u16string> words;
    std::vector<std::vector<int>> slots;
    Rows() {
        std::mt19937 rng(9);
        for (int i = 0; i < 256; ++i) {
            const auto& w = list.Words()[rng() % list.Words().size()];
            std::vector<int> s(w.size());
            for (std::size_t k = 0; k < s.size(); ++k) s[k] = static_cast<int>(k);
            std::shuffle(s.begin(), s.end(), rng);
            words.push_back(w);
            slots.push_back(std::move(s));
        }
    }
};

void BM_RowSolved(benchmark::State& state) {
    static const Rows rows;
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& w = rows.words[i % rows.words.size()];
        const bool solved = RowLogic::Solved(w, RowLogic::Arrangement(w, rows.slots[i % rows.slots.size()]), rows.list);
        benchmark::DoNotOptimize(solved);
        ++i;
    }
}
BENCHMARK(BM_RowSolved);

void BM_BinarySearch(benchmark::State& state) {
    static const Rows rows;
    std::vector<std::u16string> shown;
    for (std::size_t k = 0; k < rows.words.size(); ++k)
        shown.push_back(RowLogic::Arrangement(rows.words[k], rows.slots[k]));
    std::size_t i = 0;
    for (auto _ : state) {
        const bool found =
            std::binary_search(rows.list.Words().begin(), rows.list.Words().end(), shown[i % shown.size()]);
        benchmark::DoNotOptimize(found);
        ++i;
    }
}
BENCHMARK(BM_BinarySearch);

}  // namespace
