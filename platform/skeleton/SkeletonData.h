#pragma once
// Skeleton data in our JSON format: bones (a tree, parents first), slots (draw order) with their setup attachment
// and colour, skins of attachments per slot, and animations of bone, attachment and colour timelines.
//   {"bones": [{"name": "root"}, {"name": "lid", "parent": "root", "x": 0, "y": 10, "rotation": 0,
//               "scaleX": 1, "scaleY": 1}],
//    "slots": [{"name": "base", "bone": "root", "attachment": "box", "color": {"r":1,"g":1,"b":1,"a":1}}],
//    "skins": [{"name": "default", "attachments": [
//        {"slot": "base", "name": "box", "type": "region", "sprite": "box", "x": 0, "y": 0, "width": 64,
//         "height": 64, "rotation": 0},
//        {"slot": "base", "name": "m", "type": "mesh", "sprite": "s", "vertices": [x, y, ...],
//         "uvs": [u, v, ...], "triangles": [0, 1, 2, ...]},
//        {"slot": "mask", "name": "clip", "type": "clipping", "vertices": [x, y, ...], "end": "lastSlot"}]}],
//    "animations": [{"name": "open", "bones": [{"bone": "lid", "rotate": [{"time": 0, "value": 0}, ...],
//                    "translate": [{"time": 0, "x": 0, "y": 0}], "scale": [{"time": 0, "x": 1, "y": 1}]}],
//                    "slots": [{"slot": "base", "attachment": [{"time": 0, "name": "box"}],
//                               "color": [{"time": 0, "color": {"r":1,"g":1,"b":1,"a":1}}]}]}]}
// Region and mesh UVs are of the attachment's sprite, resolved by the caller (the sprite's place in its atlas).
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/serial/Serial.h"

namespace engine::skeleton {

struct BoneData {
    std::string name, parent;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    int parentIndex = -1;  // resolved
    static void Describe(Schema<BoneData>& s) {
        s.Field("name", &BoneData::name).Field("parent", &BoneData::parent).Field("x", &BoneData::x);
        s.Field("y", &BoneData::y).Field("rotation", &BoneData::rotation).Field("scaleX", &BoneData::scaleX);
        s.Field("scaleY", &BoneData::scaleY);
    }
};

struct SlotData {
    std::string name, bone, attachment;
    Color color = Color::White();
    int boneIndex = 0;  // resolved
    static void Describe(Schema<SlotData>& s) {
        s.Field("name", &SlotData::name).Field("bone", &SlotData::bone).Field("attachment", &SlotData::attachment);
        s.Field("color", &SlotData::color);
    }
};

enum class AttachmentType { region, mesh, clipping };

struct Attachment {
    std::string slot, name, sprite, end;
    AttachmentType type = AttachmentType::region;
    float x = 0, y = 0, width = 0, height = 0, rotation = 0;
    std::vector<float> vertices, uvs;  // pairs; for a region, made from its box
    std::vector<int> triangles;
    int slotIndex = 0, endSlotIndex = -1;  // resolved
    static void Describe(Schema<Attachment>& s) {
        s.Field("slot", &Attachment::slot).Field("name", &Attachment::name).Field("sprite", &Attachment::sprite);
        s.Field("end", &Attachment::end).Field("type", &Attachment::type).Field("x", &Attachment::x);
        s.Field("y", &Attachment::y).Field("width", &Attachment::width).Field("height", &Attachment::height);
        s.Field("rotation", &Attachment::rotation).Field("vertices", &Attachment::vertices);
        s.Field("uvs", &Attachment::uvs).Field("triangles", &Attachment::triangles);
    }
};
QM_ENUM_NAMES(AttachmentType, {AttachmentType::region, "region"}, {AttachmentType::mesh, "mesh"},
              {AttachmentType::clipping, "clipping"});

struct Skin {
    std::string name;
    std::vector<Attachment> attachments;
    // The attachment of that slot and name, or null.
    const Attachment* Find(int slotIndex, const std::string& attachmentName) const;
    static void Describe(Schema<Skin>& s) { s.Field("name", &Skin::name).Field("attachments", &Skin::attachments); }
};

struct FloatKey {
    float time = 0, value = 0;
    static void Describe(Schema<FloatKey>& s) { s.Field("time", &FloatKey::time).Field("value", &FloatKey::value); }
};
struct PairKey {
    float time = 0, x = 0, y = 0;
    static void Describe(Schema<PairKey>& s) {
        s.Field("time", &PairKey::time).Field("x", &PairKey::x).Field("y", &PairKey::y);
    }
};
struct NameKey {
    float time = 0;
    std::string name;  // empty hides the slot's attachment
    static void Describe(Schema<NameKey>& s) { s.Field("time", &NameKey::time).Field("name", &NameKey::name); }
};
struct ColorKey {
    float time = 0;
    Color color = Color::White();
    static void Describe(Schema<ColorKey>& s) { s.Field("time", &ColorKey::time).Field("color", &ColorKey::color); }
};

struct BoneTimeline {
    std::string bone;
    std::vector<FloatKey> rotate;
    std::vector<PairKey> translate, scale;
    int boneIndex = 0;
    static void Describe(Schema<BoneTimeline>& s) {
        s.Field("bone", &BoneTimeline::bone).Field("rotate", &BoneTimeline::rotate);
        s.Field("translate", &BoneTimeline::translate).Field("scale", &BoneTimeline::scale);
    }
};
struct SlotTimeline {
    std::string slot;
    std::vector<NameKey> attachment;
    std::vector<ColorKey> color;
    int slotIndex = 0;
    static void Describe(Schema<SlotTimeline>& s) {
        s.Field("slot", &SlotTimeline::slot).Field("attachment", &SlotTimeline::attachment);
        s.Field("color", &SlotTimeline::color);
    }
};

struct Animation {
    std::string name;
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    float duration = 0;  // the last key's time
    static void Describe(Schema<Animation>& s) {
        s.Field("name", &Animation::name).Field("bones", &Animation::bones).Field("slots", &Animation::slots);
    }
};

class SkeletonData {
public:
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<Skin> skins;
    std::vector<Animation> animations;

    // Parses and checks the JSON; null with `error` naming what is wrong.
    static std::shared_ptr<SkeletonData> FromJson(const std::string& text, std::string& error);

    int FindBone(const std::string& name) const;
    int FindSlot(const std::string& name) const;
    const Skin* FindSkin(const std::string& name) const;
    const Animation* FindAnimation(const std::string& name) const;

    static void Describe(Schema<SkeletonData>& s) {
        s.Field("bones", &SkeletonData::bones).Field("slots", &SkeletonData::slots);
        s.Field("skins", &SkeletonData::skins).Field("animations", &SkeletonData::animations);
    }
};

}  // namespace engine::skeleton
