#pragma once
// The layout editor's window (developer builds only): a toggle per layer picks the grid drawn on, a button
// per layer shows or hides its tiles, the save and load fields name a layout, and the buttons reorder the
// tiles (their drawing order) and test-play the layout. It blocks nothing: the grid around it takes clicks.
#include <string>
#include <vector>

#include "gui/windows/ViewController.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UIInput.h"
#include "platform/ui/widgets/UIToggle.h"

class VisibilityButton;

class LevelEditorViewController : public ViewController {
public:
    template <typename T>
    using Link = engine::ui::ObjectRef<T>;

    std::vector<Link<engine::ui::UIToggle>> ActiveLayoutToggles;  // index = layer
    std::vector<Link<VisibilityButton>> VisibilityButtons;
    Link<engine::ui::UIInput> SaveInput, LoadInput;
    Link<engine::ui::UILabel> NumTilesLabel;
    // The buttons whose clicks the window takes.
    Link<engine::GameObject> SaveButton, LoadButton, ReorderButton, PreviewButton;

    void Init() override;
    // "Num tiles: n".
    void UpdateNumTiles(int n);
    // Every layer shows again.
    void Refresh();
    // The editor shows each layer's tiles as its button says.
    void UpdateVisibleLayers();
    void OnSaveClick();
    void OnLoadClick();
    void OnSetActiveLayoutChanged();
    void Reorder();
    void Preview();

    static void Describe(engine::Schema<LevelEditorViewController>& s);

private:
    bool hooked_ = false;
};
