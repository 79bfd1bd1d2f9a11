#pragma once
// The registry of the tools of one play: built with the fixed tool set of the play's kind, it lets exactly
// one tool run at a time and tells the play and the HUD when a tool starts and finishes. Each tool kind
// registers how it is made under its item path; a path without a maker is left out of the set (logged).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "HOHint.h"
#include "platform/base/Event.h"

class BaseGame;
class HOGame;

class HOHintManager {
public:
    // The kinds of play, each with its own tool set.
    enum class PlayKind { HOGame, MahjongGame, WordsGame, PairsGame, BingoGame, MemoryCardsGame, PuzzleGame, FlowGame };
    using Maker = std::function<std::shared_ptr<HOHint>(HOHintManager*)>;
    using Entry = std::pair<std::string, std::shared_ptr<HOHint>>;

    engine::Event<> OnHintStarted;
    engine::Event<> OnHintFinished;

    explicit HOHintManager(HOGame* game);
    HOHintManager(BaseGame* game, PlayKind kind);
    ~HOHintManager();
    HOHintManager(const HOHintManager&) = delete;
    HOHintManager& operator=(const HOHintManager&) = delete;

    // The registered tools in registration order (the HUD's button order).
    const std::vector<Entry>& Hints() const { return hints_; }
    // Null for a path that is not registered.
    HOHint* GetHint(const std::string& path) const;
    BaseGame* Game() const { return game; }
    void SetGame(BaseGame* g) { game = g; }
    HOHint* CurrentHint() const { return currentHint; }
    void SetCurrentHint(HOHint* hint) { currentHint = hint; }
    bool IsProcess() const { return currentHint != nullptr; }

    // Nothing while a tool runs or for an unregistered path. A tool that ends inside its start is heard
    // started, then finished.
    void StartHint(const std::string& hint);
    // Ends the running tool, if any; OnHintFinished is raised in every case.
    void FinishHint();
    // Disposes every tool; the registry starts nothing afterwards.
    void Dispose();

    // The item paths of a kind's tool set, in registration order.
    static const std::vector<std::string>& ToolSet(PlayKind kind);
    // How the tool of an item path is made; the tool libraries install theirs.
    static void RegisterTool(const std::string& path, Maker maker);
    static bool HasMaker(const std::string& path);
    // The maker registered under a path; empty when none is.
    static Maker GetMaker(const std::string& path);
    // Registers tool kinds that are made from the registry alone under their static Path.
    template <class... T>
    static bool RegisterTools() {
        (RegisterTool(T::Path, [](HOHintManager* hm) { return std::make_shared<T>(hm); }), ...);
        return true;
    }

private:
    void Register(PlayKind kind);
    void EndRunning();
    static std::map<std::string, Maker>& Makers();

    BaseGame* game = nullptr;  // the play owns the registry
    HOHint* currentHint = nullptr;
    std::vector<Entry> hints_;
    bool boosted_ = false;
    bool disposed_ = false;
    bool starting_ = false;               // inside a tool's StartHint
    bool finishedWhileStarting_ = false;  // its end waits for the start to be heard
};
