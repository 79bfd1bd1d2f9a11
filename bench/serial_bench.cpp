// Writes and reads a model tree of 10,000 nodes as BSON and as JSON, beside nlohmann's own BSON and JSON
// codec on the equivalent plain value tree, simdjson's DOM parse of the same text and libbson over the same
// bytes. Targets: BM_Tree_JsonRead within 3x of BM_Simdjson_DomParse, and BM_Tree_JsonReadAndFree (the read
// with the tree's teardown, as a load that replaces the game state pays it) within 4x; BM_Tree_BsonRead within
// 2x of BM_Libbson_IterateEvery; BM_Tree_BsonWrite within 1.5x of BM_Libbson_Build. The generic path, the
// reflected read of plain structs with their teardown, within 4x of simdjson's parse of the same text: 10,000
// held by value (BM_Structs_JsonReadAndFree against BM_Simdjson_DomParseStructs), and 10,001 in the models'
// shape, linked by shared pointers in ordered maps (BM_Nodes_JsonReadAndFree against BM_Simdjson_DomParseNodes).
#include <benchmark/benchmark.h>
#include <bson/bson.h>
#include <simdjson.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/serial/Serial.h"

namespace {

// Times writing and reading of generated data by the serializer, beside nlohmann, simdjson and
// libbson on matching content. Three shapes feed it: a polymorphic tree, structs nested by value,
// and structs linked by shared pointers. Each is generated on first use and kept in a
// function-local static. The reading benchmarks encode their input before the loop, so the rounds
// decode the same bytes again and again. For libbson, one recursive function builds the tree's
// document by hand and another walks the bytes the serializer wrote.
class BenchNode {
public:
    // This makes the class polymorphic, which the dynamic_cast in BuildNode needs in order to
    // compile.
    virtual ~BenchNode() = default;
    std::string name;
    // The slots are declared as BenchNode but MakeTree also puts BenchModel objects in them, so
    // the static type alone does not tell what a child is. The pointers own the children: dropping
    // the last reference to a root frees the whole tree.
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
        // The base's fields come first, then the model's own. BuildNode appends them in the same
        // sequence.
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
// BuildNode writes this same string by hand as "$type". Change both together, or the libbson
// document stops matching the serializer's.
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
            // Names double as map keys, and insert_or_assign replaces on a duplicate, so they must
            // differ within a group or the node count drops. With i ending at 98, group 0 ends at
            // Location98 and group 1 starts at Location100.
            m->name = "Location" + std::to_string(g * 100 + i);
            m->level = i;
            // The largest value is 99,000,098 (g = 99, i = 98). It would fit in 32 bits, but the
            // field is 64 bits wide and BuildNode appends it as an INT64.
            m->experience = 1000000LL * g + i;
            m->progress = static_cast<float>(i) / 99.f;
            // The factor 99 numbers the leaves without gaps: g = 1, i = 0 gives 99 and a ratio of
            // about 0.099, and the last leaf gives 9899 and about 9.899.
            m->ratio = 0.001 * (g * 99 + i);
            m->completed = i % 3 == 0;
            m->title = "ID_Text_Location_" + std::to_string(i) + "_Title";
            group->nestedData.insert_or_assign(m->name, m);
        }
        root->nestedData.insert_or_assign(group->name, group);
    }
    return root;
}

// The const covers the pointer, not the nodes behind it. A benchmark that changed a node here
// would change the input of those that run after it.
const std::shared_ptr<BenchNode>& Tree() {
    static const auto tree = MakeTree();
    return tree;
}

// The same data as a plain value tree, as nlohmann holds it.
const nlohmann::json& PlainTree() {
    // Going through ToValue takes the data from the same description as the tree. The parentheses
    // matter: with braces, nlohmann may read the argument as a list and wrap it in a one-element
    // array. nlohmann::json sorts object keys, so their order can differ from the tree's.
    static const nlohmann::json plain = nlohmann::json(engine::serial::ToValue(Tree()));
    return plain;
}

// The tree read in a round is freed outside the timing: the targets are for reading, and the baselines
// free nothing either (simdjson keeps its parser, libbson only iterates).
void FreeUntimed(benchmark::State& state, std::shared_ptr<BenchNode>& tree) {
    state.PauseTiming();
    tree.reset();
    state.ResumeTiming();
}

void BM_Tree_BsonWrite(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto out = engine::serial::ToBson(Tree());
        // Kept outside the loop because the counter is set once, after the last round, when the
        // buffer is gone.
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Tree_BsonWrite)->Unit(benchmark::kMillisecond);

