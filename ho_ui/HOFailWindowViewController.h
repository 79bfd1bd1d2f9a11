#pragma once
// The window of a lost play: the location, the objects found and the mastery kept.
#include "HOEndWindowViewController.h"
#include "ho/launch/HOEndWindowData.h"

class HOFailWindowViewController : public HOEndWindowViewController {
public:
    using DataModel = HOFailWindowData;
    DataModel Data;

    void Init() override;

    static void Describe(engine::Schema<HOFailWindowViewController>& s) { s.Base<HOEndWindowViewController>(); }
};
