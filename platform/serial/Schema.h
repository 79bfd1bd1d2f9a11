#pragma once
// The project's one reflection mechanism. A serialisable class describes its members once:
//
//     static void Describe(engine::Schema<PlayerInfoModel>& s) {
//         s.Base<DataNode>().Field("coins", &PlayerInfoModel::coins).Field("name", &PlayerInfoModel::name);
//     }
//
// and, when it can appear where its class differs from the declared one (held through a base class, or in
// an any-object slot), registers its type tag at namespace scope:
//
//     QM_SERIALIZABLE(PlayerInfoModel, "PlayerInfoModel, Quillmere");
//
// Put QM_SERIALIZABLE in the class's header: a registration alone in a .cpp of a static library is
// dropped by the linker when nothing else in that object file is used. Registering again from every
// file that includes the header is harmless.
//
// Rules of the written form: only described members, under their own names, in Describe order (members of
// a base where Base<B>() is called); null members are left out; "$type" comes first and only where the
// runtime class differs from the declared type (never on the outermost object). Reading ignores unknown
// members, leaves absent ones as the constructor made them, and gives every object- or container-valued
// member a freshly made value. Describe must call Base<B>() for each serialisable base: that is how base
// members are written and how a tagged class is known to fit a slot declared as B.
//
// Type tags are C#-style texts "Namespace.Type, Module" chosen by the registering class ("Quillmere" is the
// game's module). Containers in any-object slots use the managed generic-type form built from their element tags:
//     "System.Collections.Generic.List`1[[Timer, Quillmere]], mscorlib"
//     "System.Collections.Generic.Dictionary`2[[System.String, mscorlib],[Timer, Quillmere]], mscorlib"
// with built-in names such as "System.Int32, mscorlib" and "System.String, mscorlib" (TypeName<T>()).
// QM_SERIALIZABLE(T, tag) also registers std::vector<std::shared_ptr<T>> under the list tag; other
// containers meant for any-object slots are registered with QM_SERIALIZABLE_TYPE(Container). The registry
// is closed: a tag that names no registered type, or a type that does not fit the slot, is a read error.
// In BSON a "$type" is read only as the first element of its document; JSON readers find it anywhere.
//
// Member kinds: bool, integers, float, double, std::string, enum class (its integer; names are accepted
// on read and used for dictionary keys when QM_ENUM_NAMES is given), engine::Bytes, std::vector<X>,
// engine::OrderedMap<K, X> (K text, integer or enum), std::optional<X>, std::shared_ptr<X>, described value
// structs, engine::serial::Any (an any-object slot), nlohmann::ordered_json (raw data) and
// engine::serial::RawJson (raw data kept as text). The engine's vectors, colours and rectangles are read
// from JSON objects or arrays ([x, y, z]; see ReadsArrays) and written as objects; colours also from
// "#RRGGBB" or "#RRGGBBAA". A member of a member struct can be described under a flat name (Field with two
// member pointers). Scene references (engine::ui::ObjectRef) are paths relative to the component's object.
//
// Include this header (or platform/serial/Serial.h); the codec templates come with it.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/serial/Bytes.h"
#include "platform/serial/OrderedMap.h"
#include "platform/serial/SerialError.h"

