#pragma once
// Keeps laid-out objects on whole units so that atlas pixel art is never drawn between pixels, and breaks a
// dotted text into lines that fit a width.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class TextFormer {
public:
    // Local x and y rounded to whole units, halves to even; z too when `z` is set. Null does nothing.
    static void Round(engine::Transform* t);
    static void Round(engine::GameObject* g);
    static void Round(engine::Transform* t, bool z);
    static void MakeRound(const std::vector<engine::Transform*>& allChildrenInContainer);

    // The width a text would take on screen, in the units of `maxWidth`.
    using MeasureWidth = std::function<float(const std::string& text)>;
    // Splits `text` at every "." and fills lines no wider than `maxWidth` (the separating "." stays at the end
    // of a line); lines are joined with "\n". A word wider than `maxWidth` on its own is dropped with an
    // error naming the object and the font.
    static std::string BreakDottedText(const std::string& text, float maxWidth, const MeasureWidth& measure,
                                       std::string_view objectName, std::string_view fontName);
};
