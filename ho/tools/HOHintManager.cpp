#include "HOHintManager.h"

#include <algorithm>

#include "core/startup/BatteryManager.h"
#include "core/startup/InstancesManager.h"
#include "ho/HOGame.h"
#include "ho/HOSounds.h"
#include "platform/base/Log.h"

namespace {
BatteryManager* Battery() { return InstancesManager::BatteryManager(); }
// Without making one: releasing what a tool took needs only the manager it took it from.
BatteryManager* ExistingBattery() { return InstancesManager::Container()->batteryManager.get(); }
}  // namespace

std::map<std::string, HOHintManager::Maker>& HOHintManager::Makers() {
    static std::map<std::string, Maker> makers;
    return makers;
}

void HOHintManager::RegisterTool(const std::string& path, Maker maker) { Makers()[path] = std::move(maker); }

bool HOHintManager::HasMaker(const std::string& path) { return Makers().count(path) > 0; }

HOHintManager::Maker HOHintManager::GetMaker(const std::string& path) {
    const auto it = Makers().find(path);
    return it != Makers().end() ? it->second : Maker{};
}

const std::vector<std::string>& HOHintManager::ToolSet(PlayKind kind) {
    static const std::string time = "Items.HOTools.TimeHint";
    static const std::map<PlayKind, std::vector<std::string>> sets{
        {PlayKind::HOGame,
         {"Items.HOTools.LightBulb", "Items.HOTools.Magnet", "Items.HOTools.Beetle", "Items.HOTools.Hammer",
          "Items.HOTools.Boomerang", "Items.HOTools.Pendant", time}},
        {PlayKind::MahjongGame,
         {"Items.MahjongTools.MahjongLightBulb", "Items.MahjongTools.Shuffle", "Items.MahjongTools.Bomb", time}},
        {PlayKind::WordsGame, {"Items.WordsTools.TwoLetters", "Items.WordsTools.CompleteWord", time}},
        {PlayKind::PairsGame, {"Items.PairsTools.PairsHint", time}},
        {PlayKind::BingoGame, {"Items.BingoTools.MarkNumberHint", "Items.BingoTools.RandomNumbersHint", time}},
        // The memory-card battle gives no extra time.
        {PlayKind::MemoryCardsGame, {"Items.MemoryCardsTools.OpenPairHint", "Items.MemoryCardsTools.ShowAllHint"}},
        {PlayKind::PuzzleGame, {"Items.PuzzleTools.Ring", time}},
        {PlayKind::FlowGame, {"Items.FlowTools.ShowValidTubeHint", time}},
    };
    return sets.at(kind);
}

HOHintManager::HOHintManager(HOGame* g) : HOHintManager(static_cast<BaseGame*>(g), PlayKind::HOGame) {}

HOHintManager::HOHintManager(BaseGame* g, PlayKind kind) : game(g) { Register(kind); }

HOHintManager::~HOHintManager() {
    if (disposed_) return;
    // Dropped without Dispose (the play went without its end): the running tool is let go, not finished.
    // Ending its effect is game logic for a live play, and a registry dropped in the program's teardown has
    // none to act on.
    disposed_ = true;
    currentHint = nullptr;
    if (boosted_)
        if (auto* battery = ExistingBattery()) battery->ReleaseResources();
    boosted_ = false;
    for (auto& [path, hint] : hints_) hint->Dispose();
}

void HOHintManager::Register(PlayKind kind) {
    for (const auto& path : ToolSet(kind)) {
        const auto maker = Makers().find(path);
        auto hint = maker != Makers().end() && maker->second ? maker->second(this) : nullptr;
        if (!hint) {
            engine::Debug::LogWarning("Tool not built, left out of the play: " + path);
            continue;
        }
        hints_.emplace_back(path, std::move(hint));
    }
}

HOHint* HOHintManager::GetHint(const std::string& path) const {
    const auto it = std::find_if(hints_.begin(), hints_.end(), [&](const Entry& e) { return e.first == path; });
    return it != hints_.end() ? it->second.get() : nullptr;
}

void HOHintManager::StartHint(const std::string& path) {
    if (currentHint || disposed_) return;
    auto* hint = GetHint(path);
    if (!hint) return;
    HOSounds::Play("ho_tool");
    if (auto* battery = Battery()) battery->AcquireResources();
    boosted_ = true;
    currentHint = hint;
    // A tool may end inside its own start (nothing to act on): listeners still hear the start first.
    starting_ = true;
    hint->StartHint([this] { FinishHint(); });
    starting_ = false;
    OnHintStarted.Raise();
    if (finishedWhileStarting_) {
        finishedWhileStarting_ = false;
        OnHintFinished.Raise();
    }
}

void HOHintManager::EndRunning() {
    auto* running = currentHint;
    if (!running) return;
    // Cleared first: a tool that reports its end from its own FinishHint must not end twice.
    currentHint = nullptr;
    running->FinishHint();
    if (boosted_)
        if (auto* battery = Battery()) battery->ReleaseResources();
    boosted_ = false;
}

void HOHintManager::FinishHint() {
    EndRunning();
    if (starting_) {
        finishedWhileStarting_ = true;
        return;
    }
    OnHintFinished.Raise();
}

void HOHintManager::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    EndRunning();
    for (auto& [path, hint] : hints_) hint->Dispose();
    OnHintStarted.Clear();
    OnHintFinished.Clear();
}
