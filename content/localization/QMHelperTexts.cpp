// QMHelper's texts that need the current locale.
#include "content/localization/LocalizationManager.h"
#include "core/text/QMHelper.h"

// Above one day the result is whole days and leftover hours with localized units, otherwise
// timerText unchanged: 90,000,000 ms gives 1 day and 25 % 24 = 1 hour.
std::string QMHelper::GetRemainigTimeStringDays(std::int64_t remainingMs, const std::string& timerText) {
    constexpr std::int64_t kDayMs = 86'400'000;
    if (remainingMs <= kDayMs) return timerText;
    const std::string day = LocalizationManager::GetLocalizedString("ID_Text_Day", true);
    const std::string hour = LocalizationManager::GetLocalizedString("ID_Text_Hour", true);
    return std::to_string(remainingMs / kDayMs) + day + " " + std::to_string(remainingMs / 3'600'000 % 24) + hour;
}
