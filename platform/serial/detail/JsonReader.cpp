// JSON text read on demand: values are parsed as the described members ask for them, unknown ones skipped.
#include "platform/serial/detail/JsonReader.h"

#include <simdjson.h>

#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#include "platform/base/Base64.h"
#include "platform/serial/Schema.h"

namespace engine::serial::detail {

namespace od = simdjson::ondemand;

// Holds simdjson's on-demand handle, not parsed data: copying it copies no JSON, and the copies
// share one forward-moving parser position. A value is therefore meant to be read once, while its
// document is open and before the reader moves past it.
class JsonValue {
public:
    explicit JsonValue(od::value v) : v(v) {}
    od::value v;
};

// An object opened but not yet read to its end, handed from the code that looks for "$type" to the
// code that reads the members. `it` stands just after a leading "$type", or at the first member
// when there was none or it was found further on.
class JsonObjectCursor {
public:
    od::object object;
    od::object_iterator it;
    bool skipTypeMembers = false;  // "$type" was found after other members: leave out every "$type"
};

namespace {

// The prefix keeps `message` from being empty, so back() is valid whatever text simdjson supplies.
[[noreturn]] void ParseError(simdjson::error_code e) {
    std::string message = std::string("JSON parse error: ") + simdjson::error_message(e);
    if (message.back() != '.') message += '.';
    Fail(std::move(message));
}

// Turns simdjson's error codes into exceptions: the value comes back on success, ParseError throws
// otherwise. T must be default-constructible because get() fills an existing object.
template <class T>
T Take(simdjson::simdjson_result<T>&& r) {
    T out;
    if (auto e = std::move(r).get(out)) ParseError(e);
    return out;
}

void Check(simdjson::error_code e) {
    if (e) ParseError(e);
}

// Counts one nesting level for as long as it lives. Exactly kMaxDepth levels pass and the next one
// fails. Recursive readers open one before going into an object or array, which bounds the
// recursion.
struct DepthGuard {
    explicit DepthGuard(ReadContext& ctx) : ctx(ctx) {
        if (++ctx.depth > kMaxDepth) {
            // A constructor that throws gets no destructor call, so the count has to be taken back
            // here or it would stay one too high.
            --ctx.depth;
            Fail("Data nests deeper than " + std::to_string(kMaxDepth) + " levels.");
        }
    }
    ~DepthGuard() { --ctx.depth; }
    ReadContext& ctx;
};

// A member's name: straight from the text when it has no escapes (the usual case), else unescaped.
std::string_view KeyOf(od::field& f) {
    const char* start = f.key().raw();
    const char* end = start;
    while (*end != '"' && *end != '\\' && static_cast<unsigned char>(*end) >= 0x20) ++end;
    if (*end == '"') return {start, static_cast<std::size_t>(end - start)};
    return Take(f.unescaped_key());
}

// Whether the key at `raw` (just past its opening quote) is `name`, compared in the text; false also for a
// name that would need escapes (it is then compared unescaped). Stops at the key's closing quote.
bool RawKeyIs(const char* raw, std::string_view name) {
    // Cannot run past the key: the closing quote in the text either differs from the name's
    // character or is refused by the test on `c`. With name "idx" and text `id"`, the third step
    // compares '"' with 'x' and stops; with name "id" and text `id2"`, the final test finds '2'
    // and fails.
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (raw[i] != c || c == '"' || c == '\\') return false;
    }
    return raw[name.size()] == '"';
}

JsonKind KindOfType(od::json_type t) {
    switch (t) {
        case od::json_type::array:
            return JsonKind::Array;
        case od::json_type::object:
            return JsonKind::Object;
        case od::json_type::number:
            return JsonKind::Number;
        case od::json_type::string:
            return JsonKind::String;
        case od::json_type::boolean:
            return JsonKind::Bool;
        case od::json_type::null:
            return JsonKind::Null;
    }
    return JsonKind::Null;
}

// Looks at the value without consuming it, so it can be asked again before the read. The kind is
// judged from the first character: a token that merely starts with 'n' also counts as Null, which
// is why TreeOf and TakeNull confirm it with is_null().
JsonKind Kind(od::value& v) { return KindOfType(Take(v.type())); }

// The deepest nesting inside raw JSON text that simdjson has already checked for balance.
std::size_t NestingOf(std::string_view raw) {
    // `[1,{"a":[]}]` gives 3, while `{"a":"[["}` gives 1 because brackets inside strings are
    // passed over. Balanced input is a precondition: a stray closing bracket would wrap the
    // unsigned `depth`.
    std::size_t depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (inString) {
            // Steps over the escaped character too, so the quote in `\"` does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                if (++depth > deepest) deepest = depth;
                break;
            case ']':
            case '}':
                --depth;
                break;
            default:
                break;
        }
    }
    return deepest;
}

