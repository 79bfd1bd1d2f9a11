// The host's --script: a JSON list of timed touches and key presses fed into the touch feed.
//
//     [ { "time": 2.0, "touch": "began", "finger": 0, "x": 960, "y": 330 },
//       { "time": 2.1, "touch": "ended", "finger": 0, "x": 960, "y": 330 },
//       { "time": 5.0, "key": "escape" }, { "time": 6.0, "text": "ABCDEFGH" },
//       { "time": 7.0, "mouse": "down", "button": "right", "x": 700, "y": 400 } ]
//
// "time" is seconds of run time (frames of 1/60 s from the first frame); an entry is fed before the first
// frame at or after it. "touch" is began, moved, stationary, ended or cancelled; "finger" defaults to 0;
// "x" and "y" are screen pixels from the lower-left corner. "key" is escape (the back key), space, return
// or backspace. "text" is typed into the input that has the focus. "mouse" is down or up, a press or release
// of the mouse's "button" (left, the default, or right) at "x" and "y"; scene objects hear the right button
// (a finger is the left one). A bad entry is logged with the file and its number
// (from 1) and skipped.
//
// The object form {"from": "town", "entries": [...]} counts the times from the first frame in the town
// instead, so that input meant for the town does not depend on how long the start-up took; "from": "play end"
// counts them from the first town frame after the autoplay's play, for input meant for what the win brings;
// "from": "start scene" counts them from the first frame in the scene of --start-scene.
#pragma once

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/engine/scenes/Input.h"
#include "platform/ui/widgets/UIInput.h"

class TouchScript {
public:
    struct Entry {
        double time = 0;
        bool isKey = false;
        bool isText = false;
        bool isMouse = false;
        int button = 0;  // 0 left, 1 right
        bool down = false;
        std::string text;  // typed into the focused input
        engine::KeyCode key = engine::KeyCode::None;
        int finger = 0;
        engine::TouchPhase phase = engine::TouchPhase::Began;
        engine::Vector2 position;
    };

    // False (logged, the reason in Error()) when the file cannot be read or is not a JSON list; bad entries are
    // skipped.
    bool Load(const std::string& path) {
        const auto text = engine::files::ReadAll(path);
        if (!text) {
            std::error_code ec;
            return Fail(path, !std::filesystem::exists(path, ec)        ? "does not exist"
                              : std::filesystem::is_directory(path, ec) ? "is a folder"
                                                                        : "cannot be read");
        }
        auto doc = nlohmann::json::parse(*text, nullptr, false);
        if (!doc.is_discarded() && doc.is_object()) {
            const auto from = doc.find("from");
            if (from != doc.end() && *from == "town")
                from_ = From::Town;
            else if (from != doc.end() && *from == "play end")
                from_ = From::PlayEnd;
            else if (from != doc.end() && *from == "start scene")
                from_ = From::StartScene;
            else
                return Fail(path, "names no known \"from\" (\"town\", \"play end\" or \"start scene\")");
            doc = doc.value("entries", nlohmann::json());
        }
        if (doc.is_discarded() || !doc.is_array()) return Fail(path, "is not a JSON list");
        for (std::size_t i = 0; i < doc.size(); ++i) {
            std::string why;
            Entry e;
            if (Read(doc[i], e, why))
                entries_.push_back(e);
            else
                engine::Debug::LogError("Script " + path + ", entry " + std::to_string(i + 1) + ": " + why +
                                        "; skipped");
        }
        std::stable_sort(entries_.begin(), entries_.end(),
                         [](const Entry& a, const Entry& b) { return a.time < b.time; });
        return true;
    }

    // Feeds every entry due by `now` (seconds of run time).
    void Feed(double now) {
        for (; next_ < entries_.size() && entries_[next_].time <= now + 1e-9; ++next_) {
            const Entry& e = entries_[next_];
            if (e.isText) {
                if (auto* input = engine::ui::UIInput::selection())
                    input->Insert(e.text);
                else
                    engine::Debug::LogWarning("Script: no input has the focus; \"" + e.text + "\" is not typed");
            } else if (e.isMouse)
                engine::Input::InjectMouseButton(e.button, e.position, e.down);
            else if (e.isKey)
                engine::Input::InjectKeyDown(e.key);
            else
                engine::Input::InjectTouch(e.finger, e.position, e.phase);
        }
    }

