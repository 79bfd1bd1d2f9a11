#pragma once
// A scroll bar: the value is the scroll position and `barSize` the share of the content that shows, which
// sets how much of the track the foreground covers.
#include "platform/ui/widgets/UIProgressBar.h"

namespace engine::ui {

class UIScrollBar : public UIProgressBar {
public:
    float barSize() const { return barSize_; }
    void SetBarSize(float size);
    void ForceUpdate() override;

    static void Describe(Schema<UIScrollBar>& s) {
        s.Base<UIProgressBar>().Field("barSize", &UIScrollBar::barSize_).AfterRead(&UIScrollBar::AfterConfigure);
    }
    void AfterConfigure() { barSize_ = mathf::Clamp01(barSize_); }

private:
    float barSize_ = 1;
};

}  // namespace engine::ui
