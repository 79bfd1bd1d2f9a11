#pragma once
// The raw value tree of a BSON document, for tools and repairs that work on saves without their classes.
// Every element keeps its BSON type as it came: int32 and int64 stay apart, a UTC date stays a date, a
// timestamp a timestamp and a binary keeps its subtype, so writing a tree read from bytes gives those bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serial/Bytes.h"

namespace engine::serial {

class BsonValue {
public:
    enum class Kind : std::uint8_t { Null, Bool, Int32, Int64, Double, String, DateTime, Timestamp, Binary, Document, Array };
    struct Member;

    BsonValue() = default;  // null
    static BsonValue Bool(bool v);
    static BsonValue Int32(std::int32_t v);
    static BsonValue Int64(std::int64_t v);
    static BsonValue Double(double v);
    static BsonValue String(std::string v);
    static BsonValue DateTime(std::int64_t msSinceEpochUtc);
    static BsonValue Timestamp(std::uint64_t v);
    // Subtype 0 is generic; the old subtype 2 is written with its inner length.
    static BsonValue Binary(std::vector<std::uint8_t> bytes, std::uint8_t subtype = 0);
    static BsonValue Document();
    static BsonValue Array();

    Kind kind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool AsBool() const { return int_ != 0; }
    // The number of an Int32, Int64, DateTime (ms since 1970, UTC) or Timestamp; 0 for other kinds.
    std::int64_t AsInt() const { return int_; }
    double AsDouble() const { return double_; }
    const std::string& AsString() const { return text_; }
    const std::vector<std::uint8_t>& AsBinary() const { return bytes_; }
    std::uint8_t BinarySubtype() const { return subtype_; }

    // A document's members in their order, an array's items.
    const std::vector<Member>& Members() const { return members_; }
    std::vector<Member>& Members() { return members_; }
    const std::vector<BsonValue>& Items() const { return items_; }
    std::vector<BsonValue>& Items() { return items_; }
    // The first member of that name; null when there is none or this is not a document.
    const BsonValue* Find(std::string_view name) const;
    void Add(std::string name, BsonValue value);
    void Push(BsonValue value);

    bool operator==(const BsonValue& other) const;

    // Reads a whole document; bad bytes throw SerialError (logged).
    static BsonValue Read(std::string_view bytes);
    // The document's bytes; throws SerialError (logged) when this is not a document or cannot be written.
    Bytes Write() const;

private:
    Kind kind_ = Kind::Null;
    std::int64_t int_ = 0;
    double double_ = 0;
    std::uint8_t subtype_ = 0;
    std::string text_;
    std::vector<std::uint8_t> bytes_;
    std::vector<Member> members_;
    std::vector<BsonValue> items_;
};

struct BsonValue::Member {
    std::string name;
    BsonValue value;
    bool operator==(const Member&) const = default;
};

}  // namespace engine::serial
