/*
 * Turns a stream of begin, key, value and end events into indented or compact JSON text, a JSON
 * value tree, or BSON bytes. Each writer keeps a stack of its open containers, which decides where
 * the next value goes and enforces the nesting limit. A key comes just before its value: the text
 * writer prints it at once, while the tree and BSON writers hold it until the value arrives. BSON
 * lengths are unknown when a document opens, so Open leaves room and Close fills it in. Large BSON
 * documents can be built as fragments on the worker pool and joined in order.
 */
#include "platform/serial/detail/Writers.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

#include <algorithm>
#include <stdexcept>

#include "platform/base/Base64.h"
#include "platform/base/WorkerPool.h"
#include "platform/base/Strings.h"
#include "platform/serial/SerialError.h"

namespace engine::serial::detail {

// The mask tests the top bit of eight bytes at once, so a chunk passes only if it is pure ASCII.
// The byte loop then finds the exact first non-ASCII byte, and only the rest gets the full check.
// Cutting there is sound because an ASCII byte is never part of a longer UTF-8 sequence. Empty
// text is valid.
bool IsUtf8(std::string_view s) {
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i + 8 <= n) {
        std::uint64_t chunk;
        std::memcpy(&chunk, s.data() + i, 8);
        if (chunk & 0x8080808080808080ull) break;
        i += 8;
    }
    while (i < n && static_cast<unsigned char>(s[i]) < 0x80) ++i;
    return i == n || str::IsValidUtf8(s.substr(i));
}

// Makes the same two checks that Header skips for a trusted key, so a name has to pass here before
// it may go to BsonWriter::TrustedKey. A bad name is a logic_error, not a SerialError.
void CheckMemberName(std::string_view name) {
    if (std::memchr(name.data(), 0, name.size()) != nullptr || !IsUtf8(name))
        throw std::logic_error("A member name must be UTF-8 text without NUL characters.");
}

namespace {
[[noreturn]] void TooDeep() {
    throw SerialError("Nesting deeper than " + std::to_string(kMaxDepth) + " levels (a reference loop?).");
}
void CheckText(std::string_view s) {
    if (!IsUtf8(s)) throw SerialError("Text is not valid UTF-8.");
}
// Shortest text that reads back as the same value; whole numbers keep a ".0" so they stay floating-point.
template <class F>
std::size_t FormatFloat(char* buf, std::size_t cap, F v) {
    auto res = std::to_chars(buf, buf + cap, v);
    std::size_t len = static_cast<std::size_t>(res.ptr - buf);
    // A whole number such as 5 comes out of to_chars as "5" and becomes "5.0"; "1e+30" already
    // reads as floating-point and stays. The two extra characters are not covered by cap, so
    // callers pass their buffer size less 2.
    if (std::memchr(buf, '.', len) == nullptr && std::memchr(buf, 'e', len) == nullptr) {
        buf[len++] = '.';
        buf[len++] = '0';
    }
    return len;
}
// NaN has to be tested first: it compares false with 0 and would otherwise come out as
// "-Infinity".
const char* NonFiniteText(double v) { return std::isnan(v) ? "NaN" : v > 0 ? "Infinity" : "-Infinity"; }
}  // namespace

// ---- JsonTextWriter ----

JsonTextWriter::JsonTextWriter(bool indented) : indented_(indented) {
    out_.reserve(256);
    stack_.reserve(16);
}

// The indent follows the number of open containers, so Open pushes its frame before any member is
// written and Close pops it before calling this.
void JsonTextWriter::NewLine() {
    if (!indented_) return;
    out_ += '\n';
    out_.append(stack_.size() * 2, ' ');
}

// Writes the separator due before a value or a key. In an object the key's call writes the comma
// and line break, and afterKey_ turns the call for its value into a no-op; otherwise {"a":1} would
// get a comma after the colon. A value at the top has no separator.
void JsonTextWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (stack_.empty()) return;
    Frame& f = stack_.back();
    if (!f.empty) out_ += ',';
    f.empty = false;
    NewLine();
}

