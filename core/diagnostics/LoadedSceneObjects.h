#pragma once
// Every scene object of the loaded scenes and the persistent one, active or not, parents before children.
#include <functional>

namespace engine {
class GameObject;
}

void ForEachLoadedObject(const std::function<void(engine::GameObject*)>& fn);