namespace engine {

template <class T>
class Schema;

namespace serial {

class Any;
class ClassInfo;

// A value kept as its JSON text, for a reader that comes later (a template's component entry, read by the
// component's own description when the object is built). Empty text is a null value.
struct RawJson {
    std::string text;
};

// A member's value kept encoded until it is used (Schema::Deferrable): a BSON document inside the bytes
// `owner` keeps alive, or an object's JSON text that `owner` holds.
struct Deferred {
    enum class Format : std::uint8_t { Bson, Json };
    Format format = Format::Bson;
    std::shared_ptr<const void> owner;
    std::string_view bytes;
    // BSON: the levels the document holds, itself included; JSON: the levels open around the object.
    std::size_t levels = 0;
};

// Specialise with a static Describe(engine::Schema<T>&) for types that cannot carry one themselves.
template <class T>
struct Describer {};

namespace detail {

class JsonTextWriter;
class JsonTreeWriter;
class BsonWriter;
class BsonReader;
class JsonValue;
class JsonObjectCursor;
struct ReadContext;
using OJson = nlohmann::ordered_json;

// The value codec (Codec.h).
template <class W, class V>
void WriteValue(W& w, const V& v);
template <class V>
bool IsNullValue(const V& v);
template <class V>
void ReadJsonValue(JsonValue& j, V& v, ReadContext& ctx);
template <class V>
void ReadBsonValue(BsonReader& r, std::uint8_t type, V& v, ReadContext& ctx);

template <class T>
concept MemberDescribed = requires(Schema<T>& s) {
    T::Describe(s);
};
template <class T>
concept ExternallyDescribed = requires(Schema<T>& s) {
    Describer<T>::Describe(s);
};
template <class T>
concept Described = MemberDescribed<T> || ExternallyDescribed<T>;

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
// An OrderedMap, or a class derived from one (a dictionary that carries its own lock, say).
template <class K, class V>
std::true_type OrderedMapBaseTest(const OrderedMap<K, V>*);
std::false_type OrderedMapBaseTest(...);
template <class T>
struct IsOrderedMap : decltype(OrderedMapBaseTest(static_cast<T*>(nullptr))) {};
template <class T>
using MapBaseOf = OrderedMap<typename T::key_type, typename T::mapped_type>;
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// A class written member by member: described, or a polymorphic declared type (an interface).
template <class T>
concept ClassKind = std::is_class_v<T> &&(Described<T> || std::is_polymorphic_v<T>)&&!IsVector<T>::value &&
                    !IsOrderedMap<T>::value && !IsOptional<T>::value && !IsSharedPtr<T>::value;

std::string DisplayName(const std::type_info& type);
// Throws std::logic_error for a member name that no form can carry (not UTF-8, or with a NUL).
void CheckMemberName(std::string_view name);

// A whole floating-point value that the integer type N holds exactly.
template <class N, class F>
bool FloatFitsInteger(F v) {
    if (!std::isfinite(v) || std::trunc(v) != v) return false;
    const long double d = v;
    return d >= static_cast<long double>(std::numeric_limits<N>::min()) &&
           d < static_cast<long double>(std::numeric_limits<N>::max()) + 1.0L;
}

}  // namespace detail

// ---- Class descriptions ----

using CastFn = void* (*)(void*);

// Pointer adjustments from a class to the base that declares a member, applied in order.
struct CastChain {
    std::array<CastFn, 8> steps{};
    std::uint8_t count = 0;
    void* Apply(void* p) const {
        for (std::uint8_t i = 0; i < count; ++i) p = steps[i](p);
        return p;
    }
    const void* Apply(const void* p) const { return Apply(const_cast<void*>(p)); }
};

// One described member; `obj` points at the class that declared it.
class MemberBase {
public:
    // Member names are written without a check of their own, so a bad one fails here, when the class is described.
    explicit MemberBase(std::string name) : name_(std::move(name)) { detail::CheckMemberName(name_); }
    virtual ~MemberBase() = default;
    const std::string& Name() const { return name_; }
    // Each writes `"name": value`, or nothing when the value is null.
    virtual void Write(const void* obj, detail::JsonTextWriter& w) const = 0;
    virtual void Write(const void* obj, detail::JsonTreeWriter& w) const = 0;
    virtual void Write(const void* obj, detail::BsonWriter& w) const = 0;
    virtual void ReadJson(void* obj, detail::JsonValue& value, detail::ReadContext& ctx) const = 0;
    virtual void ReadBson(void* obj, detail::BsonReader& r, std::uint8_t type, detail::ReadContext& ctx) const = 0;

private:
    std::string name_;
};

// What the codec knows of one class: members in order (bases flattened in), bases, factory and hooks.
// Built once per class on first use and shared by all threads.
class ClassInfo {
public:
    struct Member {
        const MemberBase* member;
        CastChain chain;  // from this class to the declaring one
        bool required = false;  // data without it is refused (Schema::Required)
    };

    ClassInfo(const std::type_info& type, bool polymorphic);
    ClassInfo(const ClassInfo&) = delete;
    ClassInfo& operator=(const ClassInfo&) = delete;

    std::type_index Type() const { return type_; }
    const std::string& Name() const { return name_; }
    bool Polymorphic() const { return polymorphic_; }
    const std::vector<Member>& Members() const { return members_; }
    // `hint` is the index where the member is expected next (data usually follows Describe order).
    const Member* Find(std::string_view name, std::size_t& hint) const;

    // `obj` (of this class) as a pointer to `target`, when this class is `target` or derives from it
    // through described bases; null otherwise.
    void* Upcast(void* obj, std::type_index target) const;
    bool IsA(std::type_index target) const;

