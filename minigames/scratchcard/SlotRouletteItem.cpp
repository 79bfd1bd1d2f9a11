/*
 * Builds a strip of sprites from one template and moves the whole grid, not the single sprites, to
 * make the reel turn. Init sets the template and its symbol, SpinningInit copies it downwards and
 * raises the grid, Spin fills in names and starts the tween, and OnCompleteMove resets the strip.
 * Between turns the grid stands at LastMovedObjectPosition with the bottom sprite showing the
 * result; a turn ends at FirstMovedObjectPosition.
 */
#include "SlotRouletteItem.h"

#include "core/text/Randomizer.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/layout/UIGrid.h"
#include "platform/ui/widgets/UISprite.h"

std::vector<engine::ui::UISprite*> SlotRouletteItem::Sprites() const {
    std::vector<engine::ui::UISprite*> out;
    auto* grid = MovedObject.Get(this);
    if (!grid) return out;
    for (const auto& child : grid->gameObject()->children())
        if (auto* s = child->GetComponent<engine::ui::UISprite>()) out.push_back(s);
    return out;
}

// Compares heights instead of child order, so it must run again whenever sprites join the strip;
// with a single sprite both ends are that sprite.
void SlotRouletteItem::FindEnds() {
    engine::ui::UISprite *top = nullptr, *bottom = nullptr;
    for (auto* s : Sprites()) {
        const float y = s->transform()->localPosition().y;
        if (!top || y > top->transform()->localPosition().y) top = s;
        if (!bottom || y < bottom->transform()->localPosition().y) bottom = s;
    }
    first_ = top;
    last_ = bottom;
}

void SlotRouletteItem::Init(const std::string& name, bool fromUnclock) {
    auto* grid = MovedObject.Get(this);
    auto* tpl = TemplateSprite.Get(this);
    if (!grid || !tpl) {
        engine::Debug::LogError("SlotRouletteItem: " + gameObject()->name() + " has no grid or template sprite");
        return;
    }
    // With fromUnclock the template is not moved under the grid, so FindEnds sees only the sprites
    // already there.
    if (!fromUnclock) tpl->transform()->SetParent(grid->transform(), false);
    FindEnds();
    if (auto* last = Last()) {
        last->gameObject()->SetName("0");
        last->SetSpriteName(name);
        last->SetAlpha(fromUnclock ? 1.f : 0.f);
    }
}

void SlotRouletteItem::SpinningInit(bool free) {
    auto* grid = MovedObject.Get(this);
    auto* tpl = TemplateSprite.Get(this);
    // Leaving here also keeps the two rest positions from being read off a grid in mid-scroll.
    if (!grid || !tpl || grid->gameObject()->children().size() > 1) return;
    // The template stays at the top; each copy goes one cell lower, as a vertical grid lays them out.
    const engine::Vector3 base = tpl->transform()->localPosition();
    for (int i = 1; i < HowMuchObjectIsUsed; ++i) {
        auto* copy = engine::GameObject::Instantiate(tpl, grid->transform());
        copy->SetName(std::to_string(i));
        copy->transform()->SetLocalPosition({base.x, base.y - grid->cellHeight * i, 0});
        if (auto* s = copy->GetComponent<engine::ui::UISprite>()) {
            s->MakePixelPerfect();
            s->SetAlpha(1.f);
        }
    }
    FindEnds();
    FirstMovedObjectPosition = grid->transform()->localPosition();
    // With 11 sprites and a cell height of 100 the grid rises by 1000, which puts the lowest copy
    // where the template stood.
    LastMovedObjectPosition =
        FirstMovedObjectPosition + engine::Vector3{0, grid->cellHeight * (HowMuchObjectIsUsed - 1), 0};
    grid->transform()->SetLocalPosition(LastMovedObjectPosition);
    if (auto* s = First()) s->SetAlpha(1.f);
    if (auto* s = Last()) s->SetAlpha(free ? 0.f : 1.f);
}

void SlotRouletteItem::Spinning(std::vector<std::string> symbols, const std::string& name, int number) {
    SpinningInit(false);
    // Copied before Spin, which overwrites every name in the strip.
    const std::string from = Last() ? Last()->spriteName() : std::string();
    Spin(std::move(symbols), from, name, number);
}

void SlotRouletteItem::FreeSpinning(std::vector<std::string> symbols, const std::string& name, int number) {
    SpinningInit(true);
    Spin(std::move(symbols), name, name, number);
}

void SlotRouletteItem::Spin(std::vector<std::string> symbols, const std::string& from, const std::string& name,
                            int number) {
    auto* grid = MovedObject.Get(this);
    if (!grid || !First() || !Last()) return;
    if (symbols.empty()) symbols.push_back(DefaultSymbol);
    for (auto* s : Sprites()) s->SetSpriteName(Randomizer::GetRandomElement(symbols));
    // Set after the random fill, which would otherwise replace both ends; the strip starts on
    // `from` and stops on `name`.
    Last()->SetSpriteName(from);
    First()->SetSpriteName(name);
    IsPlaying = true;
    // Reel number 2 starts after 0.25 s and stops at 2.25 s.
    engine::TweenEngine::moveLocal(grid->gameObject(), FirstMovedObjectPosition, SpinSeconds)
        .setEase(engine::EaseType::easeInOutCirc)
        .setDelay(number * ReelDelay)
        .setOnComplete([self = engine::Ref<SlotRouletteItem>(this)] {
            if (auto* reel = self.Get()) reel->OnCompleteMove();
        });
}

void SlotRouletteItem::OnCompleteMove() {
    IsPlaying = false;
    if (auto* grid = MovedObject.Get(this)) grid->transform()->SetLocalPosition(LastMovedObjectPosition);
    auto *first = First(), *last = Last();
    if (!first || !last) return;
    // The result is at the top, but the grid has just jumped back to show the bottom, so the two
    // names change places: after a turn from X to Y the bottom holds Y, which the next Spinning
    // reads as its start.
    const std::string top = first->spriteName();
    first->SetSpriteName(last->spriteName());
    last->SetSpriteName(top);
    first->SetAlpha(1.f);
    last->SetAlpha(1.f);
}

QM_COMPONENT(SlotRouletteItem, "SlotRouletteItem");

void SlotRouletteItem::Describe(engine::Schema<SlotRouletteItem>& s) {
    s.Field("MovedObject", &SlotRouletteItem::MovedObject)
        .Field("TemplateSprite", &SlotRouletteItem::TemplateSprite)
        .Field("HowMuchObjectIsUsed", &SlotRouletteItem::HowMuchObjectIsUsed)
        .Field("FirstMovedObjectPosition", &SlotRouletteItem::FirstMovedObjectPosition)
        .Field("LastMovedObjectPosition", &SlotRouletteItem::LastMovedObjectPosition);
}
