// Dragging a scene object with a finger: threshold, grab offset, lift towards the camera, locks, bounds,
// veto and reset. The scene camera shows one world unit per screen pixel around the origin.
#include <gtest/gtest.h>

#include "core/startup/Platformer.h"
#include "gui/widgets/DragAndDropController.h"
#include "scene/InputSink.h"
#include "scene/InputTestSupport.h"

namespace {

using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

// Puts a draggable piece of size 40 at the origin at depth 5 and records the controller's events
// by name, so a test can compare their exact order.
class DragTest : public inputtest::InputFixture {
protected:
    DragTest() {
        Platformer::ResetForTests();
        piece = Target("Piece", {0, 0}, 40);
        piece->transform()->SetLocalPosition({0, 0, 5});
        drag = piece->AddComponent<DragAndDropController>();
        // Builds a handler that appends its event's name to the record.
        auto rec = [this](const char* what) { return [this, what] { fired.push_back(what); }; };
        drag->OnDown.Add(rec("Down"));
        drag->OnStart.Add(rec("Start"));
        drag->OnDrag.Add(rec("Drag"));
        drag->OnFinish.Add(rec("Finish"));
        drag->OnClick.Add(rec("Click"));
        Frames(1);  // the controller starts
    }
    ~DragTest() override { Platformer::ResetForTests(); }
    // One touch event followed by one frame, in which the controller handles it.
    void Step(Vector2 world, TouchPhase phase) {
        Touch(0, world, phase);
        Frame();
    }
    Vector3 Pos() const { return piece->transform()->position(); }
    // Screen to world goes through floats: positions agree within a thousandth.
    static void Near(Vector3 got, Vector3 want, const char* why = "") {
        EXPECT_NEAR(got.x, want.x, 1e-3) << why;
        EXPECT_NEAR(got.y, want.y, 1e-3) << why;
        EXPECT_NEAR(got.z, want.z, 1e-3) << why;
    }

    engine::GameObject* piece = nullptr;
    DragAndDropController* drag = nullptr;
    std::vector<std::string> fired;
};

TEST_F(DragTest, NineUnitsClickTenUnitsDrag) {
    EXPECT_EQ(drag->dragThreshold, 10);
    Step({0, 0}, TouchPhase::Began);
    // Nine units stay under the threshold of 10, so the release counts as a click and the piece
    // does not move.
    Step({9, 0}, TouchPhase::Moved);
    Step({9, 0}, TouchPhase::Ended);
    EXPECT_EQ(fired, (std::vector<std::string>{"Down", "Click"}));
    EXPECT_EQ(Pos(), (Vector3{0, 0, 5}));

    fired.clear();
    Step({0, 0}, TouchPhase::Began);
    // The distance is sqrt(36 + 64) = 10, and reaching the threshold is enough. The same move
    // raises both Start and the first Drag.
    Step({6, 8}, TouchPhase::Moved);  // 10 units away
    Step({10, 8}, TouchPhase::Moved);
    Step({10, 8}, TouchPhase::Ended);
    EXPECT_EQ(fired, (std::vector<std::string>{"Down", "Start", "Drag", "Drag", "Finish"}));
}

TEST_F(DragTest, GrabOffsetStaysAndTheObjectIsLiftedWhileDragged) {
    // The finger holds the piece 5 units left of its centre and that gap is kept: a finger at x 25
    // puts the piece at x 30.
    Step({-5, 0}, TouchPhase::Began);  // 5 units left of the centre
    Step({-5, 20}, TouchPhase::Moved);
    Near(Pos(), {0, 20, -5}, "start z 5 minus 10 while dragged");
    Step({25, 30}, TouchPhase::Moved);
    Near(Pos(), {30, 30, -5});
    Step({25, 30}, TouchPhase::Ended);
    Near(Pos(), {30, 30, 5}, "back at the start depth");
    // The reset goes back to the place before the drag, not to where the piece was dropped.
    drag->ResetPosition();
    EXPECT_EQ(Pos(), (Vector3{0, 0, 5}));
}

TEST_F(DragTest, LockedAxisAndBoundsHoldTheObject) {
    // X is locked although the bounds would allow 50, so an unchanged x is due to the lock. Y
    // shows the bounds: a finger at 150 leaves the piece at 30.
    drag->moveX = false;
    drag->restrictMovePosition = true;
    drag->bounds = engine::Bounds({0, 0, 0}, {100, 60, 0});  // y within -30..30
    Step({0, 0}, TouchPhase::Began);
    Step({50, 20}, TouchPhase::Moved);
    EXPECT_EQ(Pos().x, 0);
    EXPECT_NEAR(Pos().y, 20, 1e-3);
    Step({50, 150}, TouchPhase::Moved);
    EXPECT_EQ(Pos().x, 0);
    EXPECT_EQ(Pos().y, 30);
    Step({50, 150}, TouchPhase::Ended);
    EXPECT_EQ(Pos().y, 30);
}

TEST_F(DragTest, DisablingInStartVetoesTheDrag) {
    // This handler runs after the recording one, so Start is still recorded. Disabling here must
    // stop the Drag of the same move and clear the press, so the later move and release raise
    // neither Finish nor Click.
    drag->OnStart.Add([this] { drag->SetEnabled(false); });
    Step({0, 0}, TouchPhase::Began);
    Step({30, 0}, TouchPhase::Moved);
    EXPECT_EQ(Pos(), (Vector3{0, 0, 5}));
    EXPECT_FALSE(drag->wasDownCall);
    EXPECT_FALSE(drag->isDragThresholdOver);
    Step({40, 0}, TouchPhase::Moved);
    Step({40, 0}, TouchPhase::Ended);
    EXPECT_EQ(fired, (std::vector<std::string>{"Down", "Start"}));
}

TEST_F(DragTest, DragWithoutAPressActsAsPressThenDrag) {
    // The touch lands outside the piece, so the controller gets no press of its own.
    Step({200, 200}, TouchPhase::Began);  // pressed elsewhere
    auto* sink = piece->GetComponent<InputSink>();
    // Raising the drag directly makes the controller take the press first. The finger has not
    // moved from that point, so Down is the one event.
    sink->OnDrag.Raise(piece);  // the finger is still at (200, 200): the press is taken there
    EXPECT_EQ(fired, (std::vector<std::string>{"Down"}));
    EXPECT_TRUE(drag->wasDownCall);
    EXPECT_NEAR(drag->startInputPosition.x, 200, 1e-3);
}

}  // namespace
