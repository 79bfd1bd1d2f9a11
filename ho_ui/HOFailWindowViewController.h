#pragma once
// The window of a lost play: the location, the objects found and the mastery kept.
#include "HOEndWindowViewController.h"
#include "ho/launch/HOEndWindowData.h"

class HOFailWindowViewController : public HOEndWindowViewController {
public:
    using DataModel = HOFailWindowData;
    DataModel Data;

    void Init() override;

    bool Configure(const nlohmann::json& j, std::string& err) { return engine::ui::ReadFields(*this, j, err); }
};
