#pragma once
// The camera zoomer of an orthographic scene camera: zoom percentages become orthographic sizes between two
// limits, the pinch keeps the content under the fingers, an over-zoom springs back when the gesture ends,
// pans stay inside a move area made from the content corners and end in an inertial fling, and moves and
// follows run as tweens. Every camera position it sets is clamped to the move area and rounded to whole
// world units (halves to even).
#include <deque>

#include "CameraZoomer.h"

class OrthoCameraZoomer : public CameraZoomer {
public:
    float SpringTargetVal = 120;  // percent: the smallest size is divided by SpringTargetVal / SpringCalmVal
    float SpringCalmVal = 100;    // percent the view springs back to after an over-zoom
    float orthoSource = 0;        // size at zoom 100
    float orthoTarget = 0;        // size at targetZoom
    float orthoCurrent = 0;
    float orthoMin = 0, orthoMax = 0;
    float toOrtho = 0;  // size asked by the last zoom step
    engine::Vector3 initialPosition;
    engine::Vector2 ResolutionShiftTouchPosition;            // viewport centre on screen
    engine::Vector2 ResolutionNormalizedShiftTouchPosition;  // focus from the centre, -1..1 across the viewport
    engine::Vector2 zoomMovePos;                             // world target of a zoom-in-point
    engine::Vector3 centerOfZoomShift;                       // world drift of the centre per unit of size
    engine::Rect moveArea;                                   // allowed camera x, y
    engine::Vector2 screenCenter;
    engine::Vector2 lastFocusPoint;             // midpoint of the last accepted pinch step
    std::deque<engine::Vector2> PushPositions;  // the last pan deltas (pixels), at most five
    int leanTweenIDInertia = -1;
    int leanTweenIDSpring = -1;

    float OrthoSource() const { return orthoSource; }
    const engine::Rect& MoveArea() const { return moveArea; }
    float GetCurrentOrthoValue() const { return 100.f / currentZoom * orthoSource; }
    // The orthographic size a zoom percentage stands for.
    float GetOrthoValue(float val) const { return 100.f / val * orthoSource; }
    float operator[](float val) const { return GetOrthoValue(val); }

    void ResetZoom() override;
    void MoveFromHint(engine::Vector2 position) override;
    void ClampCameraPosition(engine::Vector3 newPosition) override;
    using CameraZoomer::ClampCameraPosition;
    void MoveToPoint(engine::Vector3 point) override;
    void MoveToPoint(engine::Vector3 point, float time) override;
    void FollowTransform(engine::Transform* trans, float time) override;
    void CancelFollowOrMove() override;
    void UpdateMoveArea() override;

    static void Describe(engine::Schema<OrthoCameraZoomer>& s);

protected:
    bool PostInit(bool restoreState, bool afterReinit) override;
    void InitialSetup() override;
    void ZoomImpl(float zoomValue, engine::Vector2 focusPoint) override;
    void ZoomImpl(engine::Vector2 pos1, engine::Vector2 pos2) override;
    bool MoveImpl(engine::Vector2 position, bool useSensitiveArea, bool ignoreTreshold) override;
    void ZoomInPointImpl(float zoomValue, engine::Vector2 movePoint) override;
    void MoveRelativeImpl(engine::Vector2 direction) override;
    void ApplyZoom() override;
    void ApplyMove() override;
    std::string RefusalReason() const override;
    void OnObjectTweensCancelled() override;
    void OnDestroyed() override;

private:
    void OnStartMoveFling(engine::Vector2 position);
    void OnStopMoveFling(engine::Vector2 position);
    void OnStopZoomSpring(float current, float source, float target);
    void SetFocus(engine::Vector2 point);
    // toOrtho for a zoom fraction (1: 100 %); past a limit it is the limit, also kept as the pinch's start.
    // False for a value that gives no size (0 / 0).
    bool AskSize(float zoomValue, bool& clamped);
    // The world point under a screen point (pixels).
    engine::Vector3 WorldAt(engine::Vector2 screen, float depth = 0) const;
    bool NothingToPan() const;
};
