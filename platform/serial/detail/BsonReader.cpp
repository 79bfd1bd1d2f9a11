#include "platform/serial/detail/BsonReader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "platform/serial/SerialError.h"
#include "platform/serial/detail/Writers.h"

namespace engine::serial::detail {

const char* bson::TypeName(std::uint8_t type) {
    switch (type) {
        case kDouble:
            return "double";
        case kString:
            return "string";
        case kDocument:
            return "document";
        case kArray:
            return "array";
        case kBinary:
            return "binary";
        case kUndefined:
            return "undefined";
        case kObjectId:
            return "ObjectId";
        case kBool:
            return "boolean";
        case kDateTime:
            return "date-time";
        case kNull:
            return "null";
        case kRegex:
            return "regex";
        case kDbPointer:
            return "DBPointer";
        case kCode:
            return "JavaScript code";
        case kSymbol:
            return "symbol";
        case kCodeWithScope:
            return "code with scope";
        case kInt32:
            return "int32";
        case kTimestamp:
            return "timestamp";
        case kInt64:
            return "int64";
        case kDecimal128:
            return "decimal128";
        case kMinKey:
            return "min key";
        case kMaxKey:
            return "max key";
        default:
            return "unknown";
    }
}

BsonReader::BsonReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size), limit_(size) {
    limits_.reserve(16);
}

void BsonReader::Fail(const char* what) const {
    throw SerialError(std::string("Invalid BSON at offset ") + std::to_string(pos_) + ": " + what + ".");
}

void BsonReader::Need(std::size_t n) const {
    if (n > limit_ - pos_) Fail("value runs past the end of its document");
}

std::uint32_t BsonReader::LE32() {
    Need(4);
    std::uint32_t v;
    std::memcpy(&v, data_ + pos_, 4);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
    pos_ += 4;
    return v;
}

std::uint64_t BsonReader::LE64() {
    Need(8);
    std::uint64_t v;
    std::memcpy(&v, data_ + pos_, 8);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
    pos_ += 8;
    return v;
}

std::string_view BsonReader::CString() {
    // Names are short: a plain scan beats a call to memchr, and an ASCII name needs no UTF-8 check.
    const std::uint8_t* const start = data_ + pos_;
    const std::uint8_t* const end = data_ + limit_;
    const std::uint8_t* p = start;
    std::uint64_t seen = 0;
    while (end - p >= 8) {  // eight bytes at a time while none of them is NUL
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        if (((word - 0x0101010101010101ull) & ~word & 0x8080808080808080ull) != 0) break;
        seen |= word;
        p += 8;
    }
    while (p < end && *p != 0) seen |= *p++;
    if (p >= end) Fail("name is not terminated inside its document");
    std::string_view s(reinterpret_cast<const char*>(start), static_cast<std::size_t>(p - start));
    if ((seen & 0x8080808080808080ull) != 0 && !IsUtf8(s)) Fail("name is not valid UTF-8");
    pos_ += s.size() + 1;
    return s;
}

void BsonReader::Open(std::size_t len) {
    // `pos_` is just past the length field.
    if (len < 5) Fail("document length is too small");
    if (len - 4 > limit_ - pos_) Fail("document length runs past the end of the data");
    if (limits_.size() >= kMaxDepth) Fail("documents nest too deeply");
    const std::size_t terminator = pos_ - 4 + len - 1;
    if (data_[terminator] != 0) Fail("document does not end with a NUL byte");
    limits_.push_back(limit_);
    limit_ = terminator;
}

void BsonReader::BeginRoot() {
    if (size_ < 5) Fail("data is too short for a document");
    const std::size_t len = LE32();
    if (len != size_) Fail("document length does not match the data size");
    Open(len);
}

void BsonReader::BeginDocument() {
    const std::size_t len = LE32();
    Open(len);
}

void BsonReader::ReadHeader(std::uint8_t& type, std::string_view& name) {
    type = data_[pos_++];
    name = CString();
}

bool BsonReader::Next(std::uint8_t& type, std::string_view& name) {
    if (pos_ == limit_) {
        ++pos_;  // the terminator, checked in Open
        limit_ = limits_.back();
        limits_.pop_back();
        return false;
    }
    ReadHeader(type, name);
    return true;
}

