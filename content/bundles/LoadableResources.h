/*
 * Gives the rest of the program fixed strings for finding resources, and two loading calls that
 * take such a string. A caller picks a constant, appends its own part where the constant is only a
 * beginning, and passes the result to one of the Load overloads, which hand it unchanged to
 * BasaltLoadableResources. Nothing is checked or cached here, so a mistyped path still compiles
 * and shows up only when the lookup runs.
 */
#pragma once
// Paths of the game's shipped resources. A path ending in "/" is a folder to which the caller appends a
// name; the "Load..." scene paths are followed by the scene-file extension.
#include <memory>
#include <string>

#include "content/bundles/BasaltLoadableResources.h"

// Holds static members only, so no instance is needed. Being inline, each string is one object
// shared by the whole program, however many source files include this header.
class LoadableResources {
public:
    static inline const std::string GUI_WndBackground = "GUI/WindowBackground";
    // The space is part of the path; the text has to match the resource exactly.
    static inline const std::string GUI_UIRoot = "GUI/UI Root";
    static inline const std::string GUI_EffectsLayer = "GUI/TopMost";
    static inline const std::string CGS_StaticData = "CGS/StaticWorldData";
    static inline const std::string CGS_QuestsData = "CGS/StaticQuestData";
    static inline const std::string CGS_QuestsEditorData = "CGS/EditorQuestData";
    // The underscore ending this and some other constant names is not in the value: CollectionRow_
    // holds "GUI/Collections/CollectionRow".
    static inline const std::string CollectionRow_ = "GUI/Collections/CollectionRow";
    static inline const std::string CraftRow_ = "GUI/Craft/CraftRow";
    static inline const std::string AvatarsRoot = "Customization/";
    static inline const std::string AvatarMaker = "Customization/AvatarMaker";
    static inline const std::string HOSoundPreloader = "Audio/HOSoundPreloader";
    // Unlike the neighbouring hint entries this is a folder, so it is incomplete by itself: with
    // "Example" appended it becomes "GUI/HO/Hint/GuiHint/Example".
    static inline const std::string GuiHintFolder = "GUI/HO/Hint/GuiHint/";
    static inline const std::string HintBeetle = "GUI/HO/Hint/Beetle";
    static inline const std::string HintBoomerang = "GUI/HO/Hint/Boomerang";
    static inline const std::string HintMagnet = "GUI/HO/Hint/Magnet";
    // The hint's objects sit under "GUI/HO/Hint/" but their particles under
    // "Particles/HiddenObject/", so moving one hint's resources means changing entries under both
    // roots.
    static inline const std::string HintMagnetTrail = "Particles/HiddenObject/Magnet/Magnet_HO_Trail";
    static inline const std::string HintBoomerangMarker = "Particles/HiddenObject/Boomerang/BoomerangMarker";
    static inline const std::string HintBulbStartParticles = "Particles/HiddenObject/Bulb/BulbStartParticles";
    static inline const std::string HintBulbParticles = "Particles/HiddenObject/Bulb/BulbParticles";
    static inline const std::string HintBulbParticlesBoom = "Particles/HiddenObject/Bulb/HOBulbParticlesBoom";
    static inline const std::string HintPendant = "GUI/HO/Hint/Pendant";
    static inline const std::string HintAreaOnePanel_ = "GUI/HO/HintAreas/HintAreaOnePanel";
    static inline const std::string HintAreaTwoPanel = "GUI/HO/HintAreas/HintAreaTwoPanel";
    static inline const std::string HOParticlesRound = "Particles/HiddenObject/HOParticlesRound";
    // The value ends in "TailPlum" while the constant says only Tail; search for the path text as
    // well as the constant when renaming the resource.
    static inline const std::string HOParticlesTail = "Particles/HiddenObject/HOParticlesTailPlum";
    static inline const std::string HOParticlesWanderingFog = "Particles/HiddenObject/HOParticlesWanderingFog";
    static inline const std::string HOFlyingObject = "GUI/HO/FlyingObject";
    static inline const std::string HONightFlashLightPanel = "GUI/HO/FlashLight/FlashLightPanel";
    static inline const std::string HONightFlashSceneHole = "GUI/HO/FlashLight/FlashLightSceneHole";
    static inline const std::string HONightFlashSceneArea = "GUI/HO/FlashLight/FlashLightSceneArea";
    static inline const std::string HOFlashLight = "GUI/HO/FlashLight/FlashLight";
    static inline const std::string DropTemplate = "GUI/Drop/DropTemplate";
    static inline const std::string HOPixelization_ = "GUI/HO/HOPixelization";
    static inline const std::string HOPreviewPictures = "GUI/HO/GUI_HO_PreviewPictures/";
    static inline const std::string HintArrow = "Map/HintArrow";
    static inline const std::string LocationMenu = "GUI/Map/LocationMenu";
    static inline const std::string ParticlesPentagram = "Particles/Map/PentagramParticles";
    static inline const std::string GravePentagram = "Particles/Map/GraveParticles";
    static inline const std::string MonsterInfo_ = "NPCs/MonsterInfo";
    // The constant is spelled "Monstar" but the path "Monster", so correcting the constant must
    // leave the string alone and update every use.
    static inline const std::string MonstarAttackTimer = "GUI/Time/MonsterAttackTimer";
    static inline const std::string Monster_ = "NPCs/Monster";
    static inline const std::string Citizen_ = "NPCs/Citizen";
    static inline const std::string FriendCitizen_ = "NPCs/FriendCitizen";
    static inline const std::string NPCWindowAnimations = "NPCPreviewAnimation/";
    static inline const std::string NPCSceneAnimations = "NPCAnimationInScene/";
    static inline const std::string ZeroParticlesSpace = "Particles/ZeroParticlesSpace";
    // The scene paths start at "Assets/", while the resource paths above start directly at a
    // folder such as "GUI/" or "Particles/"; the two kinds are not interchangeable.
    static inline const std::string LoadMainScene = "Assets/Basalt/MainScene";
    static inline const std::string LoadMap = "Assets/GameContent/Map/Map";
    static inline const std::string LoadUIPrototyping = "Assets/GameContent/GUI/UIPrototyping";
    static inline const std::string LoadCharCustomization = "Assets/GameContent/CharCustomization/CharCustomization";
    static inline const std::string LoadRoulette = "Assets/GameContent/Roulette/Roulette";
    static inline const std::string LoadPromoCodeEditor = "Assets/GameContent/PromoCodeEditor/PromoCodeEditor";
    // Starts at "Assets/" like the scene paths, yet it lacks their "Load" prefix, so the
    // scene-file extension rule does not apply to it.
    static inline const std::string ExportItemsXML = "Assets/GameContent/Code/Utilities/XMLGenerator/ItemsList";
    static inline const std::string ScreenshotMaker_ = "Screenshot/ScreenshotMaker";
    static inline const std::string AdditionalInfoScreenshotMaker = "Screenshot/AdditionalInfoScreenshotMaker";
    static inline const std::string FirstScreenshotMakerForAvatarShop = "Screenshot/FirstScreenshotMakerForAvatarShop";
    // The file part has no "Second", although the entry before it does have "First", so neither
    // path can be worked out from its constant.
    static inline const std::string SecondScreenshotMakerForAvatarShop = "Screenshot/ScreenshotMakerForAvatarShop";
    static inline const std::string FirstScreenshotMakerForHouse = "Screenshot/FirstScreenshotMakerForHouse";
    static inline const std::string ScreenshotMakerForHouse = "Screenshot/ScreenshotMakerForHouse";
    static inline const std::string SplashObject = "Game/Splash";
    static inline const std::string StartUpObject = "Game/StartUp";
    static inline const std::string LayoutsPath = "Layouts/";
    static inline const std::string MGWordsDictionary = "MiniGames/Words/";
    static inline const std::string MemoryCardsLayouts = "MiniGames/MemoryCards/";
    static inline const std::string PuzzleBackgrounds = "MiniGames/Puzzle/";
    // Here the final underscore belongs to the value, unlike those that end constant names.
    static inline const std::string iPhoneAvatar = "GUI/MainInterface/defaultAvatar_";
    static inline const std::string DefaultAvatars = "GUI/Avatar/avatar";
    // Settings or configuration templates of the analytics tracker and of the analytics and attribution plug-ins.
    static inline const std::string AnalyticsTrackerSettings = "CoreManagers/AnalyticsTracker";
    static inline const std::string DevToDevSettings = "Plugins/DevToDevSettings";
    static inline const std::string KochavaSettings = "Plugins/KochavaSettings";

    // Chosen when no type argument is written, because T below cannot be deduced from a path. The
    // result is a shared pointer to a const template, so the caller shares ownership and cannot
    // alter the template through it.
    static std::shared_ptr<const engine::Template> Load(const std::string& path) {
        return BasaltLoadableResources::Load(path);
    }
    // The caller must name the type, as in Load<T>(LayoutsPath + name); the joined string is a
    // temporary that lives until the call returns.
    template <class T>
    static std::shared_ptr<const T> Load(const std::string& path) {
        return BasaltLoadableResources::Load<T>(path);
    }
};
