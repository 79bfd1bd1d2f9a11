#pragma once
// Scene cameras: orthographic or perspective projection of the world onto the device screen, looking
// along +z (turned about z with the object), with the point conversions and the frustum test the game uses.
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/serial/Schema.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A plane n·p + distance = 0; points on the side the normal points to have a positive distance.
struct Plane {
    Vector3 normal;
    float distance = 0;
    float GetDistanceToPoint(Vector3 p) const { return normal.x * p.x + normal.y * p.y + normal.z * p.z + distance; }
};

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// A picture a camera can draw into instead of the screen (the renderer's render textures).
class RenderTarget {
public:
    virtual ~RenderTarget() = default;
    virtual int targetWidth() const = 0;
    virtual int targetHeight() const = 0;
};

class Camera : public Behaviour {
public:
    Camera();
    ~Camera() override;

    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool value) { orthographic_ = value; }
    // Half the view height in world units (orthographic cameras).
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float value) { orthographicSize_ = value; }
    // Vertical field of view in degrees (perspective cameras).
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float value) { fieldOfView_ = value; }
    float nearClipPlane() const { return nearClipPlane_; }
    void SetNearClipPlane(float value) { nearClipPlane_ = value; }
    float farClipPlane() const { return farClipPlane_; }
    void SetFarClipPlane(float value) { farClipPlane_ = value; }
    // Drawing order: cameras with a larger depth draw later (on top).
    float depth() const { return depth_; }
    void SetDepth(float value) { depth_ = value; }
    // Bit mask of the render layers this camera draws (bit n for layer n).
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int value) { cullingMask_ = value; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags value) { clearFlags_ = value; }
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color value) { backgroundColor_ = value; }
    // Render switches the layers set; the renderer reads them, nothing else does.
    bool useOcclusionCulling() const { return useOcclusionCulling_; }
    void SetUseOcclusionCulling(bool value) { useOcclusionCulling_ = value; }
    bool allowHDR() const { return allowHDR_; }
    void SetAllowHDR(bool value) { allowHDR_ = value; }
    bool allowMSAA() const { return allowMSAA_; }
    void SetAllowMSAA(bool value) { allowMSAA_ = value; }
    // Render layers for which the engine would raise its own pointer events; the game keeps it 0.
    int eventMask() const { return eventMask_; }
    void SetEventMask(int value) { eventMask_ = value; }

    // Where the camera draws; null: the screen. The viewport is then a share of the target.
    const std::shared_ptr<RenderTarget>& targetTexture() const { return targetTexture_; }
    void SetTargetTexture(std::shared_ptr<RenderTarget> target) { targetTexture_ = std::move(target); }

    // Viewport rectangle in screen fractions (0..1), lower-left origin.
    Rect rect() const { return rect_; }
    void SetRect(Rect value) { rect_ = value; }
    // The viewport in pixels of the target texture, else of the application's device screen (the fractions
    // clamped to it).
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // Width / height of the viewport unless set explicitly; 1 for an empty viewport.
    float aspect() const;
    void SetAspect(float value) { aspect_ = value; }
    void ResetAspect() { aspect_ = 0; }

    // Screen points are pixels from the lower-left corner of the screen; viewport points are fractions of
    // the camera's viewport; the z of both is the distance in front of the camera in world units.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // A ray from the near plane through the screen point.
    Ray ScreenPointToRay(Vector3 screen) const;

    // The camera's world-to-screen mapping read once: the conversions above, for many points while the camera
    // stays as it was (a frame's walkers snapped to pixels).
    class ScreenMapping {
    public:
        Vector3 WorldToViewport(Vector3 world) const;
        Vector3 ViewportToWorld(Vector3 viewport) const;
        Vector3 ViewportToScreen(Vector3 viewport) const;
        Vector3 ScreenToViewport(Vector3 screen) const;
        Vector3 WorldToScreen(Vector3 world) const { return ViewportToScreen(WorldToViewport(world)); }
        Vector3 ScreenToWorld(Vector3 screen) const { return ViewportToWorld(ScreenToViewport(screen)); }
        // The world point whose x and y land on the nearest whole pixel; z kept. Inline: a frame snaps many
        // figures through one mapping.
        Vector3 SnapToPixel(Vector3 world) const {
            if (!orthographic) return SnapToPixelPerspective(world);
            const Vector3 d = world - position;
            if (axisAligned) {
                // Unrotated: the same sums without the terms that are zero.
                const float lx = (RoundHalfAway(centre.x + scale.x * d.x) - centre.x) * inverseScale.x;
                const float ly = (RoundHalfAway(centre.y + scale.y * d.y) - centre.y) * inverseScale.y;
                return {position.x + lx, position.y + ly, world.z};
            }
            const float lx =
                (RoundHalfAway(centre.x + scale.x * (d.x * right.x + d.y * right.y + d.z * right.z)) - centre.x) *
                inverseScale.x;
            const float ly = (RoundHalfAway(centre.y + scale.y * (d.x * up.x + d.y * up.y + d.z * up.z)) - centre.y) *
                             inverseScale.y;
            const Vector3 snapped = position + right * lx + up * ly;
            return {snapped.x, snapped.y, world.z};
        }

    private:
        friend class Camera;
        // std::round (halves away from zero) without the library call the baseline x86-64 target makes of it:
        // the float plus a signed half, exact in double, truncated. Beyond 2^23 a float has no fraction left.
        static float RoundHalfAway(float x) {
            if (!(std::fabs(x) < 8388608.f)) return x;
            return static_cast<float>(
                static_cast<long long>(static_cast<double>(x) + std::copysign(0.5, static_cast<double>(x))));
        }
        Vector3 SnapToPixelPerspective(Vector3 world) const;
        Vector2 HalfExtents(float distance) const;
        Vector3 position, right, up;  // the camera in the world (rotation about z only)
        Rect pixels;
        bool orthographic = false, axisAligned = false;  // axis-aligned: right (1, 0, 0) and up (0, 1, 0)
        float orthographicSize = 0, tanHalfFov = 0, aspect = 1;
        // Orthographic: screen = centre + scale * (camera-local x, y), the same at every depth.
        Vector2 centre, scale, inverseScale;
    };
    ScreenMapping Mapping() const;

    // The first enabled camera whose object is tagged "MainCamera"; null when there is none.
    static Camera* main();
    // Every enabled camera on an active object, in the order in which they were enabled.
    static std::vector<Camera*> allCameras();
    // The same into `out` (cleared first), which keeps its memory from frame to frame.
    static void GetAllCameras(std::vector<Camera*>& out);
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }
    // Every enabled camera on an active object, in creation order, also one whose OnEnable has not run yet
    // (a template's child while its root wakes).
    static std::vector<Camera*> activeCameras();

    static void Describe(Schema<Camera>& s) {
        s.Field("orthographic", &Camera::orthographic_)
            .Field("orthographicSize", &Camera::orthographicSize_)
            .Field("fieldOfView", &Camera::fieldOfView_)
            .Field("nearClipPlane", &Camera::nearClipPlane_)
            .Field("farClipPlane", &Camera::farClipPlane_)
            .Field("depth", &Camera::depth_)
            .Field("cullingMask", &Camera::cullingMask_)
            .Field("aspect", &Camera::aspect_)
            .Property("clearFlags", &Camera::ClearFlagsForWrite, &Camera::SetClearFlagsFromRead)
            .Property("rect", &Camera::RectForWrite, &Camera::SetRectFromRead)
            .Property("backgroundColor", &Camera::ColorForWrite, &Camera::SetColorFromRead);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Template forms: clear flags as 1 to 4, rectangle and colour as lists of four numbers.
    int ClearFlagsForWrite() const { return static_cast<int>(clearFlags_); }
    void SetClearFlagsFromRead(int v);
    std::vector<float> RectForWrite() const { return {rect_.x, rect_.y, rect_.width, rect_.height}; }
    void SetRectFromRead(std::vector<float> v);
    std::vector<float> ColorForWrite() const {
        return {backgroundColor_.r, backgroundColor_.g, backgroundColor_.b, backgroundColor_.a};
    }
    void SetColorFromRead(std::vector<float> v);

    bool orthographic_ = false;
    float orthographicSize_ = 5;
    float fieldOfView_ = 60;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000;
    float depth_ = 0;
    int cullingMask_ = -1;
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color backgroundColor_{0.19f, 0.30f, 0.47f, 0};
    bool useOcclusionCulling_ = true;
    bool allowHDR_ = true;
    bool allowMSAA_ = true;
    int eventMask_ = -1;
    Rect rect_{0, 0, 1, 1};
    float aspect_ = 0;  // 0: follow the viewport
    std::shared_ptr<RenderTarget> targetTexture_;
};

class GeometryUtility {
public:
    // The six planes of the camera's view volume (left, right, bottom, top, near, far), normals inward.
    static std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera);
    // True when the box lies inside the planes or touches them.
    static bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds);
};

}  // namespace engine
