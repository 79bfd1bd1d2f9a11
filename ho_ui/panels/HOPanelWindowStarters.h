#pragma once
// The starters of the find panels, one per display mode, each naming its window (group and name) and binding
// the play's panel layer into a window of its own panel kind; a window of another kind is logged and left
// unbound (the play then falls back to the plain text panel). Every starter keeps the play it was built with.
#include <memory>
#include <string>

#include "gui/windows/IWindowStarter.h"
#include "ho/SceneAndGUIModifier.h"

class HOGame;
class HOPanelViewController;

class HOPanelWindowStarter : public IWindowStarter {
public:
    explicit HOPanelWindowStarter(std::weak_ptr<HOGame> game) : game_(std::move(game)) {}
    std::shared_ptr<HOGame> Game() const { return game_.lock(); }
    // The starter of a display mode's panel; none for a value outside the table.
    static std::shared_ptr<IWindowStarter> For(std::weak_ptr<HOGame> game, SceneAndGUIModifier::GUIModifier mode);

protected:
    // Binds the layer of `window` when it is a `Panel`; otherwise logs the mismatch.
    template <typename Panel>
    void Bind(ViewController* window) const;

private:
    void Mismatch(ViewController* window, const char* kind) const;
    std::weak_ptr<HOGame> game_;
};

#define QM_HO_PANEL_STARTER(Name, Base, Group, Window)          \
    class Name : public Base {                                  \
    public:                                                     \
        using Base::Base;                                       \
        std::string GetGroup() const override { return Group; } \
        std::string GetName() const override { return Window; } \
        void SetupModels(ViewController* window) override;      \
    }

QM_HO_PANEL_STARTER(HOPicturePanelWindowStarter, HOPanelWindowStarter, "HO", "PicturePanel");
QM_HO_PANEL_STARTER(HODiffTextPanelWindowStarter, HOPanelWindowStarter, "HO", "DiffTextPanel");
QM_HO_PANEL_STARTER(HOMorphTextPanelWindowStarter, HOPanelWindowStarter, "HO", "MorphTextPanel");
QM_HO_PANEL_STARTER(HOTextPanelWindowStarter, HOPanelWindowStarter, "HO/TextPanels", "TextPanel");
QM_HO_PANEL_STARTER(HOTextMixPanelWindowStarter, HOTextPanelWindowStarter, "HO/TextPanels", "TextMixPanel");
QM_HO_PANEL_STARTER(HOTextCrazyLetterPanelWindowStarter, HOTextPanelWindowStarter, "HO/TextPanels",
                    "TextCrazyLetterPanel");
QM_HO_PANEL_STARTER(HOTextUpDownPanelWindowStarter, HOTextPanelWindowStarter, "HO/TextPanels", "TextUpDownPanel");
QM_HO_PANEL_STARTER(HOTextRightLeftPanelWindowStarter, HOTextPanelWindowStarter, "HO/TextPanels", "TextRightLeftPanel");
QM_HO_PANEL_STARTER(HOTextOneWordPanelWindowStarter, HOTextPanelWindowStarter, "HO/TextPanels", "TextOneWordPanel");
QM_HO_PANEL_STARTER(HORedRewardPanelWindowStarter, HOTextPanelWindowStarter, "HO/TextPanels", "HORedRewardPanel");
#undef QM_HO_PANEL_STARTER
