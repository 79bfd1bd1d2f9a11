#pragma once
// The words game on the shipped demo world without its scene: the shipped scene's activator (with its row
// and tile templates) made on the words location, the in-game panel opened for real.
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "core/text/Randomizer.h"
#include "gui/widgets/DragAndDropController.h"
#include "ho_ui/hud/HUDSupport.h"
#include "minigames/frame/MiniGameControllerFactory.h"
#include "minigames/words/Letter.h"
#include "minigames/words/Word.h"
#include "minigames/words/WordList.h"
#include "minigames/words/WordsGame.h"
#include "minigames/words/WordsGameActivator.h"
#include "minigames/words/WordsGameController.h"
#include "platform/engine/resources/Resources.h"

namespace wordstest {

using MiniGames::Word::Letter;
using MiniGames::Word::Word;
using MiniGames::Word::WordList;
using MiniGames::Word::WordsGame;
using MiniGames::Word::WordsGameActivator;

class WordsWorld : public qmtest::HUDWorld {
protected:
    WordsWorld() {
        location_ = Mount("ReadingRoom", 0);
        // The launch makes the kind's controller; the tests build the scene without one.
        if (!MiniGames::Word::WordsGameController::Instance()) MiniGameControllerFactory::Create(MiniGameType::Words);
    }
    ~WordsWorld() override {
        // The play's panel goes with its play, as the scene's end takes it in the host.
        if (auto* panel = words ? words->MainPanelViewController.Get() : nullptr)
            engine::GameObject::DestroyImmediate(panel->gameObject());
        if (auto* a = activator_.Get()) engine::GameObject::DestroyImmediate(a->gameObject());
        launcher->Game.reset();
        MiniGameControllerFactory::DisposeCurrent();
    }
    // The shipped scene's activator object as a template.
    static std::string ActivatorTemplate() {
        const auto text = engine::Resources::LoadText("Scenes/Words");
        if (!text) return {};
        const auto scene = nlohmann::json::parse(*text);
        for (const auto& child : scene["objects"][0]["children"])
            if (child["name"] == "WordsActivator") return child.dump();
        return {};
    }
    // The activator wakes (the game is built and its rows drawn) and starts; the tiles then grow in.
    void Build(int seed = 3) {
        Randomizer::InitState(seed);
        const auto text = ActivatorTemplate();
        ASSERT_FALSE(text.empty());
        auto tpl = engine::Resources::ParseTemplate(text, "activator");
        ASSERT_TRUE(tpl);
        auto* go = engine::Resources::Instantiate(*tpl);
        ASSERT_TRUE(go);
        activator_ = go->GetComponent<WordsGameActivator>();
        ASSERT_TRUE(activator_);
        Step(1);
        words = std::dynamic_pointer_cast<WordsGame>(launcher->Game);
        ASSERT_TRUE(words);
    }
    // Built and every tile idle.
    void Ready(int seed = 3) {
        Build(seed);
        Seconds(1.6f);
    }
    // A row of its own for `word`, after the drawn ones, with the dictionary `dictionary` (4 letters).
    Word* Row(const std::u16string& word, const std::string& dictionary) {
        *words->Dictionary() = WordList(dictionary, 1, 8);
        const int index = static_cast<int>(words->Words().size());
        words->CreateWord(word, index);
        Seconds(1.6f);
        return words->Words().back();
    }
    // Tiles put in the given slots at once (slot of tile i).
    static void Arrange(Word* row, const std::vector<int>& slots) {
        for (std::size_t i = 0; i < slots.size(); ++i)
            row->Tile(static_cast<int>(i))->SetIndex(slots[i], false, 0.f, nullptr);
    }
    static void Tap(Letter* l) {
        l->DragController()->OnDown.Raise();
        l->DragController()->OnClick.Raise();
    }
    // A drag of `l` through the row-local x positions, then released.
    static void Drag(Letter* l, const std::vector<float>& xs) {
        l->DragController()->OnDown.Raise();
        l->DragController()->OnStart.Raise();
        for (float x : xs) {
            auto p = l->transform()->localPosition();
            p.x = x;
            l->transform()->SetLocalPosition(p);
            l->DragController()->OnDrag.Raise();
        }
        l->DragController()->OnFinish.Raise();
    }
    int Count(const std::string& sound) const {
        return static_cast<int>(std::count(played.begin(), played.end(), sound));
    }

    engine::Ref<WordsGameActivator> activator_;
    std::shared_ptr<WordsGame> words;
};

}  // namespace wordstest
