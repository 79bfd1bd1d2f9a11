#pragma once
// The cloneable interface: Clone makes a new object (deep where the class says so).
#include <memory>

class ICloneable {
public:
    virtual ~ICloneable() = default;
    virtual std::shared_ptr<ICloneable> Clone() = 0;

protected:
    ICloneable() = default;
    ICloneable(const ICloneable&) = default;
    ICloneable(ICloneable&&) = default;
    ICloneable& operator=(const ICloneable&) = default;
    ICloneable& operator=(ICloneable&&) = default;
};