// Skips a value nobody reads; simdjson skips without recursing, the nesting limit still holds.
void Skip(od::value& v, ReadContext& ctx) {
    const JsonKind k = Kind(v);
    if (k != JsonKind::Object && k != JsonKind::Array) return;  // left for the parent to step over
    const std::string_view raw =
        k == JsonKind::Object ? Take(Take(v.get_object()).raw_json()) : Take(Take(v.get_array()).raw_json());
    // The levels already open count as well: with ctx.depth at 3, a skipped `[[1]]` makes 5.
    // Reaching kMaxDepth exactly is allowed, as in DepthGuard.
    if (ctx.depth + NestingOf(raw) > kMaxDepth)
        Fail("Data nests deeper than " + std::to_string(kMaxDepth) + " levels.");
}

OJson TreeOf(od::value& v, ReadContext& ctx);

// Opens no DepthGuard, so the caller must hold one for this object, and `o` must be at its start.
// A "$type" is kept like other members; ReadJsonAny looks for it in the finished tree.
OJson TreeOfObject(od::object& o, ReadContext& ctx) {
    OJson object = OJson::object();
    // Appended directly: a keyed insert would rescan the object for every member.
    auto& items = static_cast<OJson::object_t::Container&>(object.get_ref<OJson::object_t&>());
    for (auto field : o) {
        od::field f = Take(std::move(field));
        const std::string_view key = KeyOf(f);
        try {
            OJson value = TreeOf(f.value(), ctx);
            bool replaced = false;
            // `{"a":1,"b":2,"a":3}` becomes a:3, b:2.
            for (auto& item : items)  // a repeated key keeps its first place and takes the last value
                if (item.first == key) {
                    item.second = std::move(value);
                    replaced = true;
                    break;
                }
            if (!replaced) items.emplace_back(std::string(key), std::move(value));
        } catch (SerialError& e) {
            // Paths are built from the inside out: each level adds its own key or index while the
            // exception unwinds, so the outermost name ends up in front.
            e.PrependPath(key);
            throw;
        }
    }
    return object;
}

OJson TreeOf(od::value& v, ReadContext& ctx) {
    switch (Kind(v)) {
        case JsonKind::Null:
            if (!Take(v.is_null())) ParseError(simdjson::N_ATOM_ERROR);
            return nullptr;
        case JsonKind::Bool:
            return Take(v.get_bool());
        case JsonKind::String:
            return std::string(Take(v.get_string()));
        // Integers keep their type: 1 is stored signed, 9223372036854775808 unsigned because it is
        // one above the int64 maximum, and 1.0 as floating point.
        case JsonKind::Number: {
            JsonValue j(v);
            const JsonNumberValue n = GetNumber(j, "a number");
            switch (n.type) {
                case JsonNumberValue::Signed:
                    return n.i;
                case JsonNumberValue::Unsigned:
                    return n.u;
                case JsonNumberValue::Floating:
                    return n.d;
            }
            return nullptr;
        }
        case JsonKind::Object: {
            DepthGuard g(ctx);
            od::object o = Take(v.get_object());
            return TreeOfObject(o, ctx);
        }
        case JsonKind::Array: {
            DepthGuard g(ctx);
            OJson array = OJson::array();
            for (auto element : Take(v.get_array())) {
                od::value e = Take(std::move(element));
                try {
                    array.push_back(TreeOf(e, ctx));
                } catch (SerialError& err) {
                    // The failed element was not appended, so the size is its index: when the
                    // third element fails, two are stored and the path gets 2.
                    err.PrependIndex(array.size());
                    throw;
                }
            }
            return array;
        }
    }
    return nullptr;
}

