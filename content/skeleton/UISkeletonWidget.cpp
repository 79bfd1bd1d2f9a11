/*
 * Runs a skeletal animation inside a UI widget. OnInit loads the asset and Initialize builds the
 * skeleton and animation state from the same data, taking one atlas reference. Each update
 * advances and poses the skeleton, then marks the widget as changed if the picture may differ.
 * OnFill turns the current pose into vertices, so a pose change shows only after such a mark.
 */
#include "content/skeleton/UISkeletonWidget.h"

#include <exception>

#include "content/bundles/DynamicResourcesManager.h"
#include "platform/base/Log.h"
#include "platform/engine/scenes/Application.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/scenes/Time.h"

void UISkeletonWidget::Describe(engine::Schema<UISkeletonWidget>& s) {
    s.Base<engine::ui::UIWidget>().Field("skeletonDataAsset", &UISkeletonWidget::skeletonDataAssetPath);
    s.Field("initialSkinName", &UISkeletonWidget::initialSkinName);
    s.Field("initialFlipX", &UISkeletonWidget::initialFlipX).Field("initialFlipY", &UISkeletonWidget::initialFlipY);
    s.Field("startingAnimation", &UISkeletonWidget::startingAnimation);
    s.Field("startingLoop", &UISkeletonWidget::startingLoop).Field("timeScale", &UISkeletonWidget::timeScale);
    s.Field("freeze", &UISkeletonWidget::freeze).Field("unscaledTime", &UISkeletonWidget::unscaledTime);
    s.Field("scale", &UISkeletonWidget::scale_).Field("offset", &UISkeletonWidget::offset_);
}

void UISkeletonWidget::SetScale(engine::Vector3 v) {
    // An equal value returns early, so setting the same scale every frame causes no rebuild.
    if (v == scale_) return;
    scale_ = v;
    MarkAsChanged();
}

void UISkeletonWidget::SetOffset(engine::Vector3 v) {
    if (v == offset_) return;
    offset_ = v;
    MarkAsChanged();
}

std::shared_ptr<engine::Material> UISkeletonWidget::material() const {
    // An explicitly set material wins; otherwise the first material of the collection's current
    // variant is used, or null if it has none.
    if (mat) return mat;
    if (!skeletonDataAsset || !skeletonDataAsset->spriteCollection) return nullptr;
    auto inst = skeletonDataAsset->spriteCollection->inst();
    return inst && !inst->materialInsts.empty() ? inst->materialInsts.front() : nullptr;
}

std::shared_ptr<engine::Texture2D> UISkeletonWidget::mainTexture() const {
    // Without a data asset there is no texture, even when mat is set.
    auto m = skeletonDataAsset ? material() : nullptr;
    return m ? m->mainTexture : nullptr;
}

std::string UISkeletonWidget::shader() const {
    auto m = material();
    return m ? m->shader : std::string();
}

std::shared_ptr<const engine::skeleton::SkeletonData> UISkeletonWidget::SkeletonData() const {
    return skeleton ? skeleton->Data() : nullptr;
}

void UISkeletonWidget::Initialize(bool overwrite) {
    // An existing skeleton is kept unless overwrite is set. Missing data also returns before
    // anything is replaced, so the old skeleton stays usable.
    if ((skeleton && !overwrite) || !skeletonDataAsset) return;
    auto data = skeletonDataAsset->GetSkeletonData();
    if (!data) return;
    state = std::make_unique<engine::AnimationState>(data);
    // The reference belonging to the old skeleton goes back before the new one takes its own, so a
    // rebuild leaves the count unchanged.
    if (skeleton) skeletonDataAsset->Release();
    skeleton = std::make_unique<engine::Skeleton>(data, initialFlipX ? -1.f : 1.f, initialFlipY ? -1.f : 1.f);
    skeletonDataAsset->AddRef();
    if (engine::Application::isPlaying()) skeletonLoaded = true;
    if (!initialSkinName.empty()) skeleton->SetSkin(initialSkinName);
    if (!startingAnimation.empty()) {
        state->SetAnimation(0, startingAnimation, startingLoop);
        // A zero step applies the first frame at once, so the widget does not start in the setup
        // pose. With freeze set, this call does nothing.
        UpdateSkeleton(0);
    }
    // Zero bounds tell the next OnFill to record them afresh.
    initialBounds = {};
}

void UISkeletonWidget::SetFlipX(bool on) {
    if (!skeleton) return;
    // Taking the magnitude first makes repeated calls harmless: -2 with on stays -2, and with off
    // becomes 2.
    const float x = skeleton->scaleX < 0 ? -skeleton->scaleX : skeleton->scaleX;
    skeleton->scaleX = on ? -x : x;
}

void UISkeletonWidget::Clear() {
    skeleton.reset();
    state.reset();
    if (skeletonDataAsset) skeletonDataAsset->Release();
}

void UISkeletonWidget::OnInit() {
    // An asset assigned from code takes precedence over the path.
    if (!skeletonDataAsset && !skeletonDataAssetPath.empty())
        skeletonDataAsset = SkeletonDataAsset::Load(skeletonDataAssetPath);
    // ReInit also comes through here, so a live skeleton keeps its animation progress.
    if (!skeleton) Initialize(true);
    UIWidget::OnInit();
}

