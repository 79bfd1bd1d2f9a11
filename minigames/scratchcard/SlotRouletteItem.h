#pragma once
// One reel of a slot machine drawn with the widget toolkit: a grid of sprites one cell height apart that
// scrolls down through random symbols and stops on the wanted one. Reels of a row start 0.125 s apart, so
// they stop one after another. A symbol is a sprite name. No game flow drives a reel yet; a slot screen
// would place one per reel and call Spinning or FreeSpinning on each.
#include <string>
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/ui/UIFields.h"

namespace engine::ui {
class UIGrid;
class UISprite;
}  // namespace engine::ui

class SlotRouletteItem : public SceneBehaviourEx {
public:
    static constexpr float SpinSeconds = 2.f;   // scaled seconds of one scroll
    static constexpr float ReelDelay = 0.125f;  // scaled seconds between the reels of a row
    static inline const std::string DefaultSymbol = "SecretChest";

    engine::ui::ObjectRef<engine::ui::UIGrid> MovedObject;
    engine::ui::ObjectRef<engine::GameObject> TemplateSprite;  // carries one sprite
    int HowMuchObjectIsUsed = 11;
    engine::Vector3 FirstMovedObjectPosition;  // the grid at rest: the top sprite in view
    engine::Vector3 LastMovedObjectPosition;   // the grid raised: the bottom sprite in view
    bool IsPlaying = false;

    // The top-most and the bottom-most sprite of the strip; none before Init.
    engine::ui::UISprite* First() const { return first_.Get(); }
    engine::ui::UISprite* Last() const { return last_.Get(); }

    void Init(const std::string& name, bool fromUnclock);
    // Builds the strip once; a built strip (more than one sprite) is left as it is.
    void SpinningInit(bool free);
    // Scrolls from the symbol at the bottom to `name`; `number` is the reel's index in its row.
    void Spinning(std::vector<std::string> symbols, const std::string& name, int number);
    // The same, starting from `name` as well (a free spin shows no earlier result).
    void FreeSpinning(std::vector<std::string> symbols, const std::string& name, int number);
    void OnCompleteMove();

    static void Describe(engine::Schema<SlotRouletteItem>& s);

private:
    void FindEnds();
    std::vector<engine::ui::UISprite*> Sprites() const;
    void Spin(std::vector<std::string> symbols, const std::string& from, const std::string& name, int number);

    engine::Ref<engine::ui::UISprite> first_, last_;
};