    // How many members data must give (Schema::Required); the readers check them only when there are any.
    std::size_t RequiredCount() const { return requiredCount_; }
    // Throws SerialError naming the first required member that `seen` (flags by member index) lacks.
    void CheckRequired(const std::vector<bool>& seen) const;

    bool CanCreate() const { return make_ != nullptr; }
    std::shared_ptr<void> Create() const { return make_(); }
    void AfterRead(void* obj) const;

    // Also read from a JSON array of the members in Describe order (templates give vectors as [x, y, z]).
    bool ReadsArrays() const { return readsArrays_; }
    // The fewest values such an array may give.
    std::size_t MinArrayValues() const { return minArrayValues_; }
    void SetReadsArrays(std::size_t minValues) {
        readsArrays_ = true;
        minArrayValues_ = minValues;
    }
    // Integer members (of this class and of classes deriving from it) take JSON numbers with a fraction,
    // rounded to the nearest, halves to even: layout templates give pixels as they were measured.
    bool RoundsNumbers() const { return roundsNumbers_; }
    void SetRoundsNumbers() { roundsNumbers_ = true; }

    // Also read from a JSON or BSON string (a colour given as "#RRGGBB"); false refuses the text.
    bool ReadsText() const { return static_cast<bool>(fromText_); }
    bool FromText(void* obj, std::string_view text) const { return fromText_(obj, text); }
    void SetFromText(std::function<bool(void*, std::string_view)> read) { fromText_ = std::move(read); }

    bool HasCustom() const { return static_cast<bool>(customWrite_); }
    detail::OJson CustomWrite(const void* obj) const { return customWrite_(obj); }
    void CustomRead(void* obj, const detail::OJson& j) const { customRead_(obj, j); }

    // Building, through Schema<T>.
    void AddMember(std::unique_ptr<MemberBase> member);
    void RequireLastMember();
    void AddBase(const ClassInfo& base, CastFn cast);
    void AddAfterRead(std::function<void(void*)> hook);
    void SetCustom(std::function<detail::OJson(const void*)> write,
                   std::function<void(void*, const detail::OJson&)> read);
    void SetFactory(std::shared_ptr<void> (*make)()) { make_ = make; }

private:
    struct Base {
        const ClassInfo* info;
        CastFn cast;
    };
    struct Hook {
        std::function<void(void*)> fn;
        CastChain chain;
    };
    void Index(const Member& m);

