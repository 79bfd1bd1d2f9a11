#pragma once
// Base of every pad of the main interface's columns. A pad's object is named after its priority, so that
// ordering a column by object name puts top-most pads first, then normal, then low ones.
#include <functional>
#include <string>

#include "core/scripts/SceneBehaviourEx.h"

class MainInterfaceScrollPadItem : public SceneBehaviourEx {
public:
    static inline const std::string TopMost = "0";
    static inline const std::string Normal = "1";
    static inline const std::string Low = "2";

    virtual std::string Priority() const { return Normal; }
    // True when the pad showed itself.
    virtual bool Show(bool atStart) { return false; }
    virtual void Hide(std::function<void()> onHidden) {}

    std::string NamePrefix() const { return Priority() + "_"; }
    // Names the pad's object NamePrefix + newName.
    void SetName(const std::string& newName);
};
