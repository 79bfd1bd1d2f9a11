/*
 * Wires a button to Spin, which draws one symbol per reel and hands it over with the reel's number
 * for the staggered start. Init must run first, as it sets up the reels and binds the button; the
 * draws stay in drawn_ for Drawn and the log.
 */
#include "minigames/scratchcard/SlotReelsWindow.h"

#include "core/text/Randomizer.h"
#include "minigames/scratchcard/SlotRouletteItem.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/input/UIEventListener.h"

void SlotReelsWindow::Init() {
    QMViewController::Init();
    if (symbols.empty()) engine::Debug::LogError("SlotReels: no symbols; the reels show their default");
    for (auto& ref : reels)
        if (auto* reel = ref.Get(this))
            reel->Init(symbols.empty() ? SlotRouletteItem::DefaultSymbol : symbols[0], false);
    // bound_ keeps a second Init from adding the handler again, which would run Spin twice a
    // click. The handler holds a Ref, so a click after the window is gone does nothing.
    if (auto* button = spinButton.Get(this); button && !bound_) {
        bound_ = true;
        engine::ui::UIEventListener::Get(button)->onClick.Add(
            [self = engine::Ref<SlotReelsWindow>(this)](engine::GameObject*) {
                if (auto* w = self.Get()) w->Spin();
            });
    }
}

void SlotReelsWindow::Spin() {
    if (symbols.empty()) return;
    drawn_.clear();
    int number = 0;
    for (auto& ref : reels) {
        auto* reel = ref.Get(this);
        if (!reel) continue;
        const auto& pick =
            symbols[static_cast<std::size_t>(Randomizer::GetRandValue(0, static_cast<int>(symbols.size())))];
        drawn_.push_back(pick);
        if (!reel->IsPlaying) {
            reel->SpinningInit(false);
            reel->Spinning(symbols, pick, number);
        }
        // A reel still turning takes a number too, so the others keep their delays; a missing one
        // does not: present, missing, present gives 0 and 1.
        ++number;
    }
    engine::Debug::Log("SlotReels: spinning to " + [&] {
        std::string all;
        for (const auto& s : drawn_) all += (all.empty() ? "" : ", ") + s;
        return all;
    }());
}

QM_COMPONENT(SlotReelsWindow, "SlotReelsWindow");

void SlotReelsWindow::Describe(engine::Schema<SlotReelsWindow>& s) {
    s.Base<QMViewController>()
        .Field("reels", &SlotReelsWindow::reels)
        .Field("spinButton", &SlotReelsWindow::spinButton)
        .Field("symbols", &SlotReelsWindow::symbols);
}
