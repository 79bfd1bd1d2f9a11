#pragma once
// What the photo maker asks of the libraries above the town: the platform's share dialog, installed by the
// online library. Without it a share is only logged.
#include <functional>
#include <string>

#include "platform/base/Log.h"

struct PhotoHooks {
    // Opens the share dialog for the picture file under the title.
    static inline std::function<void(const std::string& path, const std::string& title)> shareImage =
        [](const std::string& path, const std::string&) {
            engine::Debug::LogWarning("Photo: this build has no share dialog for " + path);
        };
};
