#pragma once
// An entry of a developer list: a label, and one shared pick per kind of entry. A click paints the previous
// pick's label white, makes this entry the pick and paints its label red. The pick is held weakly, so a
// destroyed entry (a closed window) is never touched and counts as no pick.
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Math.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/text/UILabel.h"

template <typename Entry>
class CheatListEntry : public SceneBehaviourEx {
public:
    engine::ui::ObjectRef<engine::ui::UILabel> text;

    static engine::Ref<Entry>& selected() { return selected_; }

    void OnClick() {
        if (Entry* previous = selected_.Get())
            if (auto* label = previous->text.Get(previous)) label->SetColor(engine::Color::White());
        selected_ = static_cast<Entry*>(this);
        if (auto* label = text.Get(this)) label->SetColor({1, 0, 0, 1});
    }

    // Each kind of entry is described as itself, with this field.
    static void Describe(engine::Schema<Entry>& s) { s.Field("text", &CheatListEntry::text); }

protected:
    // Shows the entry with its label and makes it answer clicks.
    void Show(const std::string& label) {
        if (auto* l = text.Get(this)) l->SetText(label);
        engine::Ref<Entry> self(static_cast<Entry*>(this));
        engine::ui::UIEventListener::Get(gameObject())->onClick.Add([self](engine::GameObject*) {
            if (auto* entry = self.Get()) entry->OnClick();
        });
        gameObject()->SetActive(true);
    }

private:
    static inline engine::Ref<Entry> selected_;
};
