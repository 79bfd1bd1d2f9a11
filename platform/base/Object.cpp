/*
 * Gives each object a number, counted from 1, and a shared anchor that its destructor marks dead
 * and empties.
 */
#include "Object.h"

namespace engine {
namespace {
int NextInstanceId() {
    static int next = 0;
    return ++next;
}
}  // namespace

Object::Object() : anchor_(std::make_shared<ObjectAnchor>()), instanceId_(NextInstanceId()) { anchor_->object = this; }

Object::~Object() {
    anchor_->alive = false;
    anchor_->object = nullptr;
}

}  // namespace engine
