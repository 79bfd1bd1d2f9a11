#pragma once
// A part of the timed column with at most one pad: the template's child object `pad` (a
// MainInterfaceScrollPadItem) shown while the part has something to show, its first label naming it.
// From its first Show the part follows its feature's changes until it is destroyed.
#include <string>

#include "gui/town/MainInterfaceScrollPadItem.h"
#include "gui/town/TownColumns.h"
#include "platform/ui/UIFields.h"

class SinglePadColumnPart : public SceneBehaviourEx, public ITimedColumnPart {
public:
    engine::ui::ObjectRef<engine::GameObject> pad;

    void Init() override {}
    void Show() override;
    // The pad on show; null while hidden or without a pad in the template.
    MainInterfaceScrollPadItem* ShownPad() const;

    static void Describe(engine::Schema<SinglePadColumnPart>& s);

protected:
    // Subscribe to and unsubscribe from the feature's changes, each change calling Refresh.
    virtual void Listen() = 0;
    virtual void Unlisten() = 0;
    virtual void Refresh() = 0;
    // Shows the pad named `name` (its label shows `text`), or hides it when `name` is empty; re-lays the
    // column's grid. A template without the pad is logged once.
    void ShowPad(const std::string& name, const std::string& text);
    // Refresh as a listener that the part may outlive.
    std::function<void()> RefreshLater();
    void OnDestroyed() override;

private:
    bool missingLogged_ = false;
    bool listening_ = false;
};
