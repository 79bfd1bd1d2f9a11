/*
 * Turns C++ values into JSON text, BSON bytes or value trees and back, with the type of each slot
 * choosing the branch at compile time. Writing runs from a public operation through WriteRoot to
 * WriteValue, which recurses through lists, dictionaries and classes, and each class member calls
 * back through its Put. Reading mirrors this from ReadRootJson or ReadRootBson, with a ReadContext
 * passed down that carries the options, the depth and the owner of the input bytes. Errors travel
 * up as SerialError and gain a key or index at dictionary and list levels, until Guard logs them
 * once at the public edge. Deferrable members can keep their part of the input unread, and
 * ReadDeferred later resumes from what was kept.
 */
#pragma once
// The value codec behind Schema.h and the public operations: JSON text, BSON bytes and value trees.
// Every public operation throws only SerialError and logs it first (engine::Debug::LogError, as the
// error handler line "<message> <object> <member>"), except ReadFields, which reports through its result.
#include "platform/serial/Schema.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/Base64.h"
#include "platform/serial/detail/BsonReader.h"
#include "platform/serial/detail/JsonReader.h"
#include "platform/serial/detail/Writers.h"

namespace engine::serial {

namespace detail {

// ---- Non-template helpers (ObjectCodec.cpp, BsonValue.cpp) ----

[[noreturn]] void Mismatch(const char* expected, const OJson& got);
[[noreturn]] void Mismatch(const char* expected, std::uint8_t bsonType);
// The registered class a tag names, checked to fit a slot declared as `declared`.
const ClassInfo& ResolveTag(std::string_view tag, const ClassInfo& declared, ReadContext& ctx);
// The pointer is untyped but still destroys the real class. Callers wrap it in a typed shared_ptr
// that shares this ownership.
std::shared_ptr<void> CreateObject(const ClassInfo& info);
double BsonNumber(BsonReader& r, std::uint8_t type);
Bytes BsonBytes(BsonReader& r, std::uint8_t type);
void ReadBsonAny(BsonReader& r, std::uint8_t type, Any& v, ReadContext& ctx);
// A BSON element of any type as a value tree; DecodeRest turns the rest of a begun document into an object.
OJson DecodeBson(BsonReader& r, std::uint8_t type);
// Expects the reader to stand inside a document already begun, as ReadRootBson leaves it after
// BeginRoot.
OJson DecodeRest(BsonReader& r);
template <class W>
void EmitJson(W& w, const OJson& j);
const std::string& TagOf(std::type_index type);  // fails when not registered
std::string Demangle(const char* mangled);
[[noreturn]] void NotRegistered(const std::type_info& type);

// Iterative, so that hostile nesting cannot exhaust the stack before it is refused.
template <class J>
void CheckDepth(const J& root) {
    // The root counts as level 1 and only objects and arrays are pushed, so in [[1]] the inner
    // array is level 2 and the number counts for nothing.
    std::vector<std::pair<const J*, std::size_t>> stack{{&root, 1}};
    while (!stack.empty()) {
        auto [j, depth] = stack.back();
        stack.pop_back();
        if (!j->is_structured()) continue;
        if (depth > kMaxDepth) Fail("Data nests deeper than " + std::to_string(kMaxDepth) + " levels.");
        for (const auto& child : *j)
            if (child.is_structured()) stack.emplace_back(&child, depth + 1);
    }
}

// Wraps a whole public operation. The functions inside it must not be guarded themselves, or one
// failure would be logged at both levels; that is why the public operations call into detail and
// not each other from within a guard.
template <class F>
auto Guard(F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (SerialError& e) {
        LogError(e);
        // Rethrows the same object, so the path gathered on the way up stays on it.
        throw;
    } catch (const std::exception& ex) {
        // Exceptions of the standard library or the JSON library, such as a failed allocation,
        // become a SerialError here, so callers have one type to catch.
        SerialError e(ex.what());
        LogError(e);
        throw e;
    }
}

// A shared pointer to a class (written and read member by member, with tags).
template <class T>
struct IsSharedClass : std::false_type {};
// A shared pointer to something other than a class, such as a std::shared_ptr<int>, stays false
// and is handled as the plain value it points to.
template <class T>
struct IsSharedClass<std::shared_ptr<T>> : std::bool_constant<ClassKind<T>> {};

// ---- Enums and keys ----

template <class E>
concept HasEnumNames = std::is_enum_v<E> && requires(E e) {
    // The argument only selects the overload for the enum type; its value does not matter, which
    // is why EnumFromName can pass E{}.
    QmEnumNames(e);
};

// Searches the table in order, so when two names share a value the first one is written. Null
// means the value has no name: KeyText then falls back to the number, and a strict read refuses
// it.
template <class E>
const char* EnumName(E v) {
    for (const auto& [value, name] : QmEnumNames(v))
        if (value == v) return name;
    return nullptr;
}

// The match is exact, including case. `out` is left alone when nothing matches.
template <class E>
bool EnumFromName(std::string_view text, E& out) {
    for (const auto& [value, name] : QmEnumNames(E{}))
        if (text == name) {
            out = value;
            return true;
        }
    return false;
}

// The whole text must be the number: "12x" stops at the x and is refused, as are an empty text, a
// leading space or a plus sign. A value too large for I, such as "300" for an 8-bit type, fails
// through the error code.
template <class I>
I IntegerFromText(std::string_view s) {
    I v{};
    auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size())
        Fail("'" + std::string(s) + "' is not a valid " + (std::is_signed_v<I> ? "integer" : "unsigned integer") +
             " key.");
    return v;
}

// The returned view points into `k`, into the enum's name table or into `buf`, so both arguments
// must outlive its use. The 24 characters are enough for the longest 64-bit number, which takes 20
// with its sign; no terminator is written.
template <class K>
std::string_view KeyText(const K& k, char (&buf)[24]) {
    if constexpr (std::is_same_v<K, std::string>) {
        return k;
    } else if constexpr (std::is_enum_v<K>) {
        if constexpr (HasEnumNames<K>)
            if (const char* name = EnumName(k)) return name;
        auto res = std::to_chars(buf, buf + sizeof buf, static_cast<std::underlying_type_t<K>>(k));
        return {buf, static_cast<std::size_t>(res.ptr - buf)};
    } else if constexpr (std::is_integral_v<K> && !std::is_same_v<K, bool>) {
        auto res = std::to_chars(buf, buf + sizeof buf, k);
        return {buf, static_cast<std::size_t>(res.ptr - buf)};
    } else {
        static_assert(kAlwaysFalse<K>, "dictionary keys are text, integers or enums");
    }
}

// The inverse of KeyText. For an enum the name is tried first and then the number, so keys written
// for values without a name can be read back; a number is accepted whether or not it has a name.
template <class K>
K KeyFromText(std::string_view s) {
    if constexpr (std::is_same_v<K, std::string>) {
        return std::string(s);
    } else if constexpr (std::is_enum_v<K>) {
        if constexpr (HasEnumNames<K>) {
            K v{};
            if (EnumFromName(s, v)) return v;
        }
        return static_cast<K>(IntegerFromText<std::underlying_type_t<K>>(s));
    } else {
        return IntegerFromText<K>(s);
    }
}

// ---- Numbers ----

template <class V>
inline constexpr bool kIsCharType =
    std::is_same_v<V, char> || std::is_same_v<V, wchar_t> || std::is_same_v<V, char8_t> ||
    std::is_same_v<V, char16_t> || std::is_same_v<V, char32_t>;

// The width written follows the declared type, not the value: a 64-bit 5 is still an Int64.
// Unsigned 32-bit goes out as Int64 because 3000000000 does not fit an Int32. Unsigned 64-bit
// values above 9223372036854775807 are refused, since they would turn negative.
template <class W, class I>
void WriteInteger(W& w, I v) {
    if constexpr (sizeof(I) < 4 || (sizeof(I) == 4 && std::is_signed_v<I>)) {
        w.Int32(static_cast<std::int32_t>(v));
    } else if constexpr (std::is_signed_v<I>) {
        w.Int64(static_cast<std::int64_t>(v));
    } else {
        if (!std::in_range<std::int64_t>(v)) Fail("Integer " + std::to_string(v) + " is too large to write.");
        w.Int64(static_cast<std::int64_t>(v));
    }
}

template <class I, class S>
I CheckedInteger(S v) {
    if constexpr (std::is_floating_point_v<S>) {
        if (!FloatFitsInteger<I>(v)) Fail("Number " + std::to_string(v) + " is not a whole number in range.");
    } else {
        if (!std::in_range<I>(v)) Fail("Integer " + std::to_string(v) + " is out of range.");
    }
    return static_cast<I>(v);
}

// Accepts each of the three BSON number types, so a member can change its width or come from a
// writer that stores doubles and still read old data, as long as the value fits. Mismatch does not
// return, hence no value after the default case.
template <class I>
I BsonInteger(BsonReader& r, std::uint8_t type) {
    switch (type) {
        case bson::kInt32:
            return CheckedInteger<I>(r.ReadInt32());
        case bson::kInt64:
            return CheckedInteger<I>(r.ReadInt64());
        case bson::kDouble:
            return CheckedInteger<I>(r.ReadDouble());
        default:
            Mismatch("an integer", type);
    }
}

// ---- Writing ----

// The class to write for `x`: its runtime class when that differs (registered, with its tag).
template <class X>
const ClassInfo& RuntimeClass(const X& x, const void*& obj, const std::string*& tag) {
    // Both outputs are set before any early return. A null tag tells the caller that the declared
    // class is enough to read the object back, so no "$type" is needed.
    obj = &x;
    tag = nullptr;
    if constexpr (std::is_polymorphic_v<X>) {
        const std::type_info& runtime = typeid(x);
        // The address comparison is the quick path. The second comparison is needed because one
        // type may have several type_info objects, for example across shared libraries.
        if (&runtime != &typeid(X) && runtime != typeid(X)) {
            const TypeEntry* e = FindType(runtime);
            // Falling back to the declared class would silently drop the members of the derived
            // one, so an unregistered runtime class is an error.
            if (!e || !e->ops->Class()) NotRegistered(runtime);
            // Gives the address of the complete object. With several bases, `x` may lie at an
            // offset inside it, and the members of the runtime class cast this untyped pointer
            // straight to their own class.
            obj = dynamic_cast<const void*>(&x);
            tag = &e->tag;
            return *e->ops->Class();
        }
    }
    return InfoOf<X>();
}

template <class W, class It>
void WriteMapRange(W& w, It it, It end) {
    for (; it != end; ++it) {
        // The key text may point into this buffer, and the handler below needs it too, so both are
        // declared outside the try.
        char buf[24];
        const std::string_view text = KeyText(it->first, buf);
        try {
            w.Key(text);
            WriteValue(w, it->second);
        } catch (SerialError& e) {
            // Each level puts its own key in front as the error passes, so a fault at "b" inside
            // "a" ends with "a" before "b".
            e.PrependPath(text);
            throw;
        }
    }
}

// Writes only the entries; the caller opens and closes the object. That lets WriteValueAny put a
// "$type" ahead of them in the same object.
template <class W, class V>
void WriteMapEntries(W& w, const V& map) {
    if constexpr (std::is_same_v<W, BsonWriter> && IsSharedPtr<typename V::mapped_type>::value) {
        // Objects below a large dictionary (the tree of a save) are encoded on several cores.
        if (map.size() < BsonWriter::kParallelElements) return WriteMapRange(w, map.begin(), map.end());
        // Each call writes the half-open range of positions it is given: begin 1000 and end 1500
        // write 500 entries starting with the one at 1000. The callback must write to `out` and
        // not to `w`, and it may only read the map, since ranges can run at the same time.
        w.Elements(map.size(), [&map](BsonWriter& out, std::size_t begin, std::size_t end) {
            const auto first = map.begin() + static_cast<std::ptrdiff_t>(begin);
            WriteMapRange(out, first, first + static_cast<std::ptrdiff_t>(end - begin));
        });
    } else {
        WriteMapRange(w, map.begin(), map.end());
    }
}

// Decides whether a member is left out. An empty string, list or dictionary is not null and is
// still written. Nulls inside a list do not pass through here; they are written, so later items
// keep their positions.
template <class V>
bool IsNullValue(const V& v) {
    if constexpr (IsOptional<V>::value)
        return !v.has_value();
    else if constexpr (IsSharedPtr<V>::value)
        return v == nullptr;
    else if constexpr (std::is_same_v<V, Any>)
        return !v.HasValue();
    else if constexpr (std::is_same_v<V, OJson>)
        return v.is_null();
    else if constexpr (std::is_same_v<V, RawJson>)
        return v.text.empty();
    else
        return false;
}

// The order of the branches matters: bool and the character types are integral too, so they must
// be caught before the general integer branch.
template <class W, class V>
void WriteValue(W& w, const V& v) {
    if constexpr (std::is_same_v<V, bool>) {
        w.Bool(v);
    } else if constexpr (kIsCharType<V>) {
        static_assert(kAlwaysFalse<V>, "character types are not serialisable; use an integer or std::string");
    } else if constexpr (std::is_integral_v<V>) {
        WriteInteger(w, v);
    } else if constexpr (std::is_enum_v<V>) {
        // Enum values are written as numbers even when the enum has names; only dictionary keys
        // use the names. Readers accept both forms for a named enum.
        WriteInteger(w, static_cast<std::underlying_type_t<V>>(v));
    } else if constexpr (std::is_same_v<V, float>) {
        w.Float(v);
    } else if constexpr (std::is_same_v<V, double>) {
        w.Double(v);
    } else if constexpr (std::is_same_v<V, std::string>) {
        w.String(v);
    } else if constexpr (std::is_same_v<V, Bytes>) {
        w.Binary(v.data(), v.size());
    } else if constexpr (std::is_same_v<V, Any>) {
        if (!v.HasValue())
            w.Null();
        else
            v.Ops()->WriteAny(w, v.Get());
    } else if constexpr (std::is_same_v<V, OJson>) {
        EmitJson(w, v);
    } else if constexpr (std::is_same_v<V, RawJson>) {
        // The held text is parsed and emitted value by value instead of being pasted in, which is
        // what lets it go to BSON as well as JSON.
        if (v.text.empty())
            w.Null();
        else
            EmitJson(w, TreeOfText(v.text));
    } else if constexpr (IsOptional<V>::value) {
        if (!v)
            w.Null();
        else
            WriteValue(w, *v);
    } else if constexpr (IsSharedPtr<V>::value) {
        using X = typename V::element_type;
        // A class behind a pointer may really be a derived one, so it goes through RuntimeClass
        // and gets a tag when it differs from X. Other pointees are written plainly, with no trace
        // of the pointer.
        if (!v) {
            w.Null();
        } else if constexpr (ClassKind<X>) {
            const void* obj;
            const std::string* tag;
            const ClassInfo& info = RuntimeClass<X>(*v, obj, tag);
            WriteObject(w, info, obj, tag);
        } else {
            WriteValue(w, *v);
        }
    } else if constexpr (IsVector<V>::value) {
        w.BeginArray();
        // Declared outside the try so that the handler can name the failing item; it grows only
        // after an item has been written.
        std::size_t i = 0;
        try {
            if constexpr (std::is_same_v<typename V::value_type, bool>) {
                // std::vector<bool> stores packed bits and need not hand out real bool references,
                // so its items are written by index.
                for (; i < v.size(); ++i) w.Bool(v[i]);
            } else {
                for (const auto& e : v) {
                    WriteValue(w, e);
                    ++i;
                }
            }
        } catch (SerialError& e) {
            e.PrependIndex(i);
            throw;
        }
        w.EndArray();
    } else if constexpr (IsOrderedMap<V>::value) {
        w.BeginObject();
        WriteMapEntries(w, v);
        w.EndObject();
    } else if constexpr (ClassKind<V>) {
        // An object held by value is exactly a V, so it needs neither a runtime lookup nor a tag.
        WriteObject(w, InfoOf<V>(), &v, nullptr);
    } else {
        static_assert(kAlwaysFalse<V>, "type is not serialisable (see the member kinds in Schema.h)");
    }
}

// The outermost value: a class is written as its runtime class, without a tag.
template <class W, class V>
void WriteRoot(W& w, const V& v) {
    if constexpr (IsSharedClass<V>::value) {
        if (!v) return w.Null();
        WriteRoot(w, *v);
    } else if constexpr (ClassKind<V>) {
        const void* obj;
        const std::string* tag;
        const ClassInfo& info = RuntimeClass<V>(v, obj, tag);
        // The tag found by RuntimeClass is dropped on purpose. A derived object written as the
        // root therefore does not say what it is, and the reader has to name the class, as
        // FromBsonAs does.
        WriteObject(w, info, obj, nullptr);
    } else {
        WriteValue(w, v);
    }
}

// Writes a class held in an Any. The tag is written even for the plain class, because an Any slot
// declares nothing a reader could fall back on. An object whose runtime class is not T is refused
// rather than written with T's members alone.
template <class T, class W>
void WriteClassAny(W& w, const void* value) {
    if constexpr (std::is_polymorphic_v<T>) {
        const T* t = static_cast<const T*>(value);
        if (typeid(*t) != typeid(T)) NotRegistered(typeid(*t));
    }
    WriteObject(w, InfoOf<T>(), value, &TagOf(typeid(T)));
}

// A list cannot carry a tag itself, so it is wrapped as {"$type": tag, "$values": [...]}. A
// dictionary takes the tag as its first entry, the place where ReadBsonMapBody looks for it. Other
// values go out untagged.
template <class V, class W>
void WriteValueAny(W& w, const void* value) {
    const V& v = *static_cast<const V*>(value);
    if constexpr (IsVector<V>::value) {
        w.BeginObject();
        w.TrustedKey("$type");
        w.TrustedString(TagOf(typeid(V)));
        w.TrustedKey("$values");
        WriteValue(w, v);
        w.EndObject();
    } else if constexpr (IsOrderedMap<V>::value) {
        w.BeginObject();
        w.TrustedKey("$type");
        w.TrustedString(TagOf(typeid(V)));
        WriteMapEntries(w, v);
        w.EndObject();
    } else {
        WriteValue(w, v);
    }
}

// The null test must come before the key, because a key once written needs a value. An omitted
// member keeps whatever the object holds when it is read back.
template <class T, class M>
template <class W>
void FieldMember<T, M>::Put(const void* obj, W& w) const {
    const M& v = static_cast<const T*>(obj)->*field_;
    if (IsNullValue(v)) return;
    w.TrustedKey(Name());
    WriteValue(w, v);
}

// Reaches through the outer member to a field inside it. The field is written under its own name
// directly in the object, so the outer member does not show as a level of its own.
template <class T, class O, class M>
template <class W>
void NestedFieldMember<T, O, M>::Put(const void* obj, W& w) const {
    const M& v = static_cast<const T*>(obj)->*outer_.*inner_;
    if (IsNullValue(v)) return;
    w.TrustedKey(Name());
    WriteValue(w, v);
}

// The getter may return by reference or by value; binding to a const reference avoids a copy in
// the first case and keeps the temporary alive in the second.
template <class T, class M, class G, class S>
template <class W>
void PropertyMember<T, M, G, S>::Put(const void* obj, W& w) const {
    const M& v = (static_cast<const T*>(obj)->*get_)();
    if (IsNullValue(v)) return;
    w.TrustedKey(Name());
    WriteValue(w, v);
}

template <class T, class M>
template <class W>
void DeferredMember<T, M>::Put(const void* obj, W& w) const {
    const M& v = (static_cast<const T*>(obj)->*get_)();
    if (IsNullValue(v)) return;
    w.TrustedKey(Name());
    WriteValue(w, v);
}

// A member still kept as BSON is copied over as bytes, without decoding and encoding it again, and
// its nesting is passed along with it. One kept as JSON cannot be copied into BSON, so it takes
// the ordinary way through the getter, like a member with nothing kept.
template <class T, class M>
void DeferredMember<T, M>::Write(const void* obj, BsonWriter& w) const {
    const auto kept = (static_cast<const T*>(obj)->*kept_)();
    if (kept && kept->format == Deferred::Format::Bson) {
        w.TrustedKey(Name());
        w.Document(kept->bytes, kept->levels);
        return;
    }
    Put(obj, w);
}

// ---- Reading JSON ----

template <class I>
I JsonInteger(JsonValue& j, bool round = false) {
    // The quick path for ordinary whole numbers. When it declines, the same value is read again
    // below, so TryInt64 must leave it unread in that case.
    if (std::int64_t i; TryInt64(j, i)) return CheckedInteger<I>(i);
    const JsonNumberValue n = GetNumber(j, "an integer");
    switch (n.type) {
        case JsonNumberValue::Signed:
            return CheckedInteger<I>(n.i);
        case JsonNumberValue::Unsigned:
            return CheckedInteger<I>(n.u);
        case JsonNumberValue::Floating:
            break;
    }
    // nearbyint follows the current rounding mode, by default to the nearest even number on a tie:
    // 2.5 gives 2 and 3.5 gives 4. Without `round`, both are refused by CheckedInteger.
    return CheckedInteger<I>(round ? std::nearbyint(n.d) : n.d);
}

// The result shares ownership with the untyped object but points at its X part. Upcast finds that
// part, which need not start at the object's own address when the class has several bases.
template <class X>
std::shared_ptr<X> ReadJsonObjectPtr(JsonValue& j, ReadContext& ctx) {
    auto [obj, actual] = ReadObject(InfoOf<X>(), j, ctx);
    return std::shared_ptr<X>(obj, static_cast<X*>(actual->Upcast(obj.get(), typeid(X))));
}

template <class V>
void ReadJsonValue(JsonValue& j, V& v, ReadContext& ctx) {
    if constexpr (std::is_same_v<V, bool>) {
        v = GetBool(j);
    } else if constexpr (kIsCharType<V>) {
        static_assert(kAlwaysFalse<V>, "character types are not serialisable");
    } else if constexpr (std::is_integral_v<V>) {
        v = JsonInteger<V>(j, ctx.roundNumbers);
    } else if constexpr (std::is_enum_v<V>) {
        // Text is accepted only for enums with names, and only as a name: "2" works as a
        // dictionary key but not as a value.
        if (KindOf(j) == JsonKind::String) {
            if constexpr (HasEnumNames<V>) {
                const std::string_view s = GetString(j);
                if (EnumFromName(s, v)) return;
                Fail("'" + std::string(s) + "' is not a value of " + DisplayName(typeid(V)) + ".");
            }
            Mismatch("an integer", JsonKind::String);
        }
        // The rounding option is not passed on, so 1.5 is refused for an enum even where plain
        // integers are rounded.
        const V read = static_cast<V>(JsonInteger<std::underlying_type_t<V>>(j));
        // Only a strict read, as ReadFields sets it up, refuses numbers that have no name. The
        // test runs before `v` is touched.
        if constexpr (HasEnumNames<V>)
            if (ctx.strictEnums && !EnumName(read))
                Fail(std::to_string(static_cast<long long>(read)) + " is not a value of " + DisplayName(typeid(V)) +
                     ".");
        v = read;
    } else if constexpr (std::is_floating_point_v<V>) {
        static_assert(!std::is_same_v<V, long double>, "long double is not serialisable");
        v = static_cast<V>(JsonNumber(j));
    } else if constexpr (std::is_same_v<V, std::string>) {
        v.assign(GetString(j));
    } else if constexpr (std::is_same_v<V, Bytes>) {
        v = JsonBytes(j);
    } else if constexpr (std::is_same_v<V, Any>) {
        ReadJsonAny(j, v, ctx);
    } else if constexpr (std::is_same_v<V, OJson>) {
        v = ToTree(j, ctx);
    } else if constexpr (std::is_same_v<V, RawJson>) {
        v.text.assign(RawText(j, ctx));
    } else if constexpr (IsOptional<V>::value) {
        if (TakeNull(j)) {
            v.reset();
        } else {
            typename V::value_type x{};
            ReadJsonValue(j, x, ctx);
            v = std::move(x);
        }
    } else if constexpr (IsSharedPtr<V>::value) {
        using X = typename V::element_type;
        if (TakeNull(j)) {
            v = nullptr;
        } else if constexpr (ClassKind<X>) {
            v = ReadJsonObjectPtr<X>(j, ctx);
        } else {
            auto p = std::make_shared<X>();
            ReadJsonValue(j, *p, ctx);
            v = std::move(p);
        }
    } else if constexpr (IsVector<V>::value) {
        // The list is built aside and moved in at the end, so a failure halfway leaves the old
        // list in place.
        V out;
        auto add = [&](std::size_t, JsonValue& e) {
            if constexpr (std::is_same_v<typename V::value_type, bool>) {
                out.push_back(GetBool(e));
            } else {
                // Items are read in place to save a move. This does not work for
                // std::vector<bool>, whose back() gives a proxy and not a bool reference, hence
                // the branch above.
                out.emplace_back();
                ReadJsonValue(e, out.back(), ctx);
            }
        };
        ForEachElement(j, ctx, add);
        v = std::move(out);
    } else if constexpr (IsOrderedMap<V>::value) {
        MapBaseOf<V> out;
        auto add = [&](std::string_view key, JsonValue& e) {
            typename V::mapped_type x{};
            ReadJsonValue(e, x, ctx);
            // A repeated key overwrites the earlier value: {"a":1,"a":2} ends with 2.
            out.insert_or_assign(KeyFromText<typename V::key_type>(key), std::move(x));
        };
        ForEachMember(j, ctx, add);
        // V may be a class built on the dictionary type. Assigning through the base replaces the
        // entries and leaves anything V adds untouched.
        static_cast<MapBaseOf<V>&>(v) = std::move(out);
    } else if constexpr (ClassKind<V>) {
        static_assert(
            std::is_default_constructible_v<V> && std::is_move_assignable_v<V>,
            "a class held by value must be default-constructible and movable; hold it by shared_ptr otherwise");
        // Reading starts from a default object and not from the old value, so members absent from
        // the input get their defaults. This holds inside ReadFields as well: only the members of
        // the outermost object keep their old values when absent.
        V fresh{};
        ReadClass(InfoOf<V>(), &fresh, j, ctx);
        v = std::move(fresh);
    } else {
        static_assert(kAlwaysFalse<V>, "type is not serialisable (see the member kinds in Schema.h)");
    }
}

// ---- Reading BSON ----

// The rest of a begun document as an object of (a class fitting) X.
template <class X>
std::shared_ptr<X> ReadBsonObjectBody(BsonReader& r, ReadContext& ctx) {
    const ClassInfo& declared = InfoOf<X>();
    const ClassInfo* actual = &declared;
    std::uint8_t t;
    std::string_view name;
    // Peek leaves the element unread, so when the first one is not "$type" it is still there for
    // ReadClassBody. A "$type" further down is not treated as the tag.
    if (r.Peek(t, name) && name == "$type") {
        r.Next(t, name);
        if (t != bson::kString) Fail("\"$type\" must be text.");
        actual = &ResolveTag(r.ReadString(), declared, ctx);
    }
    std::shared_ptr<void> obj = CreateObject(*actual);
    ReadClassBody(*actual, obj.get(), r, ctx);
    // As in ReadJsonObjectPtr, ownership stays with the whole object while the pointer is moved to
    // its X part.
    return std::shared_ptr<X>(obj, static_cast<X*>(actual->Upcast(obj.get(), typeid(X))));
}

// The elements of a begun document or array, in order.
template <class V>
void ReadBsonArrayBody(BsonReader& r, V& v, ReadContext& ctx) {
    V out;
    std::uint8_t t;
    std::string_view name;
    std::size_t i = 0;
    // Items are taken in the order of their bytes. The element names, which a BSON array uses for
    // its indexes, are not looked at, so a root document can be read as a list in the same way.
    while (r.Next(t, name)) {
        try {
            // A separate local gives a real reference for each item type, bool included, so no
            // special case is needed for std::vector<bool>.
            typename V::value_type x{};
            ReadBsonValue(r, t, x, ctx);
            out.push_back(std::move(x));
        } catch (SerialError& err) {
            err.PrependIndex(i);
            throw;
        }
        ++i;
    }
    v = std::move(out);
}

template <class V>
void ReadBsonMapBody(BsonReader& r, V& v, ReadContext& ctx) {
    MapBaseOf<V> out;
    std::uint8_t t;
    std::string_view name;
    bool first = true;  // a leading "$type" is the dictionary's own tag, not an entry
    while (r.Next(t, name)) {
        // The tag's text is not compared with V, because the slot already fixes the type. Its
        // value must still be skipped, or Next would go on from the middle of it. A "$type" after
        // the first position is an ordinary entry.
        if (first && name == "$type") {
            first = false;
            r.Skip(t);
            continue;
        }
        first = false;
        try {
            typename V::mapped_type x{};
            ReadBsonValue(r, t, x, ctx);
            // The key is converted inside the try, so a key that is not a valid number or name is
            // reported with its own path.
            out.insert_or_assign(KeyFromText<typename V::key_type>(name), std::move(x));
        } catch (SerialError& err) {
            err.PrependPath(name);
            throw;
        }
    }
    static_cast<MapBaseOf<V>&>(v) = std::move(out);
}

// Called after Next has given the element's type and name. Each branch must consume exactly that
// element's value or throw, since the caller's next call to Next starts where this one stops.
template <class V>
void ReadBsonValue(BsonReader& r, std::uint8_t type, V& v, ReadContext& ctx) {
    if constexpr (std::is_same_v<V, bool>) {
        if (type != bson::kBool) Mismatch("a boolean", type);
        v = r.ReadBool();
    } else if constexpr (kIsCharType<V>) {
        static_assert(kAlwaysFalse<V>, "character types are not serialisable");
    } else if constexpr (std::is_integral_v<V>) {
        v = BsonInteger<V>(r, type);
    } else if constexpr (std::is_enum_v<V>) {
        if (type == bson::kString) {
            if constexpr (HasEnumNames<V>) {
                const std::string_view s = r.ReadString();
                if (EnumFromName(s, v)) return;
                Fail("'" + std::string(s) + "' is not a value of " + DisplayName(typeid(V)) + ".");
            }
            Mismatch("an integer", type);
        }
        // Takes any number the underlying type can hold; unlike the JSON reader, this one does not
        // consult strictEnums.
        v = static_cast<V>(BsonInteger<std::underlying_type_t<V>>(r, type));
    } else if constexpr (std::is_floating_point_v<V>) {
        static_assert(!std::is_same_v<V, long double>, "long double is not serialisable");
        v = static_cast<V>(BsonNumber(r, type));
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (type != bson::kString) Mismatch("text", type);
        v.assign(r.ReadString());
    } else if constexpr (std::is_same_v<V, Bytes>) {
        v = BsonBytes(r, type);
    } else if constexpr (std::is_same_v<V, Any>) {
        ReadBsonAny(r, type, v, ctx);
    } else if constexpr (std::is_same_v<V, OJson>) {
        v = DecodeBson(r, type);
    } else if constexpr (std::is_same_v<V, RawJson>) {
        v.text = DecodeBson(r, type).dump();
    } else if constexpr (IsOptional<V>::value) {
        if (type == bson::kNull || type == bson::kUndefined) {
            v.reset();
        } else {
            typename V::value_type x{};
            ReadBsonValue(r, type, x, ctx);
            v = std::move(x);
        }
    } else if constexpr (IsSharedPtr<V>::value) {
        using X = typename V::element_type;
        if (type == bson::kNull || type == bson::kUndefined) {
            v = nullptr;
        } else if constexpr (ClassKind<X>) {
            // A class with custom handling may be stored as something other than a document, for
            // example as text. There is no room for a tag in that form, so the object is exactly
            // an X and a plain cast is enough.
            if (InfoOf<X>().HasCustom() && type != bson::kDocument) {
                std::shared_ptr<void> obj = CreateObject(InfoOf<X>());
                ReadClass(InfoOf<X>(), obj.get(), r, type, ctx);
                v = std::shared_ptr<X>(obj, static_cast<X*>(obj.get()));
                return;
            }
            if (type != bson::kDocument) Mismatch("a document", type);
            r.BeginDocument();
            v = ReadBsonObjectBody<X>(r, ctx);
        } else {
            auto p = std::make_shared<X>();
            ReadBsonValue(r, type, *p, ctx);
            v = std::move(p);
        }
    } else if constexpr (IsVector<V>::value) {
        // BSON gives arrays and documents the same layout, so BeginDocument opens both.
        if (type == bson::kArray) {
            r.BeginDocument();
            ReadBsonArrayBody(r, v, ctx);
        } else if (type == bson::kDocument) {
            // A list written in a tagged form.
            r.BeginDocument();
            std::uint8_t t;
            std::string_view name;
            bool found = false;
            while (r.Next(t, name)) {
                // Only the first "$values" is read. The other elements, the tag among them, are
                // skipped, because V already says what the list holds; the loop runs to the end so
                // that the document is fully consumed.
                if (name == "$values" && !found) {
                    if (t != bson::kArray) Mismatch("an array", t);
                    r.BeginDocument();
                    ReadBsonArrayBody(r, v, ctx);
                    found = true;
                } else {
                    r.Skip(t);
                }
            }
            if (!found) Mismatch("an array", type);
        } else {
            Mismatch("an array", type);
        }
    } else if constexpr (IsOrderedMap<V>::value) {
        if (type != bson::kDocument) Mismatch("a document", type);
        r.BeginDocument();
        ReadBsonMapBody(r, v, ctx);
    } else if constexpr (ClassKind<V>) {
        static_assert(
            std::is_default_constructible_v<V> && std::is_move_assignable_v<V>,
            "a class held by value must be default-constructible and movable; hold it by shared_ptr otherwise");
        V fresh{};
        ReadClass(InfoOf<V>(), &fresh, r, type, ctx);
        v = std::move(fresh);
    } else {
        static_assert(kAlwaysFalse<V>, "type is not serialisable (see the member kinds in Schema.h)");
    }
}

// Called once the tag has named V, with the cursor on the members that follow. The
// std::shared_ptr<void> still destroys a V, because it is made from a typed pointer.
template <class V>
std::shared_ptr<void> ReadValueTagged(JsonObjectCursor& rest, ReadContext& ctx) {
    if constexpr (IsVector<V>::value || IsOrderedMap<V>::value) {
        auto p = std::make_shared<V>();
        if constexpr (IsVector<V>::value) {
            auto read = [&](JsonValue& values) { ReadJsonValue(values, *p, ctx); };
            if (!ForValuesMember(rest, ctx, read)) Fail("A tagged list needs \"$values\".");
        } else {
            MapBaseOf<V> out;
            auto add = [&](std::string_view key, JsonValue& e) {
                typename V::mapped_type x{};
                ReadJsonValue(e, x, ctx);
                out.insert_or_assign(KeyFromText<typename V::key_type>(key), std::move(x));
            };
            ForEachMember(rest, ctx, add);
            static_cast<MapBaseOf<V>&>(*p) = std::move(out);
        }
        return p;
    } else {
        // WriteValueAny puts tags only on lists and dictionaries, so a tagged object naming any
        // other plain type is refused.
        Fail("Type " + DisplayName(typeid(V)) + " is not read from a tagged object.");
    }
}

template <class V>
std::shared_ptr<void> ReadValueTagged(BsonReader& r, ReadContext& ctx) {
    if constexpr (IsVector<V>::value || IsOrderedMap<V>::value) {
        auto p = std::make_shared<V>();
        if constexpr (IsVector<V>::value) {
            std::uint8_t t;
            std::string_view name;
            bool found = false;
            while (r.Next(t, name)) {
                if (name == "$values" && !found) {
                    try {
                        // Goes through the general reader with the element's own type, so a
                        // "$values" that is not a list fails with a mismatch under the "$values"
                        // path.
                        ReadBsonValue(r, t, *p, ctx);
                    } catch (SerialError& e) {
                        e.PrependPath("$values");
                        throw;
                    }
                    found = true;
                } else {
                    r.Skip(t);
                }
            }
            if (!found) Fail("A tagged list needs \"$values\".");
        } else {
            ReadBsonMapBody(r, *p, ctx);
        }
        return p;
    } else {
        Fail("Type " + DisplayName(typeid(V)) + " is not read from a tagged object.");
    }
}

// ---- Deferred members ----

template <class T, class M>
void DeferredMember<T, M>::ReadJson(void* obj, JsonValue& value, ReadContext& ctx) const {
    // The member's object would be one level below those already open, hence the + 1. With a limit
    // of 3, an object at level 2 is read now and one at level 3 is kept; a limit of 0 keeps them
    // at any depth.
    if (ctx.deferJson && ctx.depth + 1 >= ctx.keepFromLevel) {
        const std::string_view text = ObjectText(value);
        if (!text.empty()) {
            // Starts behind the opening brace and passes white space, so that both {} and { }
            // count as empty. An empty object is set at once, as there is nothing worth keeping.
            std::size_t i = 1;
            while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
            if (text[i] == '}') {
                (static_cast<T*>(obj)->*set_)(M{});
                return;
            }
            // The text is copied because the caller's input may be gone by the time the member is
            // read. The view is taken before the pointer is moved; the move hands over ownership
            // and leaves the string where it is.
            auto owned = std::make_shared<const std::string>(text);
            auto kept = std::make_shared<Deferred>();
            kept->format = Deferred::Format::Json;
            kept->bytes = *owned;
            kept->owner = std::move(owned);
            // For JSON this is the number of levels open around the object, from which
            // ReadDeferred resumes counting. For BSON the same field holds the levels inside the
            // document.
            kept->levels = ctx.depth;
            (static_cast<T*>(obj)->*keep_)(std::move(kept));
            return;
        }
    }
    M v{};
    ReadJsonValue(value, v, ctx);
    (static_cast<T*>(obj)->*set_)(std::move(v));
}

template <class T, class M>
void DeferredMember<T, M>::ReadBson(void* obj, BsonReader& r, std::uint8_t type, ReadContext& ctx) const {
    // Without an owner, as in a plain FromBson, nothing is kept, since the view would outlive the
    // bytes it points into. The level test is the same as for JSON.
    if (ctx.owner && type == bson::kDocument && r.Depth() + 1 >= ctx.keepFromLevel) {
        // Taken before the reader moves. Both branches below leave it just behind the document,
        // and the difference is the document's length.
        const std::size_t start = r.Offset();
        std::size_t levels;
        if (ctx.checked) {
            // Inside a document checked whole: its own bound, less the levels open around this one.
            r.Skip(type);
            // With a bound of 10 and 3 levels open, 7 remain. The lowest result is 1, because the
            // kept document is itself a level.
            levels = ctx.levelsBound > r.Depth() ? ctx.levelsBound - r.Depth() : 1;
        } else {
            levels = r.CheckDocument();
        }
        const std::size_t length = r.Offset() - start;
        // An empty BSON document is exactly 5 bytes: a 4-byte length and the closing zero.
        if (length <= 5) {
            (static_cast<T*>(obj)->*set_)(M{});
            return;
        }
        auto kept = std::make_shared<Deferred>();
        kept->format = Deferred::Format::Bson;
        kept->owner = ctx.owner;
        // No copy is made: the view points into the owner's buffer, so the reader must run over
        // those very bytes. A single kept member holds the whole buffer in memory.
        kept->bytes = std::string_view(reinterpret_cast<const char*>(r.Data() + start), length);
        kept->levels = levels;
        (static_cast<T*>(obj)->*keep_)(std::move(kept));
        return;
    }
    M v{};
    ReadBsonValue(r, type, v, ctx);
    (static_cast<T*>(obj)->*set_)(std::move(v));
}

// ---- Roots ----

template <class T>
using ReadResult = std::conditional_t<ClassKind<T>, std::shared_ptr<T>, T>;

template <class T>
ReadResult<T> ReadRootJson(std::string_view text, ReadContext ctx = {}) {
    JsonDocument doc(text);
    // For a class this starts as a null pointer, and a JSON null at the root leaves it null
    // instead of failing.
    ReadResult<T> out{};
    ReadJsonValue(doc.Root(), out, ctx);
    doc.Finish();
    return out;
}

// The outermost document has no type byte or name before it, so ReadBsonValue cannot be used here.
// The root is opened once and the body reader that suits T continues from there.
template <class T>
ReadResult<T> ReadRootBson(BsonReader& r, ReadContext& ctx) {
    r.BeginRoot();
    using R = ReadResult<T>;
    if constexpr (IsSharedClass<R>::value) {
        return ReadBsonObjectBody<typename R::element_type>(r, ctx);
    } else if constexpr (IsVector<R>::value) {
        R v;
        ReadBsonArrayBody(r, v, ctx);
        return v;
    } else if constexpr (IsOrderedMap<R>::value) {
        R v;
        ReadBsonMapBody(r, v, ctx);
        return v;
    } else if constexpr (std::is_same_v<R, OJson>) {
        return DecodeRest(r);
    } else {
        static_assert(kAlwaysFalse<T>, "BSON holds a document at the top: read a class, list or dictionary");
    }
}

std::shared_ptr<void> ReadBsonOfType(std::string_view bytes, const ClassInfo& info, ReadContext& ctx);
const ClassInfo& RegisteredClass(const std::type_info& type);

}  // namespace detail