    std::type_index type_;
    std::string name_;
    bool polymorphic_;
    bool readsArrays_ = false;
    bool roundsNumbers_ = false;
    std::size_t minArrayValues_ = 0;
    std::size_t requiredCount_ = 0;
    std::shared_ptr<void> (*make_)() = nullptr;
    std::vector<std::unique_ptr<MemberBase>> own_;
    std::vector<Member> members_;
    std::unordered_map<std::string_view, std::size_t> byName_;
    std::vector<Base> bases_;
    std::vector<Hook> afterRead_;
    std::function<detail::OJson(const void*)> customWrite_;
    std::function<void(void*, const detail::OJson&)> customRead_;
    std::function<bool(void*, std::string_view)> fromText_;
};

template <class T>
const ClassInfo& InfoOf();

// ---- The type registry ----

// What an any-object slot can do with a value of one C++ type.
class TypeOps {
public:
    virtual ~TypeOps() = default;
    virtual std::type_index Type() const = 0;
    virtual const ClassInfo* Class() const { return nullptr; }
    // Writes the value as it appears in an any-object slot: classes and containers with their tag.
    virtual void WriteAny(detail::JsonTextWriter& w, const void* value) const = 0;
    virtual void WriteAny(detail::JsonTreeWriter& w, const void* value) const = 0;
    virtual void WriteAny(detail::BsonWriter& w, const void* value) const = 0;
    // Reads the rest of a JSON object whose "$type" member has been read.
    virtual std::shared_ptr<void> ReadTagged(detail::JsonObjectCursor& rest, detail::ReadContext& ctx) const = 0;
    // Reads the rest of a BSON document whose "$type" element has been consumed.
    virtual std::shared_ptr<void> ReadTagged(detail::BsonReader& r, detail::ReadContext& ctx) const = 0;
    // The value as `target`: the exact type, or (for classes) a described base; null otherwise.
    virtual void* Cast(void* value, std::type_index target) const { return target == Type() ? value : nullptr; }
};

struct TypeEntry {
    std::string tag;
    std::type_index type;
    const TypeOps* ops;
};

// A second registration of the same type under the same tag is ignored; a conflicting one is logged and
// ignored (the first stays).
void RegisterType(std::string tag, std::type_index type, const TypeOps& ops);
// The tag is computed on first lookup, once every static registration has run.
void RegisterTypeLazy(std::type_index type, std::string (*tag)(), const TypeOps& ops);
const TypeEntry* FindType(std::string_view tag);
const TypeEntry* FindType(std::type_index type);
const TypeEntry* FindType(const std::type_info& type);

// "System.Collections.Generic.List`1[[" + elementTag + "]], mscorlib"
std::string ListTag(std::string_view elementTag);
std::string DictionaryTag(std::string_view keyTag, std::string_view valueTag);

namespace detail {

// Per-call read state: a small cache of the last tag looked up (siblings usually share types).
struct ReadContext {
    const TypeEntry* Lookup(std::string_view tag);
    std::string lastTag;
    const TypeEntry* lastEntry = nullptr;
    std::size_t depth = 0;  // objects and arrays open in the JSON being read
    // Configuration (templates) refuses an enum integer that names no value; saves keep any.
    bool strictEnums = false;
    bool roundNumbers = false;  // set while the members of a class that RoundsNumbers are read
    // Set while reading BSON bytes that `owner` keeps alive for the result: deferrable members keep their
    // documents as they stand.
    std::shared_ptr<const void> owner;
    // While reading a kept document: it was checked whole when it was kept, and holds at most this many
    // levels, itself included.
    bool checked = false;
    std::size_t levelsBound = 0;
    bool deferJson = false;  // deferrable members keep a copy of their JSON objects' text
    // Only values at least this many levels deep are kept (the outermost document is level 1): the levels
    // above are used at once.
    std::size_t keepFromLevel = 0;
};

// Non-template parts of the codec (ObjectCodec.cpp).
template <class W>
void WriteObject(W& w, const ClassInfo& info, const void* obj, const std::string* tag);
void ReadClass(const ClassInfo& info, void* obj, JsonValue& j, ReadContext& ctx);
// For a class read from a BSON element of `type`; a document has not been begun yet.
void ReadClass(const ClassInfo& info, void* obj, BsonReader& r, std::uint8_t type, ReadContext& ctx);
// The members of a begun BSON document (after any "$type" element).
void ReadClassBody(const ClassInfo& info, void* obj, BsonReader& r, ReadContext& ctx);
[[noreturn]] void Fail(std::string message);

template <class T, class W>
void WriteClassAny(W& w, const void* value);
template <class V, class W>
void WriteValueAny(W& w, const void* value);
template <class V>
std::shared_ptr<void> ReadValueTagged(JsonObjectCursor& rest, ReadContext& ctx);
template <class V>
std::shared_ptr<void> ReadValueTagged(BsonReader& r, ReadContext& ctx);
std::shared_ptr<void> ReadClassTagged(const ClassInfo& info, JsonObjectCursor& rest, ReadContext& ctx);
std::shared_ptr<void> ReadClassTagged(const ClassInfo& info, BsonReader& r, ReadContext& ctx);

// ---- Members ----

template <class T, class M>
class FieldMember final : public MemberBase {
public:
    FieldMember(std::string name, M T::*field) : MemberBase(std::move(name)), field_(field) {}
    void Write(const void* obj, JsonTextWriter& w) const override { Put(obj, w); }
    void Write(const void* obj, JsonTreeWriter& w) const override { Put(obj, w); }
    void Write(const void* obj, BsonWriter& w) const override { Put(obj, w); }
    void ReadJson(void* obj, JsonValue& value, ReadContext& ctx) const override {
        ReadJsonValue(value, static_cast<T*>(obj)->*field_, ctx);
    }
    void ReadBson(void* obj, BsonReader& r, std::uint8_t type, ReadContext& ctx) const override {
        ReadBsonValue(r, type, static_cast<T*>(obj)->*field_, ctx);
    }

private:
    template <class W>
    void Put(const void* obj, W& w) const;
    M T::*field_;
};

// A member of a member struct, under a flat name of its own ("leftAnchor" for leftAnchor.target).
template <class T, class O, class M>
class NestedFieldMember final : public MemberBase {
public:
    NestedFieldMember(std::string name, O T::*outer, M O::*inner)
        : MemberBase(std::move(name)), outer_(outer), inner_(inner) {}
    void Write(const void* obj, JsonTextWriter& w) const override { Put(obj, w); }
    void Write(const void* obj, JsonTreeWriter& w) const override { Put(obj, w); }
    void Write(const void* obj, BsonWriter& w) const override { Put(obj, w); }
    void ReadJson(void* obj, JsonValue& value, ReadContext& ctx) const override {
        ReadJsonValue(value, static_cast<T*>(obj)->*outer_.*inner_, ctx);
    }
    void ReadBson(void* obj, BsonReader& r, std::uint8_t type, ReadContext& ctx) const override {
        ReadBsonValue(r, type, static_cast<T*>(obj)->*outer_.*inner_, ctx);
    }

private:
    template <class W>
    void Put(const void* obj, W& w) const;
    O T::*outer_;
    M O::*inner_;
};

template <class T, class M, class G, class S>
class PropertyMember final : public MemberBase {
public:
    PropertyMember(std::string name, G get, S set) : MemberBase(std::move(name)), get_(get), set_(set) {}
    void Write(const void* obj, JsonTextWriter& w) const override { Put(obj, w); }
    void Write(const void* obj, JsonTreeWriter& w) const override { Put(obj, w); }
    void Write(const void* obj, BsonWriter& w) const override { Put(obj, w); }
    void ReadJson(void* obj, JsonValue& value, ReadContext& ctx) const override {
        M v{};
        ReadJsonValue(value, v, ctx);
        (static_cast<T*>(obj)->*set_)(std::move(v));
    }
    void ReadBson(void* obj, BsonReader& r, std::uint8_t type, ReadContext& ctx) const override {
        M v{};
        ReadBsonValue(r, type, v, ctx);
        (static_cast<T*>(obj)->*set_)(std::move(v));
    }

private:
    template <class W>
    void Put(const void* obj, W& w) const;
    G get_;
    S set_;
};

// A member read only when used (Schema::Deferrable).
template <class T, class M>
class DeferredMember final : public MemberBase {
public:
    using Get = const M& (T::*)() const;
    using Set = void (T::*)(M);
    using Kept = std::shared_ptr<const Deferred> (T::*)() const;
    using Keep = void (T::*)(std::shared_ptr<const Deferred>);
    DeferredMember(std::string name, Get get, Set set, Kept kept, Keep keep)
        : MemberBase(std::move(name)), get_(get), set_(set), kept_(kept), keep_(keep) {}
    void Write(const void* obj, JsonTextWriter& w) const override { Put(obj, w); }
    void Write(const void* obj, JsonTreeWriter& w) const override { Put(obj, w); }
    void Write(const void* obj, BsonWriter& w) const override;
    void ReadJson(void* obj, JsonValue& value, ReadContext& ctx) const override;
    void ReadBson(void* obj, BsonReader& r, std::uint8_t type, ReadContext& ctx) const override;

private:
    template <class W>
    void Put(const void* obj, W& w) const;
    Get get_;
    Set set_;
    Kept kept_;
    Keep keep_;
};

template <class T>
std::unique_ptr<ClassInfo> BuildClassInfo();

template <class T>
inline constexpr bool kAlwaysFalse = false;

}  // namespace detail

// ---- Class operations for any-object slots and the registry ----

template <class T>
class ClassOps final : public TypeOps {
public:
    static const ClassOps& Instance() {
        static const ClassOps ops;
        return ops;
    }
    std::type_index Type() const override { return typeid(T); }
    const ClassInfo* Class() const override { return &InfoOf<T>(); }
    void WriteAny(detail::JsonTextWriter& w, const void* v) const override { detail::WriteClassAny<T>(w, v); }
    void WriteAny(detail::JsonTreeWriter& w, const void* v) const override { detail::WriteClassAny<T>(w, v); }
    void WriteAny(detail::BsonWriter& w, const void* v) const override { detail::WriteClassAny<T>(w, v); }
    std::shared_ptr<void> ReadTagged(detail::JsonObjectCursor& rest, detail::ReadContext& ctx) const override {
        return detail::ReadClassTagged(InfoOf<T>(), rest, ctx);
    }
    std::shared_ptr<void> ReadTagged(detail::BsonReader& r, detail::ReadContext& ctx) const override {
        return detail::ReadClassTagged(InfoOf<T>(), r, ctx);
    }
    void* Cast(void* value, std::type_index target) const override { return InfoOf<T>().Upcast(value, target); }
};

// Values that are not classes: numbers, text, bytes, raw data and containers.
template <class V>
class ValueOps final : public TypeOps {
public:
    static const ValueOps& Instance() {
        static const ValueOps ops;
        return ops;
    }
    std::type_index Type() const override { return typeid(V); }
    void WriteAny(detail::JsonTextWriter& w, const void* v) const override { detail::WriteValueAny<V>(w, v); }
    void WriteAny(detail::JsonTreeWriter& w, const void* v) const override { detail::WriteValueAny<V>(w, v); }
    void WriteAny(detail::BsonWriter& w, const void* v) const override { detail::WriteValueAny<V>(w, v); }
    std::shared_ptr<void> ReadTagged(detail::JsonObjectCursor& rest, detail::ReadContext& ctx) const override {
        return detail::ReadValueTagged<V>(rest, ctx);
    }
    std::shared_ptr<void> ReadTagged(detail::BsonReader& r, detail::ReadContext& ctx) const override {
        return detail::ReadValueTagged<V>(r, ctx);
    }
};

// The tag text of a type: registered classes and containers by their tags, built-in types by their
// System names. Throws SerialError for a class that is not registered.
template <class T>
std::string TypeName();

template <class T>
bool Register(const char* tag) {
    static_assert(detail::Described<T>, "a registered class needs static void Describe(engine::Schema<T>&)");
    static_assert(!std::is_abstract_v<T> && std::is_default_constructible_v<T>,
                  "a registered class must be creatable without arguments");
    RegisterType(tag, typeid(T), ClassOps<T>::Instance());
    using List = std::vector<std::shared_ptr<T>>;
    RegisterType(ListTag(tag), typeid(List), ValueOps<List>::Instance());
    return true;
}

template <class V>
bool RegisterContainer() {
    static_assert(detail::IsVector<V>::value || detail::IsOrderedMap<V>::value,
                  "QM_SERIALIZABLE_TYPE is for containers; classes use QM_SERIALIZABLE");
    RegisterTypeLazy(typeid(V), &TypeName<V>, ValueOps<V>::Instance());
    return true;
}

// ---- Any ----

// The C# `object` slot: holds a shared value of any serialisable type, or nothing. In the written form a
// class or container always carries its "$type" (lists as {"$type": ..., "$values": [...]}); numbers, text
// and bytes are written plain. Read back, plain JSON integers become std::int64_t and other numbers
// double (BSON keeps int32, int64 and double apart); objects and arrays without a tag are kept as
// nlohmann::ordered_json.
class Any {
public:
    Any() = default;
    Any(std::nullptr_t) {}  // NOLINT: like assigning null
    // Shares the object, as a C# reference would.
    template <class T>
    Any(std::shared_ptr<T> object);  // NOLINT: implicit like an upcast to object
    Any(std::shared_ptr<void> value, const TypeOps* ops) : value_(std::move(value)), ops_(value_ ? ops : nullptr) {}