// Reads members in order. With `lateTag`, a "$type" met after other members stops the reading (true, the tag
// in *lateTag): the object is then of another class and read again; without it "$type" is skipped.
bool ReadMembers(const ClassInfo& info, void* obj, od::object_iterator it, od::object_iterator end, ReadContext& ctx,
                 std::string_view* lateTag = nullptr) {
    // Puts the enclosing class's rounding flag back on every way out, exceptions and the early
    // return for a late tag included. Without it, a nested class's setting would stay in force for
    // the rest of the outer object.
    struct RoundingScope {
        ReadContext& ctx;
        bool saved;
        ~RoundingScope() { ctx.roundNumbers = saved; }
    } rounding{ctx, ctx.roundNumbers};
    ctx.roundNumbers = info.RoundsNumbers();
    // Index of the member expected next. When the text follows the order of Members(), each name
    // matches directly and Find is not called.
    std::size_t hint = 0;
    const auto& members = info.Members();
    std::vector<bool> seen;  // only for classes with required members
    // Left empty when nothing is required; the empty() tests below then skip all bookkeeping.
    if (info.RequiredCount()) seen.resize(members.size());
    for (; it != end; ++it) {
        od::field f = Take(*it);
        // Data usually follows Describe order: the expected member's name is matched against the text itself.
        const ClassInfo::Member* m = nullptr;
        std::string_view key;
        if (hint < members.size() && RawKeyIs(f.key().raw(), members[hint].member->Name())) {
            m = &members[hint++];
            key = m->member->Name();
        } else {
            key = KeyOf(f);
        }
        od::value& value = f.value();
        const JsonKind k = Kind(value);
        // This comes before `seen` is marked, so a required member given as null is still unmarked
        // when CheckRequired runs. A null "$type" is passed over here too and does not count as a
        // late tag.
        if (k == JsonKind::Null) continue;  // a null member keeps the constructor's value
        if (!m) m = info.Find(key, hint);
        try {
            if (!m) {  // unknown members are skipped
                // Reached when the class has no member of that name. What has been read into `obj`
                // so far is then of no use, and the caller that passed `lateTag` makes a new
                // object.
                if (lateTag && key == "$type") {
                    if (k != JsonKind::String) Fail("\"$type\" must be text.");
                    *lateTag = Take(value.get_string());
                    return true;
                }
                Skip(value, ctx);
                continue;
            }
            // The distance from the start of the member list is the member's index, whether it
            // came from the hint or from Find.
            if (!seen.empty()) seen[static_cast<std::size_t>(m - members.data())] = true;
            JsonValue j(value);
            m->member->ReadJson(m->chain.Apply(obj), j, ctx);
        } catch (SerialError& e) {
            e.PrependPath(key);
            // Class and member are attached just for known members; an error from skipping an
            // unknown one carries its path alone.
            if (m) e.SetContext(info.Name(), key);
            throw;
        }
    }
    // Not reached when a late tag ends the reading: the object is incomplete then, and the check
    // belongs to the second reading.
    if (!seen.empty()) info.CheckRequired(seen);
    return false;
}

// Turns a standard exception from a class's own reader into a SerialError, so that callers'
// handlers can add the path to it. A SerialError passes through unchanged and keeps the path it
// has already gathered.
void RunCustomRead(const ClassInfo& info, void* obj, const OJson& j) {
    try {
        info.CustomRead(obj, j);
    } catch (SerialError&) {
        throw;
    } catch (const std::exception& ex) {
        Fail(info.Name() + " could not read itself: " + ex.what());
    }
}

// On-demand objects are read forwards, so a second pass has to reset the parser position first and
// then take a new iterator. Iterators and values taken from the object earlier must not be used
// afterwards.
void Rewind(JsonObjectCursor& c) {
    (void)Take(c.object.reset());
    c.it = c.object.begin();
}

std::string_view TagText(od::value& v) {
    if (Kind(v) != JsonKind::String) Fail("\"$type\" must be text.");
    return Take(v.get_string());
}

// Begins reading an object: `c` is left after a leading "$type" (returned), or at the start (none).
std::optional<std::string_view> OpenTagged(od::value& v, JsonObjectCursor& c) {
    // Reads just the first key. In `{"$type":"T","a":1}` the cursor ends at "a"; in
    // `{"a":1,"$type":"T"}` the key "a" has been consumed by the look, so the object is rewound
    // and no tag is returned. An empty object returns early, with nothing to rewind.
    c.object = Take(v.get_object());
    c.it = c.object.begin();
    if (c.it == c.object.end()) return std::nullopt;
    {
        od::field f = Take(*c.it);
        if (KeyOf(f) == "$type") {
            const std::string_view tag = TagText(f.value());
            ++c.it;
            return tag;
        }
    }
    Rewind(c);
    return std::nullopt;
}

// A "$type" anywhere in the object; the cursor is left at its start, every "$type" then left out.
std::optional<std::string_view> FindTag(JsonObjectCursor& c) {
    std::optional<std::string_view> tag;
    od::value found;
    const auto e = c.object.find_field_unordered("$type").get(found);
    // The tag is read before the rewind, because `found` refers to the position that the rewind
    // gives up.
    if (e == simdjson::SUCCESS)
        tag = TagText(found);
    else if (e != simdjson::NO_SUCH_FIELD)
        ParseError(e);
    // Needed on a miss as well, since the search has moved through the members.
    Rewind(c);
    c.skipTypeMembers = tag.has_value();
    return tag;
}

}  // namespace

// Parser, text, document and iterators point into one another, so they live in one heap object
// that changes hands by pointer and is not itself moved. Reusing it keeps the buffers of the
// parser and the text for the next document.
struct JsonDocument::State {
    od::parser parser;
    std::string text;  // the document and simdjson's padding
    od::document doc;
    // The text is read as the one element of an array around it: scalar documents then work like others,
    // and a second value or text after the first is found by the array's own checks.
    od::array wrap;
    // Stays on the root value until Finish steps past it.
    od::array_iterator wrapIt;
    std::optional<JsonValue> root;
};

