#pragma once
// A scroll bar: the value is the scroll position and `barSize` the share of the content that shows, which
// sets how much of the track the foreground covers.
#include "UIProgressBar.h"

namespace engine::ui {

class UIScrollBar : public UIProgressBar {
public:
    float barSize() const { return barSize_; }
    void SetBarSize(float size);
    void ForceUpdate() override;

    bool Configure(const nlohmann::json& j, std::string& err) { return ReadFields(*this, j, err); }
    template <typename V>
    void Fields(V& v) {
        UIProgressBar::Fields(v);
        v("barSize", barSize_);
    }
    void AfterConfigure() {
        barSize_ = mathf::Clamp01(barSize_);
        UIProgressBar::AfterConfigure();
    }

private:
    float barSize_ = 1;
};

}  // namespace engine::ui
