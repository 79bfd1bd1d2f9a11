/*
 * Loads a skeleton description from JSON text, turns the names its parts use for each other into
 * indices, and checks what the runtime indexes by. FromJson parses and reads the fields, then
 * resolves bone parents, slots, skin attachments and animation tracks, stopping at the first
 * problem with a null result and a message. The lookups scan their lists in order, so the first of
 * several equal names wins; they answer -1 or null when nothing matches.
 */
#include "SkeletonData.h"

#include <algorithm>

namespace engine::skeleton {

// Both slot and name must match, so different slots may use the same attachment name. The pointer
// reaches into this skin's list and lasts only while that list is unchanged.
const Attachment* Skin::Find(int slotIndex, const std::string& attachmentName) const {
    for (auto& a : attachments)
        if (a.slotIndex == slotIndex && a.name == attachmentName) return &a;
    return nullptr;
}

int SkeletonData::FindBone(const std::string& name) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSlot(const std::string& name) const {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name) return static_cast<int>(i);
    return -1;
}

const Skin* SkeletonData::FindSkin(const std::string& name) const {
    for (auto& s : skins)
        if (s.name == name) return &s;
    return nullptr;
}

const Animation* SkeletonData::FindAnimation(const std::string& name) const {
    for (auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

namespace {
// Points are stored flat as x, y, x, y, so an odd count means a coordinate is missing.
bool Pairs(const std::vector<float>& v) { return v.size() % 2 == 0; }

// Fills in the derived fields of the attachment and returns an empty string on success, otherwise
// the message.
std::string CheckAttachment(Attachment& a, const SkeletonData& d) {
    a.slotIndex = d.FindSlot(a.slot);
    if (a.slotIndex < 0) return "attachment '" + a.name + "' names no slot '" + a.slot + "'";
    if (a.type == AttachmentType::region) {
        // Its box as a quad: bottom-left, bottom-right, top-right, top-left around (x, y), turned by rotation.
        const float hw = a.width / 2, hh = a.height / 2;
        const float rad = a.rotation * 3.14159265f / 180.f, cs = std::cos(rad), sn = std::sin(rad);
        const float corners[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
        a.vertices.clear();
        // A region 4 wide and 2 high at (10, 5) without rotation gives (8, 4), (12, 4), (12, 6),
        // (8, 6).
        for (auto& c : corners) {
            a.vertices.push_back(a.x + c[0] * cs - c[1] * sn);
            a.vertices.push_back(a.y + c[0] * sn + c[1] * cs);
        }
        a.uvs = {0, 0, 1, 0, 1, 1, 0, 1};
        // Two triangles share the diagonal between corners 0 and 2.
        a.triangles = {0, 1, 2, 2, 3, 0};
        return {};
    }
    if (!Pairs(a.vertices) || a.vertices.size() < 6) return "attachment '" + a.name + "' needs three or more points";
    if (a.type == AttachmentType::clipping) {
        // An end slot is optional: -1 stands for none named, while a name that matches no slot is
        // an error.
        a.endSlotIndex = a.end.empty() ? -1 : d.FindSlot(a.end);
        if (!a.end.empty() && a.endSlotIndex < 0) return "clipping '" + a.name + "' ends at no slot '" + a.end + "'";
        return {};
    }
    if (a.uvs.size() != a.vertices.size()) return "mesh '" + a.name + "' has not one UV per vertex";
    // Eight floats make four vertices, so triangle indices must lie within 0..3.
    const int n = static_cast<int>(a.vertices.size() / 2);
    if (a.triangles.size() % 3 != 0) return "mesh '" + a.name + "' has a partial triangle";
    for (int t : a.triangles)
        if (t < 0 || t >= n) return "mesh '" + a.name + "' names vertex " + std::to_string(t);
    return {};
}
}  // namespace

std::shared_ptr<SkeletonData> SkeletonData::FromJson(const std::string& text, std::string& error) {
    // With exceptions turned off, malformed text yields a discarded value, which the next test
    // catches.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    auto d = std::make_shared<SkeletonData>();
    if (!serial::ReadFields(j, *d, &error)) return nullptr;
    if (d->bones.empty()) {
        error = "no bones";
        return nullptr;
    }
    for (std::size_t i = 0; i < d->bones.size(); ++i) {
        auto& b = d->bones[i];
        if (b.parent.empty()) continue;
        b.parentIndex = d->FindBone(b.parent);
        // The parent must have a lower index, which also rules out cycles and a bone naming
        // itself. Skeleton::UpdateWorldTransform depends on this order for its single pass.
        if (b.parentIndex < 0 || b.parentIndex >= static_cast<int>(i)) {
            error = "bone '" + b.name + "' comes before its parent '" + b.parent + "' or has none";
            return nullptr;
        }
    }
    for (auto& s : d->slots) {
        s.boneIndex = d->FindBone(s.bone);
        if (s.boneIndex < 0) {
            error = "slot '" + s.name + "' names no bone '" + s.bone + "'";
            return nullptr;
        }
    }
    for (auto& skin : d->skins)
        for (auto& a : skin.attachments)
            if (error = CheckAttachment(a, *d); !error.empty()) return nullptr;
    for (auto& anim : d->animations) {
        // Stretches the duration to the latest key of any track and never shortens it: keys ending
        // at 0.5 and 1.2 seconds make it at least 1.2. Looping wraps at this value.
        auto last = [&](float t) { anim.duration = std::max(anim.duration, t); };
        for (auto& t : anim.bones) {
            t.boneIndex = d->FindBone(t.bone);
            if (t.boneIndex < 0) {
                error = "animation '" + anim.name + "' moves no bone '" + t.bone + "'";
                return nullptr;
            }
            for (auto& k : t.rotate) last(k.time);
            for (auto& k : t.translate) last(k.time);
            for (auto& k : t.scale) last(k.time);
        }
        for (auto& t : anim.slots) {
            t.slotIndex = d->FindSlot(t.slot);
            if (t.slotIndex < 0) {
                error = "animation '" + anim.name + "' changes no slot '" + t.slot + "'";
                return nullptr;
            }
            for (auto& k : t.attachment) last(k.time);
            for (auto& k : t.color) last(k.time);
        }
    }
    return d;
}

}  // namespace engine::skeleton