// The separator belongs to the parent, so BeforeValue runs before the new frame is pushed. With
// kMaxDepth at 512, the 512th open container is accepted and the 513th throws.
void JsonTextWriter::Open(char c, bool array) {
    BeforeValue();
    if (stack_.size() >= kMaxDepth) TooDeep();
    out_ += c;
    stack_.push_back({array, true});
}

// Needs an open container. An empty one closes on the same line, as {} or [], while a filled one
// puts its bracket on a new line at the parent's indent.
void JsonTextWriter::Close(char c) {
    const bool empty = stack_.back().empty;
    stack_.pop_back();
    if (!empty) NewLine();
    out_ += c;
}

void JsonTextWriter::BeginObject() { Open('{', false); }
void JsonTextWriter::EndObject() { Close('}'); }
void JsonTextWriter::BeginArray() { Open('[', true); }
void JsonTextWriter::EndArray() { Close(']'); }

void JsonTextWriter::Key(std::string_view key) {
    BeforeValue();
    Quoted(key);
    out_ += indented_ ? ": " : ":";
    afterKey_ = true;
}

void JsonTextWriter::Null() {
    BeforeValue();
    out_ += "null";
}
void JsonTextWriter::Bool(bool v) {
    BeforeValue();
    out_ += v ? "true" : "false";
}
void JsonTextWriter::Int32(std::int32_t v) { Int64(v); }
void JsonTextWriter::Int64(std::int64_t v) {
    BeforeValue();
    // The longest value, -9223372036854775808, takes 20 characters.
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    out_.append(buf, res.ptr);
}
// Formats the float itself, not its double, so 0.1f prints as 0.1 and not 0.10000000149011612.
// JSON has no NaN or infinities, so these go out as quoted text; that return comes before
// BeforeValue because String calls it too, and a second call would add a stray comma.
void JsonTextWriter::Float(float v) {
    if (!std::isfinite(v)) return String(NonFiniteText(v));
    BeforeValue();
    char buf[48];
    out_.append(buf, FormatFloat(buf, sizeof buf - 2, v));
}
void JsonTextWriter::Double(double v) {
    if (!std::isfinite(v)) return String(NonFiniteText(v));
    BeforeValue();
    char buf[48];
    out_.append(buf, FormatFloat(buf, sizeof buf - 2, v));
}
void JsonTextWriter::String(std::string_view v) {
    BeforeValue();
    Quoted(v);
}
void JsonTextWriter::Binary(const std::uint8_t* data, std::size_t size) {
    String(base64::Encode({reinterpret_cast<const char*>(data), size}));
}

// Copies stretches that need no escape in one append; run is the start of the bytes not yet
// copied. For a"b the quote at index 1 flushes "a", writes the escape and sets run to 2, and the
// append after the loop adds "b". Bytes of 0x80 and above pass through as UTF-8.
void JsonTextWriter::Quoted(std::string_view s) {
    CheckText(s);
    out_ += '"';
    std::size_t run = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out_.append(s.data() + run, i - run);
        run = i + 1;
        switch (c) {
            case '"': out_ += "\\\""; break;
            case '\\': out_ += "\\\\"; break;
            case '\n': out_ += "\\n"; break;
            case '\r': out_ += "\\r"; break;
            case '\t': out_ += "\\t"; break;
            case '\b': out_ += "\\b"; break;
            case '\f': out_ += "\\f"; break;
            default: {
                static const char hex[] = "0123456789abcdef";
                const char esc[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15]};
                out_.append(esc, sizeof esc);
            }
        }
    }
    out_.append(s.data() + run, s.size() - run);
    out_ += '"';
}

// ---- JsonTreeWriter ----

JsonTreeWriter::JsonTreeWriter() { stack_.reserve(16); }

