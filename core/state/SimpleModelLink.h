#pragma once
// The one link class: a dotted path and the model it resolved to, and the shared cache of links by
// path and class.
#include <memory>
#include <functional>
#include <mutex>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/state/ICloneable.h"
#include "core/state/IModelLink.h"

template <class T>
class SimpleModelLink : public IModelLink, public ICloneable {
public:
    SimpleModelLink() = default;
    explicit SimpleModelLink(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const { return path_; }
    void SetPath(std::string path) { path_ = std::move(path); }
    // The resolved model; null before resolution, when the resolved model was not a T, and once the game
    // state no longer holds it. Held weakly: models that link each other in a cycle would never be freed.
    std::shared_ptr<T> Model() const { return model_.lock(); }
    bool Initialized() const { return initialized_; }

    std::string GetLinkPath() const override { return path_; }
    // Only the first call counts.
    void SetLinkedModel(const std::shared_ptr<DataNode>& model) override {
        if (initialized_) return;
        model_ = std::dynamic_pointer_cast<T>(model);
        initialized_ = true;
    }
    // Same path and model, not initialised, so it accepts one more SetLinkedModel.
    std::shared_ptr<ICloneable> Clone() override {
        auto c = std::make_shared<SimpleModelLink<T>>(path_);
        c->model_ = model_;
        return c;
    }

private:
    std::string path_;
    std::weak_ptr<T> model_;
    bool initialized_ = false;
};

// One link object per path and class, shared by every holder, so the first preparation that resolves it
// resolves it for all. Disposed whenever the game state purges its model cache: the links already handed
// out keep their models for their holders; later Creates make new links, which resolve anew.
class SimpleModelLinkCache {
public:
    template <class T>
    static std::shared_ptr<SimpleModelLink<T>> Create(const std::string& path) {
        std::lock_guard lock(Mutex());
        auto& cache = Cache();
        for (const auto& entry : cache) {
            if (typeid(*entry) == typeid(SimpleModelLink<T>)) {
                auto typed = std::static_pointer_cast<SimpleModelLink<T>>(entry);
                if (typed->Path() == path) return typed;
            }
        }
        auto link = std::make_shared<SimpleModelLink<T>>(path);
        cache.push_back(link);
        return link;
    }
    static void Dispose();
    static std::size_t Count();

private:
    static std::vector<std::shared_ptr<IModelLink>>& Cache();
    static std::mutex& Mutex();
};
