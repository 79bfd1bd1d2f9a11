#pragma once
// A widget that draws a skeletal animation: it builds a skeleton and an animation state from a skeleton data asset
// and writes the skeleton's mesh into its own vertex lists, so it sorts, clips and fades with its panel.
#include <memory>
#include <string>

#include "content/skeleton/SkeletonDataAsset.h"
#include "platform/base/Event.h"
#include "platform/engine/objects/Material.h"
#include "platform/serial/Serial.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonMesh.h"
#include "platform/ui/widgets/UIWidget.h"

class UISkeletonWidget : public engine::ui::UIWidget {
public:
    std::string skeletonDataAssetPath;  // resource path, loaded when the widget initialises
    std::shared_ptr<SkeletonDataAsset> skeletonDataAsset;
    std::string initialSkinName = "default";
    bool initialFlipX = false, initialFlipY = false;
    std::string startingAnimation;
    bool startingLoop = false;
    float timeScale = 1;
    bool freeze = false;
    bool unscaledTime = false;
    engine::Bounds initialBounds;
    std::shared_ptr<engine::Material> mat;
    std::unique_ptr<engine::Skeleton> skeleton;
    std::unique_ptr<engine::AnimationState> state;
    engine::SkeletonMeshGenerator meshGenerator;
    engine::Event<UISkeletonWidget*> UpdateLocal, UpdateWorld, UpdateComplete;
    engine::Event<UISkeletonWidget*> OnRebuild;
    float prevFrame = -1;
    std::string prevAnimation;
    bool skeletonLoaded = false;

    engine::Vector3 Scale() const { return scale_; }
    void SetScale(engine::Vector3 v);
    engine::Vector3 Offset() const { return offset_; }
    void SetOffset(engine::Vector3 v);

    std::shared_ptr<engine::Material> material() const;
    std::shared_ptr<engine::Texture2D> mainTexture() const;
    std::string shader() const;
    engine::Skeleton* Skeleton() const { return skeleton.get(); }
    engine::AnimationState* AnimationState() const { return state.get(); }
    std::shared_ptr<const engine::skeleton::SkeletonData> SkeletonData() const;
    bool IsValid() const { return skeleton != nullptr; }
    bool Valid() const { return IsValid(); }
    const engine::Bounds& InitialBounds() const { return initialBounds; }

    // The skeleton drawn mirrored about its vertical axis; false without a skeleton.
    bool FlipX() const { return skeleton && skeleton->scaleX < 0; }
    void SetFlipX(bool on);
    void Initialize(bool overwrite);
    void Clear();
    void ReInit();
    void UpdateSkeleton(float deltaTime);
    void UpdateRenderer() { OnUpdate(); }
    void AddSkin(const std::string& skinName);

    const std::string& materialKey() const override { return CachedKey("skeleton:", skeletonDataAssetPath, true); }
    std::shared_ptr<engine::Texture2D> geometryTexture() const override { return mainTexture(); }

    static void Describe(engine::Schema<UISkeletonWidget>& s);

protected:
    void OnInit() override;
    void OnUpdate() override;
    void OnFill(engine::ui::UIGeometry& g) override;
    void OnDestroy() override;

private:
    engine::Vector3 scale_{1, 1, 1};
    engine::Vector3 offset_;
};