namespace {
// Per thread, a few parsers: a document read while another is open (a hook reading JSON) takes its own.
thread_local std::vector<std::unique_ptr<JsonDocument::State>> t_free;
}  // namespace

const char* KindName(JsonKind kind) {
    switch (kind) {
        case JsonKind::Null:
            return "null";
        case JsonKind::Bool:
            return "boolean";
        case JsonKind::Number:
            return "number";
        case JsonKind::String:
            return "string";
        case JsonKind::Object:
            return "object";
        case JsonKind::Array:
            return "array";
    }
    return "value";
}

void Mismatch(const char* expected, JsonKind got) {
    Fail(std::string("Expected ") + expected + ", got " + KindName(got) + ".");
}

// Copies the text into the state's own padded buffer, so the caller's text is not needed after
// construction. Views of keys and raw values point into that copy and last no longer than this
// document.
JsonDocument::JsonDocument(std::string_view text) {
    std::unique_ptr<State> s;
    if (!t_free.empty()) {
        s = std::move(t_free.back());
        t_free.pop_back();
    } else {
        s = std::make_unique<State>();
    }
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte order mark
    std::size_t first = 0;
    while (first < text.size() &&
           (text[first] == ' ' || text[first] == '\t' || text[first] == '\n' || text[first] == '\r'))
        ++first;
    if (first == text.size()) {
        // Handed back before Fail throws; otherwise the unique_ptr would destroy the state
        // together with its buffers.
        t_free.push_back(std::move(s));
        Fail("JSON parse error: the text is empty.");
    }
    // Two more for the brackets: the text `42` is parsed as `[42]`, size 4.
    const std::size_t size = text.size() + 2;
    // The buffer is enlarged when needed and not shrunk. simdjson may read beyond the JSON, so the
    // padding must be there in addition to `size`.
    if (s->text.size() < size + simdjson::SIMDJSON_PADDING) s->text.resize(size + simdjson::SIMDJSON_PADDING);
    char* out = s->text.data();
    *out++ = '[';
    std::memcpy(out, text.data(), text.size());
    out += text.size();
    *out++ = ']';
    // Clears what a longer earlier text may have left just behind the closing bracket.
    std::memset(out, 0, simdjson::SIMDJSON_PADDING);
    state_ = s.release();
    try {
        state_->doc = Take(state_->parser.iterate(state_->text.data(), size, state_->text.size()));
        state_->wrap = Take(state_->doc.get_array());
        state_->wrapIt = state_->wrap.begin();
        // Text that is not blank can still hold no value: a lone `]` becomes `[]]`, whose array is
        // empty.
        if (state_->wrapIt == state_->wrap.end()) ParseError(simdjson::TAPE_ERROR);
        state_->root.emplace(Take(*state_->wrapIt));
    } catch (...) {
        // The destructor does not run for an object whose constructor threw, so the state is given
        // back here.
        Release();
        throw;
    }
}

// Returns the state to this thread's pool, or destroys it when four are already kept or its buffer
// has reached 16 MiB, so that one huge document does not hold its memory for the life of the
// thread. `root` is dropped first because it refers into the document.
void JsonDocument::Release() {
    std::unique_ptr<State> s(state_);
    state_ = nullptr;
    s->root.reset();
    if (t_free.size() < 4 && s->text.size() < (std::size_t{16} << 20)) t_free.push_back(std::move(s));
}

JsonDocument::~JsonDocument() {
    if (state_) Release();
}

JsonValue& JsonDocument::Root() { return *state_->root; }

// To be called once the root has been read. It proves that the surrounding array holds that one
// value and that nothing follows the array.
void JsonDocument::Finish() {
    ++state_->wrapIt;
    // `1,2` was parsed as `[1,2]`, so a second element appears here. Taking it first lets a syntax
    // error at that point be reported as such instead of as a second value.
    if (state_->wrapIt != state_->wrap.end()) {
        (void)Take(*state_->wrapIt);
        Fail("JSON parse error: more than one value in the text.");
    }
    const char* at = nullptr;
    // A closing bracket in the text can end the surrounding array early: `1],[2` becomes
    // `[1],[2]`, and the parser still has a location after the first array. At the true end,
    // current_location() returns an error, which is the good case here.
    if (state_->doc.current_location().get(at) == simdjson::SUCCESS) Fail("JSON parse error: text after the value.");
}

JsonKind KindOf(JsonValue& j) { return Kind(j.v); }

