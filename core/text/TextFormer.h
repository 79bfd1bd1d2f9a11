#pragma once
// Keeps laid-out objects on whole units so that atlas pixel art is never drawn between pixels, and breaks a
// dotted text into lines that fit a width.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"

namespace engine {
class AtlasSprite;
class Camera;
class Collider;
class GameObject;
class TextMesh;
class Transform;
namespace ui {
class UIGrid;
class UITable;
}  // namespace ui
}  // namespace engine

class TextFormer {
public:
    // Local x and y rounded to whole units, halves to even; z too when `z` is set. Null does nothing.
    static void Round(engine::Transform* t);
    static void Round(engine::GameObject* g);
    static void Round(engine::Transform* t, bool z);
    static void MakeRound(const std::vector<engine::Transform*>& allChildrenInContainer);
    // The table's or grid's own transform, then the children it arranges, in its order. Run after it has
    // repositioned its rows. Null does nothing.
    static void MakeRound(engine::ui::UITable* root);
    static void MakeRound(engine::ui::UIGrid* root);

    // World position `pos` moved to whole screen pixels of `cam` (x up, y down) at depth pos.z. Unchanged
    // without a camera, for a perspective camera standing at depth pos.z, or when `sprite` is missing or has no
    // mesh renderer.
    static engine::Vector3 CorrectPosition(engine::GameObject* sprite, engine::Vector3 pos, engine::Camera* cam);
    static engine::Vector3 CorrectSpritePosition(engine::AtlasSprite* sprite, engine::Vector3 pos, engine::Camera* cam);
    static engine::Vector3 CorrectTextPosition(engine::TextMesh* text, engine::Vector3 pos, engine::Camera* cam);
    // Moves the root's sprite (else its text mesh) to whole pixels of the camera that sees it, then every
    // child in order, depth first.
    static void CorrectObjectRec(engine::GameObject* root, bool sprites, bool texts);
    static void CorrectObjectRec(engine::GameObject* root) { CorrectObjectRec(root, true, true); }
    static void CorrectObjectsInactiveRec(engine::GameObject* root, bool sprites, bool texts) {
        CorrectObjectRec(root, sprites, texts);
    }
    // CorrectObjectRec on every active root object of the loaded scenes.
    static void CorrectScene(bool sprites, bool texts);
    // CorrectObjectRec on the object of the scene's Scene layer when it exists and is a root object.
    static void CorrectSceneLayer(bool sprites, bool texts);
    // Makes the root's sprite pixel-perfect (else its text mesh, which is then committed), then every child,
    // depth first; with `inside`, only sprites and texts seen by that camera.
    static void MakePixelPerfectRec(engine::GameObject* root, bool sprites, bool texts);
    static void MakePixelPerfectRec(engine::GameObject* root, bool sprites, bool texts, engine::Camera* inside);
    static void MakeScenePixelPerfect(bool sprites, bool texts);
    static void MakeScenePixelPerfect(bool sprites, bool texts, engine::Camera* inside);

    // Breaks the text mesh's dotted text into lines no wider than the box collider along x; nothing when the
    // collider is missing or not a box collider.
    static void CreateTextFromColliderToLink(engine::TextMesh* textMesh, engine::Collider* collider);

    // The width a text would take on screen, in the units of `maxWidth`.
    using MeasureWidth = std::function<float(const std::string& text)>;
    // Splits `text` at every "." and fills lines no wider than `maxWidth` (the separating "." stays at the end
    // of a line); lines are joined with "\n". A word wider than `maxWidth` on its own is dropped with an
    // error naming the object and the font.
    static std::string BreakDottedText(const std::string& text, float maxWidth, const MeasureWidth& measure,
                                       std::string_view objectName, std::string_view fontName);
};