bool BsonReader::Next(std::uint8_t& type, std::string_view& name, std::string_view expected, bool& matched) {
    if (pos_ == limit_) return Next(type, name);
    type = data_[pos_++];
    const std::size_t n = expected.size();
    // The expected name is valid UTF-8 without NUL (as every member name), so equal bytes need no checks.
    matched = n > 0 && n < limit_ - pos_ && data_[pos_ + n] == 0 && std::memcmp(data_ + pos_, expected.data(), n) == 0;
    if (matched) {
        name = std::string_view(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n + 1;
    } else {
        name = CString();
    }
    return true;
}

bool BsonReader::Peek(std::uint8_t& type, std::string_view& name) {
    if (pos_ == limit_) return false;
    const std::size_t saved = pos_;
    ReadHeader(type, name);
    pos_ = saved;
    return true;
}

void BsonReader::SkipRest() {
    std::uint8_t type;
    std::string_view name;
    while (Next(type, name)) Skip(type);
}

double BsonReader::ReadDouble() { return std::bit_cast<double>(LE64()); }

std::string_view BsonReader::ReadString() {
    const std::uint32_t len = LE32();
    if (len < 1 || len > 0x7FFFFFFF) Fail("string length is out of range");
    Need(len);
    if (data_[pos_ + len - 1] != 0) Fail("string does not end with a NUL byte");
    std::string_view s(reinterpret_cast<const char*>(data_ + pos_), len - 1);
    if (!IsUtf8(s)) Fail("string is not valid UTF-8");
    pos_ += len;
    return s;
}

bool BsonReader::ReadBool() {
    Need(1);
    const std::uint8_t b = data_[pos_++];
    if (b > 1) {
        --pos_;
        Fail("boolean is neither 0 nor 1");
    }
    return b == 1;
}

std::int32_t BsonReader::ReadInt32() { return static_cast<std::int32_t>(LE32()); }
std::int64_t BsonReader::ReadInt64() { return static_cast<std::int64_t>(LE64()); }
std::uint64_t BsonReader::ReadUInt64() { return LE64(); }

BsonReader::BinaryView BsonReader::ReadBinary() {
    const std::uint32_t len = LE32();
    if (len > 0x7FFFFFFF) Fail("binary length is out of range");
    Need(1);
    const std::uint8_t subtype = data_[pos_++];
    Need(len);
    BinaryView v{data_ + pos_, len, subtype};
    pos_ += len;
    if (subtype == 2) {
        // The old binary subtype holds its length again inside; it must be the outer one less those 4 bytes.
        if (len < 4) Fail("old binary value is shorter than its inner length");
        std::uint32_t inner;
        std::memcpy(&inner, v.data, 4);
        if constexpr (std::endian::native == std::endian::big) inner = __builtin_bswap32(inner);
        if (inner != len - 4) Fail("old binary inner length does not match the outer one");
        v.data += 4;
        v.size -= 4;
    }
    return v;
}

void BsonReader::Skip(std::uint8_t type) {
    switch (type) {
        case bson::kDouble:
        case bson::kDateTime:
        case bson::kTimestamp:
        case bson::kInt64:
            Need(8);
            pos_ += 8;
            return;
        case bson::kInt32:
            Need(4);
            pos_ += 4;
            return;
        case bson::kBool:
            ReadBool();
            return;
        case bson::kObjectId:
            Need(12);
            pos_ += 12;
            return;
        case bson::kDecimal128:
            Need(16);
            pos_ += 16;
            return;
        case bson::kUndefined:
        case bson::kNull:
        case bson::kMinKey:
        case bson::kMaxKey:
            return;
        case bson::kString:
        case bson::kCode:
        case bson::kSymbol:
            ReadString();
            return;
        case bson::kBinary:
            ReadBinary();
            return;
        case bson::kRegex:
            CString();
            CString();
            return;
        case bson::kDbPointer:
            ReadString();
            Need(12);
            pos_ += 12;
            return;
        case bson::kDocument:
        case bson::kArray: {
            // Only the outer frame is checked; the ignored contents are not walked.
            const std::uint32_t len = LE32();
            if (len < 5 || len - 4 > limit_ - pos_) Fail("document length runs past the end of the data");
            if (data_[pos_ - 4 + len - 1] != 0) Fail("document does not end with a NUL byte");
            pos_ += len - 4;
            return;
        }
        case bson::kCodeWithScope: {
            const std::uint32_t len = LE32();
            if (len < 14 || len - 4 > limit_ - pos_) Fail("code-with-scope length is out of range");
            pos_ += len - 4;
            return;
        }
        default:
            Fail("unknown element type");
    }
}

std::size_t BsonReader::CheckDocument() {
    const std::size_t base = limits_.size();
    BeginDocument();
    std::size_t levels = 1;
    std::uint8_t type;
    std::string_view name;
    // Iterative: the depth is bounded by Open, not by the stack.
    while (limits_.size() > base) {
        if (!Next(type, name)) continue;
        if (type == bson::kDocument || type == bson::kArray) {
            BeginDocument();
            levels = std::max(levels, limits_.size() - base);
        } else {
            Skip(type);
        }
    }
    return levels;
}

}  // namespace engine::serial::detail
