#pragma once
// The find panel window of a play: one label per listed slot, showing the localised names of the objects
// the panel model lists, and a panel that holds the flying copies of found objects. A found name is wiped
// out from right to left behind a clipping panel with a trail of sparks, then the slot springs back with
// the next name. The same window serves every display mode until the modes' own panels are built.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HOPanelLayer.h"
#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "ho/HOFindPanel.h"
#include "ho/SceneAndGUIModifier.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/panels/UIPanel.h"

class HOPanelViewController : public QMViewController, public HOFindPanel {
public:
    engine::ui::ObjectRef<engine::GameObject> slots;  // its labels, in order, are the slots
    engine::ui::ObjectRef<engine::ui::UIPanel> flyingPanel;
    std::vector<engine::Ref<engine::ui::UIWidget>> Controls;
    // Templates of the erase wipe, cloned for each wipe: a clipping panel and a particle effect.
    engine::ui::ObjectRef<engine::ui::UIPanel> erasePanelPrototype;
    engine::ui::ObjectRef<engine::GameObject> eraseEffectPrototype;
    float eraseEffectTime = 0.5f;  // seconds

    HOPanelLayer* PanelLayer() const { return panelLayer_.get(); }
    // The play whose objects the panel lists; set by the starter before Init.
    void SetGame(std::weak_ptr<HOGame> game);

    void Init() override;
    void OnShown() override;

    engine::ui::UIWidget* FindControlByIndex(HOObject* object) override;
    std::vector<engine::ui::UIWidget*> ControlWidgets() override;
    void ToShow(HOObject* object) override;
    void ToShadow(HOObject* object) override;
    engine::ui::UIPanel* FlyingPanel() override { return flyingPanel.Get(this); }
    std::vector<HOObject*> PlayableObjects() override;
    ::ViewController* Window() override { return this; }
    engine::ui::UIWidget* FindControlByIndex(int slot);
    // Wipes `control` out over `effectTime` seconds, then runs `onComplete`; the control is left in place.
    void StartEraseEffect(std::function<void()> onComplete, engine::ui::UIWidget* control, float effectTime);

    static void Describe(engine::Schema<HOPanelViewController>& s) {
        s.Base<QMViewController>()
            .Field("slots", &HOPanelViewController::slots)
            .Field("flyingPanel", &HOPanelViewController::flyingPanel)
            .Field("erasePanelPrototype", &HOPanelViewController::erasePanelPrototype)
            .Field("eraseEffectPrototype", &HOPanelViewController::eraseEffectPrototype)
            .Field("eraseEffectTime", &HOPanelViewController::eraseEffectTime);
    }

protected:
    void OnDestroyed() override;

private:
    void Refresh();
    void CollectControls();
    void Preload();
    void HandleOnEndChangeOneText(int slot);
    void CompleteZeroScale(engine::ui::UIWidget* control, HOObject* found);
    std::unique_ptr<HOPanelLayer> panelLayer_;
};

// The starter of the find panel of one display mode; every mode opens "GUI/HO/HOTextPanel" for now.
class HOPanelWindowStarter : public IWindowStarter {
public:
    HOPanelWindowStarter(std::weak_ptr<HOGame> game, SceneAndGUIModifier::GUIModifier mode)
        : game_(std::move(game)), mode_(mode) {}
    std::string GetGroup() const override { return "HO"; }
    std::string GetName() const override { return "HOTextPanel"; }
    void SetupModels(ViewController* window) override;
    SceneAndGUIModifier::GUIModifier Mode() const { return mode_; }

private:
    std::weak_ptr<HOGame> game_;
    SceneAndGUIModifier::GUIModifier mode_;
};

#define QM_HO_PANEL_STARTER(Name, ModeValue)                                                            \
    class Name : public HOPanelWindowStarter {                                                          \
    public:                                                                                             \
        explicit Name(std::weak_ptr<HOGame> game) : HOPanelWindowStarter(std::move(game), ModeValue) {} \
    }
QM_HO_PANEL_STARTER(HOPicturePanelWindowStarter, SceneAndGUIModifier::GUIModifier::PictureMode);
QM_HO_PANEL_STARTER(HOTextPanelWindowStarter, SceneAndGUIModifier::GUIModifier::TextMode);
QM_HO_PANEL_STARTER(HOTextMixPanelWindowStarter, SceneAndGUIModifier::GUIModifier::TextMixMode);
QM_HO_PANEL_STARTER(HODiffTextPanelWindowStarter, SceneAndGUIModifier::GUIModifier::TextDiffMode);
QM_HO_PANEL_STARTER(HOTextCrazyLetterPanelWindowStarter, SceneAndGUIModifier::GUIModifier::TextCrazyLetterMode);
QM_HO_PANEL_STARTER(HOTextUpDownPanelWindowStarter, SceneAndGUIModifier::GUIModifier::TextUpDown);
QM_HO_PANEL_STARTER(HOTextRightLeftPanelWindowStarter, SceneAndGUIModifier::GUIModifier::TextRightLeft);
QM_HO_PANEL_STARTER(HOMorphTextPanelWindowStarter, SceneAndGUIModifier::GUIModifier::TextMorphMode);
QM_HO_PANEL_STARTER(HOTextOneWordPanelWindowStarter, SceneAndGUIModifier::GUIModifier::TextOneWord);
QM_HO_PANEL_STARTER(HORedRewardPanelWindowStarter, SceneAndGUIModifier::GUIModifier::RedReward);
#undef QM_HO_PANEL_STARTER
