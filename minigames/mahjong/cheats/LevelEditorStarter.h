#pragma once
// The layout editor's window "MahjongLevelEditor" of group "MiniGames/MahjongLevelEditor"; it takes no models.
#include "gui/windows/IWindowStarter.h"

class LevelEditorStarter : public IWindowStarter {
public:
    static inline const std::string Group = "MiniGames/MahjongLevelEditor";
    static inline const std::string Name = "MahjongLevelEditor";
    std::string GetGroup() const override { return Group; }
    std::string GetName() const override { return Name; }
    void SetupModels(ViewController*) override {}
};
