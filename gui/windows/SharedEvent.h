#pragma once
// A multicast callback whose subscriber list can be handed to another owner. Windows keep their events in
// these so that a rebuilt window takes over the subscribers of the one it replaces: an image shares the
// list, and Clear gives the owner a fresh empty list without touching images taken before.
#include <memory>

#include "platform/base/Event.h"

template <typename... Args>
class SharedEvent {
public:
    using EventType = engine::Event<Args...>;

    SharedEvent() : e_(std::make_shared<EventType>()) {}
    SharedEvent(const SharedEvent&) = delete;
    SharedEvent& operator=(const SharedEvent&) = delete;

    template <typename T, typename M>
    void Add(T* obj, M T::*method) { e_->Add(obj, method); }
    template <typename T, typename M>
    void Remove(T* obj, M T::*method) { e_->Remove(obj, method); }
    template <typename F>
    engine::Connection Add(F&& fn) { return e_->Add(std::forward<F>(fn)); }
    void Remove(engine::Connection c) { e_->Remove(c); }
    void Raise(Args... args) const {
        auto keep = e_;  // a listener may replace the list while it runs
        keep->Raise(args...);
    }
    std::size_t Count() const { return e_->Count(); }
    void Clear() { e_ = std::make_shared<EventType>(); }

    std::shared_ptr<EventType> Share() const { return e_; }
    void Assign(std::shared_ptr<EventType> list) { e_ = list ? std::move(list) : std::make_shared<EventType>(); }

private:
    std::shared_ptr<EventType> e_;
};
