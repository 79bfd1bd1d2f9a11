#pragma once
// Logic controllers: lazily made singletons, registered so that they can be disposed together.
#include <memory>
#include <vector>

class BaseLogicController {
public:
    BaseLogicController();
    // Leaves the registry: a controller whose construction failed is never disposed through it.
    virtual ~BaseLogicController();
    BaseLogicController(const BaseLogicController&) = delete;
    BaseLogicController& operator=(const BaseLogicController&) = delete;
    // Leaves the registry, then drops the controller's subscriptions and static instance.
    virtual void Dispose();

protected:
    virtual void InternalDispose() = 0;
};

class LogicControllersList {
public:
    static void Add(BaseLogicController* inst);
    static void Remove(BaseLogicController* inst);
    // Disposes every registered controller, oldest first, including ones made while disposing.
    static void DisposeAll();
    static bool Initialized() { return initialized; }
    static std::size_t Count() { return instances.size(); }
    // Hooks the quit again after the core's events were cleared (a core reset): controllers still
    // registered, and ones made later, are disposed at the next quit.
    static void Rehook();

private:
    static void OnQuit();
    static inline std::vector<BaseLogicController*> instances;
    static inline bool initialized = false;
};

// The usual shape of a controller's lazy instance: `static T* Instance()` makes it on first access and
// `InternalDispose` calls `DropInstance` last.
template <typename T>
class LogicControllerSingleton : public BaseLogicController {
public:
    static T* Instance() {
        if (!instance_) {
            retired_.clear();
            instance_ = std::make_unique<T>();
        }
        return instance_.get();
    }
    static bool IsExists() { return instance_ != nullptr; }

protected:
    // Destroys the instance after the current dispose call has returned to the registry.
    static void DropInstance();

private:
    static inline std::unique_ptr<T> instance_;
    static inline std::vector<std::unique_ptr<T>> retired_;
    friend class LogicControllersList;
};

template <typename T>
void LogicControllerSingleton<T>::DropInstance() {
    // The controller is still running its Dispose: keep it alive until the registry has moved on.
    if (instance_) retired_.push_back(std::move(instance_));
}
