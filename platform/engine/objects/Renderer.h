#pragma once
// What draws an object, reduced to what layout and visibility tests read: its box in the world, its
// materials, and whether any enabled camera sees it. A renderer asked to report visibility tells the
// behaviours of its object when it becomes visible to a camera and when no camera sees it any more; the
// test runs once per frame, after the late updates.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Material.h"
#include "platform/serial/Schema.h"

namespace engine {

class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value) { enabled_ = value; }
    // The world-space axis-aligned box around what is drawn.
    virtual Bounds bounds() const = 0;

    // The materials drawn with, one per slot; a slot may be empty.
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> m) { materials_ = std::move(m); }

    // Off by default: only renderers whose object listens are tested against the cameras.
    void SetReportVisibility(bool value) { reportVisibility_ = value; }
    // Seen by an enabled camera at the last test.
    bool isVisible() const { return visible_; }
    // Tests every reporting renderer against the enabled cameras and tells the changes; the application
    // calls it once per frame.
    static void UpdateVisibility();

private:
    bool enabled_ = true;
    bool reportVisibility_ = false;
    bool visible_ = false;
    std::vector<std::shared_ptr<Material>> materials_;
};

// A mesh given by its box in the object's local space; the world box follows the transform.
class MeshRenderer : public Renderer {
public:
    Bounds localBounds{Vector3{}, Vector3{1, 1, 0}};
    Bounds bounds() const override;
    // Templates give "center" and "size" as lists of three numbers.
    static void Describe(Schema<MeshRenderer>& s) {
        s.Property("center", &MeshRenderer::CenterForWrite, &MeshRenderer::SetCenterFromRead)
            .Property("size", &MeshRenderer::SizeForWrite, &MeshRenderer::SetSizeFromRead);
    }

private:
    std::vector<float> CenterForWrite() const;
    void SetCenterFromRead(std::vector<float> v);
    std::vector<float> SizeForWrite() const;
    void SetSizeFromRead(std::vector<float> v);
};

// The world-space axis-aligned box around a box given in `t`'s local space.
Bounds TransformBounds(const Transform* t, const Bounds& local);

}  // namespace engine
