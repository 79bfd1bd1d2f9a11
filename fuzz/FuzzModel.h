/*
 * Gives RunBson and RunJson in FuzzTargets.h something to read: input becomes a FuzzNode tree, is
 * written out, read again and compared. Each Describe lists the members that take part, so a
 * member left out of it is not covered. A new class derived straight from FuzzNode also needs its
 * own branch in ReadAsRuntimeClass, or an outermost object of it is read back as a plain FuzzNode.
 */
#pragma once
// A small polymorphic model tree for the fuzz targets (and the unit tests that replay their findings):
// children held through their base class, every member kind, any-object slots.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/serial/Serial.h"

namespace fuzz_model {

enum class Mood : std::int32_t { Calm = 0, Busy = 1 };
QM_ENUM_NAMES(Mood, {Mood::Calm, "Calm"}, {Mood::Busy, "Busy"});

class FuzzNode {
public:
    // Makes the class polymorphic, which the dynamic_casts in ReadAsRuntimeClass need.
    virtual ~FuzzNode() = default;
    std::string name;
    engine::OrderedMap<std::string, std::shared_ptr<FuzzNode>> children;
    std::vector<int> values;
    static void Describe(engine::Schema<FuzzNode>& s) {
        s.Field("name", &FuzzNode::name).Field("children", &FuzzNode::children).Field("values", &FuzzNode::values);
    }
};
QM_SERIALIZABLE(FuzzNode, "Fuzz.Node, Quillmere");

// Held by value in FuzzLeaf::at and, unlike the node classes, not registered with QM_SERIALIZABLE.
struct FuzzPoint {
    float x = 0;
    float y = 0;
    static void Describe(engine::Schema<FuzzPoint>& s) { s.Field("x", &FuzzPoint::x).Field("y", &FuzzPoint::y); }
};

class FuzzLeaf : public FuzzNode {
public:
    std::int32_t i = 0;
    std::int64_t l = 0;
    std::uint16_t u = 0;
    float f = 0;
    double d = 0;
    bool b = false;
    std::string s;
    engine::Bytes bytes;
    // Can be empty, which is a different state from holding 0.
    std::optional<int> maybe;
    Mood mood = Mood::Calm;
    FuzzPoint at;
    engine::OrderedMap<int, std::string> byId;
    engine::OrderedMap<Mood, double> byMood;
    std::vector<std::shared_ptr<FuzzNode>> list;
    engine::serial::Any extra;
    static void Describe(engine::Schema<FuzzLeaf>& s) {
        // Base brings in name, children and values; the Field calls list only the leaf's own
        // members.
        s.Base<FuzzNode>()
            .Field("i", &FuzzLeaf::i)
            .Field("l", &FuzzLeaf::l)
            .Field("u", &FuzzLeaf::u)
            .Field("f", &FuzzLeaf::f)
            .Field("d", &FuzzLeaf::d)
            .Field("b", &FuzzLeaf::b)
            .Field("s", &FuzzLeaf::s)
            .Field("bytes", &FuzzLeaf::bytes)
            .Field("maybe", &FuzzLeaf::maybe)
            .Field("mood", &FuzzLeaf::mood)
            .Field("at", &FuzzLeaf::at)
            .Field("byId", &FuzzLeaf::byId)
            .Field("byMood", &FuzzLeaf::byMood)
            .Field("list", &FuzzLeaf::list)
            .Field("extra", &FuzzLeaf::extra);
    }
};
QM_SERIALIZABLE(FuzzLeaf, "Fuzz.Leaf, Quillmere");

class FuzzStore : public FuzzNode {
public:
    engine::OrderedMap<std::string, engine::serial::Any> data;
    static void Describe(engine::Schema<FuzzStore>& s) { s.Base<FuzzNode>().Field("data", &FuzzStore::data); }
};
QM_SERIALIZABLE(FuzzStore, "Fuzz.Store, Quillmere");

}  // namespace fuzz_model
