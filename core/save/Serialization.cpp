/*
 * Carries data between files, streams, Base64 text and BSON. Failures take two routes: the reading
 * and Base64 helpers log a SerialError and throw it, while the writing functions log and return
 * false. A caller therefore wraps reads in a handler but must test the result of a write.
 */
#include "core/save/Serialization.h"

#include <iterator>

#include "platform/base/Files.h"
#include "platform/base/Log.h"

namespace {
// Logging comes before the throw, so the failure is recorded even if a caller swallows the
// exception.
[[noreturn]] void Throw(std::string message) {
    engine::serial::SerialError e(std::move(message));
    engine::serial::LogError(e);
    throw e;
}
}  // namespace

bool Serialization::WriteFile(const std::string& fileName, std::string_view bytes) {
    std::string error;
    if (!engine::files::WriteAtomic(fileName, bytes, &error)) return Failed(fileName, error);
    return true;
}

// Returns false so that a caller can log and fail in one return statement.
bool Serialization::Failed(const std::string& fileName, std::string_view message) {
    engine::Debug::LogError("Failed to serialize to " + fileName + ": " + std::string(message));
    return false;
}

std::string Serialization::ReadFile(const std::string& fileName) {
    // A folder is ruled out first so that the message names the real cause.
    if (engine::files::IsDirectory(fileName)) Throw("Could not read '" + fileName + "': it is a folder.");
    auto data = engine::files::ReadAll(fileName);
    if (!data) Throw("Could not read '" + fileName + "'.");
    return std::move(*data);
}

std::string Serialization::ReadStream(std::istream& stream) {
    // This iterator skips no whitespace, so binary bytes arrive unchanged, from the stream's
    // current position to its end.
    std::string data{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    if (stream.bad()) Throw("Could not read the stream.");
    return data;
}

std::string Serialization::DecodeBase64(std::string_view text) {
    auto bytes = engine::base64::Decode(text);
    if (!bytes) Throw("Text is not valid Base64.");
    return std::move(*bytes);
}

engine::serial::BsonValue Serialization::DeSerializeBSON(std::istream& stream) {
    return engine::serial::BsonValue::Read(ReadStream(stream));
}

bool Serialization::SerializeBSON(const engine::serial::BsonValue& value, const std::string& fileName) {
    engine::Bytes bytes;
    // Encoding finishes before the file is touched, so a value that cannot be encoded leaves the
    // previous file as it was.
    try {
        bytes = value.Write();
    } catch (const std::exception& e) {
        return Failed(fileName, e.what());
    }
    return WriteFile(fileName, bytes.View());
}

// The caller picks the type at run time and gets a type-erased value back.
engine::serial::Any Serialization::DeSerializeBSON(std::istream& stream, const std::type_info& type) {
    return engine::serial::FromBson(ReadStream(stream), type);
}

engine::serial::Any Serialization::DeSerializeBSONFromData(const engine::Bytes& data, const std::type_info& type) {
    return engine::serial::FromBson(data.View(), type);
}

void Serialization::LogError(std::string_view sender, const engine::serial::SerialError& error) {
    // The sender stands in only when the error names no object itself.
    const std::string object = error.Object().empty() ? std::string(sender) : error.Object();
    engine::Debug::LogError(std::string(error.what()) + " " + object + " " + error.Member());
}