    // A new box holding a copy of `value`.
    template <class T>
    static Any Box(T value) {
        return Any(std::make_shared<std::decay_t<T>>(std::move(value)));
    }
    static Any Box(const char* text) { return Box(std::string(text)); }

    bool HasValue() const { return ops_ != nullptr; }
    explicit operator bool() const { return HasValue(); }
    // The value as a T (the exact type, or a described base of a class); null when it is not one.
    template <class T>
    std::shared_ptr<T> As() const {
        if (!ops_) return nullptr;
        void* p = ops_->Cast(value_.get(), typeid(std::remove_const_t<T>));
        return p ? std::shared_ptr<T>(value_, static_cast<T*>(p)) : nullptr;
    }
    template <class T>
    bool Is() const {
        return ops_ && ops_->Cast(value_.get(), typeid(std::remove_const_t<T>)) != nullptr;
    }
    // A held number (or bool) converted to N when it fits; nullopt otherwise.
    template <class N>
    std::optional<N> Number() const;
    // typeid(void) when empty.
    std::type_index Type() const { return ops_ ? ops_->Type() : std::type_index(typeid(void)); }
    const TypeOps* Ops() const { return ops_; }
    const void* Get() const { return value_.get(); }
    const std::shared_ptr<void>& Pointer() const { return value_; }

