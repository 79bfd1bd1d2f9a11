#pragma once
// Base of everything the engine owns in a scene. Its anchor outlives it so that weak references can tell
// a destroyed object from a live one.
#include <memory>
#include <string>

namespace engine {

class Object;
class Application;
class GameObject;

struct ObjectAnchor {
    Object* object = nullptr;
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId_; }
    const std::shared_ptr<ObjectAnchor>& Anchor() const { return anchor_; }
    // False once the engine has destroyed the object (or while it is being destroyed).
    bool IsAlive() const { return anchor_->alive; }

private:
    friend class Application;
    friend class GameObject;
    void MarkDead() { anchor_->alive = false; }
    std::shared_ptr<ObjectAnchor> anchor_;
    int instanceId_;
};

}  // namespace engine
