/*
 * Connects the editor window's widgets to the one LevelEditor. Init hooks the listeners, and each
 * handler looks the editor up at the time of the click and does nothing when there is none. The
 * active layer is read from the toggles and a layer's visibility from its button, so the window
 * keeps no copy of either.
 */
#include "LevelEditorViewController.h"

#include "LevelEditor.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/ui/input/UIEventListener.h"

QM_COMPONENT(LevelEditorViewController, "LevelEditorViewController");

void LevelEditorViewController::Init() {
    ViewController::Init();
    // A second Init must add no listeners, or one click on Save would save twice.
    if (hooked_) return;
    hooked_ = true;
    // Handlers hold the window weakly: a click may come while the scene is going.
    engine::Ref<LevelEditorViewController> self(this);
    // The returned closure outlives Init, so it copies the reference and the member pointer;
    // `click` below captures by reference because it runs only inside Init.
    auto call = [self](void (LevelEditorViewController::*handler)()) {
        return [self, handler](engine::GameObject*) {
            if (auto* w = self.Get()) (w->*handler)();
        };
    };
    auto click = [&](engine::GameObject* button, void (LevelEditorViewController::*handler)()) {
        if (button) engine::ui::UIEventListener::Get(button)->onClick.Add(call(handler));
    };
    click(SaveButton.Get(this), &LevelEditorViewController::OnSaveClick);
    click(LoadButton.Get(this), &LevelEditorViewController::OnLoadClick);
    click(ReorderButton.Get(this), &LevelEditorViewController::Reorder);
    click(PreviewButton.Get(this), &LevelEditorViewController::Preview);
    // The toggles share one handler that reads the whole list again, so it does not matter which
    // of them changed.
    for (auto& t : ActiveLayoutToggles)
        if (auto* toggle = t.Get(this))
            toggle->onChange.Add([self] {
                if (auto* w = self.Get()) w->OnSetActiveLayoutChanged();
            });
    // These listeners hold the button itself, as the click is handled there and not by the window.
    for (auto& b : VisibilityButtons)
        if (auto* button = b.Get(this))
            engine::ui::UIEventListener::Get(button->gameObject())
                ->onClick.Add([ref = engine::Ref<VisibilityButton>(button)](engine::GameObject*) {
                    if (auto* v = ref.Get()) v->OnClick();
                });
}

void LevelEditorViewController::UpdateNumTiles(int n) {
    if (auto* label = NumTilesLabel.Get(this)) label->SetText("Num tiles: " + std::to_string(n));
}

// Sets only the buttons; UpdateVisibleLayers is the method here that passes their flags on to the
// editor.
void LevelEditorViewController::Refresh() {
    for (auto& b : VisibilityButtons)
        if (auto* button = b.Get(this)) button->SetVisible(true);
}

void LevelEditorViewController::UpdateVisibleLayers() {
    auto* editor = LevelEditor::Instance();
    for (auto& b : VisibilityButtons)
        if (auto* button = b.Get(this)) {
            // The layer comes from the button's ID, not from its place in the list, so the list
            // may be in any order.
            if (editor) editor->SetVisible(button->ID, button->visible);
            button->SetVisible(button->visible);
        }
}

// The text is passed on as typed. Save refuses bad names and logs them, and its result is not
// shown in the window.
void LevelEditorViewController::OnSaveClick() {
    auto* input = SaveInput.Get(this);
    if (auto* editor = LevelEditor::Instance(); editor && input) editor->Save(input->value());
}

void LevelEditorViewController::OnLoadClick() {
    auto* input = LoadInput.Get(this);
    if (auto* editor = LevelEditor::Instance(); editor && input) editor->Load(input->value());
}

// The position in the list is the layer, and an unlinked toggle still takes up its number: with 0
// off, 1 unlinked and 2 on, grid 2 is shown.
void LevelEditorViewController::OnSetActiveLayoutChanged() {
    auto* editor = LevelEditor::Instance();
    if (!editor) return;
    // The first toggle that is on; none on shows grid 0.
    for (std::size_t i = 0; i < ActiveLayoutToggles.size(); ++i)
        if (auto* toggle = ActiveLayoutToggles[i].Get(this); toggle && toggle->value()) {
            editor->ShowGrid(static_cast<int>(i));
            return;
        }
    editor->ShowGrid(0);
}

// Visibility is applied after the reorder, so the buttons' flags have the last word on what is
// shown.
void LevelEditorViewController::Reorder() {
    if (auto* editor = LevelEditor::Instance()) editor->Reorder();
    UpdateVisibleLayers();
}

void LevelEditorViewController::Preview() {
    if (auto* editor = LevelEditor::Instance()) editor->Play();
}

void LevelEditorViewController::Describe(engine::Schema<LevelEditorViewController>& s) {
    s.Base<ViewController>()
        .Field("ActiveLayoutToggles", &LevelEditorViewController::ActiveLayoutToggles)
        .Field("VisibilityButtons", &LevelEditorViewController::VisibilityButtons)
        .Field("SaveInput", &LevelEditorViewController::SaveInput)
        .Field("LoadInput", &LevelEditorViewController::LoadInput)
        .Field("NumTilesLabel", &LevelEditorViewController::NumTilesLabel)
        .Field("SaveButton", &LevelEditorViewController::SaveButton)
        .Field("LoadButton", &LevelEditorViewController::LoadButton)
        .Field("ReorderButton", &LevelEditorViewController::ReorderButton)
        .Field("PreviewButton", &LevelEditorViewController::PreviewButton);
}
