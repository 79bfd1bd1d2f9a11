#pragma once
// Base of the game's own windows: shows go through the window priority queue once a game state exists, and
// with turnOffMap the map's scene layer is switched off while the window is shown.
#include "gui/windows/ViewController.h"
#include "platform/ui/widgets/UIWidget.h"

class DisableWithoutAnimations;

class QMViewController : public ViewController {
public:
    engine::ui::ObjectRef<engine::ui::UIWidget> back;        // the window's backdrop
    engine::ui::ObjectRef<engine::ui::UIWidget> mainWindow;  // the window's body
    engine::ui::ObjectRef<engine::GameObject> closeButton;   // a click closes the window
    bool turnOffMap = false;

    void Init() override;
    void Show() override;
    // The plain show, without the queue.
    void ShowImpl();
    void ShowAnimation() override;
    void HideAnimation() override;
    void CloseSingle() override;
    // This window has switched the map off and not yet back on.
    bool HidesMap() const { return mapHidden_; }

    engine::ui::UIWidget* Back() const;
    engine::ui::UIWidget* MainWindow() const;

    static void Describe(engine::Schema<QMViewController>& s);

protected:
    void OnDestroyed() override;

private:
    static DisableWithoutAnimations* MapSwitch();
    void OnShownHideMap(ViewController*);
    void ShowMapAgain();
    bool mapHidden_ = false;
    bool closeHooked_ = false;
};
