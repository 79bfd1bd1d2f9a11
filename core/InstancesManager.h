#pragma once
// Persistent core object: application-wide events, save entry points, routine host and service getters.

class InstancesManager {
public:
    // Id (engine::CurrentThreadId) of the thread that created the core object; -1 before that.
    static inline int MainThreadID = -1;
};
