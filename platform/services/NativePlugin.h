#pragma once
// The maker's native Android plugin. This platform has no store and no expansion-file downloader: the
// stand-in answers a download start the way the plugin does when no downloader can run (the file is
// missing, the state text says why, the download fails), as messages to the object "ObbDownloader".
// Tests and tools put their own answer in its place. The modal busy spinner ("ShowProgressCircle" and
// "HideProgressCircle" of the plugin) is kept as a flag with a count of the calls that reached it.
//
// JavaBridge is the stand-in for the Java boundary itself: static and object calls by class and method
// with typed arguments, fields, and local references (handles) taken and released. It answers the
// plugin's and the activity's methods as a device would (the package name, the API level, the display
// metrics, the expansion-file download and the spinner through NativePlugin); a test scripts other
// answers, or a Java-side error (JavaError) for a class and method, and reads back every call made and
// every handle taken and released.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace engine::services {

// A local reference to a Java object or class; id 0 is null.
struct JavaObject {
    std::int64_t id = 0;
    std::string className;
    explicit operator bool() const { return id != 0; }
    bool operator==(const JavaObject&) const = default;
};

// A value crossing the boundary: nothing (void), a Java boolean, int, long, float, string, string array,
// byte array or object.
using JavaValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, std::string,
                               std::vector<std::string>, std::vector<std::int8_t>, JavaObject>;

struct JavaCall {
    std::string className;  // of the class, or of the object called
    std::string method;
    std::vector<JavaValue> arguments;
};

// An exception thrown on the Java side, carried over the boundary.
class JavaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JavaBridge {
public:
    struct DisplayMetrics {
        std::int32_t widthPixels = 1080, heightPixels = 1920;
        float xdpi = 480.f, ydpi = 480.f;
    };

    // Each of these takes a handle, to be given back with Release.
    static JavaObject FindClass(const std::string& className);
    static JavaObject New(const JavaObject& javaClass);
    // The activity for "currentActivity"; a handle of the field's class otherwise.
    static JavaObject GetStaticObjectField(const JavaObject& javaClass, const std::string& field);
    static std::string GetStaticStringField(const std::string& className, const std::string& field);
    static JavaValue CallStatic(const std::string& className, const std::string& method,
                                std::vector<JavaValue> arguments);
    // A method answering an object takes a handle for it.
    static JavaValue Call(const JavaObject& object, const std::string& method, std::vector<JavaValue> arguments);
    static JavaValue GetField(const JavaObject& object, const std::string& field);
    static void Release(const JavaObject& object);

    // Scripted answers and throws by class (or object class) and method; they replace the built-in answer.
    static void SetAnswer(const std::string& className, const std::string& method, JavaValue answer);
    static void SetThrow(const std::string& className, const std::string& method, const std::string& message);
    static void SetDisplayMetrics(DisplayMetrics metrics);
    // The package name of the fake's activity; a setting with this default.
    static void SetPackageName(std::string name);
    static std::string PackageName();
    static void SetApiLevel(std::int32_t level);
    static void SetStaticString(const std::string& className, const std::string& field, std::string value);

    static std::vector<JavaCall> Calls();
    // Handles in the order taken and in the order released.
    static std::vector<JavaObject> Taken();
    static std::vector<JavaObject> Released();
    static std::size_t OpenHandles();
    // Forgets calls, handles and scripts; the device facts go back to their defaults.
    static void Reset();

    static inline const std::string DefaultPackageName = "com.quillmere.demo";
};

class NativePlugin {
public:
    using ObbDownloader = std::function<void(const std::string& publicKey)>;

    static inline const std::string ObbDownloaderObject = "ObbDownloader";

    static void StartObbDownload(const std::string& publicKey);
    // Null puts the built-in answer back.
    static void SetObbDownloader(ObbDownloader downloader);
    static int ObbDownloadStarts();

    static void ShowProgressCircle();
    static void HideProgressCircle();
    static bool ProgressCircleShown();
    // Show and hide calls since the start (or the last reset).
    static int ProgressCircleCalls();
    static void ResetProgressCircle();
};

}  // namespace engine::services
