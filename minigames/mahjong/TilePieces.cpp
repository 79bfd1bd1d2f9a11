#include "TilePieces.h"

#include <map>

#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/resources/Resources.h"

QM_COMPONENT(TileSelection, "TileSelection");
QM_COMPONENT(TileEffect, "TileEffect");

namespace {

// One inactive prototype per template and scene: the pool copies it and groups the copies by its name.
std::map<std::string, engine::Ref<TileSelection>>& Prototypes() {
    static std::map<std::string, engine::Ref<TileSelection>> prototypes;
    return prototypes;
}

}  // namespace

TileSelection* TileSelection::Take(const std::string& path) {
    auto* container = PoolContainer::Instance();
    auto* pool = container ? container->PoolManagerEx() : nullptr;
    auto& proto = Prototypes()[path];
    if (!proto) {
        const auto tpl = engine::Resources::Exists(path) ? engine::Resources::LoadTemplate(path) : nullptr;
        auto* made = tpl ? engine::Resources::Instantiate(*tpl, pool ? pool->CachedTransform() : nullptr) : nullptr;
        auto* selection = made ? made->GetComponent<TileSelection>() : nullptr;
        if (!selection) {
            if (made) engine::GameObject::Destroy(made);
            engine::Debug::LogError("Mahjong: no selection template " + path);
            return nullptr;
        }
        made->SetName(path.substr(path.find_last_of('/') + 1));
        if (!pool) return selection;  // no pool in the scene: the copy is used once and destroyed by Push
        made->SetActive(false);
        proto = selection;
    }
    return pool ? pool->PopOrCreate(proto.Get()) : nullptr;
}
