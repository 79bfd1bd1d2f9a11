#include "platform/serial/SerialError.h"

#include "platform/base/Log.h"

namespace engine::serial {

SerialError::SerialError(std::string message) : message_(std::move(message)) { Rebuild(); }

std::string SerialError::Path() const {
    std::string path;
    for (auto it = path_.rbegin(); it != path_.rend(); ++it) {
        if (!path.empty() && (*it)[0] != '[') path += '.';
        path += *it;
    }
    return path;
}

void SerialError::PrependPath(std::string_view member) {
    path_.emplace_back(member);
    Rebuild();
}

void SerialError::PrependIndex(std::size_t index) {
    std::string segment(1, '[');
    segment += std::to_string(index);
    segment += ']';
    path_.push_back(std::move(segment));
    Rebuild();
}

void SerialError::SetContext(std::string_view object, std::string_view member) {
    if (hasContext_) return;
    hasContext_ = true;
    object_ = object;
    member_ = member;
}

std::string SerialError::LogText() const { return full_ + " " + object_ + " " + member_; }

void SerialError::Rebuild() {
    full_ = message_;
    if (!path_.empty()) full_ += " Path '" + Path() + "'.";
}

void LogError(const SerialError& error) { Debug::LogError(error.LogText()); }

}  // namespace engine::serial
