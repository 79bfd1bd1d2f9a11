/*
 * Merges the several skins a node names into one and puts it on the object's skeleton. Start looks
 * the node up by modelPath unless SetModel came first; SetModel passes the names to SetSkins,
 * which applies them in turn through AddSkin and then gathers what the slots hold into default_.
 * The skeleton is given a plain pointer to default_, so this component owns the skin being worn.
 */
#include "town/npc/NPCSkiner.h"

#include <stdexcept>

#include "content/skeleton/UISkeletonWidget.h"
#include "core/state/CurrentGameState.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/skeleton/Skeleton.h"
#include "town/npc/NPCModel.h"

// A widget is preferred over a scene renderer. It is initialized here if needed, because skins may
// be set before the widget has built its skeleton.
engine::Skeleton* NPCSkiner::GetSkeleton() {
    if (auto* widget = gameObject()->GetComponent<UISkeletonWidget>()) {
        if (!widget->IsValid()) widget->Initialize(false);
        return widget->Skeleton();
    }
    if (auto* renderer = gameObject()->GetComponent<engine::SkeletonRenderer>()) return renderer->skeleton();
    return nullptr;
}

void NPCSkiner::Start() {
    SceneBehaviourEx::Start();
    // A node given before Start wins over modelPath, and a figure with neither is left as it is.
    if (model_ || modelPath.empty()) return;
    auto node = CurrentGameState::IsExist() ? CurrentGameState::Instance()->GetModel<NPCModel>(modelPath) : nullptr;
    if (!node) {
        engine::Debug::LogError("NPCSkiner on " + gameObject()->name() + " finds no figure " + modelPath);
        return;
    }
    SetModel(std::move(node));
    if (!GetSkeleton()) return;
    std::string worn;
    for (const auto& skin : model_->Skins) worn += (worn.empty() ? "" : ", ") + skin;
    engine::Debug::Log("Skeleton walker dressed: " + gameObject()->name() + " in " + worn);
}

void NPCSkiner::SetModel(std::shared_ptr<NPCModel> node) {
    model_ = std::move(node);
    if (model_) SetSkins(model_->Skins);
}

void NPCSkiner::SetSkins(const std::vector<std::string>& names) {
    auto* skeleton = GetSkeleton();
    if (!skeleton) {
        engine::Debug::LogError("NPCSkiner on " + gameObject()->name() + " finds no skeleton to dress");
        return;
    }
    // Starting from an empty skin and the setup pose keeps the pieces of an earlier call out of
    // the new outfit.
    default_ = std::make_unique<engine::skeleton::Skin>();
    default_->name = "default";
    skeleton->SetSkin(default_.get());
    skeleton->SetToSetupPose();
    for (const auto& name : names) {
        try {
            AddSkin(*skeleton, name);
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("NPCSkiner: ") + e.what());
        }
    }
    // The outfit becomes the "default" skin the skeleton wears: a widget that returns its slots to the setup
    // pose every frame then finds the dressed pieces, not those of the last skin alone.
    std::vector<engine::skeleton::Attachment> outfit;
    auto& slots = skeleton->slots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const auto& setup = slots[i].data->attachment;
        if (setup.empty() || !slots[i].attachment) continue;
        // Copied because it is renamed: a lookup goes by slot index and setup name. If slot 4 has
        // the setup name "hat" and wears a piece called "hat_red", the copy is filed as "hat" in
        // slot 4, where a return to the setup pose will find it.
        outfit.push_back(*slots[i].attachment);
        outfit.back().name = setup;
        outfit.back().slotIndex = static_cast<int>(i);
    }
    default_->attachments = std::move(outfit);
    // Set a second time because the skin was still empty at the first call.
    skeleton->SetSkin(default_.get());
}

void NPCSkiner::AddSkin(engine::Skeleton& skeleton, const std::string& name) {
    const auto* skin = skeleton.Data() ? skeleton.Data()->FindSkin(name) : nullptr;
    if (!skin) throw std::runtime_error("the skeleton has no skin '" + name + "'");
    // Setting a skin attaches the default skin's pieces where it has none; keep what earlier skins attached.
    auto& slots = skeleton.slots();
    std::vector<const engine::skeleton::Attachment*> before;
    before.reserve(slots.size());
    for (const auto& slot : slots) before.push_back(slot.attachment);
    skeleton.SetSkin(skin);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const auto& setup = slots[i].data->attachment;
        // If a body skin filled slots 0 and 1 and a later one has a piece for slot 1 alone, slot 1
        // takes the new piece and slot 0 gets back before[0]. A slot without a setup attachment
        // also gets its earlier piece back.
        const auto* own = setup.empty() ? nullptr : skin->Find(static_cast<int>(i), setup);
        slots[i].attachment = own ? own : before[i];
    }
}

QM_COMPONENT(NPCSkiner, "NPCSkiner");

void NPCSkiner::Describe(engine::Schema<NPCSkiner>& s) { s.Field("modelPath", &NPCSkiner::modelPath); }