void UISkeletonWidget::ReInit() {
    OnInit();
    MarkAsChanged();
}

void UISkeletonWidget::UpdateSkeleton(float deltaTime) {
    if (!skeleton || freeze) return;
    // timeScale stretches the step for skeleton and state alike: 0.5 with a 0.02 s frame advances
    // both by 0.01 s.
    const float t = timeScale * deltaTime;
    skeleton->Update(t);
    state->Update(t);
    // The pose is rebuilt from the setup pose each time; otherwise values the current animation
    // does not set would linger from earlier frames.
    skeleton->SetToSetupPose();
    state->Apply(*skeleton);
    // Handlers here can adjust local transforms, which the world pass below then picks up.
    UpdateLocal.Raise(this);
    skeleton->UpdateWorldTransform();
    // UpdateWorld handlers see finished world transforms and may change bones, so a second pass
    // follows, paid for only when someone listens.
    if (UpdateWorld.Count() > 0) {
        UpdateWorld.Raise(this);
        skeleton->UpdateWorldTransform();
    }
    UpdateComplete.Raise(this);
}

void UISkeletonWidget::OnUpdate() {
    if (!skeleton) return;
    UIWidget::OnUpdate();
    if (freeze) return;
    UpdateSkeleton(unscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime());
    // Outside play every unfrozen update asks for a redraw; the comparisons below apply only in
    // play.
    if (!engine::Application::isPlaying()) {
        MarkAsChanged();
        return;
    }
    auto* entry = state->GetCurrent(0);
    // A finished one-shot animation is not redrawn.
    if (!entry || (!entry->loop && entry->animationEnd < entry->trackTime)) return;
    const std::string name = entry->AnimationName();
    // A track time that stands still, as with timeScale 0, needs no new mesh. prevFrame starts at
    // -1, so the first frame at time 0 counts as a change.
    if (name != prevAnimation || entry->trackTime != prevFrame) MarkAsChanged();
    prevAnimation = name;
    prevFrame = entry->trackTime;
}

void UISkeletonWidget::OnFill(engine::ui::UIGeometry& g) {
    UIWidget::OnFill(g);
    if (!skeleton) return;
    engine::Color c = color();
    c.a = finalAlpha();
    skeleton->SetColor(c);
    auto collection = skeletonDataAsset && skeletonDataAsset->spriteCollection
                          ? skeletonDataAsset->spriteCollection->inst()
                          : nullptr;
    meshGenerator.Build(*skeleton, [&](const std::string& sprite) {
        const auto* d = collection ? collection->FindSprite(sprite) : nullptr;
        // A sprite the collection lacks gets default coordinates, and the mesh is still built.
        return d ? engine::SpriteUV{d->u0, d->v0, d->u1, d->v1} : engine::SpriteUV{};
    });
    // Scale applies before offset: x = 10 with scale 2 and offset 5 lands at 25.
    for (auto& v : meshGenerator.vertices)
        g.verts.push_back({v.x * scale_.x + offset_.x, v.y * scale_.y + offset_.y, v.z * scale_.z + offset_.z});
    g.uvs = meshGenerator.uvs;
    g.cols = meshGenerator.colors;
    g.indices = meshGenerator.indices;
    // Records the first non-zero bounds after Initialize, before scale and offset are applied;
    // later poses leave them alone.
    if (initialBounds.size().x == 0 && initialBounds.size().y == 0 && initialBounds.size().z == 0)
        initialBounds = meshGenerator.bounds;
    OnRebuild.Raise(this);
}

void UISkeletonWidget::AddSkin(const std::string& skinName) {
    try {
        if (!skeleton) return;
        const auto* found = skeleton->Data()->FindSkin(skinName);
        if (!found) return;
        // With no skin set yet there is nothing to merge, so the new skin is set whole and
        // remembered for a later Initialize.
        if (!skeleton->skin()) {
            initialSkinName = skinName;
            skeleton->SetSkin(found);
            return;
        }
        auto& slots = skeleton->slots();
        // The new skin's attachments go where the old skin's were attached.
        for (auto& a : found->attachments) {
            auto& slot = slots[a.slotIndex];
            // The pointer comparison limits the swap to slots still showing the current skin's own
            // attachment under the same name.
            if (slot.attachment && skeleton->skin()->Find(a.slotIndex, slot.attachment->name) == slot.attachment &&
                slot.attachment->name == a.name)
                slot.attachment = &a;
        }
        // Slots whose setup attachment exists in the new skin take it whatever they show now,
        // including empty slots.
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const auto& setup = slots[i].data->attachment;
            if (setup.empty()) continue;
            if (const auto* a = found->Find(static_cast<int>(i), setup)) slots[i].attachment = a;
        }
        MarkAsChanged();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("AddSkin ") + skinName + ": " + e.what());
    }
}

void UISkeletonWidget::OnDestroy() {
    UIWidget::OnDestroy();
    if (skeletonDataAsset && skeletonLoaded) skeletonDataAsset->Release();
}

QM_COMPONENT(UISkeletonWidget, "UISkeletonWidget");