// Consumes the value only when it returns true; on false the caller can still read it as something
// else.
bool TakeNull(JsonValue& j) {
    if (Kind(j.v) != JsonKind::Null) return false;
    if (!Take(j.v.is_null())) ParseError(simdjson::N_ATOM_ERROR);
    return true;
}

bool GetBool(JsonValue& j) {
    bool b;
    if (j.v.get_bool().get(b) == simdjson::SUCCESS) return b;  // the usual case; a failed try consumes nothing
    // Sorts out why the read failed: `1` is a value of another kind and gives a mismatch, while
    // `tru` does look like a boolean, so Take reports it as bad JSON.
    const JsonKind k = Kind(j.v);
    if (k != JsonKind::Bool) Mismatch("a boolean", k);
    return Take(j.v.get_bool());
}

// The returned view lies in the parser's string buffer, not in memory the caller owns; copy it to
// keep it beyond the document.
std::string_view GetString(JsonValue& j) {
    std::string_view text;
    const auto e = j.v.get_string().get(text);
    if (e == simdjson::SUCCESS) return text;
    if (e != simdjson::INCORRECT_TYPE) ParseError(e);  // a bad escape, after the value was taken
    const JsonKind k = Kind(j.v);
    if (k != JsonKind::String) Mismatch("text", k);
    return Take(j.v.get_string());
}

// `expected` is worded for the mismatch message. In the result, just the field named by `type`
// carries the number; the others stay zero.
JsonNumberValue GetNumber(JsonValue& j, const char* expected) {
    const JsonKind k = Kind(j.v);
    if (k != JsonKind::Number) Mismatch(expected, k);
    JsonNumberValue out{JsonNumberValue::Signed, 0, 0, 0.0};
    od::number n;
    if (j.v.get_number().get(n) != simdjson::SUCCESS) {
        // Valid JSON, but no double holds it (1e400, say): a bad value, not bad text.
        std::string_view raw = j.v.raw_json_token();
        // The raw token reaches up to the next token, so whitespace after the number has to be cut
        // off for the message.
        while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\n' || raw.back() == '\r' || raw.back() == '\t'))
            raw.remove_suffix(1);
        // A number can be written with any number of digits; the message quotes at most 40
        // characters.
        if (raw.size() > 40) raw = raw.substr(0, 40);
        Fail("Number " + std::string(raw) + " is out of range.");
    }
    switch (n.get_number_type()) {
        case od::number_type::signed_integer:
            out.type = JsonNumberValue::Signed;
            out.i = n.get_int64();
            break;
        case od::number_type::unsigned_integer:
            out.type = JsonNumberValue::Unsigned;
            out.u = n.get_uint64();
            break;
        default:
            out.type = JsonNumberValue::Floating;
            out.d = n.get_double();
            break;
    }
    return out;
}

// `out` may be used only when this returns true. After false the value can still be read in
// another way, for example with GetNumber.
bool TryInt64(JsonValue& j, std::int64_t& out) { return j.v.get_int64().get(out) == simdjson::SUCCESS; }

double JsonNumber(JsonValue& j) {
    double d;
    if (j.v.get_double().get(d) == simdjson::SUCCESS) return d;  // a failed try consumes nothing
    const JsonKind k = Kind(j.v);
    // JSON numbers cannot express these three values, so they are accepted as text, in exactly
    // this spelling; other text is a mismatch.
    if (k == JsonKind::String) {
        const std::string_view s = Take(j.v.get_string());
        if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
        if (s == "Infinity") return std::numeric_limits<double>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<double>::infinity();
        Mismatch("a number", k);
    }
    // What gets here has failed get_double, so GetNumber mostly serves to raise the fitting error:
    // a mismatch for true or null, out of range for 1e400.
    const JsonNumberValue n = GetNumber(j, "a number");
    switch (n.type) {
        case JsonNumberValue::Signed:
            return static_cast<double>(n.i);
        case JsonNumberValue::Unsigned:
            return static_cast<double>(n.u);
        case JsonNumberValue::Floating:
            return n.d;
    }
    return 0.0;
}

