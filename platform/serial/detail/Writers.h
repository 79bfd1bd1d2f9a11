#pragma once
// The three output forms of the codec. They share one event interface, so the reflection walks an object
// once per form: BeginObject/Key/value.../EndObject, BeginArray/value.../EndArray. A key's text must stay
// alive until the value after it has been written. Nesting deeper than kMaxDepth fails (a reference loop
// would otherwise recurse without end).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/serial/Bytes.h"

namespace engine::serial::detail {

inline constexpr std::size_t kMaxDepth = 512;

// Indented (two spaces, "key": value) or compact JSON text.
class JsonTextWriter {
public:
    explicit JsonTextWriter(bool indented = true);
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view key);
    void TrustedKey(std::string_view key) { Key(key); }
    void TrustedString(std::string_view v) { String(v); }
    void Null();
    void Bool(bool v);
    void Int32(std::int32_t v);
    void Int64(std::int64_t v);
    void Float(float v);
    void Double(double v);
    void String(std::string_view v);
    void Binary(const std::uint8_t* data, std::size_t size);  // as Base64 text
    std::string Take() { return std::move(out_); }

private:
    struct Frame {
        bool array;
        bool empty;
    };
    void BeforeValue();
    void Open(char c, bool array);
    void Close(char c);
    void NewLine();
    void Quoted(std::string_view s);

    std::string out_;
    std::vector<Frame> stack_;
    bool indented_;
    bool afterKey_ = false;
};

// Builds a value tree, keeping member order. A float is stored as the double of its shortest text, so the
// tree prints like the text form and reads back as the same float.
class JsonTreeWriter {
public:
    JsonTreeWriter();
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view key);
    void TrustedKey(std::string_view key) { Key(key); }
    void TrustedString(std::string_view v) { String(v); }
    void Null();
    void Bool(bool v);
    void Int32(std::int32_t v);
    void Int64(std::int64_t v);
    void Float(float v);
    void Double(double v);
    void String(std::string_view v);
    void Binary(const std::uint8_t* data, std::size_t size);  // as Base64 text
    nlohmann::ordered_json Take() { return std::move(root_); }

private:
    nlohmann::ordered_json& Place(nlohmann::ordered_json value);

    nlohmann::ordered_json root_;
    std::vector<nlohmann::ordered_json*> stack_;
    std::string key_;
};

// BSON straight into a byte buffer: a document's length is patched when it closes. The outermost value
// must be a document (an array at the top is written as a document with index names).
class BsonWriter {
public:
    BsonWriter();
    void Reserve(std::size_t bytes) { buf_.reserve(bytes); }
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view key) {
        key_ = key;
        trustedKey_ = false;
    }
    // A key known to be valid (a described member's name, checked when the class was described).
    void TrustedKey(std::string_view key) {
        key_ = key;
        trustedKey_ = true;
    }
    // Text known to be valid (a registered type tag, checked when it was registered).
    void TrustedString(std::string_view v);
    // Writes the `count` elements of the open document: write(w, begin, end) writes the elements [begin, end)
    // into w. Enough elements are split into runs written on the worker pool and joined in order, so the bytes
    // are those one writer would make; an exception is the one of the first failing element. Runs below
    // another parallel write are written in place.
    void Elements(std::size_t count, const std::function<void(BsonWriter&, std::size_t, std::size_t)>& write);
    void Null();
    void Bool(bool v);
    void Int32(std::int32_t v);
    void Int64(std::int64_t v);
    void Float(float v) { Double(static_cast<double>(v)); }
    void Double(double v);
    void String(std::string_view v);
    void Binary(const std::uint8_t* data, std::size_t size, std::uint8_t subtype = 0);
    void DateTime(std::int64_t msSinceEpochUtc);
    void Timestamp(std::uint64_t v);
    // A whole embedded document as it stands (checked when it was read), `levels` deep itself included.
    void Document(std::string_view bytes, std::size_t levels);
    Bytes Take();

    // Dictionaries with fewer entries are written in place by Elements.
    static constexpr std::size_t kParallelElements = 32;

private:
    struct Frame {
        std::size_t start;
        std::uint32_t index;
        bool array;
    };
    // A writer of the elements of a document open `depth` levels deep in another writer.
    explicit BsonWriter(std::size_t depth);
    void Header(std::uint8_t type);
    void Open(std::uint8_t type, bool array);
    void Close();
    // The buffer is kept larger than the bytes written (len_), so most writes are a copy into room at hand.
    std::uint8_t* Room(std::size_t n) {
        if (len_ + n > buf_.size()) Grow(n);
        std::uint8_t* p = buf_.data() + len_;
        len_ += n;
        return p;
    }
    void Grow(std::size_t n);
    void Byte(std::uint8_t b) { *Room(1) = b; }
    void Append(const void* p, std::size_t n) {
        if (n) std::memcpy(Room(n), p, n);
    }
    void AppendLE32(std::uint32_t v);
    void AppendLE64(std::uint64_t v);

    Bytes buf_;
    std::size_t len_ = 0;
    std::vector<Frame> stack_;
    std::string_view key_;
    bool trustedKey_ = false;
    std::size_t depthBase_ = 0;  // levels open in the writer a fragment belongs to
};

// Valid UTF-8 (no overlong forms, no surrogates); ASCII runs are checked eight bytes at a time.
bool IsUtf8(std::string_view s);

}  // namespace engine::serial::detail
