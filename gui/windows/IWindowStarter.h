#pragma once
// Names a window kind (template folder below "GUI/" and template name) and hands the feature's data to a
// new window before its Init.
#include <string>

class ViewController;

class IWindowStarter {
public:
    virtual ~IWindowStarter() = default;
    // May contain "/" for subfolders.
    virtual std::string GetGroup() const = 0;
    virtual std::string GetName() const = 0;
    virtual void SetupModels(ViewController* window) = 0;
};

// A starter that only names its kind.
class SimpleWindowStarter : public IWindowStarter {
public:
    SimpleWindowStarter(std::string group, std::string name) : group_(std::move(group)), name_(std::move(name)) {}
    std::string GetGroup() const override { return group_; }
    std::string GetName() const override { return name_; }
    void SetupModels(ViewController*) override {}

private:
    std::string group_, name_;
};
