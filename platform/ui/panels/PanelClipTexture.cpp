/*
 * Holds one list, shared by all panels, that pairs a panel with its clip texture. Set drops
 * entries whose panel is gone; Get merely skips them.
 */
#include "PanelClipTexture.h"

#include <algorithm>
#include <vector>

#include "UIPanel.h"
#include "platform/base/Ref.h"

namespace engine::ui {

namespace {
struct Entry {
    Ref<UIPanel> panel;
    const UIPanel* key = nullptr;  // compared only while `panel` lives
    std::shared_ptr<const AlphaTexture> texture;
};
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
void Prune() {
    auto& e = Entries();
    e.erase(std::remove_if(e.begin(), e.end(), [](const Entry& x) { return !x.panel.Get(); }), e.end());
}
}  // namespace

void PanelClipTexture::Set(UIPanel* panel, std::shared_ptr<const AlphaTexture> texture) {
    if (!panel) return;
    Prune();
    auto& e = Entries();
    // Removing the old entry first keeps at most one per panel, and lets a null texture leave
    // none.
    e.erase(std::remove_if(e.begin(), e.end(), [&](const Entry& x) { return x.key == panel; }), e.end());
    if (texture) e.push_back({Ref<UIPanel>(panel), panel, std::move(texture)});
}

std::shared_ptr<const AlphaTexture> PanelClipTexture::Get(const UIPanel* panel) {
    // A new panel may reuse a destroyed one's address, so the Ref must resolve to it too.
    for (const auto& x : Entries())
        if (x.key == panel && x.panel.Get() == panel) return x.texture;
    return nullptr;
}

}  // namespace engine::ui