void BM_Plain_ToBson(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        // BSON needs an object at the top level and to_bson throws on anything else. The root node
        // is an object, so the tree qualifies.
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
        FreeUntimed(state, tree);
    }
}
BENCHMARK(BM_Tree_BsonRead)->Unit(benchmark::kMillisecond);

void BM_Tree_BsonReadAndFree(benchmark::State& state) {
    const engine::Bytes bytes = engine::serial::ToBson(Tree());
    for (auto _ : state) {
        auto tree = engine::serial::FromBson<BenchNode>(bytes);
        benchmark::DoNotOptimize(tree.get());
        // Freed with the clock running, unlike in BM_Tree_BsonRead, so the gap between the two
        // results is mainly the teardown.
        tree.reset();
    }
}
BENCHMARK(BM_Tree_BsonReadAndFree)->Unit(benchmark::kMillisecond);

void BM_Plain_FromBson(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = nlohmann::json::to_bson(PlainTree());
    for (auto _ : state) {
        // The value is destroyed at the end of the loop body, inside the timing. The like-for-like
        // partner is therefore BM_Tree_BsonReadAndFree, not BM_Tree_BsonRead.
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
        // The argument asks for line breaks and an indent of two spaces, so the time includes
        // writing that whitespace.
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
        FreeUntimed(state, tree);
    }
}
BENCHMARK(BM_Tree_JsonRead)->Unit(benchmark::kMillisecond);

void BM_Tree_JsonReadAndFree(benchmark::State& state) {
    const std::string text = engine::serial::ToJson(Tree());
    for (auto _ : state) {
        auto tree = engine::serial::FromJson<BenchNode>(text);
        benchmark::DoNotOptimize(tree.get());
        tree.reset();
    }
}
BENCHMARK(BM_Tree_JsonReadAndFree)->Unit(benchmark::kMillisecond);

void BM_Plain_Parse(benchmark::State& state) {
    // The input is nlohmann's own indented dump, not the text from ToJson that BM_Tree_JsonRead
    // and BM_Simdjson_DomParse read.
    const std::string text = PlainTree().dump(2);
    for (auto _ : state) {
        auto tree = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(tree.size());
    }
}
BENCHMARK(BM_Plain_Parse)->Unit(benchmark::kMillisecond);

void BM_Simdjson_DomParse(benchmark::State& state) {
    // simdjson reads in blocks that can run past the end of the text, so it wants spare bytes
    // there, which padded_string provides. The copy is made before the loop and is not timed.
    const simdjson::padded_string text(engine::serial::ToJson(Tree()));
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element doc;
        // get returns an error code, zero on success, so the branch is taken only when the parse
        // failed.
        if (parser.parse(text).get(doc)) state.SkipWithError("simdjson refused the text");
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_Simdjson_DomParse)->Unit(benchmark::kMillisecond);

// Every element visited, its key and value looked at, as a reader into objects must.
std::size_t VisitEvery(bson_iter_t* it) {
    std::size_t n = 0;
    // A fresh iterator stands before the first element, so it must advance before the key or value
    // can be read. The call returns false at the end of the document, and also on malformed data.
    while (bson_iter_next(it)) {
        n += std::strlen(bson_iter_key(it));
        switch (bson_iter_type(it)) {
            case BSON_TYPE_DOCUMENT:
            case BSON_TYPE_ARRAY: {
                bson_iter_t child;
                // The child iterator walks the same buffer, so nothing is copied. If it cannot be
                // set up, the subtree adds nothing beyond its key.
                if (bson_iter_recurse(it, &child)) n += VisitEvery(&child);
                break;
            }
            case BSON_TYPE_UTF8: {
                std::uint32_t len = 0;
                // This call also fills len, so it has to come before the next statement. An empty
                // string still has its terminating zero to look at. For a title of
                // "ID_Text_Location_0_Title" the element adds 5 for the key, 1 for the non-zero
                // first byte and 24 for the length, 30 in all.
                n += bson_iter_utf8(it, &len)[0] != 0;
                n += len;
                break;
            }
            case BSON_TYPE_INT32:
                n += static_cast<std::size_t>(bson_iter_int32(it));
                break;
            case BSON_TYPE_INT64:
                n += static_cast<std::size_t>(bson_iter_int64(it));
                break;
            case BSON_TYPE_DOUBLE:
                // The comparison adds 0 or 1, which uses the value without converting a double to
                // an integer: a progress of 98/99 adds 1, a progress of 0 adds 0.
                n += bson_iter_double(it) > 0.5;
                break;
            case BSON_TYPE_BOOL:
                n += bson_iter_bool(it);
                break;
            default:
                break;
        }
    }
    return n;
}

