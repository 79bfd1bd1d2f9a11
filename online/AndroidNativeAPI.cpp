/*
 * Gives the game its Android services by calling Java through JavaBridge. Many calls go by name to
 * static methods of the plugin class; others start from the player's current activity. Answers
 * arrive as a JavaValue, which Int, Float, Text and Object unpack, and Java objects taken on the
 * way stay in a Taken until the operation ends. The last part starts the expansion-file download
 * and, when the bridge reports back, either resumes the start-up or opens the downloader view.
 */
#include "AndroidNativeAPI.h"

#include "content/bundles/MainSceneAssetsPreloaderLink.h"
#include "content/bundles/ObbDownloaderBridge.h"
#include "core/startup/InstancesManager.h"
#include "online/QuillmereGameSettings.h"
#include "online/platform/NativeSettings.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/scenes/Application.h"
#include "platform/services/NativePlugin.h"

namespace {
using engine::services::JavaBridge;
using engine::services::JavaObject;
using engine::services::JavaValue;

// Method names are matched as text on the Java side, where case counts: "ShowProgressCircle" and
// "getAPILevel" follow different styles and the compiler checks neither. Arguments go by position.
JavaValue Plugin(const std::string& method, std::vector<JavaValue> args = {}) {
    return JavaBridge::CallStatic(NativeSettings::nativePluginClass, method, std::move(args));
}

// The fallback 0 has effects further on: a storage permission reads as not granted, and an API
// level of 0 makes DisplayMetrics use getMetrics.
std::int32_t Int(const JavaValue& v, const std::string& method) {
    if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
    engine::Debug::LogError("Native plugin: \"" + method + "\" did not answer a number; read as 0");
    return 0;
}

// A density read as 0 makes getPhysicalScreenSize answer {0, 0} instead of dividing by it.
float Float(const JavaValue& v, const std::string& what) {
    if (const auto* f = std::get_if<float>(&v)) return *f;
    engine::Debug::LogError("Native plugin: \"" + what + "\" is not a float; read as 0");
    return 0.f;
}

std::string Text(const JavaValue& v, const std::string& method) {
    if (const auto* t = std::get_if<std::string>(&v)) return *t;
    engine::Debug::LogError("Native plugin: \"" + method + "\" did not answer a text; read as \"\"");
    return {};
}

// Throws instead of falling back, because the callers need the object for their next call; a Taken
// in the caller still releases what it holds as the exception passes.
JavaObject Object(const JavaValue& v, const std::string& method) {
    if (const auto* o = std::get_if<JavaObject>(&v)) return *o;
    throw engine::services::JavaError("\"" + method + "\" answered no object");
}

// The Java objects an operation took, released in the reverse order of taking however it ends.
class Taken {
public:
    Taken() = default;
    // A copy would release the same Java objects a second time.
    Taken(const Taken&) = delete;
    Taken& operator=(const Taken&) = delete;
    ~Taken() {
        for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) JavaBridge::Release(*it);
    }
    // Hands the object straight back, so a call can be wrapped in Keep where its result is used.
    JavaObject Keep(JavaObject o) {
        objects_.push_back(o);
        return o;
    }

private:
    std::vector<JavaObject> objects_;
};

// Both the class and the activity go into the caller's Taken; one local to this function would
// release the activity before the caller could use it.
JavaObject Activity(Taken& taken) {
    const auto player = taken.Keep(JavaBridge::FindClass(NativeSettings::playerClass));
    return taken.Keep(JavaBridge::GetStaticObjectField(player, "currentActivity"));
}

struct Metrics {
    std::int32_t width = 0, height = 0;
    float xdpi = 0, ydpi = 0;
};

