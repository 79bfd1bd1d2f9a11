/*
 * Stands in for a native plugin and for the Java objects the game reaches through it. The first
 * half holds the plugin's own facilities, an expansion download and a progress circle; the second
 * is a bridge that hands out numbered object handles and records calls and field reads. A bridge
 * request looks for a scripted answer first and falls back to built-in behaviour, and CallStatic
 * passes a few method names on to the first half. Each half has its own state and mutex, and the
 * downloader runs with neither held.
 */
#include "NativePlugin.h"

#include <map>
#include <mutex>
#include <optional>

#include "platform/engine/objects/Messages.h"

namespace engine::services {

namespace {

struct PluginState {
    std::mutex mutex;
    // Empty until one is set; a download then ends in NoDownloader.
    NativePlugin::ObbDownloader downloader;
    int starts = 0;
    bool spinner = false;
    int spinnerCalls = 0;
};

PluginState& Plugin() {
    static PluginState s;
    return s;
}

// Plays the message sequence of a download that fails at once, so that the receiving object gets a
// final "DownloadFailed". The key is not used.
void NoDownloader(const std::string&) {
    SendMessage(NativePlugin::ObbDownloaderObject, "InitGUI", "1");
    SendMessage(NativePlugin::ObbDownloaderObject, "StateChanged", "The store's downloader is not available");
    SendMessage(NativePlugin::ObbDownloaderObject, "DownloadFailed", "");
}

}  // namespace

void NativePlugin::StartObbDownload(const std::string& publicKey) {
    ObbDownloader downloader;
    {
        std::lock_guard lock(Plugin().mutex);
        ++Plugin().starts;
        // Copied under the lock and run outside it, so a downloader may replace itself or ask for
        // the number of starts without a deadlock.
        downloader = Plugin().downloader;
    }
    if (downloader)
        downloader(publicKey);
    else
        NoDownloader(publicKey);
}

void NativePlugin::SetObbDownloader(ObbDownloader downloader) {
    std::lock_guard lock(Plugin().mutex);
    Plugin().downloader = std::move(downloader);
}

int NativePlugin::ObbDownloadStarts() {
    std::lock_guard lock(Plugin().mutex);
    return Plugin().starts;
}

// The circle is a flag, not a nesting count: two shows and one hide leave it hidden, with three
// calls counted.
void NativePlugin::ShowProgressCircle() {
    std::lock_guard lock(Plugin().mutex);
    Plugin().spinner = true;
    ++Plugin().spinnerCalls;
}

void NativePlugin::HideProgressCircle() {
    std::lock_guard lock(Plugin().mutex);
    Plugin().spinner = false;
    ++Plugin().spinnerCalls;
}

bool NativePlugin::ProgressCircleShown() {
    std::lock_guard lock(Plugin().mutex);
    return Plugin().spinner;
}

int NativePlugin::ProgressCircleCalls() {
    std::lock_guard lock(Plugin().mutex);
    return Plugin().spinnerCalls;
}

// Leaves the downloader and its count of starts as they are.
void NativePlugin::ResetProgressCircle() {
    std::lock_guard lock(Plugin().mutex);
    Plugin().spinner = false;
    Plugin().spinnerCalls = 0;
}

}  // namespace engine::services

// ---- the Java boundary