// Accepts two forms of the same data: the text "AQID" and the array [1,2,3] both give the bytes 1,
// 2, 3.
Bytes JsonBytes(JsonValue& j) {
    const JsonKind k = Kind(j.v);
    if (k == JsonKind::String) {
        auto decoded = base64::Decode(Take(j.v.get_string()));
        if (!decoded) Fail("Text is not valid Base64.");
        return Bytes(std::string_view(*decoded));
    }
    if (k == JsonKind::Array) {
        Bytes out;
        ReadContext ctx;
        auto add = [&](std::size_t, JsonValue& e) {
            const JsonNumberValue n = GetNumber(e, "an integer");
            // Tested before the cast below, which would otherwise turn 256 into 0 without notice.
            // 255 passes, -1 and 256 do not, and a number written as 7.0 arrives as Floating and
            // is judged by FloatFitsInteger.
            const bool fits = (n.type == JsonNumberValue::Signed && n.i >= 0 && n.i <= 255) ||
                              (n.type == JsonNumberValue::Unsigned && n.u <= 255) ||
                              (n.type == JsonNumberValue::Floating && FloatFitsInteger<std::uint8_t>(n.d));
            if (!fits) Fail("A byte must be a whole number from 0 to 255.");
            out.push_back(static_cast<std::uint8_t>(n.type == JsonNumberValue::Signed     ? n.i
                                                    : n.type == JsonNumberValue::Unsigned ? n.u
                                                                                          : n.d));
        };
        ForEachElement(j, ctx, add);
        return out;
    }
    Mismatch("Base64 text", k);
}

OJson ToTree(JsonValue& j, ReadContext& ctx) { return TreeOf(j.v, ctx); }

// Gives the value as written, with quotes and escapes kept for strings, as a view into the
// document's buffer. Nothing inside is parsed into objects here, so the nesting limit is applied
// by scanning the text.
std::string_view RawText(JsonValue& j, ReadContext& ctx) {
    const JsonKind k = Kind(j.v);
    if (k == JsonKind::Object || k == JsonKind::Array) {
        const std::string_view raw =
            k == JsonKind::Object ? Take(Take(j.v.get_object()).raw_json()) : Take(Take(j.v.get_array()).raw_json());
        if (ctx.depth + NestingOf(raw) > kMaxDepth)
            Fail("Data nests deeper than " + std::to_string(kMaxDepth) + " levels.");
        return raw;
    }
    std::string_view raw = j.v.raw_json_token();
    while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\n' || raw.back() == '\r' || raw.back() == '\t'))
        raw.remove_suffix(1);
    return raw;
}

// For other kinds the empty view is returned and the value is left unread; for an object the value
// is used up by taking its text.
std::string_view ObjectText(JsonValue& j) {
    if (Kind(j.v) != JsonKind::Object) return {};
    return Take(Take(j.v.get_object()).raw_json());
}

// Finish comes after the tree is built because it checks what follows the value. The tree owns its
// strings, so it can be returned after the document is gone.
OJson TreeOfText(std::string_view text) {
    JsonDocument doc(text);
    ReadContext ctx;
    OJson j = ToTree(doc.Root(), ctx);
    doc.Finish();
    return j;
}

void ForEachElement(JsonValue& j, ReadContext& ctx, FnRef<void(std::size_t, JsonValue&)> fn) {
    const JsonKind k = Kind(j.v);
    od::array array;
    // A plain array counts as one level. The form `{"$values":[1]}` counts as two, the object here
    // and its array through `inner`, which is declared outside the branch so that it lasts through
    // the loop.
    DepthGuard outer(ctx);
    std::optional<DepthGuard> inner;
    if (k == JsonKind::Array) {
        array = Take(j.v.get_array());
    } else if (k == JsonKind::Object) {
        // A list written in a tagged form.
        od::object o = Take(j.v.get_object());
        od::value values;
        const auto e = o.find_field_unordered("$values").get(values);
        // Reported as an object where an array was expected, since an object without "$values" is
        // not a list.
        if (e == simdjson::NO_SUCH_FIELD) Mismatch("an array", k);
        Check(e);
        const JsonKind vk = Kind(values);
        if (vk != JsonKind::Array) Mismatch("an array", vk);
        inner.emplace(ctx);
        array = Take(values.get_array());
    } else {
        Mismatch("an array", k);
    }
    std::size_t i = 0;
    for (auto element : array) {
        JsonValue e(Take(std::move(element)));
        try {
            fn(i, e);
        } catch (SerialError& err) {
            err.PrependIndex(i);
            throw;
        }
        ++i;
    }
}

namespace {
// Starts wherever `it` stands and leaves the nesting level to the caller. With `skipAllTypes`
// false, `{"a":1,"$type":"x"}` passes both members to `fn`; with it true, just "a". A value that
// `fn` leaves unread is stepped over by the iterator.
void Members(od::object_iterator it, od::object_iterator end, bool skipAllTypes, ReadContext& ctx,
             FnRef<void(std::string_view, JsonValue&)> fn) {
    bool first = true;
    for (; it != end; ++it) {
        od::field f = Take(*it);
        const std::string_view key = KeyOf(f);
        if (key == "$type" && (first || skipAllTypes)) {  // the dictionary's own tag, not an entry
            first = false;
            continue;
        }
        first = false;
        JsonValue v(f.value());
        try {
            fn(key, v);
        } catch (SerialError& err) {
            err.PrependPath(key);
            throw;
        }
    }
}
}  // namespace

