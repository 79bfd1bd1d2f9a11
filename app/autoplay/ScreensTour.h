#pragma once
// The screens gallery's player: it walks a fresh game through every screen the host reaches and writes each
// as "<folder>/NN-name.png": the start-up's play window, the avatar choice, the town, each window the town's
// buttons open, the play in each play mode (the first with a find in flight, the pause window and the
// complete window), and back in the town, the location's preview, a quest window, the dealt mahjong board, a
// scratch card, the diary, the picture puzzle with its first-time message and the words game; then,
// when asked, every shipped window template alone over the town
// ("NN-template-<folder>-<name>"), its widgets as the template sets them, its scripts not started (a window's
// controller needs the models its starter gives). One step per frame; a log line "Screens: <name>" per picture.
// Beside each picture, "<folder>/labels/NN-name.json" lists the labels on screen (text, screen box, colours,
// effects) and "<folder>/labels/NN-name.png" is the next frame drawn without them, so that tests can measure
// each label against what is drawn behind it.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay/AutoplayPlayer.h"
#include "app/autoplay/AutoplaySupport.h"
#include "app/autoplay/HOAutoplay.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class UILabel;
}
}  // namespace engine
class ViewController;

class ScreensTour {
public:
    ScreensTour(std::string folder, std::string location, bool templates = false);
    ~ScreensTour();
    // Called once per frame after the frame ran.
    void Tick();
    bool Done() const { return step_ == Step::Done; }
    // The pictures written so far.
    int Written() const { return written_; }

private:
    enum class Step {
        StartUp,
        Avatar,
        Town,
        TutorialHole,
        TownWindows,
        Plays,
        Preview,
        QuestWindow,
        Mahjong,
        ScratchCard,
        Diary,
        Puzzle,
        Flow,
        Words,
        Pairs,
        Bingo,
        Battle,
        BuyConfirm,
        ImmediateBuy,
        SmartOffer,
        SlotReels,
        QuestEnd,
        Summon,
        ItemInfo,
        Collections,
        Guild,
        MiracleBuild,
        RoomShop,
        RoomHud,
        PromoCode,
        Friends,
        Airships,
        DressingRoom,
        Templates,
        Done
    };
    void Shot(const std::string& name);
    // Writes the labels of the screen just pictured; true when some were hidden for the bare picture.
    void WriteLabels(const std::string& stem);
    void RestoreLabels();
    // Presses a scene or interface object as a finger would, landing this frame and lifting the next.
    bool Press(engine::GameObject* target);
    void TickTownWindows();
    void TickPromoCode();
    // The tutorial arrow on the options button with its dark hole closed in, pictured and closed.
    void TickTutorialHole();
    int holePhase_ = 0;
    void TickPlays();
    void StartPlay();
    void TickTemplates();
    // The template instantiated under the interface's root with only its widgets' own scripts enabled.
    engine::GameObject* ShowTemplateAlone(const std::string& path);
    std::set<ViewController*> OpenWindows() const;

    static constexpr int kSeed = 20261228;
    bool seeded_ = false;
    std::string folder_;
    std::string location_;
    Step step_ = Step::StartUp;
    int frames_ = 0;  // frames spent in the current wait
    int written_ = 0;
    std::string bareStem_;                                  // the bare picture to take next frame, without its ".png"
    std::vector<engine::Ref<engine::ui::UILabel>> hidden_;  // labels hidden for a bare picture
    bool lifting_ = false;
    engine::Vector2 finger_{};

    // The town's buttons, pressed one after the other; the window each opens is pictured and closed.
    std::vector<std::string> buttons_;
    std::size_t button_ = 0;
    std::set<ViewController*> before_;
    enum class WindowPhase { Press, WaitOpen, WaitClosed } windowPhase_ = WindowPhase::Press;
    ViewController* opened_ = nullptr;

    // The location's preview, opened from the town, pictured and closed.
    void TickPreview();
    void Finish();
    engine::Ref<ViewController> preview_;
    // The quest window, opened from the quest column's top pad after the preview.
    void TickQuestWindow();
    bool questPressed_ = false, questShot_ = false;
    bool previewShot_ = false;
    bool avatarShot_ = false, avatarTapped_ = false;  // the selector's picture; its look pressed

    // One play per mode.
    std::size_t mode_ = 0;
    std::unique_ptr<HOAutoplay> play_;
    enum class PlayPhase { Starting, Settle, Find, Pause, WaitPause, Playing } playPhase_ = PlayPhase::Starting;
    int foundFrame_ = -1;

    // The mahjong board, dealt from the seed, after the quest window: the earlier pictures keep their numbers.
    static inline const std::string kMahjongLocation = "Locations.TeaPavilion";
    void TickMahjong();
    std::unique_ptr<AutoplayPlayer> mahjong_;
    bool mahjongShot_ = false, mahjongDone_ = false, removalShot_ = false, mahjongLeft_ = false;
    int removalFrames_ = 0;  // frames of a player's removal in flight