    // Same object (reference equality, as for C# objects).
    friend bool operator==(const Any& a, const Any& b) { return a.value_ == b.value_; }

private:
    std::shared_ptr<void> value_;
    const TypeOps* ops_ = nullptr;
};

template <class T>
Any::Any(std::shared_ptr<T> object) {
    using U = std::remove_const_t<T>;
    if (!object) return;
    U* raw = const_cast<U*>(object.get());
    if constexpr (detail::ClassKind<U>) {
        if constexpr (std::is_polymorphic_v<U>) {
            const std::type_info& runtime = typeid(*raw);
            if (runtime != typeid(U)) {
                const TypeEntry* e = FindType(runtime);
                if (e && e->ops->Class()) {
                    value_ = std::shared_ptr<void>(object, dynamic_cast<void*>(raw));
                    ops_ = e->ops;
                    return;
                }
                // Not registered: kept as U; writing it reports the missing registration.
            }
        }
        ops_ = &ClassOps<U>::Instance();
    } else {
        ops_ = &ValueOps<U>::Instance();
    }
    value_ = std::shared_ptr<void>(object, static_cast<void*>(raw));
}

template <class N>
std::optional<N> Any::Number() const {
    static_assert(std::is_arithmetic_v<N>);
    auto convert = [](auto v) -> std::optional<N> {
        using S = decltype(v);
        if constexpr (std::is_floating_point_v<N> || std::is_same_v<N, bool>) {
            return static_cast<N>(v);
        } else if constexpr (std::is_floating_point_v<S>) {
            if (!detail::FloatFitsInteger<N>(v)) return std::nullopt;
            return static_cast<N>(v);
        } else {
            if (!std::in_range<N>(v)) return std::nullopt;
            return static_cast<N>(v);
        }
    };
    if (auto p = As<std::int32_t>()) return convert(*p);
    if (auto p = As<std::int64_t>()) return convert(*p);
    if (auto p = As<std::uint64_t>()) return convert(*p);
    if (auto p = As<double>()) return convert(*p);
    if (auto p = As<float>()) return convert(*p);
    if (auto p = As<bool>()) return convert(static_cast<int>(*p));
    return std::nullopt;
}

// ---- InfoOf ----

template <class T>
const ClassInfo& InfoOf() {
    static const std::unique_ptr<ClassInfo> info = detail::BuildClassInfo<T>();
    return *info;
}

}  // namespace serial

// ---- Schema ----

template <class T>
class Schema {
public:
    explicit Schema(serial::ClassInfo& info) : info_(info) {}

