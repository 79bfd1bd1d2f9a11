#include "QuestsStorage.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include <nlohmann/json.hpp>

#include "core/state/CurrentGameState.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/engine/resources/Resources.h"
#include "platform/serial/SerialError.h"

bool QuestsStorage::Load(const std::string& path) {
    loadError_.clear();
    const auto file = engine::Resources::FindFile(path);
    source_ = file.value_or(path);
    const auto text = file ? engine::Resources::LoadText(path) : std::nullopt;
    if (!text) {
        loadError_ =
            "The quest data \"" + path + "\" cannot be read: " +
            (file ? "the file " + *file + " cannot be read" : "no such file in " + engine::Paths::ResourcesPath());
    } else {
        Parse(*text);
        if (QuestsTable.empty())
            loadError_ = "The quest data \"" + path + "\" cannot be read: the file " + *file + " holds no quest record";
    }
    if (loadError_.empty()) return true;
    engine::Debug::LogError(loadError_);
    return false;
}

void QuestsStorage::Parse(const std::string& text) {
    std::string name, buffer;
    bool named = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        buffer.push_back(text[i]);
        if (i + 1 >= text.size()) break;
        const char next = text[i + 1];
        if (next == '@') {
            name = std::move(buffer);
            buffer.clear();
            named = true;
            ++i;
        } else if (next == '\r' && i + 2 < text.size() && text[i + 2] == '\n') {
            if (named)
                AddEntry(std::move(name), std::move(buffer));
            else
                engine::Debug::LogError("A quest record of " + source_ +
                                        " without \"@\" is skipped: " + buffer.substr(0, 40));
            name.clear();
            buffer.clear();
            named = false;
            i += 2;
        }
    }
}

void QuestsStorage::AddEntry(std::string name, std::string body) {
    if (index.count(name)) {
        engine::Debug::LogError("The quest " + name + " is listed twice in " + source_ + "; the first record is kept");
        return;
    }
    index.emplace(name, QuestsTable.size());
    QuestsTable.emplace_back(std::move(name), std::move(body));
}

std::vector<std::string> QuestsStorage::GetNames() const {
    std::vector<std::string> names;
    names.reserve(QuestsTable.size());
    for (const auto& [name, body] : QuestsTable) names.push_back(name);
    return names;
}

namespace {
// The record without the tasks of kinds this build does not know (each logged with its quest); nullopt when
// the record holds none of them or is no JSON object.
std::optional<std::string> WithoutUnknownTasks(const std::string& questName, const std::string& source,
                                               const std::string& body) {
    auto tree = nlohmann::json::parse(body, nullptr, false);
    if (!tree.is_object()) return std::nullopt;
    bool dropped = false;
    for (const char* list : {"StartTasks", "CompleteTasks", "DeathTasks"}) {
        const auto at = tree.find(list);
        if (at == tree.end() || !at->is_array()) continue;
        auto& tasks = *at;
        for (auto it = tasks.begin(); it != tasks.end();) {
            const auto type = it->is_object() ? it->find("$type") : it->end();
            if (type != it->end() && type->is_string() && !engine::serial::FindType(type->get<std::string>())) {
                engine::Debug::LogError("The quest " + questName + " in " + source + " names an unknown task kind " +
                                        type->get<std::string>() + " in " + list + "; that task is skipped");
                it = tasks.erase(it);
                dropped = true;
            } else {
                ++it;
            }
        }
    }
    return dropped ? std::optional<std::string>(tree.dump()) : std::nullopt;
}

// The tree parser refuses a whole text for one number that no double holds (1e400), which the quest reader
// names as one member that cannot be read. Such numbers become marked texts for the tree, and go back into
// the written text as they stood, for the reader to name in its next pass.
struct QuestBodyHugeNumbers {
    std::string text;              // the body with each such number replaced by its mark
    std::vector<std::string> raw;  // the numbers as written, by mark
    static std::string Mark(std::size_t i) { return "\"\\u0001" + std::to_string(i) + "\\u0001\""; }
};
QuestBodyHugeNumbers MaskQuestBodyHugeNumbers(const std::string& body) {
    QuestBodyHugeNumbers out;
    out.text.reserve(body.size());
    bool inText = false;
    for (std::size_t i = 0; i < body.size();) {
        const char c = body[i];
        if (inText) {
            out.text.push_back(c);
            if (c == '\\' && i + 1 < body.size())
                out.text.push_back(body[++i]);
            else if (c == '"')
                inText = false;
            ++i;
            continue;
        }
        if (c == '"') inText = true;
        if (c != '-' && (c < '0' || c > '9')) {
            out.text.push_back(c);
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < body.size() && std::strchr("+-0123456789.eE", body[end]) && body[end] != '\0') ++end;
        const std::string token = body.substr(i, end - i);
        if (std::isfinite(std::strtod(token.c_str(), nullptr))) {
            out.text += token;
        } else {
            out.text += QuestBodyHugeNumbers::Mark(out.raw.size());
            out.raw.push_back(token);
        }
        i = end;
    }
    return out;
}

// The body without the value at `path` (a reader's error path: "CompleteConditions[0].ItemToFind.Count");
// nullopt when the path names nothing that can be taken out (the whole body, a cut path).
std::optional<std::string> WithoutValueAt(const std::string& body, const std::string& path) {
    if (path.empty() || path.find("...") != std::string::npos) return std::nullopt;
    const QuestBodyHugeNumbers masked = MaskQuestBodyHugeNumbers(body);
    auto tree = nlohmann::json::parse(masked.text, nullptr, false);
    if (tree.is_discarded()) return std::nullopt;
    // Segments: member names and "[i]" positions.
    std::vector<std::string> segments;
    std::string current;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const char c = path[i];
        if (c == '.' || c == '[') {
            if (!current.empty()) segments.push_back(std::move(current));
            current.clear();
            if (c == '[') current = "[";
        } else if (c == ']') {
            segments.push_back(current + "]");
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) segments.push_back(std::move(current));
    if (segments.empty()) return std::nullopt;
    nlohmann::json* at = &tree;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const std::string& s = segments[i];
        const bool last = i + 1 == segments.size();
        if (s.front() == '[') {
            std::size_t index = 0;
            try {
                index = std::stoul(s.substr(1, s.size() - 2));
            } catch (const std::exception&) {
                return std::nullopt;
            }
            if (!at->is_array() || index >= at->size()) return std::nullopt;
            if (last) {
                at->erase(index);
                break;
            }
            at = &(*at)[index];
        } else {
            if (!at->is_object() || !at->contains(s)) return std::nullopt;
            if (last) {
                at->erase(s);
                break;
            }
            at = &(*at)[s];
        }
    }
    std::string text = tree.dump();
    for (std::size_t i = 0; i < masked.raw.size(); ++i) {
        const std::string mark = QuestBodyHugeNumbers::Mark(i);
        if (const auto found = text.find(mark); found != std::string::npos)
            text.replace(found, mark.size(), masked.raw[i]);
    }
    return text;
}
constexpr int kMostSkippedMembers = 16;
}  // namespace

