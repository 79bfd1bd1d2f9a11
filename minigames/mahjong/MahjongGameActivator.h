#pragma once
// The activator of the mahjong scene: the tile template, the background, one parent object per layer and the
// shuffle tool's book template; it builds the MahjongGame when the scene wakes.
#include <string>
#include <vector>

#include "minigames/frame/MiniGameActivator.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/ui/UIFields.h"

class InputSink;
class MahjongGame;

class MahjongGameActivator : public MiniGameActivator<MahjongGame> {
public:
    std::string mahjongTileTemplate;  // resource path of the tile template (a TileVision on its root)
    engine::ui::ObjectRef<engine::AtlasSprite> background;
    std::vector<engine::ui::ObjectRef<engine::GameObject>> layerTransforms;  // index = layer
    std::string book;                                                        // resource path of the book widget

    // The running mahjong scene's activator; null outside one.
    static MahjongGameActivator* Current();
    // The background's input sink, looked up once.
    InputSink* BackgroundInputSink();
    engine::Transform* LayerTransform(int layer);
    int LayerCount() const { return static_cast<int>(layerTransforms.size()); }
    // A stepwise routine: at the end of this frame the scene way "Mahjong_To_Editor" is taken.
    void BackToEditorNextFrame();

    static void Describe(engine::Schema<MahjongGameActivator>& s);

protected:
    void CreateGame() override;

private:
    engine::Ref<InputSink> backgroundInputSink_;
    bool sinkLooked_ = false;
};