    // The diary, opened on its current chapter after the scratch card, then its contents through its button.
    void TickDiary();
    engine::Ref<ViewController> diary_;
    int diaryPhase_ = 0;
    bool diaryDone_ = false;
    // The buy confirmation a quest pad's buy button opens, for one bulb.
    void TickBuyConfirm();
    engine::Ref<ViewController> buyConfirm_;
    int buyConfirmPhase_ = 0;
    bool buyConfirmDone_ = false;
    // The immediate-buy offer a shop entry the player cannot pay opens.
    void TickImmediateBuy();
    engine::Ref<ViewController> immediateBuy_;
    int immediateBuyPhase_ = 0;
    bool immediateBuyDone_ = false;
    void TickSmartOffer();
    engine::Ref<engine::GameObject> offerPad_;  // a pad of the first offer, which brings up its window
    int smartOfferPhase_ = 0;
    bool smartOfferDone_ = false;
    // The developer window of slot reels, spun once and pictured when they have stopped.
    void TickSlotReels();
    engine::Ref<ViewController> slotReels_;
    int slotReelsPhase_ = 0;
    bool slotReelsDone_ = false;
    // A timed quest's time-out window, opened over the town for its picture.
    void TickQuestEnd();
    engine::Ref<ViewController> questEnd_;
    int questEndPhase_ = 0;
    bool questEndDone_ = false;
    // The monster summon window, opened over the town for the demo's monster kind.
    void TickSummon();
    engine::Ref<ViewController> summon_;
    int summonPhase_ = 0;
    bool summonDone_ = false;
    // The item information window of the shop's bundle, its contents in the items panel.
    void TickItemInfo();
    engine::Ref<ViewController> itemInfo_;
    int itemInfoPhase_ = 0;
    bool itemInfoDone_ = false;
    void TickCollections();
    engine::Ref<ViewController> collections_;
    int collectionsPhase_ = 0;
    bool collectionsDone_ = false;
    // The guild window through its starter: the entry tab without a guild, then the card of a demo guild the
    // player joins for it and leaves again.
    void TickGuild();
    engine::Ref<ViewController> guild_;
    std::shared_ptr<int> guildJoin_;  // 0 asked, 1 joined, -1 refused
    int guildPhase_ = 0;
    bool guildDone_ = false;
    // The miracle's build window, opened from its object on the map (the low-level message over it).
    void TickMiracleBuild();
    engine::Ref<ViewController> miracleBuild_;
    int miracleBuildPhase_ = 0;
    bool miracleBuildDone_ = false;
    // The room's decoration shop of the living room's shelf, over the town.
    void TickRoomShop();
    engine::Ref<ViewController> roomShop_;
    engine::Ref<ViewController> promoCode_;
    int promoCodePhase_ = 0;
    bool promoCodeDone_ = false;
    // The friends window through its starter (the town's button waits for a higher level): its three tabs.
    void TickFriends();
    engine::Ref<ViewController> friends_;
    int friendsPhase_ = 0;
    bool friendsDone_ = false;
    int roomShopPhase_ = 0;
    bool roomShopDone_ = false;
    // The current room entered from the town: its content with the HUD and the slot buttons, then the exit.
    void TickRoomHud();
    int roomHudPhase_ = 0;
    bool roomHudDone_ = false;
    // The flying airship brought into view, then pictured.
    void TickAirships();
    int airshipsPhase_ = 0;
    bool airshipsDone_ = false;
    // The avatar button's dressing room, pictured, then left for the town.
    void TickDressingRoom();
    int dressingRoomPhase_ = 0;
    bool dressingRoomDone_ = false;

    // The picture puzzle after the diary: its first-time message, then the cut picture with the ring's marks.
    static inline const std::string kPuzzleLocation = "Locations.PaintedScreen";
    void TickPuzzle();
    std::unique_ptr<AutoplayPlayer> puzzle_;
    static inline const std::string kPuzzleRing = "Items.PuzzleTools.Ring";
    bool puzzleMessageShot_ = false, puzzleShot_ = false, puzzleDone_ = false;

    // The pairs table after the puzzle: the heap with a matched pair on its way off.
    static inline const std::string kPairsLocation = "Locations.CuriosityShop";
    void TickPairs();
    std::unique_ptr<AutoplayPlayer> pairs_;
    bool pairsShot_ = false, pairsDone_ = false;
    // The bingo tent after the pairs: the cards with the first marks and the balls on their rail.
    static inline const std::string kBingoLocation = "Locations.LanternFair";
    void TickBingo();
    std::unique_ptr<AutoplayPlayer> bingo_;
    bool bingoShot_ = false, bingoDone_ = false;
    // The memory-card battle after the bingo, against a monster of its own (no attack is paid): the first
    // battle's small board with one card turned and the tutorial's next message; then straight back to the map.
    void TickBattle();
    autoplay::Finger battleFinger_;
    bool battleStarted_ = false, battleTapped_ = false, battleShot_ = false, battleDone_ = false;
    int battleWait_ = 0;    // frames waited for the board or the way back
    int puzzleRings_ = -1;  // rings held when the play began
    // The words game after the puzzle: its rows with one already solved.
    static inline const std::string kWordsLocation = "Locations.ReadingRoom";
    void TickWords();
    std::unique_ptr<AutoplayPlayer> words_;
    bool wordsShot_ = false, wordsDone_ = false;

    // The flow board after the puzzle: a drawn cable beside the one laid by the tool.
    static inline const std::string kFlowLocation = "Locations.Switchboard";
    void TickFlow();
    std::unique_ptr<AutoplayPlayer> flow_;
    bool flowShot_ = false, flowDone_ = false;

    // A scratch card used from the town after the mahjong board, pictured with two cells opened.
    void TickScratchCard();
    std::unique_ptr<AutoplayPlayer> scratch_;
    bool scratchShot_ = false, scratchDone_ = false;

    // The window templates pictured alone (resource paths), the one shown now.
    bool templates_ = false;
    std::vector<std::string> templatePaths_;
    std::size_t template_ = 0;
    engine::Ref<engine::GameObject> shown_;
    bool templateShot_ = false;
};