std::shared_ptr<QuestModel> QuestsStorage::Read(const std::string& questName, const std::string& body) {
    if (unreadable_.count(questName)) return nullptr;  // said once
    std::shared_ptr<QuestModel> model;
    const engine::serial::ReadingSource reading(source_ + ", quest " + questName);
    std::string text = body;
    bool tasksChecked = false;
    for (int skipped = 0;;) {
        try {
            model = engine::serial::FromJson<QuestModel>(text);
            break;
        } catch (const engine::serial::SerialError& e) {
            // A task of a kind this build lacks costs only that task, a member that cannot be read only that
            // member; a body that cannot be read at all skips the quest.
            if (!tasksChecked) {
                tasksChecked = true;
                if (auto cleaned = WithoutUnknownTasks(questName, source_, text)) {
                    text = std::move(*cleaned);
                    continue;
                }
            }
            auto without = skipped < kMostSkippedMembers ? WithoutValueAt(text, e.Path()) : std::nullopt;
            if (!without) {
                engine::Debug::LogError("The quest " + questName + " in " + source_ +
                                        " cannot be read and is skipped: " + e.what());
                unreadable_.insert(questName);
                return nullptr;
            }
            engine::Debug::LogError("The quest " + questName + " in " + source_ + ": " + e.Path() +
                                    " cannot be read (" + e.Message() + "); that member is skipped");
            text = std::move(*without);
            ++skipped;
        }
    }
    if (!model) {
        engine::Debug::LogError("The quest " + questName + " in " + source_ + " is empty and is skipped");
        unreadable_.insert(questName);
        return nullptr;
    }
    if (model->Name().empty()) model->SetName(questName);
    model->OnDeserialized();
    // Hung under the static "Storyline" node, so that its path is "Storyline." + name; the node keeps no
    // reference to it, so the definition lives only as long as whoever fetched it.
    if (storylineRoot) {
        std::lock_guard lock(storylineRoot->NestedDataLock());
        storylineRoot->AddNode(model);
        storylineRoot->NestedData().clear();
    }
    // Inside the running game the definition's links (reward items, condition items) are resolved.
    if (CurrentGameState::IsExist()) CurrentGameState::Instance()->PerformLateLinking(model.get());
    return model;
}

std::shared_ptr<QuestModel> QuestsStorage::GetQuest(const std::string& questName, bool temporary) {
    if (const auto cached = deserializedCache.find(questName); cached != deserializedCache.end()) {
        auto model = cached->second;
        if (temporary) deserializedCache.erase(cached);
        return model;
    }
    const auto at = index.find(questName);
    if (at == index.end()) return nullptr;
    auto model = Read(questName, QuestsTable[at->second].second);
    if (!temporary) deserializedCache[questName] = model;
    return model;
}
