#pragma once
// Minimal skeletal animation: a skeleton with a tint colour, shown by a renderer component.
#include <memory>
#include <string>

#include "platform/base/Math.h"
#include "platform/engine/Behaviour.h"

namespace engine {

class Skeleton {
public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }

private:
    Color color_;
};

class SkeletonRenderer : public Behaviour {
public:
    std::string skeletonData;
    Skeleton* skeleton() { return &skeleton_; }

private:
    Skeleton skeleton_;
};

}  // namespace engine
