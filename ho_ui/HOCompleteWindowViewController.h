#pragma once
// The window of a won play: the location, this play's points, the mastery reached, the objects found and
// the time taken.
#include "HOEndWindowViewController.h"
#include "ho/launch/HOEndWindowData.h"

class HOCompleteWindowViewController : public HOEndWindowViewController {
public:
    using DataModel = HOCompleteWindowData;
    DataModel Data;

    engine::ui::ObjectRef<engine::ui::UILabel> pointsLabel;
    engine::ui::ObjectRef<engine::ui::UILabel> timeLabel;

    void Init() override;

    bool Configure(const nlohmann::json& j, std::string& err) { return engine::ui::ReadFields(*this, j, err); }
    template <typename V>
    void Fields(V& v) {
        HOEndWindowViewController::Fields(v);
        v("pointsLabel", pointsLabel)("timeLabel", timeLabel);
    }
};
