#pragma once
// One letter tile of a word row: its letter, its slot in the row and its home slot (start index), the
// selection frame and hint glow, the drag controller that slides it along the row, and its animations (grow
// in, hop, swap, slide, complete, fly out). It reports taps, swaps and drags with its start index; the row
// (Word) decides what they mean. A complete tile never changes state again.
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/ui/UIFields.h"

class DragAndDropController;
namespace engine {
class AtlasSprite;
class TextMesh;
}  // namespace engine

namespace MiniGames::Word {

class Letter : public SceneBehaviourEx {
public:
    enum class StateType {
        Init = 0,
        ShowAnimation = 1,
        Idle = 2,
        Swap = 3,
        Drag = 4,
        AutoDragAnimation = 5,
        Completed = 6,
        HideAnimation = 7
    };

    engine::Event<int> OnClick;         // released without a drag while idle
    engine::Event<int> OnSwapFinished;  // this tile's own swap ended (the tile that started it)
    engine::Event<int> OnDragStarted;
    engine::Event<int> OnDragFinished;                // settled in its slot after a drag
    engine::Event<int, int, int> OnDragIndexChanged;  // start index, old slot, new slot

    // ---- from the template
    engine::ui::ObjectRef<engine::TextMesh> textMesh;
    engine::ui::ObjectRef<engine::AtlasSprite> selectionSprite, hintSprite;
    engine::Color completedTextColor{1.f, 1.f, 1.f, 1.f};

    static constexpr float DefaultLetterSize = 76.f;

    void Init(char16_t letter, int letterIndex, int wordIndex, int maxIndex, float letterSizeX, float startX,
              const engine::Bounds& bounds);
    void UpdateView();
    void ShowAnimation();
    void Swap(Letter* other);
    void SwapAnimation(bool notify);
    void SetWordSelection(bool isSelected, bool immediate);
    void SetSelection(bool isSelected, bool immediate);
    void SetIndex(int index, bool withAnimation, float time, std::function<void()> finish);
    void AutoDragAnimation(int index);
    void SetCompleted();
    // Seconds until the tile is gone.
    float HideAnimation();
    void ShowHintSprite();
    void HideHintSprite();
    void StopTweens();
    // Tweens stopped and the tile at rest in its slot: full size, on the row, unselected, idle unless complete.
    void Settle();
    void Deinit() { StopTweens(); }

    char16_t letter() const { return letter_; }
    int index() const { return index_; }
    int startIndex() const { return startIndex_; }
    int dragIndex() const { return dragIndex_; }
    StateType state() const { return state_; }
    // A complete tile keeps its state; the drag controller works exactly in Idle, Drag and AutoDragAnimation.
    void SetState(StateType value);
    bool IsWordSelection() const { return isWordSelection; }
    bool IsHinted() const { return isHinted; }
    const std::string& CompleteSpriteName() const { return comleteSpriteName; }
    DragAndDropController* DragController() const { return dragAndDropController.Get(); }
    // The slot under a row-local x: the nearest, a half going to the even neighbour.
    static int SlotAt(float localX, float letterSizeX);

    // ---- input, public for the drag controller's events
    void OnPress();
    void OnRelease();
    void OnDragBegin();
    void OnDragMove();
    void OnDragEnd();

    static void Describe(engine::Schema<Letter>& s);

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroyed() override;

private:
    void HopDown();
    void SetLocalY(float y);

    char16_t letter_ = u' ';
    int index_ = 0, startIndex_ = 0, dragIndex_ = 0, wordIndex_ = 0, maxIndex_ = 0;
    bool isWordSelection = false;
    std::string comleteSpriteName;
    engine::Vector3 position;  // row-local; x follows the slot it snaps to
    engine::Ref<DragAndDropController> dragAndDropController;
    float letterSizeX = DefaultLetterSize;
    float startX = 0.f;
    bool wasDownCall = false;
    bool isHinted = false;
    bool started_ = false;
    int spriteAplhaTweenId = -1, upDownTweenId = -1, dragTweenId = -1, hintSpriteTweenId = -1;
    StateType state_ = StateType::Init;
};

}  // namespace MiniGames::Word
