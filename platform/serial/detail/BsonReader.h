#pragma once
// Strict BSON reading over a byte range: every length is checked against the document that holds it,
// names and strings must be valid UTF-8, nesting deeper than kMaxDepth fails. Errors throw SerialError.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::serial::detail {

namespace bson {
enum : std::uint8_t {
    kDouble = 0x01,
    kString = 0x02,
    kDocument = 0x03,
    kArray = 0x04,
    kBinary = 0x05,
    kUndefined = 0x06,
    kObjectId = 0x07,
    kBool = 0x08,
    kDateTime = 0x09,
    kNull = 0x0A,
    kRegex = 0x0B,
    kDbPointer = 0x0C,
    kCode = 0x0D,
    kSymbol = 0x0E,
    kCodeWithScope = 0x0F,
    kInt32 = 0x10,
    kTimestamp = 0x11,
    kInt64 = 0x12,
    kDecimal128 = 0x13,
    kMinKey = 0xFF,
    kMaxKey = 0x7F,
};
const char* TypeName(std::uint8_t type);
}  // namespace bson

class BsonReader {
public:
    BsonReader(const std::uint8_t* data, std::size_t size);

    // The outermost document: its length must equal the whole input.
    void BeginRoot();
    // An embedded document or array whose element header has just been read.
    void BeginDocument();
    // Reads the next element's type and name; false (and the document is closed) at its end.
    bool Next(std::uint8_t& type, std::string_view& name);
    // The same, comparing the name with the one `expected` first (data usually follows Describe order):
    // `matched` tells whether it is that name, found without a scan for its end.
    bool Next(std::uint8_t& type, std::string_view& name, std::string_view expected, bool& matched);
    // Looks at the next element's type and name without consuming it; false at the document's end.
    bool Peek(std::uint8_t& type, std::string_view& name);
    // Consumes the rest of the current document.
    void SkipRest();

    double ReadDouble();
    std::string_view ReadString();
    bool ReadBool();
    std::int32_t ReadInt32();
    std::int64_t ReadInt64();
    std::uint64_t ReadUInt64();
    struct BinaryView {
        const std::uint8_t* data;
        std::size_t size;
        std::uint8_t subtype;
    };
    BinaryView ReadBinary();
    // Skips the payload of an element of `type`.
    void Skip(std::uint8_t type);
    // Walks the whole document or array whose element header has just been read, checking everything a
    // read of it would check but the meaning of its values, and leaves the reader after it. Returns the
    // levels it holds, itself included.
    std::size_t CheckDocument();

    const std::uint8_t* Data() const { return data_; }

    std::size_t Offset() const { return pos_; }
    std::size_t Depth() const { return limits_.size(); }

private:
    [[noreturn]] void Fail(const char* what) const;
    void Need(std::size_t n) const;
    std::uint32_t LE32();
    std::uint64_t LE64();
    std::string_view CString();
    void ReadHeader(std::uint8_t& type, std::string_view& name);
    void Open(std::size_t len);

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    std::size_t limit_;                // where the current document's terminator sits
    std::vector<std::size_t> limits_;  // the enclosing documents' terminators
};

}  // namespace engine::serial::detail
