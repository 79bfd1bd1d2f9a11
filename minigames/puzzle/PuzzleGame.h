#pragma once
// One play of the picture puzzle: it draws a picture of the current level, loads it, cuts it into a grid of
// pieces, waits for the start button, deals the pieces so that none stays home, and runs the game timer
// until every piece is home again. Taps swap two pieces, a drop swaps with the piece under it; a piece
// put home scores and the last one wins the play.
//
// Index: ---- construction, ---- start and loading, ---- the deal, ---- taps and drags, ---- hint,
// ---- board, ---- end.
#include <memory>
#include <string>
#include <vector>

#include "PuzzleBoard.h"
#include "PuzzleGameSettings.h"
#include "minigames/frame/MiniGame.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"

namespace engine {
class AssetOperation;
class Template;
}  // namespace engine
class HOMainPanelViewController;

namespace MiniGames::Puzzle {

class PuzzleElement;
class PuzzleGameActivator;
class PuzzleGameInfo;
class PuzzleView;
class PuzzleRingEffect;

class PuzzleGame : public MiniGame {
public:
    // The puzzle's tools, in the tool bar's order.
    static const std::vector<std::string>& ToolPaths();

    engine::Event<> OnElementCompleted;
    engine::Event<> OnShuffled;  // the deal ended: the play is active

    // Makes the play of `activator`, the launcher's running play.
    static std::shared_ptr<PuzzleGame> Create(PuzzleGameActivator* activator);
    explicit PuzzleGame(PuzzleGameActivator* activator);
    ~PuzzleGame() override;

    ::MiniGameType MiniGameType() const override { return ::MiniGameType::Puzzle; }
    void Start() override;
    void Dispose() override;

    // ---- from the pieces, the start button and the ring
    void OnElementClick(PuzzleElement* piece);
    void OnElementDragStart(PuzzleElement* piece);
    void OnElementCompletedHandler(PuzzleElement* piece);
    void Shuffle();
    void ShuffleCompleted();
    void HintElement();
    // Every piece takes the new picture; then the level's next (step 1) or previous picture is current.
    void UpdateTiles(const engine::Template& pictureTemplate, int step);

    // ---- board
    PuzzleElement* GetElement(int x, int y) const;
    void SetElement(int x, int y, PuzzleElement* piece);
    float GetTopZPosition(PuzzleElement* piece);
    void FreeZPosition(PuzzleElement* piece);
    std::vector<PuzzleElement*> Elements() const;
    PuzzleElement* SelectedElement() const { return selectedElement1.Get(); }
    const PuzzleBoard& Board() const { return board; }

    PuzzleGameActivator* Activator() const { return activator.Get(); }
    PuzzleView* View() const { return view.Get(); }
    const std::shared_ptr<PuzzleGameSettings>& Settings() const { return settings; }
    const PuzzleGameSettings::LevelSettings& LevelSettings() const { return levelSettings; }
    const std::shared_ptr<PuzzleGameInfo>& Info() const { return info; }
    int TilesX() const { return tilesX; }
    int TilesY() const { return tilesY; }
    int CompletedElementsCount() const { return completedElementsCount; }
    std::string CurBGName() const { return curSettings.CollectionName; }
    // The page of the picture being solved; empty before its pieces are cut.
    std::string WinPicture() const override { return winPicture; }
    // True once the picture was cut into pieces.
    bool PiecesReady() const { return !elements.empty(); }
    // True when the play cannot go on (no picture): the exit button is shown.
    bool LoadFailed() const { return loadFailed_; }

    // The ring's marks on the in-game panel; null when the panel has none.
    PuzzleRingEffect* RingEffect() const { return ringEffect.Get(); }

private:
    void Build();
    void OnPictureLoaded(engine::AssetOperation& op);
    bool CreatePieces(const engine::Template& picture);
    void ShowLoadFailure(const std::string& reason);
    int IndexOf(const PuzzleElement* piece) const;

    engine::Ref<PuzzleGameActivator> activator;
    std::shared_ptr<PuzzleGameSettings> settings;
    PuzzleGameSettings::LevelSettings levelSettings;
    std::shared_ptr<PuzzleGameInfo> info;
    engine::Ref<PuzzleView> view;
    engine::Ref<PuzzleRingEffect> ringEffect;
    std::vector<engine::Ref<PuzzleElement>> elements;
    PuzzleBoard board;
    engine::Ref<PuzzleElement> selectedElement1;
    int tilesX = 4, tilesY = 4;
    int completedElementsCount = 0;
    PuzzleGameSettings::LevelSettings::SpriteInfo curSettings;
    std::string winPicture;  // resources path of the picture's atlas page
    std::shared_ptr<engine::AssetOperation> loadedBackground;
    bool loadFailed_ = false;
    bool exitBound_ = false;
};

}  // namespace MiniGames::Puzzle
