#pragma once
// The find panels of the differences and morph plays: every object of the play is listed (so all are
// tappable at once) and one label counts the finds, "<caption> <found>/<total>". Every found object flies to
// that label and is done at once, with no wipe. Differences count objects; morph counts pairs, halving what
// is left in whole numbers.
#include <string>

#include "HOPanelViewController.h"

namespace engine::ui {
class UILabel;
}

class HOFoundCounterPanelViewController : public HOPanelViewController {
public:
    engine::ui::ObjectRef<engine::ui::UIWidget> panel;  // the body; may be absent

    void OnShown() override;
    engine::ui::UIWidget* FindControlByIndex(HOObject* object) override;
    using HOPanelViewController::FindControlByIndex;
    void ToShow(HOObject*) override {}
    void ToShadow(HOObject*) override {}

    void HandleOnEndChangeOneItem(int slot);
    void HandleOnChangeOneItem(int slot, HOObject* object);
    // The counter's text for `left` objects still in the play.
    std::string CounterText(int left) const;
    // Found and total for `left` objects still in the play.
    virtual int Found(int left) const = 0;
    virtual int Total() const = 0;

    static void Describe(engine::Schema<HOFoundCounterPanelViewController>& s);

protected:
    // Remembers the number of objects of the play (`HowMuchObjectsArePlaying`).
    virtual void StoreCount(int objects) = 0;

private:
    bool loggedNotLabel_ = false;
};

class HODiffTextPanelViewController : public HOFoundCounterPanelViewController {
public:
    int SaveHowMuchPlaying = 0;  // objects of the play

    bool ShouldShowInfoMessage() override;
    int Found(int left) const override { return SaveHowMuchPlaying - left; }
    int Total() const override { return SaveHowMuchPlaying; }
    static void Describe(engine::Schema<HODiffTextPanelViewController>& s);

protected:
    void StoreCount(int objects) override { SaveHowMuchPlaying = objects; }
};

class HOMorphTextPanelViewController : public HOFoundCounterPanelViewController {
public:
    int TotalItemsCount = 0;  // pairs of the play

    bool ShouldShowInfoMessage() override;
    int Found(int left) const override { return TotalItemsCount - left / 2; }
    int Total() const override { return TotalItemsCount; }
    static void Describe(engine::Schema<HOMorphTextPanelViewController>& s);

protected:
    void StoreCount(int objects) override { TotalItemsCount = objects / 2; }
};
