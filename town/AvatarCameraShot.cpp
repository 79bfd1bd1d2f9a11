/*
 * Paints the player's two avatar pictures, writes them to disk, records them on the profile and
 * reads them back. The town interface reaches this through hooks installed during static
 * initialisation: one creates a renderer, one starts it and waits for its event, one loads the
 * large picture. Rendering runs as a routine one frame after the request and raises OnAvatarMade
 * only once both pictures are saved. The loaders find the files through the profile's records, so
 * a picture without a record is not found.
 */
#include "town/AvatarCameraShot.h"

#include "gui/town/TownInterfaceHooks.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/image/Png.h"
#include "platform/ui/widgets/Texture.h"
#include "player/PlayerController.h"
#include "town/AvatarImageData.h"
#include "town/AvatarsController.h"

namespace {
// Fills a circle on a transparent square. Distances are taken from pixel centres, hence the 0.5:
// at size 64 the corner pixel lies 31.5 off on each axis, and 1984.5 exceeds 32 * 32 = 1024, so it
// stays clear. A kind other than Male gets the first colour.
engine::image::Image Badge(int size, PlayerInfoModel::AvatarType kind) {
    const std::uint8_t fill[2][3] = {{224, 120, 160}, {90, 140, 220}};  // female, male
    const auto& c = fill[kind == PlayerInfoModel::AvatarType::Male ? 1 : 0];
    engine::image::Image img{size, size, std::vector<std::uint8_t>(std::size_t(size) * size * 4, 0)};
    const float r = size / 2.f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            if (dx * dx + dy * dy > r * r) continue;
            auto* p = img.rgba.data() + (std::size_t(y) * size + x) * 4;
            p[0] = c[0], p[1] = c[1], p[2] = c[2], p[3] = 255;
        }
    return img;
}

// Writes the file first and touches the record only afterwards, so a failed write leaves the old
// record as it was. T picks the record type and dataType the key it is kept under.
template <class T>
bool SavePicture(PlayerInfoModel& info, const std::string& dataType, const std::string& fileName, int size) {
    const std::string path = AvatarImageData::ResolvePath(fileName);
    std::string error;
    // The folder has to exist before SavePng writes into it.
    engine::files::CreateDirectories(engine::Paths::PersistentDataPath() + "/" + AvatarImageData::FolderName);
    if (path.empty() || !engine::image::SavePng(Badge(size, info.Avatar()), path, &error)) {
        engine::Debug::LogError("The avatar picture " + fileName + " could not be written: " + error);
        return false;
    }
    if (auto record = info.GetSafeDynamicModelData<T>(dataType, [] { return std::make_shared<T>(); })) {
        // Stores the bare file name, not the full path, because readers pass it through
        // ResolvePath, which rejects separators.
        record->Path = fileName;
        record->ImageWidth = record->ImageHeight = size;
    }
    return true;
}
}  // namespace

AvatarCameraShot* AvatarCameraShot::InstanceCameraShot() {
    auto* go = engine::GameObject::Create("AvatarCameraShot");
    return go->AddComponent<AvatarCameraShot>();
}

void AvatarCameraShot::MakeAvatars() { StartRoutine(Render()); }

// Ends without raising the event when there is no player or a picture fails. The small picture is
// not tried after the large one fails, but a large one already saved stays saved and recorded if
// the small one fails.
engine::Routine AvatarCameraShot::Render() {
    co_await engine::NextFrame{};
    if (!PlayerController::IsExists()) co_return;
    auto& info = *PlayerController::Instance()->PlayerInfo();
    if (!SavePicture<AvatarImageData>(info, AvatarImageData::DataTypeName, LargeFileName, largeSize) ||
        !SavePicture<AvatarImageSmallData>(info, AvatarImageSmallData::DataTypeName, SmallFileName, smallSize))
        co_return;
    OnAvatarMade.Raise(this);
}

// Decodes the file anew on each call and keeps no copy. A missing player or record gives null
// silently; a record whose picture cannot be resolved or decoded is logged.
std::shared_ptr<engine::ui::Texture> AvatarsController::LoadMainAvatarTexture() {
    if (!PlayerController::IsExists()) return nullptr;
    const auto record =
        PlayerController::Instance()->PlayerInfo()->GetDynamicModelData<AvatarImageData>(AvatarImageData::DataTypeName);
    if (!record) return nullptr;
    const std::string path = AvatarImageData::ResolvePath(record->Path);
    std::string error;
    auto img = path.empty() ? std::nullopt : engine::image::LoadPng(path, &error);
    if (!img) {
        engine::Debug::LogError("Failed to load avatar texture at " + path + ": " + error);
        return nullptr;
    }
    return std::make_shared<engine::ui::Texture>(
        engine::ui::Texture{record->Path, img->width, img->height, std::move(img->rgba)});
}

// Returns the file's bytes as they are, still encoded, not decoded pixels.
std::string AvatarsController::SmallAvatarFile() {
    if (!PlayerController::IsExists()) return {};
    const auto record = PlayerController::Instance()->PlayerInfo()->GetDynamicModelData<AvatarImageSmallData>(
        AvatarImageSmallData::DataTypeName);
    if (!record) return {};
    const std::string path = AvatarImageData::ResolvePath(record->Path);
    auto bytes = path.empty() ? std::nullopt : engine::files::ReadAll(path);
    if (!bytes) {
        engine::Debug::LogError("The small avatar picture could not be read at " + path);
        return {};
    }
    return std::move(*bytes);
}

QM_COMPONENT(AvatarCameraShot, "AvatarCameraShot");

namespace {
// The constant exists only so that its initialiser runs and fills the hooks; nothing reads it.
[[maybe_unused]] const bool avatarCameraShotInstalled = [] {
    TownInterfaceHooks::instanceCameraShot = []() -> engine::Component* {
        return AvatarCameraShot::InstanceCameraShot();
    };
    TownInterfaceHooks::makeAvatars = [](engine::Component* renderer, std::function<void(engine::Component*)> made) {
        auto* shot = dynamic_cast<AvatarCameraShot*>(renderer);
        // A null or a component of another type is answered at once with null instead of waiting
        // for an event.
        if (!shot) return made(nullptr);
        // The handler needs its own connection to unsubscribe, but Add returns that only after the
        // handler is built, so both share this holder. Unsubscribing makes it answer one request
        // only.
        auto connection = std::make_shared<engine::Connection>();
        *connection = shot->OnAvatarMade.Add([shot, connection, made](AvatarCameraShot* s) {
            shot->OnAvatarMade.Remove(*connection);
            made(s);
        });
        shot->MakeAvatars();
    };
    TownInterfaceHooks::loadMainAvatarTexture = []() -> std::shared_ptr<const engine::ui::Texture> {
        return AvatarsController::LoadMainAvatarTexture();
    };
    return true;
}();
}  // namespace

void AvatarCameraShot::Describe(engine::Schema<AvatarCameraShot>& s) {
    s.Field("largeSize", &AvatarCameraShot::largeSize).Field("smallSize", &AvatarCameraShot::smallSize);
}