namespace engine::services {

namespace {

struct NativeBridge {
    std::mutex mutex;
    // Raised before use, so the first handle gets id 1. Reset does not restart it, so a handle
    // kept from before a reset never shares its id with a new one.
    std::int64_t nextId = 0;
    std::vector<JavaCall> calls;
    std::vector<JavaObject> taken, released;
    // One prepared outcome: a throw when `error` is set, otherwise `answer`.
    struct Script {
        std::string className, method;
        JavaValue answer;
        std::optional<std::string> error;
    };
    std::vector<Script> scripts;
    JavaBridge::DisplayMetrics metrics;
    std::string packageName = JavaBridge::DefaultPackageName;
    std::int32_t apiLevel = 30;
    // Values by class and field name, used when no script answers the field.
    std::map<std::pair<std::string, std::string>, std::string> statics;
    // The metrics object a display filled, by id, and by which method.
    std::map<std::int64_t, std::string> filled;
};

NativeBridge& B() {
    static NativeBridge b;
    return b;
}

// Under the lock.
JavaObject TakeLocked(const std::string& className) {
    JavaObject o{++B().nextId, className};
    B().taken.push_back(o);
    return o;
}

// Records the call; the scripted answer or throw when there is one. Under the lock.
std::optional<JavaValue> ScriptedLocked(const std::string& className, const std::string& method,
                                        std::vector<JavaValue> arguments) {
    B().calls.push_back({className, method, std::move(arguments)});
    // Newest first, so the latest script for a name wins. A script is not used up: it answers each
    // matching request until Reset or a newer one.
    for (auto it = B().scripts.rbegin(); it != B().scripts.rend(); ++it) {
        if (it->className != className || it->method != method) continue;
        // The request is already recorded at this point, and the caller's lock guard frees the
        // mutex as the exception leaves.
        if (it->error) throw JavaError(*it->error);
        return it->answer;
    }
    return std::nullopt;
}

const std::string kActivity = "android.app.Activity";
const std::string kWindowManager = "android.view.WindowManager";
const std::string kDisplay = "android.view.Display";
const std::string kMetrics = "android.util.DisplayMetrics";

}  // namespace

// The "class " prefix tells a class handle from an instance: "class android.view.Display" against
// "android.view.Display". Lookups count as taken handles but are not recorded as calls.
JavaObject JavaBridge::FindClass(const std::string& className) {
    std::lock_guard lock(B().mutex);
    return TakeLocked("class " + className);
}

JavaObject JavaBridge::New(const JavaObject& javaClass) {
    std::lock_guard lock(B().mutex);
    // Strips the prefix FindClass added, so the instance carries the plain name that Call and
    // GetField compare. A name without it is used as it is.
    const std::string prefix = "class ";
    const std::string name =
        javaClass.className.rfind(prefix, 0) == 0 ? javaClass.className.substr(prefix.size()) : javaClass.className;
    // Run for its effects: it records the constructor as "<init>" and lets a scripted throw make
    // it fail. A scripted value is ignored.
    if (auto scripted = ScriptedLocked(name, "<init>", {})) (void)scripted;
    return TakeLocked(name);
}

// Scripts are matched against the handle's own class name, which includes the "class " prefix when
// the handle came from FindClass. A scripted object is returned as given and not added to the
// taken handles; a scripted value of another type is passed over.
JavaObject JavaBridge::GetStaticObjectField(const JavaObject& javaClass, const std::string& field) {
    std::lock_guard lock(B().mutex);
    if (auto scripted = ScriptedLocked(javaClass.className, field, {}))
        if (const auto* o = std::get_if<JavaObject>(&*scripted)) return *o;
    // "currentActivity" gets the activity's class name, which the built-in methods in Call depend
    // on. For other fields the field name serves as the class name.
    return TakeLocked(field == "currentActivity" ? kActivity : field);
}

// A scripted string comes first, then the value from SetStaticString, then "".
std::string JavaBridge::GetStaticStringField(const std::string& className, const std::string& field) {
    std::lock_guard lock(B().mutex);
    if (auto scripted = ScriptedLocked(className, field, {}))
        if (const auto* t = std::get_if<std::string>(&*scripted)) return *t;
    auto it = B().statics.find({className, field});
    return it == B().statics.end() ? std::string() : it->second;
}

JavaValue JavaBridge::CallStatic(const std::string& className, const std::string& method,
                                 std::vector<JavaValue> arguments) {
    std::string key;
    {
        std::lock_guard lock(B().mutex);
        // A scripted answer replaces the effect as well: with one for "StartObbDownload" no
        // download starts. The built-in answers below look at the method name only, whatever the
        // class.
        if (auto scripted = ScriptedLocked(className, method, arguments)) return *scripted;
        if (method == "getAPILevel") return B().apiLevel;
        if (method == "getCurrentLanguage") return std::string("zh");
        if (method == "IsStoragePermissionGranted") return std::int32_t{1};
        if (method == "getScreenOffTimeout") return std::int32_t{30000};
        // The key is copied out for use after the lock. If the first argument is missing or not a
        // string, the download still starts, with an empty key.
        if (method == "StartObbDownload" && !arguments.empty())
            if (const auto* k = std::get_if<std::string>(&arguments[0])) key = *k;
    }
    // The plugin's own facilities answer outside the lock: the downloader sends messages to the scene.
    if (method == "StartObbDownload") NativePlugin::StartObbDownload(key);
    if (method == "ShowProgressCircle") NativePlugin::ShowProgressCircle();
    if (method == "HideProgressCircle") NativePlugin::HideProgressCircle();
    // The result for methods without a value, and also for unknown ones, which raise no error.
    return std::monostate{};
}

// The built-in methods form the path to the screen size: activity, window manager, display, then a
// metrics object passed in to be filled. Each step that returns an object takes a fresh handle,
// which the caller has to release.
JavaValue JavaBridge::Call(const JavaObject& object, const std::string& method, std::vector<JavaValue> arguments) {
    std::lock_guard lock(B().mutex);
    // Thrown before ScriptedLocked, so a call on a null object does not appear in Calls().
    if (!object) throw JavaError("NullPointerException: " + method + " on a null object");
    if (auto scripted = ScriptedLocked(object.className, method, arguments)) return *scripted;
    if (object.className == kActivity && method == "getPackageName") return B().packageName;
    if (object.className == kActivity && method == "getWindowManager") return TakeLocked(kWindowManager);
    if (object.className == kWindowManager && method == "getDefaultDisplay") return TakeLocked(kDisplay);
    if (object.className == kDisplay && (method == "getMetrics" || method == "getRealMetrics")) {
        // No numbers are copied here; only the object's id is noted. GetField reads the current
        // metrics later, so a SetDisplayMetrics made in between shows, and both methods lead to
        // the same values.
        if (!arguments.empty())
            if (const auto* m = std::get_if<JavaObject>(&arguments[0])) B().filled[m->id] = method;
    }
    return std::monostate{};
}

// Only metrics objects have built-in fields; others need a script or throw. A new metrics object
// reads 0 for widthPixels until a display has filled it.
JavaValue JavaBridge::GetField(const JavaObject& object, const std::string& field) {
    std::lock_guard lock(B().mutex);
    if (auto scripted = ScriptedLocked(object.className, field, {})) return *scripted;
    if (object.className != kMetrics) throw JavaError("NoSuchFieldError: " + field);
    const auto& m = B().metrics;
    const bool filled = B().filled.contains(object.id);
    if (field == "widthPixels") return filled ? m.widthPixels : 0;
    if (field == "heightPixels") return filled ? m.heightPixels : 0;
    if (field == "xdpi") return filled ? m.xdpi : 0.f;
    if (field == "ydpi") return filled ? m.ydpi : 0.f;
    throw JavaError("NoSuchFieldError: " + field);
}

// Only notes the release: the handle still answers later calls.
void JavaBridge::Release(const JavaObject& object) {
    if (!object) return;
    std::lock_guard lock(B().mutex);
    B().released.push_back(object);
}

// Names must match exactly. The same table serves methods, fields and constructors, so `method`
// may also be a field name or "<init>".
void JavaBridge::SetAnswer(const std::string& className, const std::string& method, JavaValue answer) {
    std::lock_guard lock(B().mutex);
    B().scripts.push_back({className, method, std::move(answer), std::nullopt});
}

// A later SetAnswer for the same names takes precedence over this throw.
void JavaBridge::SetThrow(const std::string& className, const std::string& method, const std::string& message) {
    std::lock_guard lock(B().mutex);
    B().scripts.push_back({className, method, {}, message});
}

void JavaBridge::SetDisplayMetrics(DisplayMetrics metrics) {
    std::lock_guard lock(B().mutex);
    B().metrics = metrics;
}

void JavaBridge::SetPackageName(std::string name) {
    std::lock_guard lock(B().mutex);
    B().packageName = std::move(name);
}

std::string JavaBridge::PackageName() {
    std::lock_guard lock(B().mutex);
    return B().packageName;
}

void JavaBridge::SetApiLevel(std::int32_t level) {
    std::lock_guard lock(B().mutex);
    B().apiLevel = level;
}

void JavaBridge::SetStaticString(const std::string& className, const std::string& field, std::string value) {
    std::lock_guard lock(B().mutex);
    B().statics[{className, field}] = std::move(value);
}

std::vector<JavaCall> JavaBridge::Calls() {
    std::lock_guard lock(B().mutex);
    return B().calls;
}

std::vector<JavaObject> JavaBridge::Taken() {
    std::lock_guard lock(B().mutex);
    return B().taken;
}

std::vector<JavaObject> JavaBridge::Released() {
    std::lock_guard lock(B().mutex);
    return B().released;
}

// A difference of counts, not a match by id: five taken and three released give 2. It is
// meaningful when each taken handle is released once.
std::size_t JavaBridge::OpenHandles() {
    std::lock_guard lock(B().mutex);
    return B().taken.size() - B().released.size();
}

// Restores the bridge's defaults; the download and progress circle state of NativePlugin is
// separate and stays.
void JavaBridge::Reset() {
    std::lock_guard lock(B().mutex);
    B().calls.clear();
    B().taken.clear();
    B().released.clear();
    B().scripts.clear();
    B().filled.clear();
    B().metrics = {};
    B().packageName = DefaultPackageName;
    B().apiLevel = 30;
    B().statics.clear();
}

}  // namespace engine::services
