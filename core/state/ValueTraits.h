#pragma once
// How the helper classes see an element: whether it is null, its default equality and its text form.
// Pointer-like elements (shared_ptr, raw pointers, engine::Ref, optional) stand for C#-style references.
#include <charconv>
#include <concepts>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

struct ValueTraits {
    template <typename T>
    static constexpr bool IsText =
        std::is_convertible_v<const T&, std::string_view> && !std::is_same_v<std::decay_t<T>, std::nullptr_t>;

    template <typename T>
    static constexpr bool IsPointerLike = !IsText<T> && requires(const T& t) {
        static_cast<bool>(t);
        *t;
    };

    template <typename T>
    static bool IsNull(const T& v) {
        if constexpr (std::is_same_v<T, std::nullptr_t>)
            return true;
        else if constexpr (std::is_pointer_v<T>)
            return v == nullptr;
        else if constexpr (IsPointerLike<T>)
            return !static_cast<bool>(v);
        else
            return false;
    }

    // Default equality: values by ==; references equal when both are null, when they are the same object, or
    // when the objects' own == says so (types without == compare by identity).
    template <typename T>
    static bool Equal(const T& a, const T& b) {
        if constexpr (IsPointerLike<T>) {
            const bool na = IsNull(a), nb = IsNull(b);
            if (na || nb) return na && nb;
            if (std::addressof(*a) == std::addressof(*b)) return true;
            using Obj = std::remove_cvref_t<decltype(*a)>;
            if constexpr (std::equality_comparable<Obj>)
                return *a == *b;
            else
                return false;
        } else {
            return a == b;
        }
    }

    // The text of a non-null value: member ToString(), a free ToString(v) found by lookup, text as it is,
    // "True"/"False", numbers (floats shortest round-trip), enumerations by number, stream output, else the
    // type's name. Pointer-like values give the text of their target, "null" when empty.
    template <typename T>
    static std::string Text(const T& v) {
        if constexpr (IsText<T>) {
            if constexpr (std::is_pointer_v<std::decay_t<T>>)
                if (v == nullptr) return "null";
            return std::string(std::string_view(v));
        } else if constexpr (requires { v.ToString(); }) {
            return std::string(v.ToString());
        } else if constexpr (requires { ToString(v); }) {
            return std::string(ToString(v));
        } else if constexpr (IsPointerLike<T>) {
            if (IsNull(v)) return "null";
            return Text(*v);
        } else if constexpr (std::is_same_v<T, bool>) {
            return v ? "True" : "False";
        } else if constexpr (std::is_same_v<T, char>) {
            return std::string(1, v);
        } else if constexpr (std::is_arithmetic_v<T>) {
            char buf[64];
            auto res = std::to_chars(buf, buf + sizeof buf, v);
            return std::string(buf, res.ptr);
        } else if constexpr (std::is_enum_v<T>) {
            return Text(static_cast<std::underlying_type_t<T>>(v));
        } else if constexpr (requires(std::ostream& os) { os << v; }) {
            std::ostringstream os;
            os << v;
            return os.str();
        } else {
            return typeid(T).name();
        }
    }
};
