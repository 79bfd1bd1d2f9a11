#pragma once
// What is alive in the running application: objects in its scenes, running tweens, routines and the listeners of
// the core object's frame events. A play started and ended leaves these where they were before it.
#include <cstddef>
#include <ostream>

namespace qmtest {

struct LiveWork {
    std::size_t objects = 0, routines = 0, listeners = 0;
    int tweens = 0;
    bool operator==(const LiveWork&) const = default;
};

LiveWork LiveWorkNow();
std::ostream& operator<<(std::ostream& o, const LiveWork& l);

}  // namespace qmtest
