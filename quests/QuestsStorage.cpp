#include "QuestsStorage.h"

#include <nlohmann/json.hpp>

#include "core/state/CurrentGameState.h"
#include "platform/base/Log.h"
#include "platform/engine/resources/Resources.h"

bool QuestsStorage::Load(const std::string& path) {
    const auto text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Debug::LogError("The quest data " + path + " is missing; the storyline has no quests");
        return false;
    }
    Parse(*text);
    return true;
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
                engine::Debug::LogError("A quest record without \"@\" is skipped: " + buffer.substr(0, 40));
            name.clear();
            buffer.clear();
            named = false;
            i += 2;
        }
    }
}

void QuestsStorage::AddEntry(std::string name, std::string body) {
    if (index.count(name)) {
        engine::Debug::LogError("The quest " + name + " is listed twice; the first record is kept");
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
std::optional<std::string> WithoutUnknownTasks(const std::string& questName, const std::string& body) {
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
                engine::Debug::LogError("The quest " + questName + " names an unknown task kind " +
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
}  // namespace

std::shared_ptr<QuestModel> QuestsStorage::Read(const std::string& questName, const std::string& body) {
    std::shared_ptr<QuestModel> model;
    try {
        try {
            model = engine::serial::FromJson<QuestModel>(body);
        } catch (const std::exception&) {
            // A task of a kind this build lacks costs only that task; anything else skips the quest.
            const auto cleaned = WithoutUnknownTasks(questName, body);
            if (!cleaned) throw;
            model = engine::serial::FromJson<QuestModel>(*cleaned);
        }
    } catch (const std::exception& e) {
        engine::Debug::LogError("The quest " + questName + " cannot be read and is skipped: " + e.what());
        return nullptr;
    }
    if (!model) {
        engine::Debug::LogError("The quest " + questName + " is empty and is skipped");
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
