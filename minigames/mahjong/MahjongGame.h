#pragma once
// One mahjong play: it loads the location's layout, opens the in-game panel with the mahjong tools, makes one
// tile object per layout tile under the parent of its layer, deals the pictures so that the board can be
// cleared (MahjongDeal), fits the camera to the board and runs the game timer. A tap selects a free tile or
// matches it with the selected one of the same picture; after the last running removal the board is checked:
// empty is won, no free pair is a reshuffle (one free tile alone is removed by itself).
//
// Index: ---- construction, ---- setup, ---- board, ---- camera, ---- play, ---- checks, ---- reshuffle,
// ---- hints, ---- end.
#include <cstdint>
#include <memory>
#include <string>

#include "Layout.h"
#include "MahjongInfo.h"
#include "minigames/frame/MiniGame.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"

class MahjongGameActivator;
class MahjongMainPanel;
class MahjongSettingsModel;
class TileVision;
class ViewController;

class MahjongGame : public MiniGame {
public:
    enum class LayoutStatus : std::int32_t { Solvable = 0, Unsolvable = 1, Incorrect = 2 };
    static inline const std::string ReshuffleWindow = "BaseTargetTutorialMessageWithButton";
    static inline const std::string ReshuffleTextID = "ID_Text_Mahjong_Reshuffle";
    static constexpr float TileRise = 750;  // scene units a tile goes up during a reshuffle
    static constexpr float TileMoveSeconds = 2;
    static constexpr float ReshuffleStep = 0.005f;  // seconds between two tiles
    static constexpr float ReshufflePause = 2.1f;

    // Set by the layout editor's test play: its end goes back to the editor.
    static inline bool inEditor = false;

    engine::Event<> OnAction;  // every tap, select, wrong select and hint; stops the hint blinking first
    engine::Event<> OnMatchAnimEnd;
    engine::Event<> OnMatchStart;
    engine::Event<> OnReshuffleEnd;
    engine::Event<> OnWrongClick;

    // ---- construction
    // Makes the play of `activator`, the launcher's running play; nothing is built before Start.
    static std::shared_ptr<MahjongGame> Create(MahjongGameActivator* activator);
    explicit MahjongGame(MahjongGameActivator* activator);
    ~MahjongGame() override;

    ::MiniGameType MiniGameType() const override { return ::MiniGameType::Mahjong; }
    // Loads, builds and deals the board, then starts the timer. A layout that does not load goes back to the
    // map with the energy given back.
    void Start() override;
    float TimeAmount() const override { return timeAmount; }
    // The night flag of the play's record adds the night flashlight; the modifier is not used.
    void ApplyAdditions(const std::shared_ptr<SceneAndGUIModifier>& modifier) override;
    void Dispose() override;

    // ---- setup
    // "Layouts/" + name with a seed drawn from 0 up to 999999; null (logged) when it does not load.
    static std::shared_ptr<Layout> CreateLayout(const std::string& name);
    // False when the record's layout does not load.
    bool CreateNewGame(const std::shared_ptr<MahjongInfo>& info);
    void CreateNewGame();

    // ---- board
    // One tile object per tile of `layout`; with `fill` the pictures are dealt and copied to startLayout.
    void CreateBoard(bool fill);
    // Plays `board` in place of the dealt one (the editor's test play, the tests): the old tile objects go,
    // the board's own pictures are kept.
    void PlayBoard(const std::shared_ptr<Layout>& board);
    // The reshuffle's deal over the tiles still on the board.
    void UpdateReshuffleTiles();

    // ---- camera
    // Fits the scene camera's zoomer to the board and leaves the panel's side of the screen to the panel.
    void ReplaceCamera();

    // ---- play
    // A release on a free tile: select, deselect, move the selection or match. Ignored while reshuffling.
    void Select(Tile* tile);
    void SelectTile(Tile* tile);
    void DeselectTile();
    void NoMatchWith(Tile* tile);
    // Takes both tiles off the board at once and starts their removal; matchEffect -1 is the record's.
    void Match(Tile* tile1, Tile* tile2, int matchEffect);
    // A press on a blocked tile: a refusal that costs nothing.
    void WrongSelect(Tile* tile);
    void RaiseOnWrongClick();
    void PauseTimerForUI(ViewController* window);
    void DoAction() { OnAction.Raise(); }
    Tile* SelectedTile() const { return selectedTile.get(); }

    // ---- checks
    LayoutStatus IsUnsolvable() const;
    // Removes the first free tile by itself; its end raises OnReshuffleEnd.
    void CorrectLayout();
    // For the tools: false (after opening the reshuffle message) when there is no free pair.
    bool CanHint();
    void ShowReshuffleMessageBox();
    bool InReshuffle() const { return inReshuffle; }

    // ---- reshuffle
    void Reshuffle() { MoveAllTilesUp(); }
    // Lifts the tiles, deals the rest again while they are away, brings them back; 0.01 N + 4.2 s.
    void MoveAllTilesUp();
    void MoveTileUp(Tile* tile);
    void MoveTileDown(Tile* tile, float y);

    // ---- hints
    // The selected tile and a free partner, else the first free pair in list order; null, null with none.
    void GetHintTiles(Tile*& tile1, Tile*& tile2) const;
    void ShowHint();
    bool ShowHintForSelectedSprite();
    void ShowHintForTwoTiles();

    Layout* GetLayout() const { return layout.get(); }
    const std::shared_ptr<Layout>& StartLayout() const { return startLayout; }
    const std::shared_ptr<MahjongInfo>& Info() const { return mahjongInfo; }
    MahjongGameActivator* Activator() const { return activator.Get(); }
    MahjongMainPanel* Panel() const;
    // The seed of the first deal attempt, the layout's seed as loaded.
    int DealSeed() const { return dealSeed_; }
    bool Dealt() const { return dealt_; }
    bool BoardBuilt() const { return boardBuilt_; }

private:
    void OpenPanel();
    void DestroyTile(Tile* tile);
    void OnMatchEnd();
    void ListenForMatchEnd();
    void LeaveWithoutBoard(const std::string& reason);

    engine::Ref<MahjongGameActivator> activator;
    std::string mahjongTileTemplate;
    std::string book;
    float timeAmount = 0;  // seconds
    std::shared_ptr<MahjongInfo> mahjongInfo;
    std::shared_ptr<Layout> layout;       // the board in play
    std::shared_ptr<Layout> startLayout;  // as loaded, with the dealt pictures
    std::shared_ptr<MahjongSettingsModel> settings;
    std::shared_ptr<Tile> selectedTile;
    engine::Ref<TileVision> wrongTile;
    bool incorrectLayout = false;
    bool inReshuffle = false;
    int dealSeed_ = 0;
    bool dealt_ = false;
    bool boardBuilt_ = false;
};