// Puts a value at the root, at the end of the open array, or under the pending key of the open
// object, and returns it where it now lives. BeginObject and BeginArray keep that address on the
// stack. It stays valid because a parent gets no new items, and so cannot move its children, until
// the open child has been popped.
nlohmann::ordered_json& JsonTreeWriter::Place(nlohmann::ordered_json value) {
    if (stack_.empty()) {
        root_ = std::move(value);
        return root_;
    }
    nlohmann::ordered_json& top = *stack_.back();
    if (top.is_array()) {
        top.push_back(std::move(value));
        return top.back();
    }
    // Names of one object are distinct here, so append without the keyed insert's rescan.
    auto& items = static_cast<nlohmann::ordered_json::object_t::Container&>(
        top.get_ref<nlohmann::ordered_json::object_t&>());
    items.emplace_back(key_, std::move(value));
    return items.back().second;
}

void JsonTreeWriter::BeginObject() {
    if (stack_.size() >= kMaxDepth) TooDeep();
    stack_.push_back(&Place(nlohmann::ordered_json::object()));
}
void JsonTreeWriter::EndObject() { stack_.pop_back(); }
void JsonTreeWriter::BeginArray() {
    if (stack_.size() >= kMaxDepth) TooDeep();
    stack_.push_back(&Place(nlohmann::ordered_json::array()));
}
void JsonTreeWriter::EndArray() { stack_.pop_back(); }
void JsonTreeWriter::Key(std::string_view key) { key_.assign(key); }
void JsonTreeWriter::Null() { Place(nullptr); }
void JsonTreeWriter::Bool(bool v) { Place(v); }
void JsonTreeWriter::Int32(std::int32_t v) { Place(v); }
void JsonTreeWriter::Int64(std::int64_t v) { Place(v); }
// Goes through the shortest text and back: 0.1f is stored as the double 0.1, not as the widened
// 0.10000000149011612.
void JsonTreeWriter::Float(float v) {
    if (!std::isfinite(v)) return String(NonFiniteText(v));
    char buf[48];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    double d = v;
    std::from_chars(buf, res.ptr, d);
    Place(d);
}
void JsonTreeWriter::Double(double v) {
    if (!std::isfinite(v)) return String(NonFiniteText(v));
    Place(v);
}
void JsonTreeWriter::String(std::string_view v) {
    CheckText(v);
    Place(std::string(v));
}
void JsonTreeWriter::Binary(const std::uint8_t* data, std::size_t size) {
    Place(base64::Encode({reinterpret_cast<const char*>(data), size}));
}

// ---- BsonWriter ----

namespace {
// Element types of the BSON format; Header writes one in front of each element's name.
enum : std::uint8_t {
    kDouble = 0x01,
    kString = 0x02,
    kDocument = 0x03,
    kArray = 0x04,
    kBinary = 0x05,
    kBool = 0x08,
    kDateTime = 0x09,
    kNull = 0x0A,
    kInt32 = 0x10,
    kTimestamp = 0x11,
    kInt64 = 0x12,
};
}  // namespace

BsonWriter::BsonWriter() {
    // The size of buf_ is the room at hand, not the output; len_ counts the bytes written, and
    // Take cuts the rest off.
    buf_.resize(512);
    stack_.reserve(16);
}

// One of the depth levels is stood for by the frame pushed here, hence depth - 1: at depth 3 the
// base is 2, and with one frame the sum is 3 again. The frame is not an array, so Header names
// elements by their keys.
BsonWriter::BsonWriter(std::size_t depth) : depthBase_(depth - 1) {
    buf_.resize(64 * 1024);  // runs of a save tree are tens of kilobytes
    stack_.reserve(16);
    stack_.push_back({0, 0, false});  // the document of the other writer; never closed here
}

// Doubles the room, or takes just what is needed if that is more: with 512 bytes of room, 500
// written and 2000 wanted, it becomes 2500. The buffer may move, so a pointer from Room holds only
// until the next write.
void BsonWriter::Grow(std::size_t n) { buf_.resize(std::max(buf_.size() * 2, len_ + n)); }

