#pragma once
// The records of the player's four avatar pictures, attached to the profile node under their keys: each
// names its file by the class (`FileName`) and keeps the pixel size of the picture's first rendering. The
// file is "<data folder>/<FileName>.png"; the path is never read from the save (a "Path" of older saves is
// ignored).
#include <string>

#include "platform/serial/Serial.h"

class AvatarImageData {
public:
    static inline const std::string DataTypeName = "AvatarImageData";

    AvatarImageData() = default;
    AvatarImageData(int width, int height) : ImageWidth(width), ImageHeight(height) {}
    virtual ~AvatarImageData() = default;

    int ImageWidth = 0;  // pixels
    int ImageHeight = 0;

    // The file's name without folder and extension: "avatar" here.
    virtual std::string FileName() const { return "avatar"; }
    // The data folder + "/" + FileName() + ".png".
    std::string Path() const;
    bool IsFileExists() const;

    static void Describe(engine::Schema<AvatarImageData>& s);
};

// The small picture: the own entry in lists, the upload, the photo overlays.
class AvatarImageSmallData : public AvatarImageData {
public:
    static inline const std::string DataTypeName = "AvatarImageSmallData";
    using AvatarImageData::AvatarImageData;
    std::string FileName() const override { return "avatarSmall"; }
    static void Describe(engine::Schema<AvatarImageSmallData>& s);
};

// The picture of the level-up window.
class AvatarImageLevelUpData : public AvatarImageData {
public:
    static inline const std::string DataTypeName = "AvatarImageLevelUpData";
    using AvatarImageData::AvatarImageData;
    std::string FileName() const override { return "avatarLevelUp"; }
    static void Describe(engine::Schema<AvatarImageLevelUpData>& s);
};

// The full figure of the photo overlays.
class AvatarImageShareData : public AvatarImageData {
public:
    static inline const std::string DataTypeName = "AvatarImageShareData";
    using AvatarImageData::AvatarImageData;
    std::string FileName() const override { return "avatarShare"; }
    static void Describe(engine::Schema<AvatarImageShareData>& s);
};
