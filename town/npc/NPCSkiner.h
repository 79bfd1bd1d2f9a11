#pragma once
// Dresses a skeleton-animated figure in the skins its node lists: over a fresh empty "default" skin, each skin in
// list order attaches what it has for the slots' setup attachments; a slot a later skin does not cover keeps
// what an earlier one attached. A skin that cannot be applied is logged and the rest still apply. The outfit is
// kept as that "default" skin, so it survives the slots' return to the setup pose.
#include <memory>
#include <string>
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/skeleton/SkeletonData.h"

namespace engine {
class Skeleton;
}
class NPCModel;

class NPCSkiner : public SceneBehaviourEx {
public:
    // A map figure's node in the world data, dressed in at start when no node was given before.
    std::string modelPath;

    const std::shared_ptr<NPCModel>& Model() const { return model_; }
    // Dresses the figure in the node's skins; none changes nothing.
    void SetModel(std::shared_ptr<NPCModel> node);
    void SetSkins(const std::vector<std::string>& names);
    // Throws std::runtime_error when the skeleton has no such skin.
    void AddSkin(engine::Skeleton& skeleton, const std::string& name);
    // The skeleton of the object's skeleton widget or scene skeleton, found on first use; none without.
    engine::Skeleton* GetSkeleton();

    static void Describe(engine::Schema<NPCSkiner>& s);

protected:
    void Start() override;

private:
    std::shared_ptr<NPCModel> model_;
    std::unique_ptr<engine::skeleton::Skin> default_;
};
