#pragma once
// Small builders for widget-toolkit tests: objects with one component, a root with a panel, and a
// recorder of the events an object hears.
#include <string>
#include <vector>

#include "platform/engine/objects/GameObject.h"
#include "platform/ui/input/UIEventReceiver.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/panels/UIRoot.h"
#include "platform/ui/widgets/UIWidget.h"
#include "support/TestSupport.h"

namespace uitest {

using namespace engine;
using namespace engine::ui;

inline GameObject* Obj(const std::string& name, GameObject* parent = nullptr, Vector3 pos = {}) {
    GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
    go->transform()->SetLocalPosition(pos);
    return go;
}

template <typename T>
T* Add(const std::string& name, GameObject* parent = nullptr, Vector3 pos = {}) {
    return Obj(name, parent, pos)->AddComponent<T>();
}

inline UIWidget* Widget(const std::string& name, GameObject* parent, int w, int h, Vector3 pos = {},
                        Pivot pivot = Pivot::Center) {
    auto* widget = Add<UIWidget>(name, parent, pos);
    widget->SetRawPivot(pivot);
    widget->SetDimensions(w, h);
    return widget;
}

// Writes "<tag>:<event>" for each event the object hears into a shared list.
class EventRecorder : public Behaviour, public UIEventReceiver {
public:
    std::vector<std::string>* out = nullptr;
    std::string tag = "rec";
    void OnHover(bool v) override { Put(v ? "hover" : "unhover"); }
    void OnPress(bool v) override { Put(v ? "press" : "release"); }
    void OnClick() override { Put("click"); }
    void OnDoubleClick() override { Put("doubleclick"); }
    void OnSelect(bool v) override { Put(v ? "select" : "deselect"); }
    void OnDragStart() override { Put("dragstart"); }
    void OnDrag(Vector2 d) override { Put("drag(" + std::to_string(static_cast<int>(d.x)) + "," + std::to_string(static_cast<int>(d.y)) + ")"); }
    void OnDragOver(GameObject* g) override { Put("dragover:" + (g ? g->name() : "-")); }
    void OnDragOut(GameObject* g) override { Put("dragout:" + (g ? g->name() : "-")); }
    void OnDragEnd() override { Put("dragend"); }
    void OnDrop(GameObject* g) override { Put("drop:" + (g ? g->name() : "-")); }

private:
    void Put(const std::string& what) {
        if (out) out->push_back(tag + ":" + what);
    }
};

inline EventRecorder* Record(GameObject* go, std::vector<std::string>& out, std::string tag) {
    auto* r = go->AddComponent<EventRecorder>();
    r->out = &out;
    r->tag = std::move(tag);
    return r;
}

}  // namespace uitest
