#pragma once
// One play of the flow game: a generated board of cables, each to be drawn from one jack to its other
// before the time runs out. A completed cable scores once; when every cable is complete the play is won.
// The hint tool lays a random incomplete cable's solution, locked.
#include <memory>
#include <string>
#include <vector>

#include "Board.h"
#include "FlowGameSettings.h"
#include "LevelGenerator.h"
#include "minigames/frame/MiniGame.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/engine/objects/GameObject.h"

namespace MiniGames::Flow {

class Cell;
class FlowGameActivator;
class FlowGameInfo;
class FlowTutorialStep;
class FlowView;

class FlowGame : public MiniGame {
public:
    static constexpr float BoardSizeX = 640.f, BoardSizeY = 640.f;
    // The flow game's tools, in the tool bar's order.
    static const std::vector<std::string>& ToolPaths();

    engine::Event<> OnGetScore;

    static std::shared_ptr<FlowGame> Create(FlowGameActivator* activator);
    explicit FlowGame(FlowGameActivator* activator);
    ~FlowGame() override;

    ::MiniGameType MiniGameType() const override { return ::MiniGameType::Flow; }
    void Start() override;
    void Dispose() override;

    void InitGame();
    void GenerateLevel();
    void OnCellDown(Cell* cell);
    void OnCellOver(Cell* cell);
    void OnCellUp(Cell* cell);
    void ScoreTube(Tube* tube);
    void CheckCompleted();
    void HintTube();
    void ShowValidPathes();

    FlowGameActivator* Activator() const { return activator.Get(); }
    Board* GetBoard() const { return board.get(); }
    Tube* ActiveTube() const { return activeTube; }
    bool IsTutorial() const { return isTutorial; }
    FlowView* View() const { return view.Get(); }
    const std::shared_ptr<FlowGameSettings>& Settings() const { return settings; }
    const FlowGameSettings::LevelSettings& LevelSettings() const { return levelSettings; }
    const std::shared_ptr<FlowGameInfo>& Info() const { return info; }

private:
    void Build();
    FlowTutorialStep* Tutorial() const;

    engine::Ref<FlowGameActivator> activator;
    std::shared_ptr<FlowGameSettings> settings;
    FlowGameSettings::LevelSettings levelSettings;
    std::shared_ptr<FlowGameInfo> info;
    engine::Ref<FlowView> view;
    std::unique_ptr<Board> board;
    Tube* activeTube = nullptr;
    std::unique_ptr<LevelGenerator> levelGenerator;
    bool isTutorial = false;
    engine::Ref<engine::Component> tutorial;
};

}  // namespace MiniGames::Flow
