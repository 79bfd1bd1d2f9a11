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

    static void Describe(engine::Schema<HOCompleteWindowViewController>& s) {
        s.Base<HOEndWindowViewController>()
            .Field("pointsLabel", &HOCompleteWindowViewController::pointsLabel)
            .Field("timeLabel", &HOCompleteWindowViewController::timeLabel);
    }
};
