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

#include "ICloneable.h"
#include "IModelLink.h"

template <class T>
class SimpleModelLink : public IModelLink, public ICloneable {
public:
    SimpleModelLink() = default;
    explicit SimpleModelLink(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const { return path_; }
    void SetPath(std::string path) { path_ = std::move(path); }
    // The resolved model; null before resolution and when the resolved model was not a T.
    const std::shared_ptr<T>& Model() const { return model_; }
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
    friend class SimpleModelLinkCache;
    // Back to unresolved: the cache does this when it is disposed, so links do not keep models (and model
    // cycles) alive past the model cache, and a holder prepared again resolves them anew.
    void Reset() {
        model_.reset();
        initialized_ = false;
    }

    std::string path_;
    std::shared_ptr<T> model_;
    bool initialized_ = false;
};

// One link object per path and class, shared by every holder, so the first preparation that resolves it
// resolves it for all. Disposed whenever the game state purges its model cache.
class SimpleModelLinkCache {
public:
    template <class T>
    static std::shared_ptr<SimpleModelLink<T>> Create(const std::string& path) {
        std::lock_guard lock(Mutex());
        auto& cache = Cache();
        for (const auto& entry : cache) {
            if (typeid(*entry.link) == typeid(SimpleModelLink<T>)) {
                auto typed = std::static_pointer_cast<SimpleModelLink<T>>(entry.link);
                if (typed->Path() == path) return typed;
            }
        }
        auto link = std::make_shared<SimpleModelLink<T>>(path);
        cache.push_back({link, [](IModelLink& l) { static_cast<SimpleModelLink<T>&>(l).Reset(); }});
        return link;
    }
    static void Dispose();
    static std::size_t Count();

private:
    struct Entry {
        std::shared_ptr<IModelLink> link;
        void (*reset)(IModelLink&);
    };
    static std::vector<Entry>& Cache();
    static std::mutex& Mutex();
};
