#include "StorylineData.h"

#include <cstdint>
#include <deque>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "QuestsChainModel.h"
#include "QuestsStorage.h"
#include "platform/base/Log.h"
#include "player/GameController.h"

std::shared_ptr<QuestModel::QuestData> StorylineData::GetQuestData(const std::string& questName) const {
    for (const auto& r : StorylineProgress)
        if (r && r->Name == questName) return r;
    return nullptr;
}

void StorylineData::InitProgress(QuestsStorage& storage, bool clearState) {
    std::erase(StorylineProgress, nullptr);
    // Kept records rejoin: their quest may read again.
    for (auto& r : KeptProgress)
        if (r && !GetQuestData(r->Name)) StorylineProgress.push_back(std::move(r));
    KeptProgress.clear();
    std::unordered_set<std::string> read;
    for (const auto& name : storage.GetNames()) {
        const auto model = storage.GetQuest(name, false);
        if (!model) continue;  // unreadable: logged by the storage
        read.insert(model->Name());
        auto record = GetQuestData(model->Name());
        if (record) {
            record->ReInitByModel(model);
        } else {
            record = std::make_shared<QuestModel::QuestData>(model);
            StorylineProgress.push_back(record);
        }
        if (clearState) record->State = QuestModel::QuestState::Unknown;
    }
    std::erase_if(StorylineProgress, [&](const auto& r) {
        if (read.count(r->Name)) return false;
        engine::Debug::LogError("The quest " + r->Name + " of the saved storyline cannot be read from " +
                                storage.Source() + "; its progress is kept as it was saved");
        KeptProgress.push_back(r);
        return true;
    });
    // A copy with its states cleared is a scratch graph: the storyline in play says its cycles.
    InitProgress(!clearState);
    FillQuestsProgress();
}

namespace {
// The parent links that close a cycle, as (child, parent) positions in `records`: a depth-first walk down
// the child links from the root, then from each record not reached, in the storyline's order. A link to a
// record still on the walk's path closes a cycle, so the earliest record of a cycle stops waiting for the
// later one; what stays is a graph without cycles. Each is logged with the quests of its cycle, once
// when `say`. Iterative: a damaged storyline may chain thousands of quests.
std::set<std::pair<std::size_t, std::size_t>> CycleClosingParents(
    const std::vector<std::shared_ptr<QuestModel::QuestData>>& records,
    const std::vector<std::vector<std::size_t>>& children, bool say) {
    std::set<std::pair<std::size_t, std::size_t>> closing;
    enum class Mark : std::uint8_t { New, OnPath, Done };
    std::vector<Mark> marks(records.size(), Mark::New);
    std::vector<std::pair<std::size_t, std::size_t>> path;  // (record, next child to look at)
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i]->IsRoot())
            starts.insert(starts.begin(), i);
        else
            starts.push_back(i);
    for (const std::size_t start : starts) {
        if (marks[start] != Mark::New) continue;
        marks[start] = Mark::OnPath;
        path.emplace_back(start, 0);
        while (!path.empty()) {
            auto& [at, next] = path.back();
            if (next == children[at].size()) {
                marks[at] = Mark::Done;
                path.pop_back();
                continue;
            }
            const std::size_t child = children[at][next++];
            if (marks[child] == Mark::New) {
                marks[child] = Mark::OnPath;
                path.emplace_back(child, 0);
            } else if (marks[child] == Mark::OnPath && closing.emplace(child, at).second && say) {
                std::string names;
                bool inCycle = false;
                for (const auto& step : path) {
                    inCycle = inCycle || step.first == child;
                    if (inCycle) names += (names.empty() ? "" : ", ") + records[step.first]->Name;
                }
                engine::Debug::LogError("A parent cycle in the storyline: " + names + "; " + records[child]->Name +
                                        " no longer waits for " + records[at]->Name);
            }
        }
    }
    return closing;
}
}  // namespace

void StorylineData::InitProgress(bool sayCycles) {
    std::erase(StorylineProgress, nullptr);
    auto* gc = GameController::Instance();
    const auto& records = StorylineProgress;
    std::unordered_map<std::string, std::size_t> position;
    for (std::size_t i = 0; i < records.size(); ++i) position.emplace(records[i]->Name, i);
    std::vector<std::vector<std::size_t>> children(records.size());
    std::vector<bool> parentMissing(records.size(), false);
    for (std::size_t i = 0; i < records.size(); ++i)
        for (const auto& parentName : records[i]->ParentNames)
            if (const auto parent = position.find(parentName); parent != position.end())
                children[parent->second].push_back(i);
            else
                parentMissing[i] = true;
    // The saved parent names stay as they are; only the links of this run leave the cycles out.
    const auto closing = CycleClosingParents(records, children, sayCycles);
    std::vector<bool> linked(records.size(), false), cut(records.size(), false);
    for (std::size_t p = 0; p < records.size(); ++p)
        for (const std::size_t c : children[p]) {
            if (closing.count({c, p})) {
                cut[c] = true;
                continue;
            }
            records[p]->Childs.push_back(records[c]);
            linked[c] = true;
        }
    // A quest whose every parent was in its cycle would wait for ever: it hangs from the root instead (one
    // that also waits for a quest the storyline lacks stays out, as it would without the cycle).
    const auto root = GetRoot();
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (root && cut[i] && !linked[i] && !parentMissing[i] && records[i] != root) root->Childs.push_back(records[i]);
        records[i]->QuestsChain = std::dynamic_pointer_cast<QuestsChainModel>(gc->GetChainWithQuest(records[i]->Name));
    }
}

void StorylineData::FillQuestsProgress() {
    const auto root = GetRoot();
    if (!root) {
        engine::Debug::LogError("The storyline has no quest named Root; its progress stays as it is");
        return;
    }
    root->InitWeights();
    std::vector<std::shared_ptr<QuestModel::QuestData>> ordered{root};
    std::deque<std::shared_ptr<QuestModel::QuestData>> q{root};
    while (!q.empty()) {
        const auto r = q.front();
        q.pop_front();
        for (const auto& c : r->Children()) {
            if (c->AvailabilityWeight() <= 0) continue;
            if (c->SimulatedDecreaseAvailabilityWeight()) {
                ordered.push_back(c);
                q.push_back(c);
            }
        }
    }
    const std::unordered_set<const QuestModel::QuestData*> reached = [&] {
        std::unordered_set<const QuestModel::QuestData*> s;
        for (const auto& r : ordered) s.insert(r.get());
        return s;
    }();
    for (const auto& r : StorylineProgress) {
        if (reached.count(r.get())) continue;
        if (r->State != QuestModel::QuestState::Unknown)
            engine::Debug::LogError("The quest " + r->Name +
                                    " does not lead back to the root (a parent is missing); its "
                                    "progress is kept as it was saved");
        KeptProgress.push_back(r);
    }
    StorylineProgress = std::move(ordered);
}

void StorylineData::ClearModels() {
    for (const auto& r : StorylineProgress)
        if (r) r->SetSourceModel(nullptr);
}

QM_SERIALIZABLE(StorylineData, "StorylineData, Quillmere");

void StorylineData::Describe(engine::Schema<StorylineData>& s) {
    s.Field("LocationsPrepared", &StorylineData::LocationsPrepared)
        .Field("PrevQuestsCount", &StorylineData::PrevQuestsCount)
        .Field("CurQuest", &StorylineData::CurQuest)
        .Field("StorylineProgress", &StorylineData::StorylineProgress)
        .Field("KeptProgress", &StorylineData::KeptProgress);
}
