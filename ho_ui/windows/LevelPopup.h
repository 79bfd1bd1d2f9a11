#pragma once
// The level popup of the preview and the end windows: shown whole while the progress bar is pressed, faded out
// after the release, the fade cancelled by a new press. `W` holds the popup in `levelPopupPanel` and its fade in
// `hidePopupTween` (-1: none).
#include "platform/base/Ref.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/panels/UIPanel.h"

namespace levelpopup {

template <typename W>
void Show(W& window) {
    if (window.hidePopupTween != -1) engine::TweenEngine::cancel(window.hidePopupTween);
    window.hidePopupTween = -1;
    if (auto* popup = window.levelPopupPanel.Get(&window)) {
        popup->gameObject()->SetActive(true);
        popup->SetAlpha(1);
    }
}

// `ignoreTimeScale`: the end windows fade while the play's time may stand still.
template <typename W>
void Fade(W& window, float seconds, bool ignoreTimeScale) {
    auto* popup = window.levelPopupPanel.Get(&window);
    if (!popup) return;
    engine::Ref<W> self(&window);
    window.hidePopupTween = engine::TweenEngine::alphaPanel(popup, 0, seconds)
                                .setIgnoreTimeScale(ignoreTimeScale)
                                .setOnComplete([self] {
                                    auto* w = self.Get();
                                    if (!w) return;
                                    w->hidePopupTween = -1;
                                    if (auto* p = w->levelPopupPanel.Get(w)) p->gameObject()->SetActive(false);
                                })
                                .uniqueId();
}

}  // namespace levelpopup