// Creates an empty Java metrics object, lets the display fill it in and copies the fields out
// before the Taken releases it, so the result holds no Java references.
Metrics DisplayMetrics() {
    Taken taken;
    const auto metricsClass = taken.Keep(JavaBridge::FindClass("android.util.DisplayMetrics"));
    const auto metrics = taken.Keep(JavaBridge::New(metricsClass));
    const auto activity = Activity(taken);
    const auto manager = taken.Keep(Object(JavaBridge::Call(activity, "getWindowManager", {}), "getWindowManager"));
    const auto display = taken.Keep(Object(JavaBridge::Call(manager, "getDefaultDisplay", {}), "getDefaultDisplay"));
    // getRealMetrics exists from API level 17 on and gives the full display size; getMetrics, used
    // below that, may leave out system bars.
    JavaBridge::Call(display, AndroidNativeAPI::getAPILevel() > 16 ? "getRealMetrics" : "getMetrics", {metrics});
    Metrics m;
    m.width = Int(JavaBridge::GetField(metrics, "widthPixels"), "widthPixels");
    m.height = Int(JavaBridge::GetField(metrics, "heightPixels"), "heightPixels");
    m.xdpi = Float(JavaBridge::GetField(metrics, "xdpi"), "xdpi");
    m.ydpi = Float(JavaBridge::GetField(metrics, "ydpi"), "ydpi");
    return m;
}
}  // namespace

std::string AndroidNativeAPI::getCurrentLanguage() { return Text(Plugin("getCurrentLanguage"), "getCurrentLanguage"); }
void AndroidNativeAPI::showProgressCircle() { Plugin("ShowProgressCircle"); }
void AndroidNativeAPI::hideProgressCircle() { Plugin("HideProgressCircle"); }
std::int32_t AndroidNativeAPI::getAPILevel() { return Int(Plugin("getAPILevel"), "getAPILevel"); }

std::string AndroidNativeAPI::getBundleID() {
    // Stays alive until Text has copied the answer out, then releases the activity and its class.
    Taken taken;
    return Text(JavaBridge::Call(Activity(taken), "getPackageName", {}), "getPackageName");
}

// Width and height each run the whole chain of Java calls, so a caller that needs them often
// should keep the values.
std::int32_t AndroidNativeAPI::getScreenWidth() { return DisplayMetrics().width; }
std::int32_t AndroidNativeAPI::getScreenHeight() { return DisplayMetrics().height; }

engine::Vector2 AndroidNativeAPI::getPhysicalScreenSize() {
    const auto m = DisplayMetrics();
    // A display reporting no density has no physical size.
    if (m.xdpi <= 0 || m.ydpi <= 0) return {0, 0};
    // Pixels divided by pixels per inch give inches: 1920 pixels at 480 per inch are 4 inches.
    // Each axis uses its own density.
    return {static_cast<float>(m.width) / m.xdpi, static_cast<float>(m.height) / m.ydpi};
}

// The path comes first and the title second, whereas shareText begins with the title; all are
// strings, so a swap still compiles.
void AndroidNativeAPI::shareImage(const std::string& path, const std::string& title) {
    Plugin("ShareImage", {path, title});
}

void AndroidNativeAPI::shareText(const std::string& title, const std::string& message) {
    Plugin("ShareText", {title, message});
}

void AndroidNativeAPI::SendMail(const std::vector<std::string>& recipients, const std::string& title,
                                const std::string& message, const std::string& attachmentPath) {
    // The recipients travel as one list argument, not as one argument per address.
    Plugin("SendMail", {recipients, title, message, attachmentPath});
}

void AndroidNativeAPI::StartObbDownload(const std::string& publicKey) {
    // The bridge is ensured before the plugin starts the download, so that it is in place for the
    // reports.
    ObbDownloaderBridge::Ensure();
    std::vector<std::int8_t> salt;
    // Java's byte is signed, so a value of 200 goes over as -56.
    for (const auto b : NativeSettings::obbSalt) salt.push_back(static_cast<std::int8_t>(b));  // same bits
    Plugin("StartObbDownload", {publicKey, salt});
}

