#include "TilePieces.h"

#include <map>
#include <set>

#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/resources/Resources.h"

QM_COMPONENT(TileSelection, "TileSelection");
QM_COMPONENT(TileEffect, "TileEffect");

namespace {

// One inactive prototype per template and scene: the pool copies it and groups the copies by its name. A
// missing template is logged once per path.
template <typename T>
T* TakePooled(const std::string& path, const char* what) {
    static std::map<std::string, engine::Ref<T>> prototypes;
    static std::set<std::string> missing;
    auto* container = PoolContainer::Instance();
    auto* pool = container ? container->PoolManagerEx() : nullptr;
    auto& proto = prototypes[path];
    if (!proto) {
        const auto tpl = engine::Resources::Exists(path) ? engine::Resources::LoadTemplate(path) : nullptr;
        auto* made = tpl ? engine::Resources::Instantiate(*tpl, pool ? pool->CachedTransform() : nullptr) : nullptr;
        auto* piece = made ? made->GetComponent<T>() : nullptr;
        if (!piece) {
            if (made) engine::GameObject::Destroy(made);
            if (missing.insert(path).second)
                engine::Debug::LogError(std::string("Mahjong: no ") + what + " template " + path);
            return nullptr;
        }
        made->SetName(path.substr(path.find_last_of('/') + 1));
        if (!pool) return piece;  // no pool in the scene: the copy is used once and destroyed by Push
        made->SetActive(false);
        proto = piece;
    }
    T* piece = pool ? pool->PopOrCreate(proto.Get()) : nullptr;
    // Copies of the parked, inactive prototype come out inactive too.
    if (piece) piece->gameObject()->SetActive(true);
    return piece;
}

}  // namespace

TileSelection* TileSelection::Take(const std::string& path) { return TakePooled<TileSelection>(path, "selection"); }

TileEffect* TileEffect::Take(const std::string& path) { return TakePooled<TileEffect>(path, "effect"); }

void TileSelection::Describe(engine::Schema<TileSelection>& s) {
    s.Field("SelectionSprite", &TileSelection::SelectionSprite);
}
