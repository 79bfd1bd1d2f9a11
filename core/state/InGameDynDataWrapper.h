#pragma once
// An immutable box around one value; holders change the value by replacing the box. Saved as "value".
#include <memory>
#include <utility>

#include "core/state/ICloneable.h"
#include "platform/serial/Serial.h"

template <class T>
class InGameDynDataWrapper : public ICloneable {
public:
    InGameDynDataWrapper() = default;
    explicit InGameDynDataWrapper(T v) : value(std::move(v)) {}

    const T& Value() const { return value; }

    std::shared_ptr<ICloneable> Clone() override { return std::make_shared<InGameDynDataWrapper>(value); }

    static void Describe(engine::Schema<InGameDynDataWrapper>& s) { s.Field("value", &InGameDynDataWrapper::value); }

private:
    T value{};
};
