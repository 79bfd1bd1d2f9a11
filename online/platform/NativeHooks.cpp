// What the layers below reach of the native bridge.
#include "online/AndroidNativeAPI.h"
#include "platform/base/Log.h"
#include "platform/services/NativePlugin.h"
#include "store/AdsSettingsModel.h"
#include "town/photo/PhotoHooks.h"

namespace {
// The constant exists for its initializer, which fills both hooks during static initialization.
// Java is not called then, only when a hook is used.
[[maybe_unused]] const bool nativeHooksInstalled = [] {
    AdsSettingsModel::packageName = []() -> std::string {
        try {
            return AndroidNativeAPI::getBundleID();
        } catch (const engine::services::JavaError& e) {
            engine::Debug::LogError(std::string("The package name could not be read: ") + e.what());
            // An empty name tells the caller that the read failed.
            return {};
        }
    };
    PhotoHooks::shareImage = [](const std::string& path, const std::string& title) {
        try {
            AndroidNativeAPI::shareImage(path, title);
        } catch (const engine::services::JavaError& e) {
            // A failed share ends in the log; the hook's caller gets no sign of it.
            engine::Debug::LogError("The photo could not be shared: " + std::string(e.what()));
        }
    };
    return true;
}();
}  // namespace
