#pragma once
// The records of the player's avatar pictures, attached to the profile node: the picture's file, its size
// and whether the file is there. The file is named by a plain file name inside the data folder's
// "Avatars" folder; a saved path with a separator or ".." is never followed.
#include <string>

#include "platform/serial/Serial.h"

class AvatarImageData {
public:
    static inline const std::string DataTypeName = "AvatarImageData";
    static inline const std::string FolderName = "Avatars";

    virtual ~AvatarImageData() = default;

    std::string Path;
    int ImageWidth = 0;
    int ImageHeight = 0;

    // The file exists under the avatar folder; an unsafe name is logged and counts as missing.
    bool IsFileExists() const;
    // The full path of a safe name, or "" (logged).
    static std::string ResolvePath(const std::string& fileName);

    static void Describe(engine::Schema<AvatarImageData>& s);
};

class AvatarImageSmallData : public AvatarImageData {
public:
    static inline const std::string DataTypeName = "AvatarImageSmallData";
    static void Describe(engine::Schema<AvatarImageSmallData>& s);
};

class AvatarImageLevelUpData : public AvatarImageData {
public:
    static inline const std::string DataTypeName = "AvatarImageLevelUpData";
    static void Describe(engine::Schema<AvatarImageLevelUpData>& s);
};