void ForEachMember(JsonValue& j, ReadContext& ctx, FnRef<void(std::string_view, JsonValue&)> fn) {
    const JsonKind k = Kind(j.v);
    if (k != JsonKind::Object) Mismatch("an object", k);
    DepthGuard g(ctx);
    od::object o = Take(j.v.get_object());
    Members(o.begin(), o.end(), false, ctx, fn);
}

// Goes on from where the cursor was left, without a DepthGuard: whoever opened the object counts
// its level.
void ForEachMember(JsonObjectCursor& c, ReadContext& ctx, FnRef<void(std::string_view, JsonValue&)> fn) {
    Members(c.it, c.object.end(), c.skipTypeMembers, ctx, fn);
}

// Hands the first "$values" to `fn` and returns false if there is none. The walk continues to the
// object's end, so the members around it are still skipped under the nesting limit; a repeated
// "$values" is skipped as well.
bool ForValuesMember(JsonObjectCursor& c, ReadContext& ctx, FnRef<void(JsonValue&)> fn) {
    bool found = false;
    for (auto it = c.it; it != c.object.end(); ++it) {
        od::field f = Take(*it);
        const std::string_view key = KeyOf(f);
        if (key != "$values" || found) {
            Skip(f.value(), ctx);
            continue;
        }
        found = true;
        JsonValue v(f.value());
        try {
            fn(v);
        } catch (SerialError& err) {
            err.PrependPath(key);
            throw;
        }
    }
    return found;
}

namespace {
// Completes an object whose class is settled. A custom reader gets the whole object, "$type"
// included, hence the rewind; otherwise reading goes on from the cursor, and a further "$type" is
// skipped as an unknown member. AfterRead runs last, once the members are in place.
void ReadRest(const ClassInfo& info, void* obj, JsonObjectCursor& c, ReadContext& ctx) {
    if (info.HasCustom()) {
        Rewind(c);
        OJson tree = TreeOfObject(c.object, ctx);
        RunCustomRead(info, obj, tree);
    } else {
        ReadMembers(info, obj, c.it, c.object.end(), ctx);
    }
    info.AfterRead(obj);
}
}  // namespace

// The class is returned with the object because the void pointer does not tell it, and a "$type"
// may have chosen another class than `declared`.
std::pair<std::shared_ptr<void>, const ClassInfo*> ReadObject(const ClassInfo& declared, JsonValue& j,
                                                              ReadContext& ctx) {
    const JsonKind k = Kind(j.v);
    // Text, arrays and null cannot carry a tag, and a class with a custom reader gets its data
    // whole, so both go to ReadClass as the declared class.
    if (k != JsonKind::Object || declared.HasCustom()) {
        std::shared_ptr<void> obj = CreateObject(declared);
        ReadClass(declared, obj.get(), j, ctx);
        return {std::move(obj), &declared};
    }
    // Held for all the paths below, since neither ReadMembers nor ReadRest counts the object's
    // level.
    DepthGuard g(ctx);
    JsonObjectCursor c;
    std::optional<std::string_view> tag = OpenTagged(j.v, c);
    if (!tag && !declared.CanCreate()) tag = FindTag(c);  // only a tag can say what to make
    if (tag) {
        const ClassInfo& actual = ResolveTag(*tag, declared, ctx);
        std::shared_ptr<void> obj = CreateObject(actual);
        ReadRest(actual, obj.get(), c, ctx);
        return {std::move(obj), &actual};
    }
    // Written data puts "$type" first; one further on makes the object again, of its class.
    std::shared_ptr<void> obj = CreateObject(declared);
    std::string_view late;
    // With `{"a":1,"$type":"T"}`, "a" is read into a `declared` object, then the tag stops the
    // reading. That object is dropped without AfterRead, the cursor goes back to the start, and
    // "a" is read again into an object of the resolved class.
    if (!ReadMembers(declared, obj.get(), c.it, c.object.end(), ctx, &late)) {
        declared.AfterRead(obj.get());
        return {std::move(obj), &declared};
    }
    const ClassInfo& actual = ResolveTag(late, declared, ctx);
    Rewind(c);
    c.skipTypeMembers = true;
    obj = CreateObject(actual);
    ReadRest(actual, obj.get(), c, ctx);
    return {std::move(obj), &actual};
}

