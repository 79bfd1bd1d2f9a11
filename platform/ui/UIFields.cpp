#include "UIFields.h"

#include <cmath>
#include <limits>

namespace engine::ui {

Transform* ResolvePath(const Transform* from, std::string_view path) {
    if (!from || path.empty()) return nullptr;
    const Transform* cur = from;
    std::size_t start = 0;
    while (cur && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part == "..") {
            cur = cur->parent();
        } else if (!part.empty() && part != ".") {
            const Transform* next = nullptr;
            for (auto& ch : cur->gameObject()->children())
                if (ch->IsAlive() && ch->name() == part) {
                    next = ch->transform();
                    break;
                }
            cur = next;
        }
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

std::string RelativePath(const Transform* from, const Transform* to) {
    if (!from || !to) return {};
    if (from == to) return ".";
    // Walk up from `from` until `to` lies below, then name the way down.
    std::string ups;
    for (const Transform* base = from; base; base = base->parent()) {
        if (to == base || to->IsChildOf(base)) {
            std::vector<std::string> down;
            for (const Transform* t = to; t != base; t = t->parent()) down.push_back(t->gameObject()->name());
            std::string out = ups;
            for (auto it = down.rbegin(); it != down.rend(); ++it) {
                if (!out.empty() && out.back() != '/') out += '/';
                out += *it;
            }
            if (out.empty()) return ".";
            if (out.back() == '/') out.pop_back();
            return out;
        }
        ups += "../";
    }
    return {};
}

void FieldReader::Fail(const char* key) {
    ok_ = false;
    error_ = std::string("field '") + key + "' has a value of the wrong kind";
}

bool FieldReader::Read(const nlohmann::json& v, bool& out) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
}

bool FieldReader::Read(const nlohmann::json& v, int& out) {
    if (v.is_number_integer()) {
        auto i = v.get<long long>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(i);
        return true;
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (!std::isfinite(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(std::nearbyint(d));  // whole pixels, halves to even
        return true;
    }
    return false;
}

bool FieldReader::Read(const nlohmann::json& v, float& out) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    if (!std::isfinite(d)) return false;
    out = static_cast<float>(d);
    return true;
}

bool FieldReader::Read(const nlohmann::json& v, std::string& out) {
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}

namespace {
bool ReadFloats(const nlohmann::json& v, float* out, std::size_t minCount, std::size_t maxCount, const char* const* keys) {
    if (v.is_array()) {
        if (v.size() < minCount || v.size() > maxCount) return false;
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) return false;
            out[i] = v[i].get<float>();
        }
        return true;
    }
    if (v.is_object()) {
        for (std::size_t i = 0; i < maxCount; ++i) {
            auto it = v.find(keys[i]);
            if (it == v.end()) continue;
            if (!it->is_number()) return false;
            out[i] = it->get<float>();
        }
        return true;
    }
    return false;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool FieldReader::Read(const nlohmann::json& v, Vector2& out) {
    static const char* const keys[] = {"x", "y"};
    float f[2] = {out.x, out.y};
    if (!ReadFloats(v, f, 2, 2, keys)) return false;
    out = {f[0], f[1]};
    return true;
}

bool FieldReader::Read(const nlohmann::json& v, Vector3& out) {
    static const char* const keys[] = {"x", "y", "z"};
    float f[3] = {out.x, out.y, out.z};
    if (!ReadFloats(v, f, 2, 3, keys)) return false;
    out = {f[0], f[1], f[2]};
    return true;
}

bool FieldReader::Read(const nlohmann::json& v, Vector4& out) {
    static const char* const keys[] = {"x", "y", "z", "w"};
    float f[4] = {out.x, out.y, out.z, out.w};
    if (!ReadFloats(v, f, 4, 4, keys)) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

bool FieldReader::Read(const nlohmann::json& v, Color& out) {
    if (v.is_string()) {
        // "#RRGGBB" or "#RRGGBBAA"
        const auto& s = v.get_ref<const std::string&>();
        std::size_t start = !s.empty() && s[0] == '#' ? 1 : 0;
        std::size_t n = s.size() - start;
        if (n != 6 && n != 8) return false;
        float ch[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < n / 2; ++i) {
            int hi = HexDigit(s[start + 2 * i]), lo = HexDigit(s[start + 2 * i + 1]);
            if (hi < 0 || lo < 0) return false;
            ch[i] = static_cast<float>(hi * 16 + lo) / 255.f;
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    static const char* const keys[] = {"r", "g", "b", "a"};
    float f[4] = {out.r, out.g, out.b, out.a};
    if (v.is_array() && v.size() == 3) f[3] = 1;
    if (!ReadFloats(v, f, 3, 4, keys)) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

bool FieldReader::Read(const nlohmann::json& v, std::vector<std::string>& out) {
    if (!v.is_array()) return false;
    std::vector<std::string> tmp;
    for (auto& e : v) {
        if (!e.is_string()) return false;
        tmp.push_back(e.get<std::string>());
    }
    out = std::move(tmp);
    return true;
}

}  // namespace engine::ui
