/*
 * Turns the file names in the avatar records into paths, checks that the pictures exist, and
 * answers two player hooks from those checks. ResolvePath is the one place here that builds a
 * path, and IsFileExists and the level-up hook both go through it. The hooks are installed during
 * static initialisation and look up the player on each call.
 */
#include "AvatarImageData.h"

#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "player/PlayerController.h"
#include "player/PlayerHooks.h"

// "avatar.png" becomes the data path plus "/Avatars/avatar.png". Two dots are refused anywhere in
// the name, so "a..png" fails too, and an embedded zero is refused because C file calls would end
// the name there.
std::string AvatarImageData::ResolvePath(const std::string& fileName) {
    // The name comes from the save: only a plain file name may pick a file.
    const bool unsafe = fileName.empty() || fileName == "." || fileName.find("..") != std::string::npos ||
                        fileName.find('/') != std::string::npos || fileName.find('\\') != std::string::npos ||
                        fileName.find('\0') != std::string::npos;
    if (unsafe) {
        // An empty name just means no picture is recorded, so it gives "" without a log entry.
        if (!fileName.empty())
            engine::Debug::LogError("Avatar picture \"" + fileName + "\" is not a plain file name; treated as missing");
        return {};
    }
    return engine::Paths::PersistentDataPath() + "/" + FolderName + "/" + fileName;
}

// A folder that bears the picture's name counts as missing.
bool AvatarImageData::IsFileExists() const {
    const std::string full = ResolvePath(Path);
    return !full.empty() && engine::files::Exists(full) && !engine::files::IsDirectory(full);
}

namespace {
[[maybe_unused]] const bool avatarImageDataInstalled = [] {
    // Three answers: nullopt without a player or record, "" when the record's file is missing,
    // otherwise the full path.
    PlayerHooks::levelUpPicturePath = []() -> std::optional<std::string> {
        if (!PlayerController::IsExists()) return std::nullopt;
        const auto record = PlayerController::Instance()->PlayerInfo()->GetDynamicModelData<AvatarImageLevelUpData>(
            AvatarImageLevelUpData::DataTypeName);
        if (!record) return std::nullopt;
        return record->IsFileExists() ? AvatarImageData::ResolvePath(record->Path) : std::string();
    };
    // The two pictures are judged differently: a missing large record alone asks for no update,
    // while a missing small record does. A record of either kind whose file is gone asks for one.
    PlayerHooks::avatarsShouldBeUpdated = [] {
        if (!PlayerController::IsExists()) return false;
        const auto& info = PlayerController::Instance()->PlayerInfo();
        const auto large = info->GetDynamicModelData<AvatarImageData>(AvatarImageData::DataTypeName);
        if (large && !large->IsFileExists()) return true;
        const auto small = info->GetDynamicModelData<AvatarImageSmallData>(AvatarImageSmallData::DataTypeName);
        return !small || !small->IsFileExists();
    };
    return true;
}();
}  // namespace

QM_SERIALIZABLE(AvatarImageData, "AvatarImageData, Quillmere");
QM_SERIALIZABLE(AvatarImageSmallData, "AvatarImageSmallData, Quillmere");
QM_SERIALIZABLE(AvatarImageLevelUpData, "AvatarImageLevelUpData, Quillmere");

void AvatarImageData::Describe(engine::Schema<AvatarImageData>& s) {
    s.Field("Path", &AvatarImageData::Path)
        .Field("ImageWidth", &AvatarImageData::ImageWidth)
        .Field("ImageHeight", &AvatarImageData::ImageHeight);
}

// Adds no fields of its own; the type and its DataTypeName are what set this record apart from the
// base.
void AvatarImageSmallData::Describe(engine::Schema<AvatarImageSmallData>& s) { s.Base<AvatarImageData>(); }

void AvatarImageLevelUpData::Describe(engine::Schema<AvatarImageLevelUpData>& s) { s.Base<AvatarImageData>(); }
