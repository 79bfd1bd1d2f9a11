#pragma once
// The text panel of the falling-letters mode: each name is a table of one cell per character, and every few
// seconds one character of a listed name falls out of its word, leaving a dash behind that fades in 2 s
// later. One letter falls at a time; the first comes 2 s after the panel shows (or after the mode's message
// closes) and each next one 2 s after the last fall ended. A slot may fall while more than 2 of its
// characters and more than a quarter of them still show, so a name of 1 or 2 characters never loses one.
// The fall is a clip of the animator `TemplateAnimation` played on the holder's child; its event
// "EndOfAnimation" ends the fall (a clip without it ends after its length, a missing clip at once).
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "HOTextPanelViewController.h"
#include "platform/engine/objects/Messages.h"

namespace engine {
class ClipAnimator;
}
namespace engine::ui {
class UILabel;
class UITable;
}  // namespace engine::ui

class HOTextCrazyLetterPanelViewController : public HOTextPanelViewController, public engine::MessageReceiver {
public:
    engine::ui::ObjectRef<engine::GameObject> TemplateCrazyLetter;  // one character cell; holds a label
    std::map<int, engine::Ref<engine::ui::UITable>> CrazyLetters;   // slot -> its table of cells
    std::map<int, std::pair<int, int>> Comparison;                  // slot -> (characters, characters shown)
    std::map<int, std::vector<engine::Ref<engine::GameObject>>> ExistingLetters;  // cells showing their own
    engine::ui::ObjectRef<engine::GameObject> FallingLetter;                      // holder of the falling copy
    engine::ui::ObjectRef<engine::ClipAnimator> TemplateAnimation;                // the fall, below the holder
    std::string fallClip = "Fall";
    engine::ui::ObjectRef<engine::ui::UILabel> FallingLetterLabel;
    engine::ui::ObjectRef<engine::ui::UILabel> fakeLabel;   // hidden; tells where a name wraps
    engine::ui::ObjectRef<engine::ui::UIWidget> labelSize;  // the box a name must fit into
    engine::Ref<engine::ui::UILabel> lastReplacedLetter;
    engine::Ref<engine::ui::UITable> lastTableWithReplacedLetter;
    engine::Ref<engine::Transform> oldParent;
    bool inAnim = false;
    int parentNum = -1;

    static constexpr float kEraseDelay = 2.f;    // seconds from a show or a fall's end to the next fall
    static constexpr float kReplaceDelay = 2.f;  // seconds from a fall's start to its dash showing
    static constexpr float kDashFade = 0.6f;     // seconds

    HOTextCrazyLetterPanelViewController();

    void OnShown() override;
    bool ShouldShowInfoMessage() override;
    void HideInfoMessage() override;
    void SetAlpha(HOObject* object, float value, float time) override;
    void HandleOnChangeOneText(int slot, HOObject* object) override;
    void OnChangeOneItem(int slot, HOObject* object);

    void CreateWord(int slot, engine::ui::UITable* table, const std::string& text);
    void RepositionLetters(engine::ui::UITable* table);
    void EraseOneLetter();
    void SetUpAnimation(engine::ui::UITable* table, engine::GameObject* cell);
    void RepaceLetter();
    void EndOfAnimation();
    // Whether a slot of (total, shown) may lose a character.
    static bool Candidate(std::pair<int, int> totalShown);
    // The table's column count for a name of `length` characters whose measured text breaks at `breakAt`
    // (none: -1): 0 (one row) without a break.
    static int Columns(int length, int breakAt);
    bool EraseScheduled() const;

    bool OnMessage(const std::string& method, const std::string& argument) override;
    static void Describe(engine::Schema<HOTextCrazyLetterPanelViewController>& s);

protected:
    void OnDestroyed() override;

private:
    void ScheduleErase();
    void CancelErase();
    int eraseCall_ = -1;
    int fallEndCall_ = -1;
    bool loggedClip_ = false;
};
