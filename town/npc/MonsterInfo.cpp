/*
 * Places the badge over its monster and fades it out. Init chooses the picture and sets the place
 * once; from then on UpdatePosition changes only the depth, until a death calls SetHideZPosition
 * and Hide.
 */
#include "town/npc/MonsterInfo.h"

#include "gui/widgets/Tweeners.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/base/Log.h"
#include "platform/base/Math.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/physics/Collider.h"
#include "scene/InputSink.h"
#include "town/npc/NPCModel.h"

QM_COMPONENT(MonsterInfo, "MonsterInfo");

void MonsterInfo::Init(std::shared_ptr<NPCModel> model, engine::AtlasSprite* baseSprite) {
    monster = std::move(model);
    if (auto* p = picture.Get(this); p && monster) {
        const auto collection = p->Collection();
        if (collection && collection->GetSpriteIdByName(monster->Name()) >= 0)
            p->SetSprite(collection, monster->Name());
    }
    SetToPosition(baseSprite);
}

void MonsterInfo::SetToPosition(engine::AtlasSprite* target) {
    if (!target) return;
    const auto* targetBox = target->gameObject()->GetComponent<engine::BoxCollider>();
    const auto* ownBox = BoxCollider();
    const float targetHeight = targetBox ? targetBox->size().y : 0.f;
    const float ownHalf = ownBox ? ownBox->size().y / 2 : 0.f;
    // A tap area 100 high, a badge box 40 high and an offset of -15 give 100 + 20 - 15 = 105. A
    // missing box counts as 0.
    const float y = targetHeight + ownHalf + offsetY;
    transform()->SetLocalPosition({0, static_cast<float>(engine::mathf::RoundToInt(y)), -1});
}

void MonsterInfo::UpdatePosition(engine::Camera* camera) {
    if (!camera) return;
    auto p = transform()->position();
    // World depth, not local: with the camera at z -100 the badge stands at -90, whatever the
    // monster's own depth is.
    p.z = camera->transform()->position().z + 10;
    transform()->SetPosition(p);
}

void MonsterInfo::SetHideZPosition() {
    auto p = transform()->localPosition();
    // Local zero is the parent's depth, so this holds only once UpdatePosition is no longer being
    // called.
    p.z = 0;
    transform()->SetLocalPosition(p);
}

void MonsterInfo::Hide() {
    if (auto* p = picture.Get(this)) Tweeners::TweenSpriteAlpha(p, 0.f, HideSeconds);
}

engine::BoxCollider* MonsterInfo::BoxCollider() const { return gameObject()->GetComponent<engine::BoxCollider>(); }

InputSink* MonsterInfo::Sink() const { return gameObject()->GetComponent<InputSink>(); }

void MonsterInfo::Describe(engine::Schema<MonsterInfo>& s) {
    s.Field("picture", &MonsterInfo::picture).Field("offsetY", &MonsterInfo::offsetY);
}