Bytes BsonWriter::Take() {
    buf_.resize(len_);
    len_ = 0;
    return std::move(buf_);
}

namespace {
// Set while this thread writes a run, so that an Elements call nested inside it writes in place
// and does not go to the pool again.
thread_local bool tInParallelWrite = false;
}  // namespace

void BsonWriter::Elements(std::size_t count,
                          const std::function<void(BsonWriter&, std::size_t, std::size_t)>& write) {
    // An array is written in place because its element names are running indices, which a fragment
    // would start again from 0.
    if (count < kParallelElements || tInParallelWrite || stack_.empty() || stack_.back().array ||
        WorkerPool::Shared().Parallelism() < 2) {
        write(*this, 0, count);
        return;
    }
    WorkerPool& pool = WorkerPool::Shared();
    // At most four runs per unit of parallelism and never more runs than elements, so no run is
    // empty. Each run ends where the next begins: 100 elements in 32 runs give [0, 3) first and
    // [96, 100) last.
    const std::size_t runs = std::min(count, pool.Parallelism() * 4);
    // Carries the levels already open into the fragments, so the nesting limit falls at the same
    // depth as in a single writer.
    const std::size_t depth = depthBase_ + stack_.size();
    std::vector<Bytes> parts(runs);
    pool.Run(runs, [&](std::size_t run) {
        // Put back on both ways out, since a pool thread outlives the run and a flag left set
        // would keep its later writes off the pool.
        const bool outer = tInParallelWrite;
        tInParallelWrite = true;
        try {
            BsonWriter fragment(depth);
            write(fragment, count * run / runs, count * (run + 1) / runs);
            parts[run] = fragment.Take();
        } catch (...) {
            tInParallelWrite = outer;
            throw;
        }
        tInParallelWrite = outer;
    });
    // Joined without first filling the room with zeros.
    std::size_t total = len_;
    for (const auto& part : parts) total += part.size();
    // Drops the spare room first, so that the fragments land right behind the bytes written so
    // far.
    buf_.resize(len_);
    buf_.reserve(total + 512);
    for (const auto& part : parts) buf_.insert(buf_.end(), part.begin(), part.end());
    len_ = buf_.size();
}

// BSON numbers are little-endian, so the bytes are swapped on a big-endian machine.
void BsonWriter::AppendLE32(std::uint32_t v) {
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
    std::memcpy(Room(4), &v, 4);
}
void BsonWriter::AppendLE64(std::uint64_t v) {
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
    std::memcpy(Room(8), &v, 8);
}

// Writes the type byte, the element name and its closing NUL, which is the n + 2 bytes of room:
// key "ab" takes 4. In an array the name is the index as decimal text, "0", "1" and so on, and the
// key is ignored.
void BsonWriter::Header(std::uint8_t type) {
    if (stack_.empty()) throw SerialError("BSON needs a document at the top.");
    Frame& f = stack_.back();
    if (f.array) {
        char digits[12];
        auto res = std::to_chars(digits, digits + sizeof digits, f.index++);
        const std::size_t n = static_cast<std::size_t>(res.ptr - digits);
        std::uint8_t* p = Room(n + 2);
        p[0] = type;
        std::memcpy(p + 1, digits, n);
        p[n + 1] = 0;
        return;
    }
    if (!trustedKey_) {
        // A NUL inside the name would end it early, and the reader would take the rest for the
        // value.
        if (!key_.empty() && std::memchr(key_.data(), 0, key_.size()) != nullptr)
            throw SerialError("A BSON element name cannot contain a NUL character.");
        CheckText(key_);
    }
    const std::size_t n = key_.size();
    std::uint8_t* p = Room(n + 2);
    p[0] = type;
    if (n) std::memcpy(p + 1, key_.data(), n);
    p[n + 1] = 0;
}

