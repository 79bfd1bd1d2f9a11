#include "AtlasSprite.h"

#include "TextMesh.h"
#include "platform/engine/ComponentRegistry.h"

namespace engine {

bool AtlasSprite::Configure(const nlohmann::json& j, std::string&) {
    collection = j.value("collection", collection);
    spriteName = j.value("spriteName", spriteName);
    if (auto it = j.find("color"); it != j.end() && it->is_array() && it->size() >= 3)
        color_ = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                  it->size() > 3 ? (*it)[3].get<float>() : 1.f};
    return true;
}

QM_COMPONENT(AtlasSprite, "AtlasSprite");
QM_COMPONENT(TextMesh, "TextMesh");

}  // namespace engine