void AndroidNativeAPI::showRateDialog(const std::string& title, const std::string& text,
                                      const std::string& positiveButton, const std::string& laterButton,
                                      const std::string& cancelButton, const std::string& callbackObject,
                                      const std::string& callback) {
    // All seven arguments are strings taken by position, so their order has to stay in step with
    // the Java method.
    Plugin("showRateDialog", {title, text, positiveButton, laterButton, cancelButton, callbackObject, callback});
}

void AndroidNativeAPI::showMessageBox(const std::string& title, const std::string& text, const std::string& button) {
    Plugin("showMessageBox", {title, text, button});
}

void AndroidNativeAPI::showKeyboard() { Plugin("ShowKeyboard"); }
std::int32_t AndroidNativeAPI::getScreenOffTimeout() {
    return Int(Plugin("getScreenOffTimeout"), "getScreenOffTimeout");
}

void AndroidNativeAPI::ShowVideo(const std::string& fileName, const std::string& subsfile, const std::string& skipText,
                                 const std::string& callback, float volume) {
    Plugin("ShowVideo", {fileName, subsfile, skipText, callback, volume});
}

bool AndroidNativeAPI::IsStoragePermissionGranted() {
    // The plugin answers with a number; only 1 counts as granted, and the logged fallback 0 does
    // not.
    return Int(Plugin("IsStoragePermissionGranted"), "IsStoragePermissionGranted") == 1;
}

void AndroidNativeAPI::ShowStoragePermissionRequest() { Plugin("ShowStoragePermissionRequest"); }

void AndroidNativeAPI::hideSplash() {
    Taken taken;
    // Called on the activity itself, not on the plugin class, so the activity has to provide this
    // method.
    JavaBridge::Call(Activity(taken), "hideSplash", {});
}

std::string AndroidNativeAPI::getPublicKey() {
    return JavaBridge::GetStaticStringField(NativeSettings::downloaderServiceClass, "BASE64_PUBLIC_KEY");
}

// Read from the engine's device data without a Java call; empty while there is no current
// application.
std::string AndroidNativeAPI::getUDID() {
    auto* app = engine::Application::Current();
    return app ? app->device().deviceUniqueIdentifier : std::string();
}

// The game settings' side of the download (declared with the settings; defined here, above the bridge).

void QuillmereGameSettings::StartExpansionDownload() {
    // One subscription however often the base stage comes here; it stays until the bridge is destroyed.
    ObbDownloaderBridge::OnInitGUI.Remove(this, &QuillmereGameSettings::ObbDownloaderBridge_OnInitGUI);
    // Subscribed before the download starts, so an early answer is heard too.
    ObbDownloaderBridge::OnInitGUI.Add(this, &QuillmereGameSettings::ObbDownloaderBridge_OnInitGUI);
    // A Java exception ends here as a log entry and does not reach the base stage; the
    // subscription stays in place.
    try {
        AndroidNativeAPI::StartObbDownload(androidPublicKey);
    } catch (const engine::services::JavaError& e) {
        engine::Debug::LogError(std::string("The expansion-file download did not start: ") + e.what());
    }
}

// The flag is true when the file is missing, which leads to the downloader view; false leads to
// the check of the resources and on to BaseInit.
void QuillmereGameSettings::ObbDownloaderBridge_OnInitGUI(bool obbDoesNotExist) {
    if (!obbDoesNotExist) {
        // Reported present: the base stage runs again, now that the resources load. When they still do not,
        // starting the download again would only get the same answer, so the start-up stops here.
        if (!InstancesManager::AppHasResources()) {
            engine::Debug::LogError("The expansion file is reported present but the resources are still missing");
            return;
        }
        InstancesManager::BaseInit();
        return;
    }
    auto* link = MainSceneAssetsPreloaderLink::Instance();
    // Without the link or the asset nothing is opened, and nothing is logged here.
    if (auto* view = link ? link->GetAsset("DownloaderView") : nullptr) engine::GameObject::Instantiate(view);
}
