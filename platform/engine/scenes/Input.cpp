/*
 * Holds one shared feed with two halves: events queued by the Inject calls, and the sample that
 * the query methods read. BeginFrame moves data from the first half to the second, so the answers
 * hold still between two calls of it unless Reset clears them. It settles touches first, then the
 * pointer and one button event, then lets the first touch override the mouse, and works out the
 * down and up edges from the result.
 */
#include "platform/engine/scenes/Input.h"

#include <algorithm>
#include <deque>

namespace engine {
namespace {
struct QueuedTouch {
    int fingerId;
    Vector2 position;
    TouchPhase phase;
};

struct QueuedButton {
    int button;
    Vector2 position;
    bool down;
};

struct Feed {
    // Queued for coming frames.
    std::deque<QueuedTouch> queue;
    Vector2 queuedMouse;
    bool queuedLeft = false;
    bool mouseQueued = false;
    std::deque<QueuedButton> buttons;
    std::vector<KeyCode> queuedKeys;
    // The sample of the current frame.
    std::vector<Touch> touches;
    Vector2 mouse;
    bool left = false, leftDown = false, leftUp = false;
    bool right = false, rightDown = false, rightUp = false;
    std::vector<KeyCode> keys;
};

Feed& F() {
    static Feed feed;
    return feed;
}

bool Over(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }
}  // namespace

bool Input::simulateMouseWithTouches = true;

void Input::InjectTouch(int fingerId, Vector2 position, TouchPhase phase) {
    F().queue.push_back({fingerId, position, phase});
}

void Input::InjectMouse(Vector2 position, bool leftButton) {
    Feed& f = F();
    f.queuedMouse = position;
    f.queuedLeft = leftButton;
    f.mouseQueued = true;
}

void Input::InjectMouseButton(int button, Vector2 position, bool down) {
    if (button == 0 || button == 1) F().buttons.push_back({button, position, down});
}

void Input::InjectKeyDown(KeyCode key) { F().queuedKeys.push_back(key); }

void Input::BeginFrame() {
    Feed& f = F();
    // Ended touches have had their one frame and go now; the rest count as Stationary unless an
    // event below says otherwise.
    std::erase_if(f.touches, [](const Touch& t) { return Over(t.phase); });
    for (Touch& t : f.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // One event per finger this frame; the rest wait, in order.
    std::vector<int> served;
    // Postponed events collect here, because adding to the queue while walking it would invalidate
    // the loop's iterators.
    std::deque<QueuedTouch> later;
    for (const QueuedTouch& q : f.queue) {
        if (std::find(served.begin(), served.end(), q.fingerId) != served.end()) {
            later.push_back(q);
            continue;
        }
        auto it =
            std::find_if(f.touches.begin(), f.touches.end(), [&](const Touch& t) { return t.fingerId == q.fingerId; });
        if (q.phase == TouchPhase::Began) {
            if (it != f.touches.end()) {  // landing again without a lift: the old touch ends first
                it->phase = TouchPhase::Canceled;
                // The landing waits: this frame shows Canceled, the next BeginFrame removes that
                // touch, and the kept Began then adds a new one.
                later.push_back(q);
            } else {
                f.touches.push_back({q.fingerId, q.position, {}, TouchPhase::Began});
            }
        } else if (it != f.touches.end()) {
            // Needs the old position, so it comes before the assignment: a move from (512, 384) to
            // (520, 384) gives (8, 0).
            it->deltaPosition = q.position - it->position;
            it->position = q.position;
            it->phase = q.phase == TouchPhase::Stationary ? TouchPhase::Stationary : q.phase;
        } else {
            // Skips the served mark, so a Began queued behind this event for the same finger can
            // still land in this frame.
            continue;  // a move or lift of a finger that is not down
        }
        served.push_back(q.fingerId);
    }
    f.queue = std::move(later);

    // Saved before any source changes the buttons, as the edges below compare against the previous
    // frame.
    const bool wasLeft = f.left, wasRight = f.right;
    // Only the latest InjectMouse since the last frame counts; without one, the pointer and left
    // button keep their state.
    if (f.mouseQueued) {
        f.mouse = f.queuedMouse;
        f.left = f.queuedLeft;
        f.mouseQueued = false;
    }
    if (!f.buttons.empty()) {
        const QueuedButton b = f.buttons.front();
        f.buttons.pop_front();
        f.mouse = b.position;
        (b.button == 0 ? f.left : f.right) = b.down;
    }
    if (simulateMouseWithTouches && !f.touches.empty()) {
        // On the lift frame the touch is still listed but counts as released, which is what
        // produces leftUp.
        f.mouse = f.touches.front().position;
        f.left = !Over(f.touches.front().phase);
    }
    f.leftDown = f.left && !wasLeft;
    f.leftUp = !f.left && wasLeft;
    f.rightDown = f.right && !wasRight;
    f.rightUp = !f.right && wasRight;
    f.keys = std::move(f.queuedKeys);
    f.queuedKeys.clear();
}

void Input::Reset() {
    F() = Feed{};
    simulateMouseWithTouches = true;
}

int Input::touchCount() { return static_cast<int>(F().touches.size()); }
const std::vector<Touch>& Input::touches() { return F().touches; }
// An index out of range throws std::out_of_range; a negative one converts to a huge value and
// throws too.
const Touch& Input::GetTouch(int index) { return F().touches.at(static_cast<std::size_t>(index)); }
Vector3 Input::mousePosition() { return {F().mouse.x, F().mouse.y, 0}; }
bool Input::GetMouseButton(int button) { return button == 0 ? F().left : button == 1 && F().right; }
bool Input::GetMouseButtonDown(int button) { return button == 0 ? F().leftDown : button == 1 && F().rightDown; }
bool Input::GetMouseButtonUp(int button) { return button == 0 ? F().leftUp : button == 1 && F().rightUp; }
bool Input::GetKeyDown(KeyCode key) {
    const auto& k = F().keys;
    return std::find(k.begin(), k.end(), key) != k.end();
}
bool Input::anyKeyDown() { return !F().keys.empty(); }

}  // namespace engine
