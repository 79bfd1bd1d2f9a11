#pragma once
// What the game's save synchronisation keeps in the save itself: the record "SaveVersion" in the generic
// data, with the save's format version and the version the synchronisation compares.
#include <string>

#include "platform/serial/Serial.h"

class QuillmereSyncAlgorithm {
public:
    static inline const std::string VersionTag = "SaveVersion";

    class VersionInfo {
    public:
        int FormatVersion = 0;
        int SyncVersion = 0;
        static void Describe(engine::Schema<VersionInfo>& s);
    };
};
