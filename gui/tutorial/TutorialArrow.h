#pragma once
// The tutorial arrow: one window that points at a target object with the given direction and settings;
// asking again re-points and shows the same window. The tutorials grow its look and its dark hole.
#include <string>

#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"

class TutorialArrowWindow : public QMViewController {
public:
    enum class Direction { ToLeft = 0, ToRight = 1, ToUp = 2, ToDown = 3 };
    struct Settings {
        Direction direction = Direction::ToRight;
        bool nonBlocking = true;
        bool useDarkHole = false;
        float holeSizeCoeff = 1.f;
        float tweenTime = 1.f;            // seconds of one swing
        float tweenDistanceInPix = 50.f;  // interface pixels of the swing
    };

    engine::Ref<engine::GameObject> Target;
    Settings Arrow;

    static TutorialArrowWindow* Open() { return open_.Get(); }
    void Init() override;

    static void Describe(engine::Schema<TutorialArrowWindow>& s) { s.Base<QMViewController>(); }

protected:
    void OnDestroyed() override;

private:
    static inline engine::Ref<TutorialArrowWindow> open_;
};

class TutorialArrow {
public:
    // The shown arrow window, or null when its template is missing or there is no target.
    static TutorialArrowWindow* ShowObject(engine::GameObject* target, TutorialArrowWindow::Direction direction,
                                           bool nonBlocking, bool useDarkHole, float holeSizeCoeff, float tweenTime,
                                           float tweenDistanceInPix);
};