    // Members of B (and its own bases) are written here; a tagged T then fits a slot declared as B.
    template <class B>
    Schema& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>() needs a base class of T");
        info_.AddBase(serial::InfoOf<B>(), [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); });
        return *this;
    }

    // A data member of T (or of a base of T).
    template <class C, class M>
    Schema& Field(std::string_view name, M C::*field) {
        static_assert(std::is_base_of_v<C, T>, "Field() needs a member of T or of a base of T");
        static_assert(!std::is_function_v<M>, "Field() takes a data member; use Property() for accessors");
        M T::*f = field;
        info_.AddMember(std::make_unique<serial::detail::FieldMember<T, M>>(std::string(name), f));
        return *this;
    }

    // A member of the member struct `outer`, e.g. Field("leftAnchor", &UIRect::leftAnchor, &AnchorPoint::target).
    template <class C, class O, class M>
    Schema& Field(std::string_view name, O C::*outer, M O::*inner) {
        static_assert(std::is_base_of_v<C, T>, "Field() needs a member of T or of a base of T");
        O T::*f = outer;
        info_.AddMember(std::make_unique<serial::detail::NestedFieldMember<T, O, M>>(std::string(name), f, inner));
        return *this;
    }

    // A getter/setter pair, e.g. Property("volume", &Options::Volume, &Options::SetVolume).
    template <class C1, class G, class C2, class S>
    Schema& Property(std::string_view name, G (C1::*get)() const, void (C2::*set)(S)) {
        static_assert(std::is_base_of_v<C1, T> && std::is_base_of_v<C2, T>);
        using M = std::remove_cvref_t<G>;
        G (T::*g)() const = get;
        void (T::*st)(S) = set;
        info_.AddMember(std::make_unique<serial::detail::PropertyMember<T, M, decltype(g), decltype(st)>>(
            std::string(name), g, st));
        return *this;
    }

    // A member whose value can stay encoded until it is used. Read from bytes the result keeps
    // (FromBsonDeferred, FromJsonDeferred), a document (a JSON object) is handed to `keep` as it stands; an
    // empty one, and every other read, goes to `set`. A BSON write gives back what `kept` still holds as it
    // stands; every other write writes `get`.
    template <class C, class M>
    Schema& Deferrable(std::string_view name, const M& (C::*get)() const, void (C::*set)(M),
                       std::shared_ptr<const serial::Deferred> (C::*kept)() const,
                       void (C::*keep)(std::shared_ptr<const serial::Deferred>)) {
        static_assert(std::is_base_of_v<C, T>);
        using Member = serial::detail::DeferredMember<T, M>;
        info_.AddMember(std::make_unique<Member>(std::string(name), typename Member::Get(get),
                                                 typename Member::Set(set), typename Member::Kept(kept),
                                                 typename Member::Keep(keep)));
        return *this;
    }

    // The member described last must be in the data: an object read without it (or with it null) is refused,
    // naming it. For members whose absence would silently read as an empty or zero value that loses data.
    Schema& Required() {
        info_.RequireLastMember();
        return *this;
    }

    // JSON may also give the object as an array of its members' values in Describe order; values left out
    // keep the constructor's, fewer than `minValues` or more values than members are an error. Written as
    // an object all the same.
    Schema& ReadsArrays(std::size_t minValues = 0) {
        info_.SetReadsArrays(minValues);
        return *this;
    }

    // JSON integers of T's members may have a fraction, rounded halves to even (see ClassInfo).
    Schema& RoundsNumbers() {
        info_.SetRoundsNumbers();
        return *this;
    }

    // Runs after all members of a freshly read object are set (hooks of bases run first).
    Schema& AfterRead(void (T::*hook)()) {
        info_.AddAfterRead([hook](void* p) { (static_cast<T*>(p)->*hook)(); });
        return *this;
    }
    template <class F>
    requires std::is_invocable_v<F, T&> Schema& AfterRead(F hook) {
        info_.AddAfterRead([hook = std::move(hook)](void* p) { std::invoke(hook, *static_cast<T*>(p)); });
        return *this;
    }

    // A JSON or BSON string is read by `read` (false: the text is refused); other values as usual.
    Schema& ReadsText(bool (*read)(T&, std::string_view)) {
        info_.SetFromText([read](void* p, std::string_view text) { return read(*static_cast<T*>(p), text); });
        return *this;
    }

    // The class writes and reads itself through a value tree instead of its members.
    Schema& Custom(std::function<nlohmann::ordered_json(const T&)> write,
                   std::function<void(T&, const nlohmann::ordered_json&)> read) {
        info_.SetCustom(
            [write = std::move(write)](const void* p) { return write(*static_cast<const T*>(p)); },
            [read = std::move(read)](void* p, const nlohmann::ordered_json& j) { read(*static_cast<T*>(p), j); });
        return *this;
    }

