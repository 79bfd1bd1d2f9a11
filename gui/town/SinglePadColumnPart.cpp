/*
 * Keeps one template pad in step with a feature that a derived class watches. The first Show
 * subscribes through Listen, and each Show ends in Refresh, from which the derived class can call
 * ShowPad to fill or hide the pad.
 */
#include "gui/town/SinglePadColumnPart.h"

#include "platform/ui/layout/UIGrid.h"
#include "platform/ui/text/UILabel.h"

void SinglePadColumnPart::Show() {
    if (!listening_) {
        // Set before Listen, so a Show made from inside it cannot subscribe twice.
        listening_ = true;
        Listen();
    }
    Refresh();
}

std::function<void()> SinglePadColumnPart::RefreshLater() {
    return [self = engine::Ref<SinglePadColumnPart>(this)] {
        if (auto* p = self.Get()) p->Refresh();
    };
}

void SinglePadColumnPart::OnDestroyed() {
    // A part destroyed before its first Show has nothing to unsubscribe.
    if (listening_) Unlisten();
    SceneBehaviourEx::OnDestroyed();
}

MainInterfaceScrollPadItem* SinglePadColumnPart::ShownPad() const {
    auto* go = pad.Get(this);
    return go && go->activeSelf() ? go->GetComponent<MainInterfaceScrollPadItem>() : nullptr;
}

void SinglePadColumnPart::ShowPad(const std::string& name, const std::string& text) {
    auto* go = pad.Get(this);
    auto* item = go ? go->GetComponent<MainInterfaceScrollPadItem>() : nullptr;
    if (!item) {
        if (!missingLogged_) engine::Debug::LogError("The timed column part " + gameObject()->name() + " has no pad");
        missingLogged_ = true;
        return;
    }
    // An empty name only deactivates the pad; its old name and text stay until the next non-empty
    // call.
    go->SetActive(!name.empty());
    if (!name.empty()) {
        item->SetName(name);
        if (auto* label = go->GetComponentInChildren<engine::ui::UILabel>(true)) label->SetText(text);
    }
    // Needed after hiding too, since the grid's set of active pads changes either way.
    if (auto* grid = gameObject()->GetComponentInParent<engine::ui::UIGrid>()) grid->SetRepositionNow(true);
}

void SinglePadColumnPart::Describe(engine::Schema<SinglePadColumnPart>& s) {
    s.Field("pad", &SinglePadColumnPart::pad);
}
