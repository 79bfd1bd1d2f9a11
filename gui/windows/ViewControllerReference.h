#pragma once
// What window creation returns: the window and its unique id; View finds a rebuilt window again by that id.
#include <string>

#include "gui/windows/ViewController.h"

// The live window with this unique id, or null (the window manager answers).
ViewController* FindWindowByUniqueID(const std::string& uniqueID);

template <typename T = ViewController>
class ViewControllerReference {
public:
    ViewControllerReference() = default;
    explicit ViewControllerReference(T* window) {
        viewReference = window;
        if (window) uniqueID = window->UniqueID();
    }

    // The kept window while it lives, else the window now registered under the unique id when it is a T.
    T* View() {
        if (T* v = viewReference.Get()) return v;
        viewReference.Reset();
        if (uniqueID.empty()) return nullptr;
        if (auto* found = dynamic_cast<T*>(FindWindowByUniqueID(uniqueID))) viewReference = found;
        return viewReference.Get();
    }
    const std::string& UniqueID() const { return uniqueID; }
    void Dispose() {
        viewReference.Reset();
        uniqueID.clear();
    }

private:
    engine::Ref<T> viewReference;
    std::string uniqueID;
};