// ---- Public operations ----

// What reading a T gives: a std::shared_ptr<T> for classes, the value itself for everything else.
template <class T>
using ReadResult = detail::ReadResult<T>;

// Builds the tag text from the inside out: a std::optional of a 32-bit int gives
// "System.Nullable`1[[System.Int32, mscorlib]], mscorlib". A shared pointer has the name of what
// it points to, so a tag does not tell the two apart. Types not covered here must be registered,
// or TagOf fails.
template <class T>
std::string TypeName() {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, bool>)
        return "System.Boolean, mscorlib";
    else if constexpr (std::is_integral_v<V> && !detail::kIsCharType<V>) {
        constexpr bool s = std::is_signed_v<V>;
        if constexpr (sizeof(V) == 1)
            return s ? "System.SByte, mscorlib" : "System.Byte, mscorlib";
        else if constexpr (sizeof(V) == 2)
            return s ? "System.Int16, mscorlib" : "System.UInt16, mscorlib";
        else if constexpr (sizeof(V) == 4)
            return s ? "System.Int32, mscorlib" : "System.UInt32, mscorlib";
        else
            return s ? "System.Int64, mscorlib" : "System.UInt64, mscorlib";
    } else if constexpr (std::is_same_v<V, float>)
        return "System.Single, mscorlib";
    else if constexpr (std::is_same_v<V, double>)
        return "System.Double, mscorlib";
    else if constexpr (std::is_same_v<V, std::string>)
        return "System.String, mscorlib";
    else if constexpr (std::is_same_v<V, Bytes>)
        return "System.Byte[], mscorlib";
    else if constexpr (std::is_same_v<V, Any>)
        return "System.Object, mscorlib";
    else if constexpr (detail::IsSharedPtr<V>::value)
        return TypeName<typename V::element_type>();
    else if constexpr (detail::IsOptional<V>::value)
        return "System.Nullable`1[[" + TypeName<typename V::value_type>() + "]], mscorlib";
    else if constexpr (detail::IsVector<V>::value)
        return ListTag(TypeName<typename V::value_type>());
    else if constexpr (detail::IsOrderedMap<V>::value)
        return DictionaryTag(TypeName<typename V::key_type>(), TypeName<typename V::mapped_type>());
    else
        return detail::TagOf(typeid(V));
}

