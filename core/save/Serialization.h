#pragma once
// The one place where objects become JSON text or BSON bytes and back. Every caller gets the same rules
// (GetSettings): opt-in described members, "$type" only where the runtime class differs from the declared
// one, nulls left out, unknown members ignored, indented JSON.
//
// Reading operations and the in-memory writers let a failure reach the caller as
// engine::serial::SerialError after it has been logged. File writers return false instead and log
// "Failed to serialize to <file>: <message>". A file is replaced only once the new contents are
// completely written and flushed, so a failed write leaves the previous file as it was.
//
// A class comes back as std::shared_ptr<T>; containers, numbers and value trees come back by value.
// All operations may run on any thread.
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/base/Base64.h"
#include "platform/serial/BsonValue.h"
#include "platform/serial/Serial.h"

struct SerializationSettings {
    enum class TypeNameHandling { Auto };          // tags only where the runtime class differs; never outermost
    enum class ObjectCreationHandling { Replace };  // read objects and containers are always made anew
    enum class NullValueHandling { Ignore };
    enum class MissingMemberHandling { Ignore };
    enum class Formatting { Indented };

    TypeNameHandling typeNameHandling = TypeNameHandling::Auto;
    ObjectCreationHandling objectCreationHandling = ObjectCreationHandling::Replace;
    NullValueHandling nullValueHandling = NullValueHandling::Ignore;
    MissingMemberHandling missingMemberHandling = MissingMemberHandling::Ignore;
    Formatting formatting = Formatting::Indented;

    bool operator==(const SerializationSettings&) const = default;
};

class Serialization {
public:
    template <class T>
    using Result = engine::serial::ReadResult<T>;

    // ---- Writing ----

    // Indented JSON to the file; missing folders are created.
    template <class T>
    static bool Serialize(const T& obj, const std::string& fileName) {
        std::string text;
        try {
            text = engine::serial::ToJson(obj);
        } catch (const std::exception& e) {
            return Failed(fileName, e.what());
        }
        return WriteFile(fileName, text);
    }

    template <class T>
    static std::string Serialize(const T& obj) {
        return engine::serial::ToJson(obj);
    }

    // BSON to the file; missing folders are created.
    template <class T>
    static bool SerializeBSON(const T& obj, const std::string& fileName) {
        engine::Bytes bytes;
        try {
            bytes = engine::serial::ToBson(obj);
        } catch (const std::exception& e) {
            return Failed(fileName, e.what());
        }
        return WriteFile(fileName, bytes.View());
    }

    template <class T>
    static engine::Bytes SerializeBSON(const T& obj) {
        return engine::serial::ToBson(obj);
    }
    // A raw value tree (DeSerializeBSON(stream)) back to bytes, every element in its own BSON type.
    static engine::Bytes SerializeBSON(const engine::serial::BsonValue& value) { return value.Write(); }
    static bool SerializeBSON(const engine::serial::BsonValue& value, const std::string& fileName);

    // Base64 of SerializeBSON(obj); "" for a null object.
    template <class T>
    static std::string SerializeBSONToString(const T& obj) {
        if constexpr (std::is_null_pointer_v<T>) {
            return "";
        } else {
            if constexpr (engine::serial::detail::IsSharedPtr<T>::value)
                if (!obj) return "";
            return engine::base64::Encode(SerializeBSON(obj).View());
        }
    }

    // ---- Reading ----

    // JSON text from a file; a missing or empty file fails.
    template <class T>
    static Result<T> DeSerialize(const std::string& fileName) {
        const std::string text = ReadFile(fileName);
        return engine::serial::FromJson<T>(text);
    }
    // JSON text (UTF-8) from a stream.
    template <class T>
    static Result<T> DeSerialize(std::istream& stream) {
        return engine::serial::FromJson<T>(ReadStream(stream));
    }
    template <class T>
    static Result<T> DeSerializeFromData(std::string_view data) {
        return engine::serial::FromJson<T>(data);
    }

    template <class T>
    static Result<T> DeSerializeBSON(const std::string& fileName) {
        const std::string bytes = ReadFile(fileName);
        return engine::serial::FromBson<T>(bytes);
    }
    template <class T>
    static Result<T> DeSerializeBSON(std::istream& stream) {
        return engine::serial::FromBson<T>(ReadStream(stream));
    }
    // The raw value tree of a BSON document, every element kept as it came.
    static engine::serial::BsonValue DeSerializeBSON(std::istream& stream);
    // An object of the registered class `type`.
    static engine::serial::Any DeSerializeBSON(std::istream& stream, const std::type_info& type);

    template <class T>
    static Result<T> DeSerializeBSONFromData(const engine::Bytes& data) {
        return engine::serial::FromBson<T>(data);
    }
    static engine::serial::Any DeSerializeBSONFromData(const engine::Bytes& data, const std::type_info& type);
    // An object of the registered class `type` (T or a subclass), seen as a T.
    template <class T>
    static std::shared_ptr<T> DeSerializeBSONFromData(const engine::Bytes& data, const std::type_info& type) {
        return engine::serial::FromBsonAs<T>(data.View(), type);
    }
    // Base64 text of BSON.
    template <class T>
    static Result<T> DeSerializeBSONFromData(std::string_view base64) {
        return engine::serial::FromBson<T>(DecodeBase64(base64));
    }

    static SerializationSettings GetSettings() { return SerializationSettings{}; }

    // The error handler: logs "<message> <object> <member>" (sender: what was being processed).
    static void LogError(std::string_view sender, const engine::serial::SerialError& error);

private:
    static bool WriteFile(const std::string& fileName, std::string_view bytes);
    static bool Failed(const std::string& fileName, std::string_view message);
    static std::string ReadFile(const std::string& fileName);  // throws SerialError (logged)
    static std::string ReadStream(std::istream& stream);
    static std::string DecodeBase64(std::string_view text);    // throws SerialError (logged)
};
