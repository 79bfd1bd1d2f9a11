#pragma once
// The start-up download window: a spinner until the size is known, then a bar with a percent or kilobyte
// text, and an information line that error and countdown texts replace.
#include <cstdint>
#include <string>

#include "gui/windows/IWindowStarter.h"
#include "gui/windows/ViewController.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UIProgressBar.h"

class DownloadProgressStarter : public IWindowStarter {
public:
    std::string GetGroup() const override { return "Loading"; }
    std::string GetName() const override { return "DownloadProgress"; }
    void SetupModels(ViewController*) override {}
};

class DownloadProgressViewController : public ViewController {
public:
    static inline const std::string ProgressFormatId = "ID_Text_StartUp_Download_Progress";

    engine::ui::ObjectRef<engine::ui::UILabel> downloadSizeLabel;
    engine::ui::ObjectRef<engine::ui::UIProgressBar> progressBar;  // may be absent
    engine::ui::ObjectRef<engine::ui::UILabel> infoLabel;
    // The text id the information label shows when no error replaces it.
    std::string infoTextId;
    engine::ui::ObjectRef<engine::GameObject> loading;

    std::int64_t DownloadedBytes() const { return downloadedBytes; }
    void SetDownloadedBytes(std::int64_t bytes);
    std::int64_t DownloadSize() const { return downloadSize; }
    bool ShowPercentsMode() const { return showPercentsMode; }
    const std::string& FormatString() const { return formatString; }

    void Init() override;
    void SetDownloadSize(std::int64_t size, bool showPercents);
    void SetErrorStatus(const std::string& status);

    // `format` with "{0}" and "{1}" replaced by the two numbers.
    static std::string FormatPercentText(const std::string& format, int percent, std::int64_t megabytes);

    static void Describe(engine::Schema<DownloadProgressViewController>& s);

private:
    std::int64_t downloadedBytes = 0;
    std::int64_t downloadSize = 0;
    bool showPercentsMode = false;
    std::string formatString;
};
