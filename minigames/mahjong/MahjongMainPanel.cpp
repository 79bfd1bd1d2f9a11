/*
 * Makes the shuffle tool's book from a template resource, places it on the panel and keeps a
 * reference to it in book, through which the tool shows and hides it.
 */
#include "MahjongMainPanel.h"

#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"

QM_COMPONENT(MahjongMainPanel, "MahjongMainPanel");

bool MahjongMainPanel::PlaceBook(const std::string& path) {
    // An empty path or an unknown resource skips the load and ends in the logged failure below.
    const auto tpl = !path.empty() && engine::Resources::Exists(path) ? engine::Resources::LoadTemplate(path) : nullptr;
    if (!tpl) {
        engine::Debug::LogError("Mahjong: no book template " + path + "; the shuffle tool shows no book");
        return false;
    }
    auto* mount = bookMount.Get(this);
    book = engine::Resources::Instantiate(*tpl, mount ? mount->transform() : transform());
    // A copy that could not be made also gives false, but without a log line.
    return static_cast<bool>(book);
}

void MahjongMainPanel::Describe(engine::Schema<MahjongMainPanel>& s) {
    s.Field("butterflyTemplate", &MahjongMainPanel::butterflyTemplate)
        .Field("bombParticlesTemplate", &MahjongMainPanel::bombParticlesTemplate)
        .Field("bookMount", &MahjongMainPanel::bookMount);
}
