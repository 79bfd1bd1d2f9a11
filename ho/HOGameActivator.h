#pragma once
// The component placed in every hidden-object scene. When the scene starts it builds the play (group
// choice, HOGame, find panels, additions, tools, drops); it owns the scene-wide lists the play and the
// selection work on: the findable objects, the visual objects and the pairs that must not share a play.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SceneAndGUIModifier.h"
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/engine/scenes/Routine.h"
#include "platform/ui/UIFields.h"

class HOGame;
class HOGroup;
class HOObject;
class HOVisualObject;
class IWindowStarter;
class ViewController;

class HOGameActivator : public SceneBehaviourEx {
public:
    using VisualPair = std::pair<engine::Ref<HOVisualObject>, engine::Ref<HOVisualObject>>;

    // ---- authored
    std::string LocationName;
    engine::ui::ObjectRef<engine::GameObject> background;  // the target of wrong taps
    std::vector<engine::ui::ObjectRef<HOGroup>> HOGroups;
    std::vector<engine::ui::ObjectRef<HOObject>> authoredObjects;  // "HOObjects" in scene files

    // ---- run time
    engine::Ref<InputSink> backgroundInputSink;
    // The findable objects still to find: the authored ones, or the chosen group's.
    std::vector<engine::Ref<HOObject>> HOObjects;
    std::vector<engine::Ref<HOVisualObject>> hoVisualObjects;  // cache; empty: collect again
    std::vector<VisualPair> deprecatedPairs;                   // cache
    int activeGroupIndex = -1;

    HOGameActivator();
    ~HOGameActivator() override;

    HOGame* GetHOGame() const { return hoGame_.get(); }
    const std::shared_ptr<HOGame>& HOGameShared() const { return hoGame_; }
    void SetHOGame(std::shared_ptr<HOGame> game) { hoGame_ = std::move(game); }

    // The cached visual objects, else every HOVisualObject among the active descendants (cached).
    const std::vector<engine::Ref<HOVisualObject>>& HOVisualObjects();
    std::vector<HOVisualObject*> HOVisualObjectsLive();
    void ClearVisualObjectsCache() { hoVisualObjects.clear(); }
    const std::vector<VisualPair>& DeprecatedPairs();
    InputSink* BackgroundInputSink();
    // The groups that exist, in authored order.
    std::vector<HOGroup*> Groups() const;
    // Removes the entry for `obj`; false when it was not listed.
    bool RemoveHOObject(const HOObject* obj);
    std::vector<HOObject*> HOObjectsLive() const;

    // Picks the group of the current location level and makes its objects the list.
    void InitHOGroup();
    // The same for a given index: a negative one draws from 0 .. |index|; one past the groups falls back to 0.
    void InitHOGroup(int index);
    // The group index of the mounted location's current level; installed by the launcher.
    static inline int (*currentGroupIndex)() = nullptr;
    // Builds the play for the mode `game`.
    void CreateGame(const std::shared_ptr<SceneAndGUIModifier>& game);
    void CreateTutorials();
    // The find panel's starter for one display mode; none for a mode without a panel.
    std::shared_ptr<IWindowStarter> ReturnConcreatePanelHOStarter(HOGame* hoGame,
                                                                  SceneAndGUIModifier::GUIModifier mode);
    // "GUI/" + group + "/" + name of a starter's window.
    static std::string PanelPath(const IWindowStarter& starter);
    // Makes the starters; installed by the find panels' library.
    static inline std::function<std::shared_ptr<IWindowStarter>(HOGame*, SceneAndGUIModifier::GUIModifier)>
        panelStarters;
    // The activator of the running hidden-object level; none outside one.
    static HOGameActivator* Current();
    void InitForPSDImporter();

    static void Describe(engine::Schema<HOGameActivator>& s);

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroyed() override;

private:
    static bool BoundPanel(ViewController* view, const HOGame* play);
    ViewController* FallbackPanel(HOGame* play, SceneAndGUIModifier::GUIModifier mode, const IWindowStarter& starter,
                                  ViewController* wrong);
    void StartPlay();
    engine::Routine StartPlayWhenLoaded();
    std::shared_ptr<HOGame> hoGame_;
};