template <class T>
std::string ToJson(const T& value, bool indented = true) {
    return detail::Guard([&] {
        detail::JsonTextWriter w(indented);
        detail::WriteRoot(w, value);
        return w.Take();
    });
}

template <class T>
Bytes ToBson(const T& value) {
    return detail::Guard([&] {
        detail::BsonWriter w;
        detail::WriteRoot(w, value);
        return w.Take();
    });
}

// The value tree of the JSON form (member order kept).
template <class T>
nlohmann::ordered_json ToValue(const T& value) {
    return detail::Guard([&] {
        detail::JsonTreeWriter w;
        detail::WriteRoot(w, value);
        return w.Take();
    });
}

template <class T>
ReadResult<T> FromJson(std::string_view text) {
    return detail::Guard([&] { return detail::ReadRootJson<T>(text); });
}

// From a value tree: its text goes through the same reader.
template <class T>
ReadResult<T> FromValue(const nlohmann::ordered_json& value) {
    return detail::Guard([&] {
        // Must run before dump(), which calls itself for each level and could exhaust the stack on
        // a very deep tree.
        detail::CheckDepth(value);
        return detail::ReadRootJson<T>(value.dump());
    });
}

template <class T>
ReadResult<T> FromValue(const nlohmann::json& value) {
    return detail::Guard([&] {
        detail::CheckDepth(value);
        // A plain nlohmann::json sorts its members by name, so the reader meets them in that order
        // and not in the order they were added.
        return detail::ReadRootJson<T>(value.dump());
    });
}

