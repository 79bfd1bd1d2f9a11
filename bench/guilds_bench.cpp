// Reading one page of guilds as the join and rating lists get it (GuildsController::ReadGuildList: the
// script's JSON text into guild records, each checked for members): 1,000 guilds of 50 members each. Beside
// it, in the same run, simdjson's DOM parse of the same text alone. Target: BM_ReadGuildPage within 1.5x
// of BM_DomParseGuildPage.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "social/guilds/GuildsController.h"

namespace {

constexpr int kGuilds = 1000;
constexpr int kMembers = 50;

const std::string& GuildPageText() {
    static const std::string text = [] {
        engine::Debug::SetConsoleEcho(false, false);
        nlohmann::json page = nlohmann::json::array();
        for (int g = 0; g < kGuilds; ++g) {
            nlohmann::json members = nlohmann::json::array();
            for (int m = 0; m < kMembers; ++m)
                members.push_back({{"Id", "P" + std::to_string(g * kMembers + m)},
                                   {"Points", (g * 31 + m * 7) % 500},
                                   {"Name", "Member " + std::to_string(m)},
                                   {"EntityId", "E" + std::to_string(g * kMembers + m)}});
            page.push_back({{"GroupID", "G" + std::to_string(g)},
                            {"GroupName", "Guild " + std::to_string(g)},
                            {"Created", 638000000000000 + g},
                            {"Emblem", "{\n  \"Background\": 3\n}"},
                            {"Language", "English"},
                            {"Rating", 10000 - g},
                            {"Members", members}});
        }
        return page.dump();
    }();
    return text;
}

void BM_ReadGuildPage(benchmark::State& state) {
    const std::string& text = GuildPageText();
    for (auto _ : state) {
        std::string why;
        auto page = GuildsController::ReadGuildList(text, why);
        if (!page || page->size() != kGuilds) state.SkipWithError("the page did not read");
        benchmark::DoNotOptimize(page);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadGuildPage)->Unit(benchmark::kMillisecond);

void BM_DomParseGuildPage(benchmark::State& state) {
    const simdjson::padded_string text(GuildPageText());
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element doc;
        if (parser.parse(text).get(doc)) state.SkipWithError("simdjson refused the text");
        benchmark::DoNotOptimize(doc);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_DomParseGuildPage)->Unit(benchmark::kMillisecond);

}  // namespace
