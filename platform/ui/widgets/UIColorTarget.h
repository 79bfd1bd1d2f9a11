#pragma once
// Something with a tint that the sprite-alpha tween can drive. Sprite components of libraries above the
// widget toolkit implement it; widgets are driven through their own colour.
#include "platform/base/Math.h"

namespace engine::ui {

class UIColorTarget {
public:
    virtual ~UIColorTarget() = default;
    virtual Color TintColor() const = 0;
    virtual void SetTintColor(Color c) = 0;
};

}  // namespace engine::ui
