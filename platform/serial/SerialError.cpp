#include "platform/serial/SerialError.h"

#include "platform/base/Log.h"

namespace engine::serial {

SerialError::SerialError(std::string message) : message_(std::move(message)) { Rebuild(); }

std::string SerialError::Path() const {
    // A path through hostile nesting is cut in the middle: its two ends say where.
    constexpr std::size_t kOuter = 12, kInner = 4;
    std::string path;
    std::size_t n = 0;
    for (auto it = path_.rbegin(); it != path_.rend(); ++it, ++n) {
        if (path_.size() > kOuter + kInner && n == kOuter) {
            path += "...";
            it += static_cast<std::ptrdiff_t>(path_.size() - kOuter - kInner - 1);
            n = path_.size() - kInner - 1;
            continue;
        }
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

namespace {
thread_local const ReadingSource* innermostSource = nullptr;
}  // namespace

ReadingSource::ReadingSource(std::string name) : name_(std::move(name)), outer_(innermostSource) {
    innermostSource = this;
}

ReadingSource::~ReadingSource() { innermostSource = outer_; }

const std::string& ReadingSource::Current() {
    static const std::string none;
    return innermostSource ? innermostSource->name_ : none;
}

void LogError(const SerialError& error) {
    const std::string& source = ReadingSource::Current();
    Debug::LogError(source.empty() ? error.LogText() : error.LogText() + " (reading " + source + ")");
}

}  // namespace engine::serial
