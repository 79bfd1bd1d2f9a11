/*
 * Snaps objects to whole units or whole screen pixels, and breaks dotted text into lines that fit
 * a box. Round works on local positions, while the Correct functions project a world position
 * through a camera, round it there and project it back. The scene-wide calls gather the active
 * roots and hand each to a recursive walk that treats the object first and its children after.
 * BreakDottedText does no measuring of its own: CreateTextFromColliderToLink gives it a callback
 * that uses the text mesh itself as the ruler.
 */
#include "core/text/TextFormer.h"

#include <cmath>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/atlas/TextMesh.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "platform/engine/scenes/Application.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Renderer.h"
#include "platform/ui/layout/UIGrid.h"
#include "platform/ui/layout/UITable.h"

namespace {

// The camera that draws the object: the first whose culling mask holds the object's layer.
engine::Camera* ViewCamera(const engine::GameObject* obj) {
    // The layer is a bit index: layer 5 is tested against mask bit 32. Where several cameras show
    // the layer, the order of allCameras() decides.
    for (engine::Camera* cam : engine::Camera::allCameras())
        if (cam->cullingMask() & (1 << obj->layer())) return cam;
    return nullptr;
}

// Only the roots are filtered by activity; the recursive walks make no such check on children. The
// list is complete before a caller starts moving objects.
std::vector<engine::GameObject*> ActiveRoots() {
    std::vector<engine::GameObject*> out;
    if (auto* app = engine::Application::Current())
        for (auto* scene : app->loadedScenes())
            for (auto* root : scene->GetRootGameObjects())
                if (root->activeInHierarchy()) out.push_back(root);
    return out;
}

}  // namespace

void TextFormer::Round(engine::Transform* t) { Round(t, false); }

void TextFormer::Round(engine::GameObject* g) {
    if (g) Round(g->transform(), false);
}

void TextFormer::Round(engine::Transform* t, bool z) {
    if (!t) return;
    // The position is relative to the parent, so the result is whole in the parent's units, not
    // necessarily in the world. With the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    engine::Vector3 p = t->localPosition();
    // nearbyint rounds halves to the even neighbour and keeps values beyond the int range intact.
    p.x = std::nearbyint(p.x);
    p.y = std::nearbyint(p.y);
    if (z) p.z = std::nearbyint(p.z);
    t->SetLocalPosition(p);
}

void TextFormer::MakeRound(const std::vector<engine::Transform*>& allChildrenInContainer) {
    // Null entries are skipped by Round, and z stays as it was.
    for (auto* t : allChildrenInContainer) Round(t);
}

std::string TextFormer::BreakDottedText(const std::string& text, float maxWidth, const MeasureWidth& measure,
                                        std::string_view objectName, std::string_view fontName) {
    const std::vector<std::string> words = engine::str::Split(text, '.');
    std::vector<std::string> lines;
    std::string current;
    int count = 0;
    // The index moves on only when a word is placed or dropped. A word that overflows a started
    // line is tried once more alone, so the loop ends.
    for (std::size_t i = 0; i < words.size();) {
        const std::string& word = words[i];
        // count, not an empty current, tells whether the line has begun: after an empty first word
        // the next trial still gets its dot.
        const std::string trial = count == 0 ? word : current + "." + word;
        // Without a measure function every trial fits, and the text stays on one line.
        if (!(measure && measure(trial) > maxWidth)) {
            current = trial;
            ++count;
            ++i;
            continue;
        }
        // Cutting the word off the trial leaves the line so far with its dot. With one unit per
        // character and a width of 6, "ab.cd.ef" measures 8, so "ab.cd." is stored and "ef" is
        // tried again. With count 0 the trial is the word alone and nothing remains, which marks a
        // word too wide for any line.
        std::string rest = trial.substr(0, trial.size() - word.size());
        if (!rest.empty()) {
            lines.push_back(std::move(rest));
            current.clear();
            count = 0;
            continue;  // the same word starts the next line
        }
        engine::Debug::LogError("Object: " + std::string(objectName) + " Word: " + word +
                                "is a very big! Please change word or change font : " + std::string(fontName));
        current.clear();
        count = 0;
        ++i;
    }
    // The last line has no following word to push it out, so it is added here, without a dot.
    if (!current.empty()) lines.push_back(std::move(current));
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out += lines[i];
        if (i + 1 < lines.size()) out += "\n";
    }
    return out;
}

void TextFormer::MakeRound(engine::ui::UITable* root) {
    if (!root) return;
    Round(root->transform());
    MakeRound(root->GetChildList());
}

void TextFormer::MakeRound(engine::ui::UIGrid* root) {
    if (!root) return;
    Round(root->transform());
    MakeRound(root->GetChildList());
}

// ---- positions on whole pixels

engine::Vector3 TextFormer::CorrectPosition(engine::GameObject* sprite, engine::Vector3 pos, engine::Camera* cam) {
    if (!cam || !sprite || !sprite->GetComponent<engine::MeshRenderer>()) return pos;
    // At the camera's own depth a perspective projection has no usable screen point; an
    // orthographic one does not depend on depth.
    if (!cam->orthographic() && cam->transform()->position().z == pos.z) return pos;
    engine::Vector3 pixels = cam->WorldToScreenPoint(pos);
    // Screen point (10.2, 7.8) becomes (11, 7). The depth in pixels.z is left alone, because
    // ScreenToWorldPoint needs it for the way back.
    pixels.x = std::ceil(pixels.x);
    pixels.y = std::floor(pixels.y);
    engine::Vector3 world = cam->ScreenToWorldPoint(pixels);
    // The round trip through the screen may disturb z, so the exact input depth is put back.
    world.z = pos.z;
    return world;
}

