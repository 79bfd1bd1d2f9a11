/*
 * Animates two texture layers of one material, each with its own timer, index and scroll offset.
 * Start picks the material, builds the texture list and brings both indexes into its range; Update
 * relies on that and moves them on. An empty list makes both stop early.
 */
#include "scene/effects/Shield.h"

#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/Renderer.h"
#include "platform/engine/scenes/Time.h"

QM_COMPONENT(Shield, "Shield");

// The second modulo brings negative indexes into range: -1 with 5 textures gives -1 + 5 = 4. An
// empty list returns null before the division.
std::shared_ptr<engine::Texture2D> Shield::TextureAt(int index) {
    const int n = int(loaded_.size());
    if (n == 0) return nullptr;
    return loaded_[std::size_t(((index % n) + n) % n)];
}

void Shield::Start() {
    if (auto* r = gameObject()->GetComponent<engine::Renderer>();
        r && !r->sharedMaterials().empty() && r->sharedMaterials().front())
        material_ = r->sharedMaterials().front();
    else
        material_ = std::make_shared<engine::Material>();
    // The entries carry just a name and a resource path here.
    for (const std::string& path : Textures) {
        auto t = std::make_shared<engine::Texture2D>();
        t->name = path;
        t->resourcePath = path;
        loaded_.push_back(std::move(t));
    }
    if (loaded_.empty()) {
        engine::Debug::LogWarning("Shield on " + gameObject()->name() + ": no textures; nothing to show");
        return;
    }
    // The second layer starts at the ninth texture; a shorter list wraps round instead of reading past its end.
    if (int(loaded_.size()) <= std::max(texIndex1, texIndex2))
        engine::Debug::LogWarning("Shield on " + gameObject()->name() + ": " + std::to_string(loaded_.size()) +
                                  " textures, fewer than 9; indexes wrap around");
    // With 5 textures the starting index 8 of the second layer becomes 3.
    const int n = int(loaded_.size());
    texIndex1 = ((texIndex1 % n) + n) % n;
    texIndex2 = ((texIndex2 % n) + n) % n;
    material_->SetTexture("_MainTex1", TextureAt(texIndex1));
    material_->SetTexture("_MainTex2", TextureAt(texIndex2));
}

void Shield::Update() {
    if (loaded_.empty() || !material_) return;
    const float dt = engine::Time::deltaTime();
    const int n = int(loaded_.size());
    currTexTime1 += dt;
    currTexTime2 += dt;
    // Subtracting the period instead of zeroing the timer keeps the overshoot: 1.02 with a period
    // of 1 leaves 0.02. A layer moves at most one texture per frame, and a longer delay is worked
    // off over the following frames.
    if (currTexTime1 > BlendingTime1) {
        currTexTime1 -= BlendingTime1;
        texIndex1 = (texIndex1 + 1) % n;
        material_->SetTexture("_MainTex1", TextureAt(texIndex1));
    }
    if (currTexTime2 > BlendingTime2) {
        currTexTime2 -= BlendingTime2;
        texIndex2 = (texIndex2 + 1) % n;
        material_->SetTexture("_MainTex2", TextureAt(texIndex2));
    }
    texOffset1 = texOffset1 + OffsetSpeed1 * dt;
    texOffset2 = texOffset2 + OffsetSpeed2 * dt;
    material_->SetTextureOffset("_MainTex1", texOffset1);
    material_->SetTextureOffset("_MainTex2", texOffset2);
}

void Shield::Describe(engine::Schema<Shield>& s) {
    s.Field("Textures", &Shield::Textures)
        .Field("BlendingTime1", &Shield::BlendingTime1)
        .Field("BlendingTime2", &Shield::BlendingTime2)
        .Field("OffsetSpeed1", &Shield::OffsetSpeed1)
        .Field("OffsetSpeed2", &Shield::OffsetSpeed2);
}
