/*
 * Wraps one SDL window with a software renderer and a streaming texture, all held in Impl, whose
 * existence is what "open" means. Open builds the chain, and Poll turns queued SDL events into one
 * Input. Present uploads a frame to the texture and stretches it over the window. Before a
 * successful Open, Poll only clears its result and Present does nothing.
 */
#include "platform/render/DesktopWindow.h"

#include <SDL.h>

namespace engine::render {

struct DesktopWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0, textureHeight = 0;
    // Which buttons are held, kept between polls because a press and its release may arrive in
    // different ones.
    bool buttonDown = false, rightDown = false;
    // Releases in reverse order of creation: the texture belongs to the renderer and the renderer
    // to the window. The null checks let it clean up after an Open that stopped halfway.
    ~Impl() {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

DesktopWindow::DesktopWindow() = default;
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
DesktopWindow::~DesktopWindow() = default;

bool DesktopWindow::Open(const std::string& title, int width, int height, std::string* error) {
    // The SDL error is copied before the reset, since tearing down calls SDL again and could
    // change it.
    auto fail = [&](const char* what) {
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        impl_.reset();
        return false;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("no display: ") + SDL_GetError();
        // No Impl exists yet whose destructor would shut SDL down, so it is done directly.
        SDL_Quit();
        return false;
    }
    impl_ = std::make_unique<Impl>();
    impl_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_RESIZABLE);
    if (!impl_->window) return fail("the window cannot be opened");
    // Frames are drawn in memory; the window only shows them, so the software path is enough everywhere.
    impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl_->renderer) return fail("the window cannot draw");
    return true;
}

bool DesktopWindow::isOpen() const { return impl_ != nullptr; }

void DesktopWindow::Poll(Input& input) {
    // Clears the caller's old events too, so one Input can be reused for each poll.
    input = {};
    if (!impl_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                input.quit = true;
                break;
            case SDL_KEYDOWN:
                // Holding Escape sends repeated key-downs; only the first counts.
                if (e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat) input.back = true;
                break;
            case SDL_WINDOWEVENT:
                // Several size changes in one poll leave just the last size.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    input.resized = true;
                    input.width = e.window.data1;
                    input.height = e.window.data2;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    impl_->buttonDown = true;
                    input.pointer.push_back({Pointer::Kind::Down, e.button.x, e.button.y});
                } else if (e.button.button == SDL_BUTTON_RIGHT && !impl_->rightDown) {
                    impl_->rightDown = true;
                    input.pointer.push_back({Pointer::Kind::RightDown, e.button.x, e.button.y});
                }
                break;
            case SDL_MOUSEBUTTONUP:
                // A release counts only after a press seen here, so a receiver gets no Up without
                // a Down.
                if (e.button.button == SDL_BUTTON_LEFT && impl_->buttonDown) {
                    impl_->buttonDown = false;
                    input.pointer.push_back({Pointer::Kind::Up, e.button.x, e.button.y});
                } else if (e.button.button == SDL_BUTTON_RIGHT && impl_->rightDown) {
                    impl_->rightDown = false;
                    input.pointer.push_back({Pointer::Kind::RightUp, e.button.x, e.button.y});
                }
                break;
            case SDL_MOUSEMOTION:
                // Motion matters only during a drag with the left button; plain hovering is
                // dropped.
                if (impl_->buttonDown) input.pointer.push_back({Pointer::Kind::Move, e.motion.x, e.motion.y});
                break;
            default:
                break;
        }
    }
}

void DesktopWindow::Present(const RenderTexture& frame) {
    if (!impl_ || !frame.IsCreated()) return;
    // The texture is kept while the frame size stays the same and rebuilt when either side
    // changes.
    if (!impl_->texture || impl_->textureWidth != frame.width() || impl_->textureHeight != frame.height()) {
        if (impl_->texture) SDL_DestroyTexture(impl_->texture);
        // ABGR8888 is R, G, B, A in memory on little-endian machines, as the frame holds them.
        impl_->texture = SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING,
                                           frame.width(), frame.height());
        impl_->textureWidth = frame.width();
        impl_->textureHeight = frame.height();
        // With the texture null, the next Present tries to create it again.
        if (!impl_->texture) return;
    }
    // The last argument is bytes per row, four per pixel: a frame 800 wide has rows of 3200 bytes.
    SDL_UpdateTexture(impl_->texture, nullptr, frame.data(), frame.width() * 4);
    SDL_RenderClear(impl_->renderer);
    SDL_RenderCopy(impl_->renderer, impl_->texture, nullptr, nullptr);
    SDL_RenderPresent(impl_->renderer);
}

}  // namespace engine::render
