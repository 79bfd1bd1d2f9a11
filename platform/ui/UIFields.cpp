/*
 * Converts between scene objects and relative paths, in both directions: RelativePath writes the
 * form that ResolvePath walks, with ".." for a step up and child names for steps down.
 */
#include "platform/ui/UIFields.h"

#include <vector>

namespace engine::ui {

Transform* ResolvePath(const Transform* from, std::string_view path) {
    if (!from || path.empty()) return nullptr;
    const Transform* cur = from;
    std::size_t start = 0;
    // Empty parts and "." stay where they are, so "a/" and "a" lead to the same object. Stepping
    // above the root makes cur null and ends the walk.
    while (cur && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part == "..") {
            cur = cur->parent();
        } else if (!part.empty() && part != ".") {
            const Transform* next = nullptr;
            // Among live children with the same name the first one is taken.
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
    // From root/a/b to root/c the first common ancestor is root, two steps up, which gives
    // "../../c".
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
            // When the target is itself an ancestor no names follow, and "../" is cut to "..".
            if (out.back() == '/') out.pop_back();
            return out;
        }
        ups += "../";
    }
    return {};
}

}  // namespace engine::ui
