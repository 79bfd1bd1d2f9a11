#pragma once
// The find panels that list objects by name. The plain list (TextMode) is the base; the kinds differ only in
// how a name is written into its slot and in their first-use message. A slot is a label inside a parent
// widget: a found name's parent is wiped out (eraseEffectTime), then shrinks to 0.75 and springs back over
// 1 s while the next name is already written; once nothing is queued the parent is hidden.
#include <string>
#include <string_view>

#include "HOPanelViewController.h"

class HOTextPanelViewController : public HOPanelViewController {
public:
    engine::ui::ObjectRef<engine::ui::UIWidget> panel;  // the body, placed against the HUD's screen area
    float eraseEffectTime = 0.5f;                       // seconds

    void Init() override;
    void OnShown() override;
    void ToShow(HOObject* object) override;    // back to full alpha over 0.2 s
    void ToShadow(HOObject* object) override;  // to 0.3 alpha over 0.2 s

    virtual void HandleOnStartChangeOneText(int slot) {}
    virtual void HandleOnEndChangeOneText(int slot);
    // Writes the object's name into the slot, or hides the slot for none.
    virtual void HandleOnChangeOneText(int slot, HOObject* object);
    // What the slot shows for a name.
    virtual std::string GetLabelText(const std::string& name) { return name; }

    // The body's local x is the screen area's minus 3; on a screen wider than the reference width the body is
    // scaled by screen-area width / reference width.
    static float PlacedX(float screenAreaX) { return screenAreaX - 3; }
    static float PlacedScale(float screenPixelWidth, float screenAreaWidth, float referenceWidth);

    static void Describe(engine::Schema<HOTextPanelViewController>& s);

private:
    void Place(ViewController*);
    void CompleteZeroScale(int slot);
    // The slot's label, or null (logged once per slot) when its widget is not one.
    engine::ui::UILabel* SlotLabel(int slot);
    static engine::ui::UIWidget* Entry(engine::ui::UIWidget* control);
    std::vector<int> notLabels_;
};

// Letters shuffled inside each word.
class HOTextMixPanelViewController : public HOTextPanelViewController {
public:
    std::string GetLabelText(const std::string& name) override { return MixLetters(name); }
    bool ShouldShowInfoMessage() override;
    // Runs of letters and digits are each shuffled in place; every other character stays where it is.
    static std::string MixLetters(std::string_view name);
    static void Describe(engine::Schema<HOTextMixPanelViewController>& s);
};

// The whole name written backwards.
class HOTextRightLeftPanelViewController : public HOTextPanelViewController {
public:
    std::string GetLabelText(const std::string& name) override;
    bool ShouldShowInfoMessage() override;
    static void Describe(engine::Schema<HOTextRightLeftPanelViewController>& s);
};

// Plain names in a window whose template draws them upside down.
class HOTextUpDownPanelViewController : public HOTextPanelViewController {
public:
    bool ShouldShowInfoMessage() override;
    static void Describe(engine::Schema<HOTextUpDownPanelViewController>& s);
};

// One name at a time, followed by how many objects were found of how many: " (0/6)" first, " (5/6)" last.
class HOTextOneWordPanelViewController : public HOTextPanelViewController {
public:
    int objsCount = 0;  // objects of the play, taken at the first name
    int curObjNum = 0;  // names written so far

    std::string GetLabelText(const std::string& name) override;
    bool ShouldShowInfoMessage() override;
    static void Describe(engine::Schema<HOTextOneWordPanelViewController>& s);
};