    const std::vector<Entry>& Entries() const { return entries_; }
    // Why the last Load failed.
    const std::string& Error() const { return error_; }
    // What the entries' times count from: the first frame, the first frame in the town, the first town frame
    // after the autoplay's play, or the first frame in the scene of --start-scene.
    enum class From { Start, Town, PlayEnd, StartScene };
    From CountsFrom() const { return from_; }

private:
    bool Fail(const std::string& path, const std::string& why) {
        error_ = why;
        engine::Debug::LogError("Script " + path + " " + why + "; no input is fed from it");
        return false;
    }

    static bool Number(const nlohmann::json& j, const char* key, double& out) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_number()) return false;
        out = it->get<double>();
        return std::isfinite(out);
    }

    static bool Read(const nlohmann::json& j, Entry& e, std::string& why) {
        if (!j.is_object()) return (why = "not an object"), false;
        if (!Number(j, "time", e.time) || e.time < 0) return (why = "\"time\" is not a number of seconds"), false;
        if (auto t = j.find("text"); t != j.end()) {
            if (!t->is_string()) return (why = "\"text\" is not a text"), false;
            e.isText = true;
            e.text = t->get<std::string>();
            return true;
        }
        if (auto k = j.find("key"); k != j.end()) {
            static const std::pair<const char*, engine::KeyCode> keys[] = {
                {"escape", engine::KeyCode::Escape},       {"back", engine::KeyCode::Escape},
                {"space", engine::KeyCode::Space},         {"return", engine::KeyCode::Return},
                {"backspace", engine::KeyCode::Backspace}, {"tab", engine::KeyCode::Tab}};
            const std::string name = k->is_string() ? k->get<std::string>() : std::string();
            for (auto& [n, code] : keys)
                if (name == n) {
                    e.isKey = true;
                    e.key = code;
                    return true;
                }
            return (why = "unknown key " + k->dump()), false;
        }
        if (auto m = j.find("mouse"); m != j.end()) {
            const std::string what = m->is_string() ? m->get<std::string>() : std::string();
            if (what != "down" && what != "up") return (why = "\"mouse\" is neither down nor up"), false;
            const auto b = j.find("button");
            const std::string button = b == j.end() ? "left" : b->is_string() ? b->get<std::string>() : "";
            if (button != "left" && button != "right") return (why = "\"button\" is neither left nor right"), false;
            double x = 0, y = 0;
            if (!Number(j, "x", x) || !Number(j, "y", y)) return (why = "\"x\" and \"y\" must be numbers"), false;
            e.isMouse = true;
            e.down = what == "down";
            e.button = button == "right" ? 1 : 0;
            e.position = {static_cast<float>(x), static_cast<float>(y)};
            return true;
        }
        static const std::pair<const char*, engine::TouchPhase> phases[] = {
            {"began", engine::TouchPhase::Began},           {"moved", engine::TouchPhase::Moved},
            {"stationary", engine::TouchPhase::Stationary}, {"ended", engine::TouchPhase::Ended},
            {"cancelled", engine::TouchPhase::Canceled},    {"canceled", engine::TouchPhase::Canceled}};
        auto t = j.find("touch");
        if (t == j.end()) return (why = "none of \"touch\", \"key\", \"text\", \"mouse\""), false;
        const std::string phase = t->is_string() ? t->get<std::string>() : std::string();
        auto p = std::find_if(std::begin(phases), std::end(phases), [&](auto& e) { return phase == e.first; });
        if (p == std::end(phases)) return (why = "unknown phase " + t->dump()), false;
        e.phase = p->second;
        double x = 0, y = 0, finger = 0;
        if (!Number(j, "x", x) || !Number(j, "y", y)) return (why = "\"x\" and \"y\" must be numbers"), false;
        if (j.contains("finger") && (!Number(j, "finger", finger) || finger < 0 || finger != std::floor(finger)))
            return (why = "\"finger\" is not a whole number"), false;
        e.finger = static_cast<int>(finger);
        e.position = {static_cast<float>(x), static_cast<float>(y)};
        return true;
    }

    std::vector<Entry> entries_;
    std::size_t next_ = 0;
    From from_ = From::Start;
    std::string error_;
};
