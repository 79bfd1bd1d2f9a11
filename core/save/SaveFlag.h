#pragma once
// A one-flag saved record: features keep one in the save's generic data to remember that something was done
// once for this save.
#include "platform/serial/Serial.h"

class SaveFlag {
public:
    bool Flag = false;

    static void Describe(engine::Schema<SaveFlag>& s);
};
