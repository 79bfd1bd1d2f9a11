#pragma once
// The desktop window of the host (SDL2): shows rendered frames and reports what the user does. Only the
// host opens one; without it nothing needs a display.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderTexture.h"

namespace engine::render {

class DesktopWindow {
public:
    struct Pointer {
        // Down, Move and Up are the left button's; the right button only presses and releases.
        enum class Kind { Down, Move, Up, RightDown, RightUp } kind;
        int x = 0, y = 0;  // window pixels from the top-left corner
    };
    // What happened since the last poll.
    struct Input {
        bool quit = false;  // the window was closed
        bool back = false;  // Escape went down
        bool resized = false;
        int width = 0, height = 0;     // the drawable size after a resize
        std::vector<Pointer> pointer;  // mouse button events, in order
    };

    DesktopWindow();
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // False with the reason when no window can be opened (no display).
    bool Open(const std::string& title, int width, int height, std::string* error = nullptr);
    bool isOpen() const;
    void Poll(Input& input);
    // Shows the frame, stretched to the window.
    void Present(const RenderTexture& frame);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::render
