// Writes and reads a model tree of 10,000 nodes as BSON and as JSON, beside nlohmann's own BSON and JSON
// codec on the equivalent plain value tree. Target: our BSON write and read within 2x of nlohmann's
// to_bson/from_bson. Compare BM_Tree_BsonWrite with BM_Plain_ToBson and BM_Tree_BsonRead with BM_Plain_FromBson.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/serial/Serial.h"

namespace {

class BenchNode {
public:
    virtual ~BenchNode() = default;
    std::string name;
    engine::OrderedMap<std::string, std::shared_ptr<BenchNode>> nestedData;
    static void Describe(engine::Schema<BenchNode>& s) {
        s.Field("name", &BenchNode::name).Field("nestedData", &BenchNode::nestedData);
    }
};

class BenchModel : public BenchNode {
public:
    int level = 0;
    std::int64_t experience = 0;
    float progress = 0;
    double ratio = 0;
    bool completed = false;
    std::string title;
    static void Describe(engine::Schema<BenchModel>& s) {
        s.Base<BenchNode>()
            .Field("level", &BenchModel::level)
            .Field("experience", &BenchModel::experience)
            .Field("progress", &BenchModel::progress)
            .Field("ratio", &BenchModel::ratio)
            .Field("completed", &BenchModel::completed)
            .Field("title", &BenchModel::title);
    }
};

}  // namespace

QM_SERIALIZABLE(BenchNode, "Bench.BenchNode, Quillmere");
QM_SERIALIZABLE(BenchModel, "Bench.BenchModel, Quillmere");

namespace {

// 1 root, 100 groups, 99 models in each: 10,001 nodes.
std::shared_ptr<BenchNode> MakeTree() {
    auto root = std::make_shared<BenchNode>();
    root->name = "root";
    for (int g = 0; g < 100; ++g) {
        auto group = std::make_shared<BenchNode>();
        group->name = "Group" + std::to_string(g);
        for (int i = 0; i < 99; ++i) {
            auto m = std::make_shared<BenchModel>();
            m->name = "Location" + std::to_string(g * 100 + i);
            m->level = i;
            m->experience = 1000000LL * g + i;
            m->progress = static_cast<float>(i) / 99.f;
            m->ratio = 0.001 * (g * 99 + i);
            m->completed = i % 3 == 0;
            m->title = "ID_Text_Location_" + std::to_string(i) + "_Title";
            group->nestedData.insert_or_assign(m->name, m);
        }
        root->nestedData.insert_or_assign(group->name, group);
    }
    return root;
}

const std::shared_ptr<BenchNode>& Tree() {
    static const auto tree = MakeTree();
    return tree;
}

// The same data as a plain value tree, as nlohmann holds it.
const nlohmann::json& PlainTree() {
    static const nlohmann::json plain = nlohmann::json(engine::serial::ToValue(Tree()));
    return plain;
}

void BM_Tree_BsonWrite(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto out = engine::serial::ToBson(Tree());
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Tree_BsonWrite)->Unit(benchmark::kMillisecond);

void BM_Plain_ToBson(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto out = nlohmann::json::to_bson(PlainTree());
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Plain_ToBson)->Unit(benchmark::kMillisecond);

void BM_Tree_BsonRead(benchmark::State& state) {
    const engine::Bytes bytes = engine::serial::ToBson(Tree());
    for (auto _ : state) {
        auto tree = engine::serial::FromBson<BenchNode>(bytes);
        benchmark::DoNotOptimize(tree.get());
    }
}
BENCHMARK(BM_Tree_BsonRead)->Unit(benchmark::kMillisecond);

void BM_Plain_FromBson(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = nlohmann::json::to_bson(PlainTree());
    for (auto _ : state) {
        auto tree = nlohmann::json::from_bson(bytes);
        benchmark::DoNotOptimize(tree.size());
    }
}
BENCHMARK(BM_Plain_FromBson)->Unit(benchmark::kMillisecond);

void BM_Tree_JsonWrite(benchmark::State& state) {
    for (auto _ : state) {
        auto text = engine::serial::ToJson(Tree());
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_Tree_JsonWrite)->Unit(benchmark::kMillisecond);

void BM_Plain_Dump(benchmark::State& state) {
    for (auto _ : state) {
        auto text = PlainTree().dump(2);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_Plain_Dump)->Unit(benchmark::kMillisecond);

void BM_Tree_JsonRead(benchmark::State& state) {
    const std::string text = engine::serial::ToJson(Tree());
    for (auto _ : state) {
        auto tree = engine::serial::FromJson<BenchNode>(text);
        benchmark::DoNotOptimize(tree.get());
    }
}
BENCHMARK(BM_Tree_JsonRead)->Unit(benchmark::kMillisecond);

void BM_Plain_Parse(benchmark::State& state) {
    const std::string text = PlainTree().dump(2);
    for (auto _ : state) {
        auto tree = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(tree.size());
    }
}
BENCHMARK(BM_Plain_Parse)->Unit(benchmark::kMillisecond);

}  // namespace
