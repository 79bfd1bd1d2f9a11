/*
 * Shows loading progress as a bar and a percentage, and picks a random tip when the window is
 * initialised. Init also publishes the window as the shared instance, which OnDestroyed clears
 * again.
 */
#include "gui/common/StartUpProgressViewController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/localization/LocalizationData.h"
#include "content/localization/LocalizationManager.h"
#include "content/localization/LocalizedString.h"
#include "core/text/Randomizer.h"

void StartUpProgressViewController::SetLoadingProgress(float value) {
    loadingProgress = value;
    if (auto* bar = progressBar.Get(this)) bar->SetValue(value);
    // Only the label's value is clamped; the field and the bar receive it as given. For example,
    // 0.426 shows "43%" and 1.2 shows "100%".
    if (auto* label = percent.Get(this))
        label->SetText(std::to_string(static_cast<int>(std::lround(std::clamp(value, 0.f, 1.f) * 100))) + "%");
}

void StartUpProgressViewController::Init() {
    ViewController::Init();
    if (auto* label = tips.Get(this)) label->SetText(GetTip());
    instance = this;
}

std::string StartUpProgressViewController::GetTip() {
    auto* lm = LocalizationManager::Current();
    const auto& data = lm ? lm->CurLocalization() : nullptr;
    if (!data) return {};
    std::vector<std::string> ids;
    // rfind with position 0 can match only at the start of the id, so this is a prefix test.
    for (auto& id : data->GetItemsIDs<LocalizedString>())
        if (id.rfind(TipPrefix, 0) == 0) ids.push_back(id);
    if (ids.empty()) return {};
    // The random value is used directly as an index, so the upper bound, ids.size(), must be
    // exclusive. The empty list was returned on above.
    const auto& id = ids[static_cast<std::size_t>(Randomizer::GetRandValue(0, static_cast<int>(ids.size())))];
    return LocalizationManager::GetLocalizedString(id, true);
}

void StartUpProgressViewController::OnDestroyed() {
    ViewController::OnDestroyed();
    // A newer window may already have registered itself; its reference is then left alone.
    if (instance.Get() == this || !instance) instance = nullptr;
}

QM_COMPONENT(StartUpProgressViewController, "StartUpProgressViewController");

void StartUpProgressViewController::Describe(engine::Schema<StartUpProgressViewController>& s) {
    s.Base<ViewController>()
        .Field("tips", &StartUpProgressViewController::tips)
        .Field("progressBar", &StartUpProgressViewController::progressBar)
        .Field("percent", &StartUpProgressViewController::percent);
}