// A nested document gets its header from the parent's frame, so Header runs before the push. The
// outermost has no type or name and starts with its length; bytes already written with no frame
// open mean a second top document, which is refused.
void BsonWriter::Open(std::uint8_t type, bool array) {
    if (!stack_.empty()) {
        if (depthBase_ + stack_.size() >= kMaxDepth) TooDeep();
        Header(type);
    } else if (len_ != 0) {
        throw SerialError("BSON holds one document at the top.");
    }
    stack_.push_back({len_, 0, array});
    AppendLE32(0);  // patched in Close
}

// The length counts its own four bytes and the closing zero, so an empty document is 5 bytes long.
// The start is kept as an offset because the buffer may have moved since Open.
void BsonWriter::Close() {
    const std::size_t start = stack_.back().start;
    stack_.pop_back();
    Byte(0);
    const std::size_t len = len_ - start;
    if (len > 0x7FFFFFFF) throw SerialError("BSON document larger than 2 GiB.");
    std::uint32_t v = static_cast<std::uint32_t>(len);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
    std::memcpy(buf_.data() + start, &v, 4);
}

void BsonWriter::BeginObject() { Open(kDocument, false); }
void BsonWriter::EndObject() { Close(); }
void BsonWriter::BeginArray() { Open(kArray, true); }
void BsonWriter::EndArray() { Close(); }

void BsonWriter::Document(std::string_view bytes, std::size_t levels) {
    if (stack_.empty()) throw SerialError("BSON needs a document at the top.");
    // The embedded levels count as if written here: with 510 open, a document 2 levels deep fits
    // and one of 3 fails.
    if (depthBase_ + stack_.size() + levels > kMaxDepth) TooDeep();
    Header(kDocument);
    Append(bytes.data(), bytes.size());
}

void BsonWriter::Null() { Header(kNull); }
void BsonWriter::Bool(bool v) {
    Header(kBool);
    Byte(v ? 1 : 0);
}
void BsonWriter::Int32(std::int32_t v) {
    Header(kInt32);
    AppendLE32(static_cast<std::uint32_t>(v));
}
void BsonWriter::Int64(std::int64_t v) {
    Header(kInt64);
    AppendLE64(static_cast<std::uint64_t>(v));
}
void BsonWriter::Double(double v) {
    Header(kDouble);
    AppendLE64(std::bit_cast<std::uint64_t>(v));
}
void BsonWriter::String(std::string_view v) {
    CheckText(v);
    TrustedString(v);
}
// The stored length includes the closing NUL, so "hi" is written with length 3. The limit leaves
// space for that extra byte in a signed 32-bit length and is checked before anything is written.
void BsonWriter::TrustedString(std::string_view v) {
    if (v.size() >= 0x7FFFFFFF) throw SerialError("Text too long for BSON.");
    Header(kString);
    AppendLE32(static_cast<std::uint32_t>(v.size() + 1));
    Append(v.data(), v.size());
    Byte(0);
}
void BsonWriter::Binary(const std::uint8_t* data, std::size_t size, std::uint8_t subtype) {
    // The old subtype 2 repeats the length inside the value.
    const std::size_t inner = subtype == 2 ? 4 : 0;
    // Subtracting on the limit's side keeps the sum from overflowing. For subtype 2, 10 bytes of
    // data are written with an outer length of 14 and an inner length of 10.
    if (size > 0x7FFFFFFF - inner) throw SerialError("Binary value too long for BSON.");
    Header(kBinary);
    AppendLE32(static_cast<std::uint32_t>(size + inner));
    Byte(subtype);
    if (inner) AppendLE32(static_cast<std::uint32_t>(size));
    Append(data, size);
}
void BsonWriter::DateTime(std::int64_t ms) {
    Header(kDateTime);
    // The cast keeps the bits, so times before the epoch are stored as negative numbers.
    AppendLE64(static_cast<std::uint64_t>(ms));
}
void BsonWriter::Timestamp(std::uint64_t v) {
    Header(kTimestamp);
    AppendLE64(v);
}

}  // namespace engine::serial::detail
