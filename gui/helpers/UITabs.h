#pragma once
// Tabs: clicking an inactive tab activates it and deactivates the others; an active tab shows its content,
// draws its widgets white and raised by depthOffset, an inactive one hides its content and greys them.
#include <string>
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/ui/input/UIEventReceiver.h"
#include "platform/ui/UIFields.h"

class UITabs;

class UITabItem : public SceneBehaviourEx, public engine::ui::UIEventReceiver {
public:
    engine::ui::ObjectRef<engine::GameObject> content;
    engine::Color inActiveColor{0.5f, 0.5f, 0.5f, 1};
    int depthOffset = 2;
    bool isActive = false;
    UITabs* parent = nullptr;

    bool IsActive() const { return isActive; }
    void SetIsActive(bool v) { isActive = v; }
    void Init(UITabs* tabs);
    // Moves the widgets by depthOffset, shows or hides the content and updates the colours.
    void Toggle();
    void UpdateColors();
    void OnClick() override;

    static void Describe(engine::Schema<UITabItem>& s);
};

class UITabs : public SceneBehaviourEx {
public:
    std::vector<std::string> tabPaths;  // "tabs" in templates: the tab objects' paths
    std::vector<engine::Ref<UITabItem>> tabs;

    void Init();
    // Nothing for an index past the tabs or an active tab; the other tabs are left as they are.
    void SelectTab(int index);
    void OnTabSelected(UITabItem* tab);

    static void Describe(engine::Schema<UITabs>& s);

private:
    void ResolveTabs();
};