engine::Vector3 TextFormer::CorrectSpritePosition(engine::AtlasSprite* sprite, engine::Vector3 pos,
                                                  engine::Camera* cam) {
    return sprite ? CorrectPosition(sprite->gameObject(), pos, cam) : pos;
}

engine::Vector3 TextFormer::CorrectTextPosition(engine::TextMesh* text, engine::Vector3 pos, engine::Camera* cam) {
    return text ? CorrectPosition(text->gameObject(), pos, cam) : pos;
}

void TextFormer::CorrectObjectRec(engine::GameObject* root, bool sprites, bool texts) {
    if (!root) return;
    engine::Transform* t = root->transform();
    // The flag is part of the condition: with sprites off, an object that has both components
    // falls through to its text mesh. If no camera sees the object, ViewCamera gives null and the
    // position comes back unchanged.
    if (auto* sprite = root->GetComponent<engine::AtlasSprite>(); sprite && sprites)
        t->SetPosition(CorrectSpritePosition(sprite, t->position(), ViewCamera(root)));
    else if (auto* text = root->GetComponent<engine::TextMesh>(); text && texts)
        t->SetPosition(CorrectTextPosition(text, t->position(), ViewCamera(root)));
    // Children come after the parent's move, so each child's world position is read once the
    // parent is in place.
    for (int i = 0; i < t->childCount(); ++i) CorrectObjectRec(t->GetChild(i)->gameObject(), sprites, texts);
}

void TextFormer::CorrectScene(bool sprites, bool texts) {
    for (auto* root : ActiveRoots()) CorrectObjectRec(root, sprites, texts);
}

void TextFormer::CorrectSceneLayer(bool sprites, bool texts) {
    engine::GameObject* layer = SceneBehaviourEx::SceneLayerObject();
    if (layer && !layer->transform()->parent()) CorrectObjectRec(layer, sprites, texts);
}

void TextFormer::MakePixelPerfectRec(engine::GameObject* root, bool sprites, bool texts) {
    if (!root) return;
    if (auto* sprite = root->GetComponent<engine::AtlasSprite>(); sprite && sprites) {
        sprite->MakePixelPerfect();
    } else if (auto* text = root->GetComponent<engine::TextMesh>(); text && texts) {
        text->MakePixelPerfect();
        text->Commit();
    }
    engine::Transform* t = root->transform();
    for (int i = 0; i < t->childCount(); ++i) MakePixelPerfectRec(t->GetChild(i)->gameObject(), sprites, texts);
}

void TextFormer::MakePixelPerfectRec(engine::GameObject* root, bool sprites, bool texts, engine::Camera* inside) {
    if (!root) return;
    // ViewCamera yields the first matching camera, so an object shown by two cameras counts only
    // for the first. A null `inside` picks the objects no camera shows. Children are visited even
    // when the parent is not seen, since each is tested by its own layer.
    const bool seen = ViewCamera(root) == inside;
    if (auto* sprite = root->GetComponent<engine::AtlasSprite>(); sprite && sprites) {
        if (seen) sprite->MakePixelPerfect();
    } else if (auto* text = root->GetComponent<engine::TextMesh>(); text && texts) {
        if (seen) {
            text->MakePixelPerfect();
            text->Commit();
        }
    }
    engine::Transform* t = root->transform();
    for (int i = 0; i < t->childCount(); ++i) MakePixelPerfectRec(t->GetChild(i)->gameObject(), sprites, texts, inside);
}

void TextFormer::MakeScenePixelPerfect(bool sprites, bool texts) {
    for (auto* root : ActiveRoots()) MakePixelPerfectRec(root, sprites, texts);
}

void TextFormer::MakeScenePixelPerfect(bool sprites, bool texts, engine::Camera* inside) {
    for (auto* root : ActiveRoots()) MakePixelPerfectRec(root, sprites, texts, inside);
}

// ---- line breaking to a collider's width

void TextFormer::CreateTextFromColliderToLink(engine::TextMesh* textMesh, engine::Collider* collider) {
    auto* box = dynamic_cast<engine::BoxCollider*>(collider);
    if (!textMesh || !box) return;
    const float width = box->size().x;
    // Each trial is set on the mesh, which is then measured, as the toolkit measures a text.
    auto measure = [textMesh](const std::string& trial) {
        // The byte count is never below the character count, so maxChars leaves room for the whole
        // trial before it is measured.
        textMesh->text = trial;
        textMesh->maxChars = static_cast<int>(trial.size()) + 1;
        return textMesh->EstimatedWidth();
    };
    // A copy is needed because each measurement overwrites the mesh's text; the finished lines
    // replace the last trial at the end.
    const std::string source = textMesh->text;
    textMesh->text.clear();
    const std::string lines = BreakDottedText(source, width, measure, textMesh->gameObject()->name(), textMesh->font);
    textMesh->text = lines;
    textMesh->maxChars = static_cast<int>(lines.size()) + 1;
}
