/*
 * Keeps one shared list of pending named calls, each backed by a routine on its owner that waits
 * and then runs the action. The list entry is what lets a call run: cancelling erases it, and a
 * routine that wakes without its entry ends quietly. Cancelling and asking drop the entries of
 * ended routines first.
 */
#include "platform/engine/scenes/DelayedCalls.h"

#include <algorithm>
#include <vector>

#include "platform/engine/scenes/Application.h"
#include "platform/engine/objects/Behaviour.h"

namespace engine {
namespace {
struct Pending {
    Ref<Behaviour> owner;
    std::string name;
    RoutineHandle handle;
    std::uint64_t id = 0;
};

std::vector<Pending>& List() {
    static std::vector<Pending> list;
    return list;
}

void Forget() {
    // Entries of ended routines (the owner gone or deactivated) are dropped lazily.
    auto* app = Application::Current();
    std::erase_if(List(), [app](const Pending& p) { return !p.owner || !app || !app->IsRoutineRunning(p.handle); });
}

// The parameters are taken by value because the coroutine must keep them after Invoke has
// returned.
Routine Run(std::uint64_t id, float seconds, std::function<void()> action) {
    co_await WaitSeconds{seconds};
    auto& list = List();
    auto it = std::find_if(list.begin(), list.end(), [id](const Pending& p) { return p.id == id; });
    if (it == list.end()) co_return;  // cancelled
    // Erased before the action runs, so inside it this call no longer counts as pending, and a new
    // Invoke there can grow the list without leaving an iterator in use.
    list.erase(it);
    action();
}
}  // namespace

void DelayedCalls::Invoke(Behaviour* owner, const std::string& name, float seconds, std::function<void()> action) {
    if (!owner || !owner->IsAlive() || !action) return;
    static std::uint64_t nextId = 1;
    const std::uint64_t id = nextId++;
    // Listed before the routine starts, when its handle is not known yet; the loop below finds the
    // entry again by id and fills the handle in.
    List().push_back({owner, name, {}, id});
    const RoutineHandle h = owner->StartRoutine(Run(id, seconds, std::move(action)));
    for (auto& p : List())
        if (p.id == id) p.handle = h;
}

void DelayedCalls::CancelInvoke(Behaviour* owner, const std::string& name) {
    Forget();
    auto& list = List();
    for (auto it = list.begin(); it != list.end();) {
        if (it->owner.Get() == owner && it->name == name) {
            owner->StopRoutine(it->handle);
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}

void DelayedCalls::CancelInvoke(Behaviour* owner) {
    Forget();
    auto& list = List();
    for (auto it = list.begin(); it != list.end();) {
        if (it->owner.Get() == owner) {
            owner->StopRoutine(it->handle);
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}

bool DelayedCalls::IsInvoking(const Behaviour* owner, const std::string& name) {
    Forget();
    return std::any_of(List().begin(), List().end(),
                       [&](const Pending& p) { return p.owner.Get() == owner && p.name == name; });
}

}  // namespace engine
