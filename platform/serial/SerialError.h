#pragma once
// Failures of the codec: bad data, a type tag that names no registered type or an unsuitable one, a value
// that cannot be written. Every public reading and writing operation throws only this type.
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace engine::serial {

class SerialError : public std::exception {
public:
    explicit SerialError(std::string message);

    // The message followed by the data path, when there is one.
    const char* what() const noexcept override { return full_.c_str(); }
    const std::string& Message() const { return message_; }
    // Where in the data: member names joined by "." and list positions as "[i]"; "" at the top.
    std::string Path() const;
    // The class being processed and its member when the error happened; "" when there is none.
    const std::string& Object() const { return object_; }
    const std::string& Member() const { return member_; }

    // Called while the error travels out of nested values, innermost first.
    void PrependPath(std::string_view member);
    void PrependIndex(std::size_t index);
    void SetContext(std::string_view object, std::string_view member);  // keeps the innermost

    // The error handler's line: what(), " ", object, " ", member.
    std::string LogText() const;

private:
    void Rebuild();

    std::string message_;
    std::string object_;
    std::string member_;
    std::string full_;
    std::vector<std::string> path_;  // innermost first
    bool hasContext_ = false;
};

// Names what the codec reads on this thread while it lives (a file, "CGS/StaticQuestData, quest Root"), so
// that the error handler's line says where the bad data came from; scopes nest, the innermost names.
class ReadingSource {
public:
    explicit ReadingSource(std::string name);
    ~ReadingSource();
    ReadingSource(const ReadingSource&) = delete;
    ReadingSource& operator=(const ReadingSource&) = delete;
    // The innermost name on this thread; "" outside every scope.
    static const std::string& Current();

private:
    std::string name_;
    const ReadingSource* outer_;
};

// Writes the error handler's line to the engine log as an error, followed by " (reading <source>)" inside a
// ReadingSource.
void LogError(const SerialError& error);

}  // namespace engine::serial