private:
    serial::ClassInfo& info_;
};

namespace serial::detail {

template <class T>
std::unique_ptr<ClassInfo> BuildClassInfo() {
    static_assert(std::is_class_v<T>);
    static_assert(Described<T> || std::is_abstract_v<T>,

                  "a class used by the codec needs static void Describe(engine::Schema<T>&) "
                  "(only abstract interfaces may go without)");
    auto info = std::make_unique<ClassInfo>(typeid(T), std::is_polymorphic_v<T>);
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        info->SetFactory([]() -> std::shared_ptr<void> { return std::make_shared<T>(); });
    Schema<T> s(*info);
    if constexpr (MemberDescribed<T>)
        T::Describe(s);
    else if constexpr (ExternallyDescribed<T>)
        Describer<T>::Describe(s);
    return info;
}

}  // namespace serial::detail

}  // namespace engine

#define QM_SERIAL_CAT2(a, b) a##b
#define QM_SERIAL_CAT(a, b) QM_SERIAL_CAT2(a, b)

// Registers class T under its type tag, e.g. QM_SERIALIZABLE(Timer, "Timer, Quillmere"). Namespace scope.
#define QM_SERIALIZABLE(T, TAG) \
    [[maybe_unused]] static const bool QM_SERIAL_CAT(qm_serializable_, __COUNTER__) = ::engine::serial::Register<T>(TAG)

// Registers a container type for any-object slots under its built tag, e.g.
// QM_SERIALIZABLE_TYPE(std::vector<int>). Namespace scope.
#define QM_SERIALIZABLE_TYPE(...)                                                     \
    [[maybe_unused]] static const bool QM_SERIAL_CAT(qm_serializable_, __COUNTER__) = \
        ::engine::serial::RegisterContainer<__VA_ARGS__>()

// Names of an enum's values, for dictionary keys and for reading values given as names. Put it in the
// enum's namespace: QM_ENUM_NAMES(Kind, {Kind::Coins, "Coins"}, {Kind::Crystals, "Crystals"});
#define QM_ENUM_NAMES(E, ...)                                           \
    [[maybe_unused]] inline const auto& QmEnumNames(E) {                \
        static const std::pair<E, const char*> names[] = {__VA_ARGS__}; \
        return names;                                                   \
    }

#include "platform/serial/Codec.h"
