// Instantiating a scene file of 1,000 objects (each with a described component), beside simdjson's DOM
// parse of the same text plus the objects' construction from already read descriptions. Target:
// BM_Scene_ReadAndBuild at most 3x BM_Scene_SimdjsonParse + BM_Scene_BuildOnly.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <string>
#include <vector>

#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/resources/Resources.h"

namespace {

// Generates one scene text and times three jobs on it: reading plus building, simdjson's parse
// alone, and building alone. The text is made once and kept, so the three work from the same
// bytes. Its 990 leaf items carry a component of type "Bench.Widget", the name the widget class is
// registered under, and the keys beside it are those the class describes. A renamed type or field
// has to change in both the class and the generated text.
class BenchWidget : public engine::Component {
public:
    float width = 0, height = 0;
    int depth = 0;
    std::string spriteName;
    static void Describe(engine::Schema<BenchWidget>& s) {
        s.Field("width", &BenchWidget::width)
            .Field("height", &BenchWidget::height)
            .Field("depth", &BenchWidget::depth)
            .Field("spriteName", &BenchWidget::spriteName);
    }
};
QM_COMPONENT(BenchWidget, "Bench.Widget");

// 10 groups of 99 objects under one root: 1,000 objects.
std::string SceneText() {
    std::string out = R"({"objects": [{"name": "Root", "children": [)";
    for (int g = 0; g < 10; ++g) {
        // JSON allows no trailing comma, so the separator goes before each group except the first.
        if (g) out += ",";
        out += R"({"name": "Group)" + std::to_string(g) + R"(", "position": [0, )" + std::to_string(g * 10) +
               R"(, 0], "children": [)";
        for (int i = 0; i < 99; ++i) {
            if (i) out += ",";
            // The numbers follow the index: item 98 gets x 98, width 198, depth 0 (98 % 7) and
            // sprite "icon_98".
            out += R"({"name": "Item)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i) +
                   R"(, 2, 0], "scale": [1, 1, 1], "components": [{"type": "Bench.Widget", "width": )" +
                   std::to_string(100 + i) + R"(, "height": 40.5, "depth": )" + std::to_string(i % 7) +
                   R"(, "spriteName": "icon_)" + std::to_string(i) + R"("}]})";
        }
        out += "]}";
    }
    // Closes, in order, Root's children, Root, the objects array and the document.
    out += "]}]}";
    return out;
}

const std::string& Text() {
    static const std::string text = SceneText();
    return text;
}

void BM_Scene_ReadAndBuild(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<engine::ObjectDesc> objects;
        std::string error;
        if (!engine::Resources::ReadScene(Text(), objects, error)) state.SkipWithError(error.c_str());
        for (const auto& d : objects) {
            auto go = engine::Resources::Build(d, "bench", error);
            benchmark::DoNotOptimize(go.get());
        }
    }
    state.counters["bytes"] = static_cast<double>(Text().size());
}
BENCHMARK(BM_Scene_ReadAndBuild)->Unit(benchmark::kMillisecond);

void BM_Scene_SimdjsonParse(benchmark::State& state) {
    const simdjson::padded_string text(Text());
    // The parser lives outside the loop so that its buffers are reused between rounds. The parsed
    // element points into them and holds only until the next parse.
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element doc;
        if (parser.parse(text).get(doc)) state.SkipWithError("simdjson refused the text");
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_Scene_SimdjsonParse)->Unit(benchmark::kMillisecond);

// Construction alone: the objects and their components made from descriptions read beforehand.
void BM_Scene_BuildOnly(benchmark::State& state) {
    // Read once before the loop, so the rounds time no text reading. Build gets each description
    // by const reference and the same list serves every round.
    std::vector<engine::ObjectDesc> objects;
    std::string error;
    if (!engine::Resources::ReadScene(Text(), objects, error)) state.SkipWithError(error.c_str());
    for (auto _ : state) {
        for (const auto& d : objects) {
            auto go = engine::Resources::Build(d, "bench", error);
            benchmark::DoNotOptimize(go.get());
        }
    }
}
BENCHMARK(BM_Scene_BuildOnly)->Unit(benchmark::kMillisecond);

}  // namespace
