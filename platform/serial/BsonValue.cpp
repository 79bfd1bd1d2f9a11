// Value trees: BSON without a class, JSON text parsing, and the any-object slot's plain values.
#include "platform/serial/BsonValue.h"

#include <limits>

#include "platform/serial/Schema.h"

namespace engine::serial {

namespace detail {

// The document must already be open, through BeginRoot or BeginDocument; this reads up to its end.
// As members are appended without a lookup, a name that occurs twice is kept twice, in the order
// of the bytes.
OJson DecodeRest(BsonReader& r) {
    OJson object = OJson::object();
    // Appended directly: a keyed insert would rescan the object for every element.
    auto& items = static_cast<OJson::object_t::Container&>(object.get_ref<OJson::object_t&>());
    std::uint8_t t;
    std::string_view name;
    while (r.Next(t, name)) {
        try {
            OJson value = DecodeBson(r, t);
            items.emplace_back(std::string(name), std::move(value));
        } catch (SerialError& e) {
            // Each level adds its own name while the error climbs: a bad value in {"a": {"b":
            // ...}} gets "b" first and then "a" in front of it.
            e.PrependPath(name);
            throw;
        }
    }
    return object;
}

// Reads the one value whose type Next has just given. The tree has no kinds for dates and
// timestamps, so they become plain integers, and undefined becomes null; BsonValue is the form
// that keeps dates and timestamps apart.
OJson DecodeBson(BsonReader& r, std::uint8_t type) {
    switch (type) {
        case bson::kDouble: return r.ReadDouble();
        case bson::kString: return std::string(r.ReadString());
        case bson::kDocument: r.BeginDocument(); return DecodeRest(r);
        case bson::kArray: {
            r.BeginDocument();
            OJson array = OJson::array();
            std::uint8_t t;
            std::string_view name;
            while (r.Next(t, name)) {
                try {
                    array.push_back(DecodeBson(r, t));
                } catch (SerialError& e) {
                    // The failing element was not pushed, so the size is its index. The names
                    // stored in the array are ignored; position alone counts.
                    e.PrependIndex(array.size());
                    throw;
                }
            }
            return array;
        }
        case bson::kBinary: {
            const auto b = r.ReadBinary();
            return OJson::binary(std::vector<std::uint8_t>(b.data, b.data + b.size), b.subtype);
        }
        case bson::kUndefined:
        case bson::kNull: return nullptr;
        case bson::kBool: return r.ReadBool();
        case bson::kDateTime: return r.ReadInt64();
        case bson::kInt32: return r.ReadInt32();
        case bson::kTimestamp: return r.ReadUInt64();
        case bson::kInt64: return r.ReadInt64();
        default: Fail(std::string("BSON ") + bson::TypeName(type) + " values are not supported.");
    }
}

// Walks a tree into any of the writers instantiated below. Integers are written in the smallest
// width that holds them, so a 64-bit 5 read from BSON goes out as 32-bit.
template <class W>
void EmitJson(W& w, const OJson& j) {
    switch (j.type()) {
        case OJson::value_t::null:
        case OJson::value_t::discarded: w.Null(); return;
        case OJson::value_t::boolean: w.Bool(j.get<bool>()); return;
        // 2147483647 still goes out as Int32, 2147483648 as Int64.
        case OJson::value_t::number_integer: {
            const auto v = j.get<std::int64_t>();
            if (std::in_range<std::int32_t>(v))
                w.Int32(static_cast<std::int32_t>(v));
            else
                w.Int64(v);
            return;
        }
        // The writers are given signed integers only, so a value above 9223372036854775807 fails
        // instead of wrapping to a negative one.
        case OJson::value_t::number_unsigned: {
            const auto v = j.get<std::uint64_t>();
            if (std::in_range<std::int32_t>(v))
                w.Int32(static_cast<std::int32_t>(v));
            else if (std::in_range<std::int64_t>(v))
                w.Int64(static_cast<std::int64_t>(v));
            else
                Fail("Integer " + std::to_string(v) + " is too large to write.");
            return;
        }
        case OJson::value_t::number_float: w.Double(j.get<double>()); return;
        case OJson::value_t::string: w.String(j.get_ref<const std::string&>()); return;
        case OJson::value_t::binary: {
            const auto& b = j.get_binary();
            // Decided at compile time for each writer: one whose Binary takes no subtype gets the
            // bytes alone, and the subtype is dropped.
            if constexpr (requires { w.Binary(b.data(), b.size(), std::uint8_t{0}); })
                w.Binary(b.data(), b.size(), b.has_subtype() ? static_cast<std::uint8_t>(b.subtype()) : 0);
            else
                w.Binary(b.data(), b.size());
            return;
        }
        case OJson::value_t::array: {
            w.BeginArray();
            std::size_t i = 0;
            for (const auto& e : j) {
                try {
                    EmitJson(w, e);
                } catch (SerialError& err) {
                    err.PrependIndex(i);
                    throw;
                }
                // Advanced only after the element is written, so in the handler `i` still names
                // the one that failed.
                ++i;
            }
            w.EndArray();
            return;
        }
        case OJson::value_t::object: {
            w.BeginObject();
            for (auto it = j.begin(); it != j.end(); ++it) {
                try {
                    // Inside the try, so an error raised for the name itself also carries that
                    // name in its path.
                    w.Key(it.key());
                    EmitJson(w, it.value());
                } catch (SerialError& err) {
                    err.PrependPath(it.key());
                    throw;
                }
            }
            w.EndObject();
            return;
        }
    }
}

// The template's body is visible only in this source file, so other files link against these three
// instances. A new writer type needs its own line here.
template void EmitJson<JsonTextWriter>(JsonTextWriter&, const OJson&);
template void EmitJson<JsonTreeWriter>(JsonTreeWriter&, const OJson&);
template void EmitJson<BsonWriter>(BsonWriter&, const OJson&);

// Fills an any-object slot according to the BSON type. Scalars are boxed as their C++ type, and
// arrays and untagged documents as an OJson tree. A tag is looked for only in the document
// directly in the slot: a "$type" deeper inside such a tree, or in an array's elements, stays an
// ordinary member.
void ReadBsonAny(BsonReader& r, std::uint8_t type, Any& v, ReadContext& ctx) {
    switch (type) {
        case bson::kNull:
        case bson::kUndefined: v = Any(); return;
        case bson::kBool: v = Any::Box(r.ReadBool()); return;
        case bson::kInt32: v = Any::Box(r.ReadInt32()); return;
        case bson::kInt64:
        case bson::kDateTime: v = Any::Box(r.ReadInt64()); return;
        case bson::kDouble: v = Any::Box(r.ReadDouble()); return;
        case bson::kString: v = Any::Box(std::string(r.ReadString())); return;
        case bson::kBinary: v = Any::Box(BsonBytes(r, type)); return;
        case bson::kArray: v = Any::Box(DecodeBson(r, type)); return;
        case bson::kDocument: {
            r.BeginDocument();
            std::uint8_t t;
            std::string_view name;
            // Peek leaves the element in place, so an untagged document still gives its first
            // member to DecodeRest. The tag counts only in first position: {"a": 1, "$type": "X"}
            // becomes a plain tree.
            if (r.Peek(t, name) && name == "$type") {
                // Consumes the header just peeked; without this step ReadString would not start at
                // the tag's value.
                r.Next(t, name);
                if (t != bson::kString) Fail("\"$type\" must be text.");
                const std::string_view tag = r.ReadString();
                const TypeEntry* e = ctx.Lookup(tag);
                if (!e) Fail("Type '" + std::string(tag) + "' is not a known type.");
                // The reader now stands behind the tag, so ReadTagged gets the members that follow
                // it. The Any keeps the type's `ops` beside the object.
                v = Any(e->ops->ReadTagged(r, ctx), e->ops);
                return;
            }
            v = Any::Box(DecodeRest(r));
            return;
        }
        default: Fail(std::string("BSON ") + bson::TypeName(type) + " values are not supported.");
    }
}

}  // namespace detail

// Names, texts and binary data are copied into the tree, so `bytes` may go once this returns.
nlohmann::ordered_json BsonToValue(std::string_view bytes) {
    return detail::Guard([&] {
        detail::BsonReader r(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        r.BeginRoot();
        return detail::DecodeRest(r);
    });
}

nlohmann::ordered_json ParseValue(std::string_view text) {
    return detail::Guard([&] {
        detail::JsonDocument doc(text);
        detail::ReadContext ctx;
        detail::OJson j = detail::ToTree(doc.Root(), ctx);
        doc.Finish();
        return j;
    });
}

// Not an exact inverse of BsonToValue: dates and timestamps that were read as integers are written
// as integers, and 64-bit values that fit go out as 32-bit.
Bytes ValueToBson(const nlohmann::ordered_json& value) {
    return detail::Guard([&] {
        detail::BsonWriter w;
        detail::EmitJson(w, value);
        return w.Take();
    });
}

// ---- the raw value tree

BsonValue BsonValue::Bool(bool v) {
    // Booleans, both integer widths, dates and timestamps share int_, and only kind_ tells them
    // apart.
    BsonValue b;
    b.kind_ = Kind::Bool;
    b.int_ = v ? 1 : 0;
    return b;
}
BsonValue BsonValue::Int32(std::int32_t v) {
    BsonValue b;
    b.kind_ = Kind::Int32;
    b.int_ = v;
    return b;
}
BsonValue BsonValue::Int64(std::int64_t v) {
    BsonValue b;
    b.kind_ = Kind::Int64;
    b.int_ = v;
    return b;
}
BsonValue BsonValue::Double(double v) {
    BsonValue b;
    b.kind_ = Kind::Double;
    b.double_ = v;
    return b;
}
BsonValue BsonValue::String(std::string v) {
    BsonValue b;
    b.kind_ = Kind::String;
    b.text_ = std::move(v);
    return b;
}
BsonValue BsonValue::DateTime(std::int64_t ms) {
    BsonValue b;
    b.kind_ = Kind::DateTime;
    b.int_ = ms;
    return b;
}
BsonValue BsonValue::Timestamp(std::uint64_t v) {
    BsonValue b;
    b.kind_ = Kind::Timestamp;
    // Keeps the 64 bits as they are; a timestamp with the top bit set is negative in int_ until
    // WriteElement casts it back.
    b.int_ = static_cast<std::int64_t>(v);
    return b;
}
BsonValue BsonValue::Binary(std::vector<std::uint8_t> bytes, std::uint8_t subtype) {
    BsonValue b;
    b.kind_ = Kind::Binary;
    b.bytes_ = std::move(bytes);
    b.subtype_ = subtype;
    return b;
}
BsonValue BsonValue::Document() {
    BsonValue b;
    b.kind_ = Kind::Document;
    return b;
}
BsonValue BsonValue::Array() {
    BsonValue b;
    b.kind_ = Kind::Array;
    return b;
}

// Returns the first of several members with the same name, and null for a value without members.
// The pointer is into this value's own list, so do not keep it across an Add.
const BsonValue* BsonValue::Find(std::string_view name) const {
    for (const Member& m : members_)
        if (m.name == name) return &m.value;
    return nullptr;
}
// Add belongs to documents and Push to arrays. Neither checks the kind, and WriteElement walks
// only the list that matches it, so an item pushed into a document is held but not written. Add
// does not look for an existing name either.
void BsonValue::Add(std::string name, BsonValue value) { members_.push_back({std::move(name), std::move(value)}); }
void BsonValue::Push(BsonValue value) { items_.push_back(std::move(value)); }

// Written out: clang 14 crashes on a defaulted comparison of this recursive type.
bool BsonValue::operator==(const BsonValue& other) const {
    // The kind is part of equality, so an Int32 5 differs from an Int64 5. Doubles compare by
    // value: a NaN makes a tree unequal even to itself, while 0.0 equals -0.0.
    return kind_ == other.kind_ && int_ == other.int_ && double_ == other.double_ && subtype_ == other.subtype_ &&
           text_ == other.text_ && bytes_ == other.bytes_ && members_ == other.members_ && items_ == other.items_;
}

namespace {

// Declared ahead because ReadMembers and ReadElement call each other, one level of nesting at a
// time.
BsonValue ReadElement(detail::BsonReader& r, std::uint8_t type);

// The members of the document just opened, up to its end.
BsonValue ReadMembers(detail::BsonReader& r, bool array) {
    BsonValue out = array ? BsonValue::Array() : BsonValue::Document();
    std::uint8_t t;
    std::string_view name;
    while (r.Next(t, name)) {
        try {
            if (array) out.Push(ReadElement(r, t));
            else out.Add(std::string(name), ReadElement(r, t));
        } catch (SerialError& e) {
            // Push has not happened for the failing element, so the count of items is its index.
            if (array) e.PrependIndex(out.Items().size());
            else e.PrependPath(name);
            throw;
        }
    }
    return out;
}

// Unlike DecodeBson, this keeps dates and timestamps as kinds of their own, so they can be written
// back as they were read. Undefined is the exception: it becomes Null and is later written as
// null.
BsonValue ReadElement(detail::BsonReader& r, std::uint8_t type) {
    namespace bson = detail::bson;
    switch (type) {
        case bson::kDouble: return BsonValue::Double(r.ReadDouble());
        case bson::kString: return BsonValue::String(std::string(r.ReadString()));
        case bson::kDocument: r.BeginDocument(); return ReadMembers(r, false);
        case bson::kArray: r.BeginDocument(); return ReadMembers(r, true);
        case bson::kBinary: {
            const auto b = r.ReadBinary();
            return BsonValue::Binary(std::vector<std::uint8_t>(b.data, b.data + b.size), b.subtype);
        }
        case bson::kUndefined:
        case bson::kNull: return {};
        case bson::kBool: return BsonValue::Bool(r.ReadBool());
        case bson::kDateTime: return BsonValue::DateTime(r.ReadInt64());
        case bson::kInt32: return BsonValue::Int32(r.ReadInt32());
        case bson::kTimestamp: return BsonValue::Timestamp(r.ReadUInt64());
        case bson::kInt64: return BsonValue::Int64(r.ReadInt64());
        default: detail::Fail(std::string("BSON ") + bson::TypeName(type) + " values are not supported.");
    }
}

// Writes each value in the kind it holds, without the narrowing EmitJson does: an Int64 of 5 stays
// 64 bits wide. That is what lets integer widths survive a Read followed by a Write.
void WriteElement(detail::BsonWriter& w, const BsonValue& v) {
    using Kind = BsonValue::Kind;
    switch (v.kind()) {
        case Kind::Null: w.Null(); return;
        case Kind::Bool: w.Bool(v.AsBool()); return;
        // Loses nothing, since the Int32 factory took a 32-bit value in the first place.
        case Kind::Int32: w.Int32(static_cast<std::int32_t>(v.AsInt())); return;
        case Kind::Int64: w.Int64(v.AsInt()); return;
        case Kind::Double: w.Double(v.AsDouble()); return;
        case Kind::String: w.String(v.AsString()); return;
        case Kind::DateTime: w.DateTime(v.AsInt()); return;
        case Kind::Timestamp: w.Timestamp(static_cast<std::uint64_t>(v.AsInt())); return;
        case Kind::Binary: w.Binary(v.AsBinary().data(), v.AsBinary().size(), v.BinarySubtype()); return;
        case Kind::Document:
            w.BeginObject();
            for (const auto& m : v.Members()) {
                try {
                    w.Key(m.name);
                    WriteElement(w, m.value);
                } catch (SerialError& e) {
                    e.PrependPath(m.name);
                    throw;
                }
            }
            w.EndObject();
            return;
        case Kind::Array:
            w.BeginArray();
            for (std::size_t i = 0; i < v.Items().size(); ++i) {
                try {
                    WriteElement(w, v.Items()[i]);
                } catch (SerialError& e) {
                    e.PrependIndex(i);
                    throw;
                }
            }
            w.EndArray();
            return;
    }
}

}  // namespace

// The root is opened with BeginRoot and nested documents with BeginDocument; ReadMembers serves
// both, as it expects an opened document. The result holds copies and does not refer to `bytes`.
BsonValue BsonValue::Read(std::string_view bytes) {
    return detail::Guard([&] {
        detail::BsonReader r(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        r.BeginRoot();
        return ReadMembers(r, false);
    });
}

Bytes BsonValue::Write() const {
    return detail::Guard([&] {
        // Checked before a writer exists, so an array or a scalar at the top fails with this
        // message. Further down, every kind is allowed.
        if (kind_ != Kind::Document) detail::Fail("BSON needs a document at the top.");
        detail::BsonWriter w;
        WriteElement(w, *this);
        return w.Take();
    });
}

}  // namespace engine::serial
