/*
 * Builds the mahjong play when asked and gives it access to the scene's objects. CreateGame hands
 * this activator to the controller, if there is one, before it makes the game. Current goes the
 * other way and asks the controller for the activator. The background's sink and the layer parents
 * are resolved from the described references on demand, so callers must expect null from both.
 */
#include "MahjongGameActivator.h"

#include "MahjongController.h"
#include "MahjongGame.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/scenes/Routine.h"
#include "scene/InputSink.h"

QM_COMPONENT(MahjongGameActivator, "MahjongGameActivator");

namespace {
// Holds no pointer to the activator: it waits out the frame and then looks the levels manager up
// afresh.
engine::Routine ToEditorAtEndOfFrame() {
    co_await engine::WaitForEndOfFrame{};
    if (auto* levels = InstancesManager::LevelsManager()) levels->GoByWay("Mahjong_To_Editor");
}
}  // namespace

MahjongGameActivator* MahjongGameActivator::Current() {
    auto* controller = MahjongController::Instance();
    return controller ? controller->Activator() : nullptr;
}

void MahjongGameActivator::CreateGame() {
    if (auto* controller = MahjongController::Instance()) controller->InitGameActivator(this);
    game = MahjongGame::Create(this);
}

InputSink* MahjongGameActivator::BackgroundInputSink() {
    if (!sinkLooked_) {
        if (auto* bg = background.Get(this)) {
            // Set only once the background resolves, so an earlier call that finds none tries
            // again later. A background without an InputSink is remembered as null.
            sinkLooked_ = true;
            backgroundInputSink_ = bg->gameObject()->GetComponent<InputSink>();
        }
    }
    return backgroundInputSink_.Get();
}

engine::Transform* MahjongGameActivator::LayerTransform(int layer) {
    // With three layers, 0 to 2 are looked up, while -1 and 3 give null.
    if (layer < 0 || layer >= LayerCount()) return nullptr;
    auto* obj = layerTransforms[static_cast<std::size_t>(layer)].Get(this);
    return obj ? obj->transform() : nullptr;
}

void MahjongGameActivator::BackToEditorNextFrame() { StartRoutine(ToEditorAtEndOfFrame()); }

void MahjongGameActivator::Describe(engine::Schema<MahjongGameActivator>& s) {
    s.Field("mahjongTileTemplate", &MahjongGameActivator::mahjongTileTemplate)
        .Field("background", &MahjongGameActivator::background)
        .Field("layerTransforms", &MahjongGameActivator::layerTransforms)
        .Field("book", &MahjongGameActivator::book);
}
