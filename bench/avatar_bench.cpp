// The avatar pictures. Targets: BM_Studio_FourShots (the studio's four renderings with their read-back and PNG
// encoding) within 1.5x of BM_Png_EncodeFourPictures (the PNG encoding alone of four pictures of the same sizes
// and pixels, in the same run); BM_Avatars_500Hits (500 GetAvatar answers from the cache over 100 ids) within 2x
// of BM_HashMap_500Lookups (as many lookups of the same ids in a hash map of pictures).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ShippedGame.h"
#include "platform/image/Png.h"
#include "platform/render/RenderTexture.h"
#include "player/PlayerController.h"
#include "town/avatar/AvatarCameraShot.h"
#include "town/avatar/AvatarsController.h"

namespace {

ShippedGame& AvatarBenchGame() {
    static ShippedGame game{"qm-avatar-bench-"};
    return game;
}

AvatarCameraShot* AvatarBenchStudio() {
    AvatarBenchGame();
    static AvatarCameraShot* studio = AvatarCameraShot::InstanceCameraShot();
    return studio;
}

void BM_Studio_FourShots(benchmark::State& state) {
    auto* studio = AvatarBenchStudio();
    for (auto _ : state) {
        studio->RenderShots(PlayerInfoModel::AvatarType::Female, false);
        benchmark::DoNotOptimize(studio->Shots().data());
    }
    std::int64_t pixels = 0;
    for (const auto& s : studio->Shots()) pixels += std::int64_t(s.width) * s.height;
    state.counters["pixels"] = static_cast<double>(pixels);
}
BENCHMARK(BM_Studio_FourShots)->Unit(benchmark::kMillisecond);

void BM_Png_EncodeFourPictures(benchmark::State& state) {
    auto* studio = AvatarBenchStudio();
    studio->RenderShots(PlayerInfoModel::AvatarType::Female, false);
    // The same pictures the studio made, read back once.
    std::vector<engine::image::Image> pictures;
    for (const auto* t : {&studio->CurrrentRenderTexture(), &studio->CurrentSmallRenderTexture(),
                          &studio->CurrentRenderShareTexture(), &studio->CurrentRenderLevelUpTexture()})
        pictures.push_back((*t)->ReadPixels());
    std::vector<std::uint8_t> out;
    for (auto _ : state)
        for (const auto& p : pictures) {
            out.clear();
            engine::image::EncodePng(p, out);
            benchmark::DoNotOptimize(out.data());
        }
}
BENCHMARK(BM_Png_EncodeFourPictures)->Unit(benchmark::kMillisecond);

std::vector<std::string> AvatarBenchIds() {
    std::vector<std::string> ids;
    for (int i = 0; i < 100; ++i) ids.push_back("B0A7" + std::to_string(100000 + i));
    return ids;
}

void BM_Avatars_500Hits(benchmark::State& state) {
    AvatarBenchGame();
    // Every id holds its default picture (a download answered "none" at once).
    AvatarsController::downloadAvatar = [](const std::string&, std::function<void(std::optional<std::string>)> done) {
        done(std::nullopt);
    };
    auto* avatars = AvatarsController::Instance();
    const auto ids = AvatarBenchIds();
    bool found = false;
    for (const auto& id : ids)
        avatars->GetAvatar(
            id, "", nullptr, [](AvatarsController::TexturePtr) {}, found);
    for (auto _ : state)
        for (int i = 0; i < 500; ++i)
            benchmark::DoNotOptimize(avatars->GetAvatar(ids[std::size_t(i) % ids.size()], "", nullptr, nullptr, found));
}
BENCHMARK(BM_Avatars_500Hits);

void BM_HashMap_500Lookups(benchmark::State& state) {
    const auto ids = AvatarBenchIds();
    std::unordered_map<std::string, AvatarsController::TexturePtr> pictures;
    for (const auto& id : ids) pictures[id] = std::make_shared<const engine::ui::Texture>();
    for (auto _ : state)
        for (int i = 0; i < 500; ++i) benchmark::DoNotOptimize(pictures.find(ids[std::size_t(i) % ids.size()])->second);
}
BENCHMARK(BM_HashMap_500Lookups);

}  // namespace
