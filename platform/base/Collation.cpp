/*
 * Compares and sorts text through ICU collators kept in a process-wide cache, one entry per locale
 * code. A comparison fetches its collator under the mutex, then runs without the lock. The current
 * locale sits beside the cache under the same mutex.
 */
#include "Collation.h"

#include <map>
#include <memory>
#include <mutex>

#include <unicode/coll.h>
#include <unicode/locid.h>

#include "Log.h"
#include "NoDestructor.h"

namespace engine {

namespace {
struct Collators {
    std::mutex mutex;
    // std::less<> lets a string_view be looked up without building a string. Entries are never
    // removed, so pointers handed out stay valid after the lock is released.
    std::map<std::string, std::unique_ptr<icu::Collator>, std::less<>> byLocale;
    std::string current = "en";
};

Collators& Shared() {
    static NoDestructor<Collators> c;  // collators may still be used while statics unwind
    return *c;
}

// ICU's collators are thread-safe for comparisons once made.
const icu::Collator* For(std::string_view locale) {
    Collators& c = Shared();
    std::lock_guard lock(c.mutex);
    // A stored null also counts as found, so a locale that failed is neither tried nor logged
    // again.
    if (auto it = c.byLocale.find(locale); it != c.byLocale.end()) return it->second.get();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale loc = icu::Locale::forLanguageTag(icu::StringPiece(locale.data(), int32_t(locale.size())), status);
    if (U_FAILURE(status)) {
        Debug::LogWarning("Collation: no locale '" + std::string(locale) + "', root order used");
        // ICU calls do nothing when handed a status that already holds a failure, so it must be
        // reset before createInstance.
        status = U_ZERO_ERROR;
        loc = icu::Locale::getRoot();
    }
    std::unique_ptr<icu::Collator> made(icu::Collator::createInstance(loc, status));
    if (U_FAILURE(status) || !made) {
        Debug::LogError("Collation: no collator for '" + std::string(locale) + "': " + u_errorName(status));
        made.reset();
    }
    return c.byLocale.emplace(std::string(locale), std::move(made)).first->second.get();
}
}  // namespace

int Collation::Compare(std::string_view a, std::string_view b, std::string_view locale) {
    const icu::Collator* collator = For(locale);
    if (collator) {
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult r = collator->compareUTF8(icu::StringPiece(a.data(), int32_t(a.size())),
                                                         icu::StringPiece(b.data(), int32_t(b.size())), status);
        if (U_SUCCESS(status)) return int(r);
    }
    return a.compare(b);  // character codes when ICU cannot help
}

void Collation::Sort(std::vector<std::string>& texts, std::string_view locale) {
    // The key is a view into the element, so no text is copied per comparison.
    SortBy(
        texts, [](const std::string& s) -> std::string_view { return s; }, locale);
}

std::string Collation::CurrentLocale() {
    Collators& c = Shared();
    std::lock_guard lock(c.mutex);
    // Returns a copy made under the lock, which a later SetCurrentLocale cannot alter.
    return c.current;
}

void Collation::SetCurrentLocale(std::string_view locale) {
    Collators& c = Shared();
    std::lock_guard lock(c.mutex);
    // Affects later comparisons that name no locale; lists already sorted keep their order.
    c.current = std::string(locale);
}

}  // namespace engine
