#pragma once
// One numbered cell of a bingo card. A tap marks it when its number has been drawn or a mark-any-number use
// is in hand; a marked cell shows the stamp cross and never unmarks. A missed number pulses its label until
// the cell is marked or its card completes; a complete card's cells are finished and change no more.
#include <memory>
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/ui/UIFields.h"

namespace engine {
class TweenSequence;
}
namespace engine::ui {
class UILabel;
class UISprite;
}  // namespace engine::ui

namespace MiniGames::Bingo {

class BingoGame;

class CardCell : public SceneBehaviourEx {
public:
    static constexpr float EffectLifetime = 2.f;  // seconds

    engine::Event<CardCell*> OnClicked;
    engine::Event<CardCell*> OnSelected;

    engine::ui::ObjectRef<engine::ui::UILabel> label;
    engine::ui::ObjectRef<engine::ui::UISprite> crossSprite;
    std::string toolEffect;   // resource path of the effect of a tool's mark; may be empty
    std::string stampEffect;  // resource path of the effect of the player's mark; may be empty

    void Init(int number, int x, int y, bool isTutorialCell);

    bool IsSelected() const { return isSelected; }
    bool IsFinished() const { return isFinished; }
    bool IsHint() const { return isHint; }
    bool IsTutorialCell() const { return isTutorialCell; }
    int Number() const { return number; }
    int X() const { return x; }
    int Y() const { return y; }

    // The widget toolkit's tap on the cell's collider.
    void OnClick();
    // An empty effect is the stamp effect.
    void SetSelection(bool selected, const std::string& effect, const std::string& sound);
    // Marked with the tool effect after `delay` seconds, unless marked or finished by then.
    void SheduleSelection(float delay, const std::string& sound);
    void SheduleStartHinit(float delay);
    void StartHinit();
    void StopHint();
    void FinishHint();
    void FinishAnimation(engine::Color completedColor);

    static void Describe(engine::Schema<CardCell>& s);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    BingoGame* Game() const;
    void ShowCross(bool shown);
    void SpawnEffect(const std::string& path);

    bool isSelected = false, isFinished = false, isHint = false, isTutorialCell = false;
    int number = 0, x = 0, y = 0;
    bool listening_ = false;
    std::shared_ptr<engine::TweenSequence> hintSeq;
};

}  // namespace MiniGames::Bingo
