/*
 * Shows a download as a bar and a text, from waiting through progress to a possible error. Init
 * shows the spinner and hides the labels, SetDownloadSize stores the total and swaps the spinner
 * for the labels, and SetDownloadedBytes then refreshes bar and text. SetErrorStatus replaces the
 * info text until the next SetDownloadSize. Init has to come first, because it loads the format
 * string that the percent text uses.
 */
#include "gui/common/DownloadProgressViewController.h"

#include "content/bundles/DownloadProgress.h"
#include "content/localization/BaseLocalization.h"
#include "content/localization/LocalizationManager.h"

namespace {
void SetActive(engine::Component* c, bool on) {
    // Accepts null, since a label field may be left unset.
    if (c && c->gameObject()) c->gameObject()->SetActive(on);
}
std::string Localized(const std::string& id, bool warn) {
    // Without a localisation manager the id itself serves as the text.
    return LocalizationManager::Current() ? LocalizationManager::GetLocalizedString(id, warn) : id;
}
}  // namespace

// Replaces {0} with the percent and {1} with the megabytes in one pass: "{0}% of {1} MB" with 45
// and 120 gives "45% of 120 MB". Other braces are copied as they stand, so an odd format is shown,
// not rejected.
std::string DownloadProgressViewController::FormatPercentText(const std::string& format, int percent,
                                                              std::int64_t megabytes) {
    std::string out;
    out.reserve(format.size() + 16);
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' &&
            (format[i + 1] == '0' || format[i + 1] == '1')) {
            out += format[i + 1] == '0' ? std::to_string(percent) : std::to_string(megabytes);
            // The loop's own increment skips the third character.
            i += 2;
        } else {
            out += format[i];
        }
    }
    return out;
}

void DownloadProgressViewController::Init() {
    ViewController::Init();
    formatString = Localized(ProgressFormatId, true);
    if (auto* bar = progressBar.Get(this)) bar->SetValue(0);
    if (auto* spinner = loading.Get(this)) spinner->SetActive(true);
    SetActive(downloadSizeLabel.Get(this), false);
    SetActive(infoLabel.Get(this), false);
}

void DownloadProgressViewController::SetDownloadSize(std::int64_t size, bool showPercents) {
    downloadSize = size;
    showPercentsMode = showPercents;
    if (auto* spinner = loading.Get(this)) spinner->SetActive(false);
    SetActive(downloadSizeLabel.Get(this), true);
    auto* info = infoLabel.Get(this);
    SetActive(info, true);
    // Has to follow the total and the mode stored above, as it reads both.
    SetDownloadedBytes(0);
    // The label's localiser puts its text back over an earlier error text.
    if (auto* loc = info ? info->gameObject()->GetComponent<GUILocalization>() : nullptr)
        loc->OnLocalize();
    else if (info && !infoTextId.empty())
        info->SetText(Localized(infoTextId, false));
}

void DownloadProgressViewController::SetDownloadedBytes(std::int64_t bytes) {
    downloadedBytes = bytes;
    // A total of 0 (nothing measured yet) shows 0, never a NaN fraction.
    const DownloadProgress progress{downloadSize, downloadedBytes};
    auto* bar = progressBar.Get(this);
    if (bar) bar->SetValue(progress.Fraction());
    auto* label = downloadSizeLabel.Get(this);
    if (!label) return;
    if (showPercentsMode) {
        // Read back from the bar so that text and bar agree. The cast below cuts the fraction:
        // 0.996 gives 99, not 100.
        const float value = bar ? bar->value() : progress.Fraction();
        label->SetText(FormatPercentText(formatString, static_cast<int>(value * 100.f), progress.TotalMegabytes()));
    } else {
        label->SetText(progress.SizeText());
    }
}

void DownloadProgressViewController::SetErrorStatus(const std::string& status) {
    // The bar and the size label keep their last state; the spinner stops because nothing is being
    // waited for.
    if (auto* spinner = loading.Get(this)) spinner->SetActive(false);
    auto* info = infoLabel.Get(this);
    SetActive(info, true);
    if (info) info->SetText(status);
}

QM_COMPONENT(DownloadProgressViewController, "DownloadProgressViewController");

void DownloadProgressViewController::Describe(engine::Schema<DownloadProgressViewController>& s) {
    s.Base<ViewController>()
        .Field("downloadSizeLabel", &DownloadProgressViewController::downloadSizeLabel)
        .Field("progressBar", &DownloadProgressViewController::progressBar)
        .Field("infoLabel", &DownloadProgressViewController::infoLabel)
        .Field("infoTextId", &DownloadProgressViewController::infoTextId)
        .Field("loading", &DownloadProgressViewController::loading);
}
