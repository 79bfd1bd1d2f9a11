#pragma once

// Sprite atlases loaded by name or id, reference-counted and released after a number of frames.
class DynamicResourcesManager {
public:
    // full: release every unreferenced atlas at once (a scene load starts).
    static void CleanUp(bool full);
};
