#pragma once
// A sprite of the sprite-atlas toolkit: a named frame of a sprite collection with a colour and a scale.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/Math.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/UIColorTarget.h"

namespace engine {

// Its colour is the tint that the sprite-alpha tween drives.
class AtlasSprite : public Behaviour, public ui::UIColorTarget {
public:
    std::string collection;
    std::string spriteName;
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    Color TintColor() const override { return color_; }
    void SetTintColor(Color c) override { color_ = c; }
    Vector3 scale() const { return scale_; }
    void SetScale(Vector3 s) { scale_ = s; }
    bool Configure(const nlohmann::json& j, std::string& err);
    // Sizes the sprite to its frame's pixels at the current platform scale.
    void MakePixelPerfect() { ++pixelPerfectPasses_; }
    int PixelPerfectPasses() const { return pixelPerfectPasses_; }

private:
    Color color_;
    Vector3 scale_{1, 1, 1};
    int pixelPerfectPasses_ = 0;
};

}  // namespace engine
