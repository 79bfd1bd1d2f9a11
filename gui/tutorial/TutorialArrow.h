#pragma once
// The tutorial arrow: one window that points at a target object with the given direction and settings;
// asking again re-points and shows the same window. The tutorials grow its look and its dark hole.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "platform/base/Math.h"

class TutorialArrowWindow;

class TutorialArrow {
public:
    // The way the arrow points: ToLeft sits right of the target, ToRight left of it, ToBottom above it and
    // ToTop below it; Invisible draws no arrow. Stored in stage data as its number.
    enum class TypeOfDirection : std::int32_t { ToLeft = 0, ToRight = 1, ToBottom = 2, ToTop = 3, Invisible = 4 };
    static bool IsDirection(TypeOfDirection d) {
        return static_cast<std::int32_t>(d) >= 0 && static_cast<std::int32_t>(d) <= 4;
    }

    // The direction after `d`, wrapping from Invisible to ToLeft.
    static TypeOfDirection Next(TypeOfDirection d) {
        return static_cast<TypeOfDirection>((static_cast<std::int32_t>(d) + 1) % 5);
    }
    // Degrees about the view axis of an arrow picture that points right at 0.
    static float Rotation(TypeOfDirection d);
    // Interface pixels from the target's centre to the arrow's: half the arrow's width (truncated) beyond
    // half the target's side (`halfSize`) on the side the arrow sits.
    static engine::Vector2 Offset(TypeOfDirection d, int arrowWidth, engine::Vector2 halfSize);

    // The window pointing at `target`, opened when it has none (one window per target: asking again for the
    // same target returns its window unchanged); null when its template is missing or there is no target.
    static TutorialArrowWindow* ShowObject(engine::GameObject* target, TypeOfDirection direction, bool nonBlocking,
                                           bool useDarkHole, float holeSizeCoeff, float tweenTime,
                                           float tweenDistanceInPix);
    // Closes the window pointing at `target`; nothing when there is none.
    static void HideObject(engine::GameObject* target);

    // Opens the quit-game window (installed by the online layer); null when none opened.
    static inline std::function<ViewController*()> createQuitGameWindow;
    // The back key over a tutorial overlay: the toolkit's ignore-all-events flag is lifted so the quit window
    // can be used, and put back when it closes, or at once when no quit window opened.
    static void OpenQuitWindowKeepingInputLock();
};

class TutorialArrowWindow : public QMViewController {
public:
    using Direction = TutorialArrow::TypeOfDirection;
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

    // The window opened last that is still there, or null.
    static TutorialArrowWindow* Open() { return open_.Get(); }
    void Init() override;
    // Turns the "Arrow" picture for the direction and puts it beside the target (a widget of the interface:
    // its box collider's size, else its widget's); hidden for Invisible.
    void PlaceArrow();
    // Opens the quit window; the arrow stays.
    void OnBackButton() override { TutorialArrow::OpenQuitWindowKeepingInputLock(); }

    static void Describe(engine::Schema<TutorialArrowWindow>& s) { s.Base<QMViewController>(); }

protected:
    void OnDestroyed() override;

private:
    friend class TutorialArrow;
    static inline engine::Ref<TutorialArrowWindow> open_;
    // Every open arrow window, one per target; entries whose window went are dropped when met.
    static inline std::vector<engine::Ref<TutorialArrowWindow>> windows_;
};
