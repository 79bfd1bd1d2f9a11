#pragma once
// Multicast callback with delegate semantics: (object, member) listeners compare equal, a listener added
// twice runs twice and must be removed twice, and a raise runs the list as it was when the raise began.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

struct Connection {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

template <typename... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <typename T, typename M>
    void Add(T* obj, M T::*method) {
        Entry e{Key::Of(obj, method), NextId(), [obj, method](Args... a) { (obj->*method)(a...); }};
        Append(std::move(e));
    }
    template <typename T, typename M>
    void Remove(T* obj, M T::*method) {
        RemoveKey(Key::Of(obj, method));
    }
    // A free function or captureless callable converted to a function pointer compares by address.
    void Add(void (*fn)(Args...)) { Append(Entry{Key::Of(fn), NextId(), fn}); }
    void Remove(void (*fn)(Args...)) { RemoveKey(Key::Of(fn)); }

    // Any callable; the token removes exactly this registration.
    template <typename F, typename = std::enable_if_t<!std::is_convertible_v<F, void (*)(Args...)>>>
    Connection Add(F&& fn) {
        Entry e{Key{}, NextId(), Fn(std::forward<F>(fn))};
        Connection c{e.id};
        Append(std::move(e));
        return c;
    }
    void Remove(Connection c) {
        if (!c.id || !list_) return;
        auto next = std::make_shared<List>(*list_);
        for (auto it = next->end(); it != next->begin();) {
            --it;
            if (it->id == c.id) {
                next->erase(it);
                list_ = std::move(next);
                return;
            }
        }
    }

    void Raise(Args... args) const {
        auto snapshot = list_;  // listeners added or removed during the raise do not change this run
        if (!snapshot) return;
        for (const auto& e : *snapshot) e.fn(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

    std::size_t Count() const { return list_ ? list_->size() : 0; }
    bool Empty() const { return Count() == 0; }
    void Clear() { list_.reset(); }
    // Exchanges the listeners of the two events (a listener list set aside and given back later).
    void Swap(Event& other) noexcept { list_.swap(other.list_); }

private:
    struct Key {
        const void* obj = nullptr;
        std::array<unsigned char, 16> method{};
        bool set = false;
        template <typename T, typename M>
        static Key Of(T* obj, M T::*m) {
            static_assert(sizeof(m) <= 16, "member pointer too large");
            Key k;
            k.obj = obj;
            std::memcpy(k.method.data(), &m, sizeof(m));
            k.set = true;
            return k;
        }
        static Key Of(void (*fn)(Args...)) {
            Key k;
            std::memcpy(k.method.data(), &fn, sizeof(fn));
            k.set = true;
            return k;
        }
        bool operator==(const Key& o) const { return set && o.set && obj == o.obj && method == o.method; }
    };
    struct Entry {
        Key key;
        std::uint64_t id;
        Fn fn;
    };
    using List = std::vector<Entry>;

    static std::uint64_t NextId() {
        static std::uint64_t next = 0;
        return ++next;
    }
    void Append(Entry e) {
        auto next = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
        next->push_back(std::move(e));
        list_ = std::move(next);
    }
    // Like a delegate, removes the last matching registration.
    void RemoveKey(const Key& k) {
        if (!list_) return;
        for (std::size_t i = list_->size(); i-- > 0;) {
            if ((*list_)[i].key == k) {
                auto next = std::make_shared<List>(*list_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                list_ = std::move(next);
                return;
            }
        }
    }

    std::shared_ptr<const List> list_;
};

}  // namespace engine