// A value tree of JSON text, nesting refused past the limit while it is read.
nlohmann::ordered_json ParseValue(std::string_view text);

template <class T>
ReadResult<T> FromBson(std::string_view bytes) {
    return detail::Guard([&] {
        detail::BsonReader r(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        // The context has no owner, so deferrable members are read at once.
        detail::ReadContext ctx;
        return detail::ReadRootBson<T>(r, ctx);
    });
}
template <class T>
ReadResult<T> FromBson(const Bytes& bytes) {
    // Left unguarded because the called overload logs its own failures.
    return FromBson<T>(bytes.View());
}

// Reads BSON the result may keep referring to: deferrable members whose documents lie at least
// `fromLevel` levels deep (the outermost document is level 1) keep them, checked whole, inside `bytes`
// (kept alive by them) until ReadDeferred reads them.
template <class T>
ReadResult<T> FromBsonDeferred(std::shared_ptr<const std::string> bytes, std::size_t fromLevel = 0) {
    return detail::Guard([&] {
        detail::BsonReader r(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
        detail::ReadContext ctx;
        // The reader above and the owner must refer to the same string. Kept members share this
        // pointer, so the caller may let go of its own after the call; `bytes` itself must not be
        // null.
        ctx.owner = bytes;
        ctx.keepFromLevel = fromLevel;
        return detail::ReadRootBson<T>(r, ctx);
    });
}

// Reads JSON whose deferrable members keep a copy of their objects' text (those at least `fromLevel`
// levels deep) until ReadDeferred reads them. Kept objects are read past without a check of their
// contents: a fault in them shows when they are read.
template <class T>
ReadResult<T> FromJsonDeferred(std::string_view text, std::size_t fromLevel = 0) {
    return detail::Guard([&] {
        detail::ReadContext ctx;
        ctx.deferJson = true;
        ctx.keepFromLevel = fromLevel;
        return detail::ReadRootJson<T>(text, std::move(ctx));
    });
}

// Reads a kept value; deferrable members inside it stay kept in turn. Throws SerialError (not logged: the
// caller knows what the value belongs to).
template <class M>
void ReadDeferred(const Deferred& kept, M& out) {
    detail::ReadContext ctx;
    if (kept.format == Deferred::Format::Bson) {
        detail::BsonReader r(reinterpret_cast<const std::uint8_t*>(kept.bytes.data()), kept.bytes.size());
        ctx.owner = kept.owner;
        // The kept document was checked whole when it was set aside, so members kept inside it
        // need no second check; levelsBound lets them work out their own nesting.
        ctx.checked = true;
        ctx.levelsBound = kept.levels;
        // Kept bytes begin with the document itself and have no element header, so its type is
        // supplied here.
        detail::ReadBsonValue(r, detail::bson::kDocument, out, ctx);
        if (r.Offset() != kept.bytes.size()) detail::Fail("A kept document is followed by other bytes.");
    } else {
        detail::JsonDocument doc(kept.bytes);
        ctx.deferJson = true;
        // Continues the depth count from where the object stood in the original text, so nesting
        // is counted as if it had been read in one go.
        ctx.depth = kept.levels;
        detail::ReadJsonValue(doc.Root(), out, ctx);
        doc.Finish();
    }
}

// An object of the registered class `type`; Any holds it (empty never: failures throw).
Any FromBson(std::string_view bytes, const std::type_info& type);
Any FromJson(std::string_view text, const std::type_info& type);

// An object of the registered class `type` (or T itself), seen as its base T.
template <class T>
std::shared_ptr<T> FromBsonAs(std::string_view bytes, const std::type_info& type) {
    return detail::Guard([&] {
        // T itself is taken from its own description and needs no registration; any other class is
        // looked up.
        const ClassInfo& info = type == typeid(T) ? InfoOf<T>() : detail::RegisteredClass(type);
        // Must hold before the object is made: the Upcast below relies on T being a base of the
        // class that was read.
        if (!info.IsA(typeid(T)))
            detail::Fail("Type " + info.Name() + " does not derive from " + InfoOf<T>().Name() + ".");
        detail::ReadContext ctx;
        std::shared_ptr<void> obj = detail::ReadBsonOfType(bytes, info, ctx);
        return std::shared_ptr<T>(obj, static_cast<T*>(info.Upcast(obj.get(), typeid(T))));
    });
}

// BSON and value trees without a class: every element kept, in order.
nlohmann::ordered_json BsonToValue(std::string_view bytes);
Bytes ValueToBson(const nlohmann::ordered_json& value);

// Sets the described members of an existing object from a JSON object (engine component templates).
// Unknown members are ignored, absent ones keep their values. On failure returns false with the reason
// in `error` (not logged: the caller knows the context); members read before the failure stay set.
template <class T>
bool ReadFields(std::string_view text, T& obj, std::string* error = nullptr) {
    static_assert(detail::ClassKind<T>);
    try {
        detail::JsonDocument doc(text);
        // Refuses null, lists and plain values with a clear message before any member is touched.
        if (detail::KindOf(doc.Root()) != detail::JsonKind::Object)
            detail::Fail(std::string("Expected an object, got ") + detail::KindName(detail::KindOf(doc.Root())) + ".");
        detail::ReadContext ctx;
        ctx.strictEnums = true;
        // Reads straight into the caller's object and not into a fresh one, which is why absent
        // members keep their values and a failure can leave some members changed.
        detail::ReadClass(InfoOf<T>(), &obj, doc.Root(), ctx);
        doc.Finish();
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

template <class T>
bool ReadFields(const nlohmann::json& j, T& obj, std::string* error = nullptr) {
    static_assert(detail::ClassKind<T>);
    if (!j.is_object()) {
        if (error) *error = std::string("Expected an object, got ") + j.type_name() + ".";
        return false;
    }
    try {
        // Caught here and not guarded, so that a tree nested too deeply is reported through
        // `error` and the result, as in the text overload.
        detail::CheckDepth(j);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
    // The dumped text is a temporary that lasts until the call returns, long enough for the view
    // passed in.
    return ReadFields(std::string_view(j.dump()), obj, error);
}

// The described members of `obj` (its static class T) as a JSON object.
template <class T>
nlohmann::json WriteFields(const T& obj) {
    static_assert(detail::ClassKind<T>);
    return detail::Guard([&] {
        detail::JsonTreeWriter w;
        // Uses T's description without looking at the runtime class, so a derived object gives
        // only T's members and no tag, the shape ReadFields takes back.
        detail::WriteObject(w, InfoOf<T>(), &obj, nullptr);
        return nlohmann::json(w.Take());
    });
}

}  // namespace engine::serial

#include "platform/serial/MathTypes.h"
