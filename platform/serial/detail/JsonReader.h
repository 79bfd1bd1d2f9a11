#pragma once
// JSON reading straight from the text into described objects (simdjson's on-demand parser; no value tree in
// between). JsonValue and JsonObjectCursor are opaque here: the codec templates only hand them on to the
// functions below. Nesting deeper than kMaxDepth fails while reading, skipped values included, so hostile
// input cannot exhaust the stack. Errors throw SerialError.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/serial/Bytes.h"

namespace engine::serial {

class ClassInfo;
class Any;

namespace detail {

struct ReadContext;
using OJson = nlohmann::ordered_json;

// One value of the document being read; each is read (or skipped) once, in document order.
class JsonValue;
// The rest of a begun object whose "$type" member has been read.
class JsonObjectCursor;

enum class JsonKind : std::uint8_t { Null, Bool, Number, String, Object, Array };
const char* KindName(JsonKind kind);

// A parsed document: the text is copied into a padded buffer of a pooled parser. Finish() refuses anything
// but white space after the value.
class JsonDocument {
public:
    explicit JsonDocument(std::string_view text);
    ~JsonDocument();
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;
    JsonValue& Root();
    void Finish();

    struct State;

private:
    void Release();
    State* state_;
};

// Calls through a callable without owning or copying it.
template <class Sig>
class FnRef;
template <class R, class... A>
class FnRef<R(A...)> {
public:
    template <class F>
    FnRef(F& f) : obj_(&f), call_([](void* o, A... a) -> R { return (*static_cast<F*>(o))(std::forward<A>(a)...); }) {}
    R operator()(A... a) const { return call_(obj_, std::forward<A>(a)...); }

private:
    void* obj_;
    R (*call_)(void*, A...);
};

[[noreturn]] void Mismatch(const char* expected, JsonKind got);
JsonKind KindOf(JsonValue& j);
// Consumes a null; false (nothing consumed) for any other value.
bool TakeNull(JsonValue& j);
bool GetBool(JsonValue& j);
std::string_view GetString(JsonValue& j);

struct JsonNumberValue {
    enum Type : std::uint8_t { Signed, Unsigned, Floating } type;
    std::int64_t i;
    std::uint64_t u;
    double d;
};
// `expected` names what the slot wants, for the message when the value is not a number.
JsonNumberValue GetNumber(JsonValue& j, const char* expected);
// True with the value when it is a plain signed integer (the usual case); false, consuming nothing, otherwise.
bool TryInt64(JsonValue& j, std::int64_t& out);
double JsonNumber(JsonValue& j);  // numbers, and the texts "NaN", "Infinity", "-Infinity"
Bytes JsonBytes(JsonValue& j);
OJson ToTree(JsonValue& j, ReadContext& ctx);
// The value's own text (nesting checked), valid while the document is open.
std::string_view RawText(JsonValue& j, ReadContext& ctx);
// An object's own text, read past without a walk of its nesting (its reader checks that); empty, nothing
// consumed, for any other value.
std::string_view ObjectText(JsonValue& j);
// A value tree of JSON text.
OJson TreeOfText(std::string_view text);

// The elements of an array (or of the "$values" of a tagged list), with their indices.
void ForEachElement(JsonValue& j, ReadContext& ctx, FnRef<void(std::size_t, JsonValue&)> fn);
// The members of an object, a leading "$type" left out.
void ForEachMember(JsonValue& j, ReadContext& ctx, FnRef<void(std::string_view, JsonValue&)> fn);
void ForEachMember(JsonObjectCursor& c, ReadContext& ctx, FnRef<void(std::string_view, JsonValue&)> fn);
// The "$values" member of the rest of a tagged object; false when there is none.
bool ForValuesMember(JsonObjectCursor& c, ReadContext& ctx, FnRef<void(JsonValue&)> fn);

// A new object of (a registered class fitting) `declared`, its class by a "$type" member if there is one.
std::pair<std::shared_ptr<void>, const ClassInfo*> ReadObject(const ClassInfo& declared, JsonValue& j,
                                                              ReadContext& ctx);
void ReadClass(const ClassInfo& info, void* obj, JsonValue& j, ReadContext& ctx);
std::shared_ptr<void> ReadClassTagged(const ClassInfo& info, JsonObjectCursor& c, ReadContext& ctx);
void ReadJsonAny(JsonValue& j, Any& v, ReadContext& ctx);

}  // namespace detail
}  // namespace engine::serial
