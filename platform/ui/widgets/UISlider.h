#pragma once
// A progress bar the player drags: a drag along the bar moves the value by the dragged share of its length.
#include "platform/ui/widgets/UIProgressBar.h"

namespace engine::ui {

class UISlider : public UIProgressBar {
public:
    void OnPress(bool isPressed) override;
    void OnDrag(Vector2 delta) override;

    static void Describe(Schema<UISlider>& s) { s.Base<UIProgressBar>(); }

protected:
    void Start() override;
    // The bar's length in virtual pixels along its direction.
    float Length() const;

private:
    void Forward(GameObject* from);
    bool dragging_ = false;
    bool dragMoved_ = false;
    float dragPosition_ = 0;  // unsnapped value under the finger during a drag
};

}  // namespace engine::ui
