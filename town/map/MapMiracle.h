#pragma once
// The map object of one miracle: it joins the map controller's list when created and leaves it when destroyed.
// Building, production and upgrades are not built yet: the map controller's searches and show operations are
// what reads it so far.
#include <string>

#include "core/scripts/SceneBehaviourEx.h"

class MapMiracle : public SceneBehaviourEx {
public:
    std::string miracleName;  // the miracle node's name

    // Moves the camera onto the miracle; false without a camera zoomer.
    bool ScrollCameraToShow();

    static void Describe(engine::Schema<MapMiracle>& s) { s.Field("miracleName", &MapMiracle::miracleName); }

protected:
    void OnCreate() override;
    void OnDestroyed() override;
};