namespace {
// Values in member order, for a class that ReadsArrays.
void ReadPositional(const ClassInfo& info, void* obj, od::value& v, ReadContext& ctx) {
    // For a class with three members and MinArrayValues() of 2, `[1,2]` leaves the third as
    // constructed, `[1]` fails after the loop, and a fourth value fails with index 3 in its path.
    // A null keeps the constructor's value but still takes up its position.
    DepthGuard g(ctx);
    const auto& members = info.Members();
    std::size_t i = 0;
    for (auto element : Take(v.get_array())) {
        od::value e = Take(std::move(element));
        try {
            if (i >= members.size())
                Fail("Expected at most " + std::to_string(members.size()) + " values for " + info.Name() + ".");
            JsonValue value(e);
            if (!TakeNull(value)) members[i].member->ReadJson(members[i].chain.Apply(obj), value, ctx);
        } catch (SerialError& err) {
            err.PrependIndex(i);
            throw;
        }
        ++i;
    }
    if (i < info.MinArrayValues())
        Fail("Expected at least " + std::to_string(info.MinArrayValues()) + " values for " + info.Name() + ".");
}
}  // namespace

// Fills an object the caller has already made, so its class is fixed and a "$type" inside is
// skipped, not resolved. The custom reader is tried first and receives any kind of JSON; text and
// arrays are accepted only by classes that read them. Each successful path ends with AfterRead.
void ReadClass(const ClassInfo& info, void* obj, JsonValue& j, ReadContext& ctx) {
    if (info.HasCustom()) {
        RunCustomRead(info, obj, TreeOf(j.v, ctx));
        info.AfterRead(obj);
        return;
    }
    const JsonKind k = Kind(j.v);
    if (k == JsonKind::String && info.ReadsText()) {
        const std::string_view text = Take(j.v.get_string());
        if (!info.FromText(obj, text)) Fail("'" + std::string(text) + "' is not a valid " + info.Name() + ".");
        info.AfterRead(obj);
        return;
    }
    if (k == JsonKind::Array && info.ReadsArrays()) {
        ReadPositional(info, obj, j.v, ctx);
        info.AfterRead(obj);
        return;
    }
    if (k != JsonKind::Object) Fail("Expected an object for " + info.Name() + ", got " + KindName(k) + ".");
    DepthGuard g(ctx);
    od::object o = Take(j.v.get_object());
    ReadMembers(info, obj, o.begin(), o.end(), ctx);
    info.AfterRead(obj);
}

// The class comes from the caller, and so does the nesting level: no DepthGuard is opened here,
// and ReadJsonAny holds its own around the ReadTagged call.
std::shared_ptr<void> ReadClassTagged(const ClassInfo& info, JsonObjectCursor& c, ReadContext& ctx) {
    std::shared_ptr<void> obj = CreateObject(info);
    ReadRest(info, obj.get(), c, ctx);
    return obj;
}

void ReadJsonAny(JsonValue& j, Any& v, ReadContext& ctx) {
    switch (Kind(j.v)) {
        case JsonKind::Null:
            TakeNull(j);
            v = Any();
            return;
        case JsonKind::Bool:
            v = Any::Box(Take(j.v.get_bool()));
            return;
        case JsonKind::String:
            v = Any::Box(std::string(Take(j.v.get_string())));
            return;
        case JsonKind::Number: {
            const JsonNumberValue n = GetNumber(j, "a number");
            switch (n.type) {
                case JsonNumberValue::Signed:
                    v = Any::Box(n.i);
                    return;
                case JsonNumberValue::Unsigned:
                    // Keeps whole numbers in one type where possible: a value is boxed as uint64
                    // only from 9223372036854775808 up, beyond what int64 holds.
                    v = std::in_range<std::int64_t>(n.u) ? Any::Box(static_cast<std::int64_t>(n.u)) : Any::Box(n.u);
                    return;
                case JsonNumberValue::Floating:
                    v = Any::Box(n.d);
                    return;
            }
            return;
        }
        // Boxed as a plain tree; a "$type" inside its elements stays ordinary data.
        case JsonKind::Array:
            v = Any::Box(TreeOf(j.v, ctx));
            return;
        case JsonKind::Object: {
            DepthGuard g(ctx);
            JsonObjectCursor c;
            std::optional<std::string_view> tag = OpenTagged(j.v, c);
            if (!tag) {
                // An untagged object is the tree itself, so it is built first and then searched at
                // its top level. If a "$type" turns up there, the tree is dropped and FindTag
                // rewinds the object for a typed reading.
                OJson tree = TreeOfObject(c.object, ctx);
                if (!tree.contains("$type")) {
                    v = Any::Box(std::move(tree));
                    return;
                }
                tag = FindTag(c);  // a tag after other members
            }
            const TypeEntry* e = ctx.Lookup(*tag);
            if (!e) Fail("Type '" + std::string(*tag) + "' is not a known type.");
            // The cursor stands after a leading tag, or at the start with skipTypeMembers set. The
            // type's operations go into the Any next to the object so that it can be handled later
            // as its real type.
            v = Any(e->ops->ReadTagged(c, ctx), e->ops);
            return;
        }
    }
}

}  // namespace engine::serial::detail
