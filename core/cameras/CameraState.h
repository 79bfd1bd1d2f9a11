#pragma once
// The saved view of a camera zoomer: where its camera stands and how far it is zoomed. Kept in the save's
// generic data under "CameraState_" + the zoomer's id.
#include <string>

#include "core/save/SerializedVector2.h"
#include "platform/base/Math.h"
#include "platform/serial/Schema.h"

// What the saved state reads from and gives back to a zoomer; the zoomer itself lives above the core.
class ICameraStateOwner {
public:
    virtual ~ICameraStateOwner() {
        if (current_ == this) current_ = nullptr;
    }
    // The zoomer in charge of the scene camera, whose state a game save stores; none when there is none.
    static ICameraStateOwner* Current() { return current_; }
    // Writes the view into the save when the zoomer keeps its state.
    virtual void Save() = 0;
    // The id the record is kept under.
    virtual std::string StateID() const = 0;
    // World x and y of the zoomer's camera.
    virtual engine::Vector2 StatePosition() const = 0;
    // Zoom in percent (100: the fitted view).
    virtual float StateZoom() const = 0;
    // Sets the zoom, then puts the camera at the position (its z kept).
    virtual void ApplyState(engine::Vector2 position, float zoom) = 0;

protected:
    static void SetCurrent(ICameraStateOwner* owner) { current_ = owner; }

private:
    static inline ICameraStateOwner* current_ = nullptr;  // cleared by the owner's destructor
};

class CameraState {
public:
    static inline const std::string KeyPrefix = "CameraState_";

    SerializedVector2 position;
    float currentZoom = 100;

    engine::Vector2 Position() const { return position.ToVector2(); }
    float CurrentZoom() const { return currentZoom; }
    // Finite numbers and a zoom above 0.
    bool IsUsable() const;

    void SaveState(const ICameraStateOwner& zoomer);
    void RestoreState(ICameraStateOwner& zoomer) const;

    static void Describe(engine::Schema<CameraState>& s);
};
