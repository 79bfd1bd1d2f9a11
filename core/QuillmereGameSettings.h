#pragma once
#include "Settings.h"

// The product's settings: leads the start-up from the core stage to the base stage.
class QuillmereGameSettings : public Basalt::Settings {
public:
    void OnCoreInit(bool fromMainScene, bool reInit) override;
    void OnBaseInit() override;

private:
    void OnStart();
    bool reInit_ = false;
};