void BM_Libbson_IterateEvery(benchmark::State& state) {
    const engine::Bytes bytes = engine::serial::ToBson(Tree());
    for (auto _ : state) {
        // The document is only a view over the bytes: it copies nothing and needs no bson_destroy,
        // but the buffer must outlive it.
        bson_t doc;
        bson_iter_t it;
        if (!bson_init_static(&doc, bytes.data(), bytes.size()) || !bson_iter_init(&it, &doc))
            state.SkipWithError("libbson refused the bytes");
        benchmark::DoNotOptimize(VisitEvery(&it));
    }
}
BENCHMARK(BM_Libbson_IterateEvery)->Unit(benchmark::kMillisecond);

// The document our writer makes, built with libbson: tags where the class differs from the slot's.
void BuildNode(bson_t* doc, const BenchNode& node) {
    // Null for the root and the groups, which are plain BenchNode objects. They get no "$type" and
    // none of the model fields below.
    const auto* model = dynamic_cast<const BenchModel*>(&node);
    if (model) BSON_APPEND_UTF8(doc, "$type", "Bench.BenchModel, Quillmere");
    BSON_APPEND_UTF8(doc, "name", node.name.c_str());
    bson_t children;
    BSON_APPEND_DOCUMENT_BEGIN(doc, "nestedData", &children);
    for (const auto& [key, child] : node.nestedData) {
        bson_t c;
        // The key's length is passed along, so libbson need not measure it. The child is written
        // into the parent's buffer, so nothing may be appended to the parent until the matching
        // end call.
        bson_append_document_begin(&children, key.data(), static_cast<int>(key.size()), &c);
        BuildNode(&c, *child);
        bson_append_document_end(&children, &c);
    }
    // Must come before the model fields, because doc cannot take further elements while
    // "nestedData" is open. A leaf has no children, so the loop adds nothing and an empty document
    // is left under the key.
    bson_append_document_end(doc, &children);
    if (model) {
        BSON_APPEND_INT32(doc, "level", model->level);
        BSON_APPEND_INT64(doc, "experience", model->experience);
        // BSON's ordinary floating type is the 64-bit double, so the float is widened, which loses
        // nothing.
        BSON_APPEND_DOUBLE(doc, "progress", model->progress);
        BSON_APPEND_DOUBLE(doc, "ratio", model->ratio);
        BSON_APPEND_BOOL(doc, "completed", model->completed);
        BSON_APPEND_UTF8(doc, "title", model->title.c_str());
    }
}

void BM_Libbson_Build(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        bson_t* doc = bson_new();
        BuildNode(doc, *Tree());
        bytes = doc->len;
        benchmark::DoNotOptimize(bson_get_data(doc));
        // Each round allocates its own document, so it must be freed each round, and that cost is
        // timed. The length and the data pointer are used before this, since neither is valid
        // afterwards.
        bson_destroy(doc);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Libbson_Build)->Unit(benchmark::kMillisecond);

}  // namespace

// ---- the generic path: plain structs held by value, no models, no type tags

