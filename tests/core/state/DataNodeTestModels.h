/*
 * Supplies serialisable test classes whose Describe functions chain to the base schema and then
 * add their own fields, if any. The models differ in the storage type they report, the links they
 * offer and what they record on load. Link-bearing classes build their links lazily from saved
 * path strings, so the paths must be in place before the links are first asked for. The load-order
 * log is static state that a test points at its own vector.
 */
#pragma once
// Small model classes for the data-node and game-state tests.
#include <cstdint>
#include <string>
#include <vector>

#include "core/state/DataNode.h"
#include "core/state/SimpleModelLink.h"

// A plain Standart model.
class TestCounterModel : public DataNode {
public:
    TestCounterModel() = default;
    explicit TestCounterModel(std::string n) : DataNode(std::move(n)) {}
    int count = 0;
    std::string label;
    std::uint64_t big = 0;  // too large a value cannot be written (a serialisation failure on demand)

    static void Describe(engine::Schema<TestCounterModel>& s) {
        s.Base<DataNode>()
            .Field("count", &TestCounterModel::count)
            .Field("label", &TestCounterModel::label)
            .Field("big", &TestCounterModel::big);
    }
};
QM_SERIALIZABLE(TestCounterModel, "TestCounterModel, QuillmereTests");

class TestProfileModel : public DataNode {
public:
    TestProfileModel() = default;
    explicit TestProfileModel(std::string n) : DataNode(std::move(n)) {}
    // Reports AlwaysSave whatever the fields hold, so the storage choice does not depend on the
    // data.
    NodeStorageType StorageType() const override { return NodeStorageType::AlwaysSave; }
    int level = 1;
    static void Describe(engine::Schema<TestProfileModel>& s) {
        s.Base<DataNode>().Field("level", &TestProfileModel::level);
    }
};
QM_SERIALIZABLE(TestProfileModel, "TestProfileModel, QuillmereTests");

class TestStaticModel : public DataNode {
public:
    TestStaticModel() = default;
    explicit TestStaticModel(std::string n) : DataNode(std::move(n)) {}
    NodeStorageType StorageType() const override { return NodeStorageType::AlwaysStatic; }
    int value = 0;
    static void Describe(engine::Schema<TestStaticModel>& s) {
        s.Base<DataNode>().Field("value", &TestStaticModel::value);
    }
};
QM_SERIALIZABLE(TestStaticModel, "TestStaticModel, QuillmereTests");

// A Standart model that links to other models by path (shared links from the link cache).
class TestLinkedModel : public DataNode {
public:
    TestLinkedModel() = default;
    int score = 0;
    std::vector<std::string> linkPaths;  // saved, so a clone builds the same links
    bool withNullLink = false;

    ModelLinks GetLinks() override {
        EnsureLinks();
        ModelLinks out(links.begin(), links.end());
        // The null goes in front of the real links, so a caller meets it before any usable entry.
        // It exists only in the returned list; the stored links keep their indices for Linked.
        if (withNullLink) out.insert(out.begin(), nullptr);
        return out;
    }
    // An index past the end gives null instead of reading outside the vector.
    std::shared_ptr<DataNode> Linked(std::size_t i) {
        EnsureLinks();
        return i < links.size() ? links[i]->Model() : nullptr;
    }

    static void Describe(engine::Schema<TestLinkedModel>& s) {
        s.Base<DataNode>()
            .Field("score", &TestLinkedModel::score)
            .Field("linkPaths", &TestLinkedModel::linkPaths)
            .Field("withNullLink", &TestLinkedModel::withNullLink);
    }

private:
    void EnsureLinks() {
        // A difference in count triggers the rebuild, so fill linkPaths before the first GetLinks
        // or Linked call. With equal counts the existing link objects are kept, and two empty
        // vectors need no work.
        if (links.size() == linkPaths.size()) return;
        links.clear();
        for (const auto& p : linkPaths) links.push_back(SimpleModelLinkCache::Create<DataNode>(p));
    }
    std::vector<std::shared_ptr<SimpleModelLink<DataNode>>> links;
};
QM_SERIALIZABLE(TestLinkedModel, "TestLinkedModel, QuillmereTests");

// An attached record that offers links.
class TestLinkedRecord : public IModelLinksProvider {
public:
    std::string target;
    std::shared_ptr<SimpleModelLink<DataNode>> link;
    ModelLinks GetLinks() override {
        // Created on the first call because target is filled in after construction. Later calls
        // return the same link object.
        if (!link) link = std::make_shared<SimpleModelLink<DataNode>>(target);
        return {link};
    }
    void OnLinked() override {}
    static void Describe(engine::Schema<TestLinkedRecord>& s) {
        s.Base<IModelLinksProvider>().Field("target", &TestLinkedRecord::target);
    }
};
QM_SERIALIZABLE(TestLinkedRecord, "TestLinkedRecord, QuillmereTests");

// Records the order in which Deserialized runs.
class TestOrderModel : public DataNode {
public:
    TestOrderModel() = default;
    explicit TestOrderModel(std::string n) : DataNode(std::move(n)) {}
    // Borrowed pointer shared by all instances; null turns recording off. The vector must outlive
    // every load that may append to it.
    static inline std::vector<std::string>* log = nullptr;
    bool parentSetFirst = false;
    void Deserialized() override {
        DataNode::Deserialized();
        // Samples the parent at the moment the hook runs, so it stays false for a node that has no
        // parent by then.
        parentSetFirst = Parent() != nullptr;
        if (log) log->push_back(Name());
    }
    static void Describe(engine::Schema<TestOrderModel>& s) { s.Base<DataNode>(); }
};
QM_SERIALIZABLE(TestOrderModel, "TestOrderModel, QuillmereTests");

inline std::shared_ptr<DataNode> ReadNodeJson(const std::string& json) {
    return engine::serial::FromJson<DataNode>(json);
}