namespace {

// Carries the same scalar and string fields as a BenchModel, but flat: no base class, no virtual
// member and no children map.
struct PlainItem {
    std::string name;
    int level = 0;
    std::int64_t experience = 0;
    float progress = 0;
    double ratio = 0;
    bool completed = false;
    std::string title;
    static void Describe(engine::Schema<PlainItem>& s) {
        s.Field("name", &PlainItem::name)
            .Field("level", &PlainItem::level)
            .Field("experience", &PlainItem::experience)
            .Field("progress", &PlainItem::progress)
            .Field("ratio", &PlainItem::ratio)
            .Field("completed", &PlainItem::completed)
            .Field("title", &PlainItem::title);
    }
};

struct PlainGroup {
    std::string name;
    // The items lie directly in the vector's storage, so reading a group grows one array instead
    // of allocating each item separately.
    std::vector<PlainItem> items;
    static void Describe(engine::Schema<PlainGroup>& s) {
        s.Field("name", &PlainGroup::name).Field("items", &PlainGroup::items);
    }
};

struct PlainRoot {
    std::string name;
    std::vector<PlainGroup> groups;
    static void Describe(engine::Schema<PlainRoot>& s) {
        s.Field("name", &PlainRoot::name).Field("groups", &PlainRoot::groups);
    }
};

// The models' data as 100 groups of 100 plain items: 10,000 objects.
const std::string& StructsText() {
    // The lambda runs once, to initialise the static. The struct tree is local to it and is freed
    // on return, so only the text stays in memory.
    static const std::string text = [] {
        PlainRoot root;
        root.name = "root";
        for (int g = 0; g < 100; ++g) {
            PlainGroup group;
            group.name = "Group" + std::to_string(g);
            for (int i = 0; i < 100; ++i) {
                PlainItem m;
                m.name = "Location" + std::to_string(g * 100 + i);
                m.level = i;
                m.experience = 1000000LL * g + i;
                // With 100 items to a group, i reaches 99 here and the last item's progress is
                // exactly 1, while in MakeTree it stops at 98/99.
                m.progress = static_cast<float>(i) / 99.f;
                m.ratio = 0.001 * (g * 100 + i);
                m.completed = i % 3 == 0;
                m.title = "ID_Text_Location_" + std::to_string(i) + "_Title";
                // Moving hands over the item's strings instead of copying them. The item is not
                // used again, as the next pass declares a new one.
                group.items.push_back(std::move(m));
            }
            root.groups.push_back(std::move(group));
        }
        return engine::serial::ToJson(root);
    }();
    return text;
}

// The reflected read of the structs and their teardown, as a load that replaces its data pays both.
void BM_Structs_JsonReadAndFree(benchmark::State& state) {
    const std::string& text = StructsText();
    for (auto _ : state) {
        // The result goes out of scope at the end of the loop body, which puts its teardown inside
        // the timing without an explicit reset.
        auto root = engine::serial::FromJson<PlainRoot>(text);
        benchmark::DoNotOptimize(root->groups.data());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_Structs_JsonReadAndFree)->Unit(benchmark::kMillisecond);

void BM_Simdjson_DomParseStructs(benchmark::State& state) {
    // Parses a padded copy of the very text BM_Structs_JsonReadAndFree reads, so the two results
    // can be set against each other directly.
    const simdjson::padded_string text(StructsText());
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element doc;
        if (parser.parse(text).get(doc)) state.SkipWithError("simdjson refused the text");
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_Simdjson_DomParseStructs)->Unit(benchmark::kMillisecond);

}  // namespace

// The generic path in the models' shape: plain (unregistered, not polymorphic) structs linked by shared pointers
// in ordered maps, 1 root, 100 groups, 99 leaves in each.
namespace {

// One type serves as root, group and leaf, so a slot's declared class is always the object's own
// class. The root and the groups keep the defaults for level, experience, ratio and title, and the
// leaves have an empty children map.
struct PlainNode {
    std::string name;
    int level = 0;
    std::int64_t experience = 0;
    double ratio = 0;
    std::string title;
    // A shared pointer may name the struct while it is still being defined, which a child held by
    // value could not.
    engine::OrderedMap<std::string, std::shared_ptr<PlainNode>> children;
    static void Describe(engine::Schema<PlainNode>& s) {
        s.Field("name", &PlainNode::name)
            .Field("level", &PlainNode::level)
            .Field("experience", &PlainNode::experience)
            .Field("ratio", &PlainNode::ratio)
            .Field("title", &PlainNode::title)
            .Field("children", &PlainNode::children);
    }
};

const std::string& NodesText() {
    static const std::string text = [] {
        auto root = std::make_shared<PlainNode>();
        root->name = "root";
        for (int g = 0; g < 100; ++g) {
            auto group = std::make_shared<PlainNode>();
            group->name = "Group" + std::to_string(g);
            for (int i = 0; i < 99; ++i) {
                auto m = std::make_shared<PlainNode>();
                m->name = "Location" + std::to_string(g * 100 + i);
                m->level = i;
                m->experience = 1000000LL * g + i;
                m->ratio = 0.001 * (g * 99 + i);
                m->title = "ID_Text_Location_" + std::to_string(i) + "_Title";
                // The key repeats the node's name, so each name is in the text both as a key and
                // as a field. Names must stay distinct within a group, or a later leaf would
                // replace an earlier one.
                group->children.insert_or_assign(m->name, m);
            }
            root->children.insert_or_assign(group->name, group);
        }
        return engine::serial::ToJson(root);
    }();
    return text;
}

void BM_Nodes_JsonReadAndFree(benchmark::State& state) {
    const std::string& text = NodesText();
    for (auto _ : state) {
        // The handle is local to the round, so the whole linked tree is released node by node
        // before the next round starts, with the clock running.
        auto root = engine::serial::FromJson<PlainNode>(text);
        benchmark::DoNotOptimize(root.get());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_Nodes_JsonReadAndFree)->Unit(benchmark::kMillisecond);

void BM_Simdjson_DomParseNodes(benchmark::State& state) {
    // The same text as in BM_Nodes_JsonReadAndFree, copied with padding before the timing starts.
    const simdjson::padded_string text(NodesText());
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element doc;
        if (parser.parse(text).get(doc)) state.SkipWithError("simdjson refused the text");
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_Simdjson_DomParseNodes)->Unit(benchmark::kMillisecond);

}  // namespace
