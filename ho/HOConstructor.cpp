/*
 * Expresses anomalies as scene and GUI modifiers on one shared SceneAndGUIModifier, which holds
 * the whole state of a composition. The base Game handles scene anomalies; ClassicGame adds the
 * rules for its picture or text list, while the differences and morph games keep a list of their
 * own. Edits apply at once, and Validate then repairs combinations that do not fit the game kind.
 * Parse wraps an existing mode, so edits made through the result reach everyone who holds that
 * mode.
 */
#include "HOConstructor.h"

#include <algorithm>

using A = HOConstructor::Anomaly;
using SM = SceneAndGUIModifier::SceneModifier;
using GM = SceneAndGUIModifier::GUIModifier;

namespace {

bool IsTextAnomaly(A a) {
    return std::ranges::find(HOConstructor::TextAnomalies, a) != std::end(HOConstructor::TextAnomalies);
}

// The text anomalies and the red reward: what replaces or joins the plain text list.
constexpr A kListAnomalies[] = {A::TextCrazy,     A::TextMix,     A::TextUpDown,
                                A::TextRightLeft, A::TextOneWord, A::RedReward};

}  // namespace

// ---- the anomaly table

bool HOConstructor::IsSceneAnomaly(Anomaly a) { return a == A::Night || a == A::Mirror || a == A::WanderingFog; }

// Anything other than Night or Mirror yields the fog, None and text anomalies included, so callers
// test IsSceneAnomaly first.
SM HOConstructor::SceneModifierOf(Anomaly a) {
    switch (a) {
        case A::Night:
            return SM::HONightGame;
        case A::Mirror:
            return SM::HOMirrorGame;
        default:
            return SM::HOWanderingFogGame;
    }
}

// The default answers RedReward for None and for scene anomalies too, so callers must rule those
// out beforehand.
GM HOConstructor::GUIModifierOf(Anomaly a) {
    switch (a) {
        case A::TextMix:
            return GM::TextMixMode;
        case A::TextCrazy:
            return GM::TextCrazyLetterMode;
        case A::TextUpDown:
            return GM::TextUpDown;
        case A::TextRightLeft:
            return GM::TextRightLeft;
        case A::TextOneWord:
            return GM::TextOneWord;
        default:
            return GM::RedReward;
    }
}

const char* HOConstructor::Name(Anomaly a) {
    for (const auto& [value, name] : QmEnumNames(a))
        if (value == a) return name;
    return "";
}

// ---- Game

void HOConstructor::Game::Append(SM m) const {
    if (!Mode().Contains(m)) Mode().Add(m);
}

void HOConstructor::Game::Append(GM m) const {
    if (!Mode().Contains(m)) Mode().Add(m);
}

// Text anomalies and the red reward are ignored at this level; the differences and morph games
// inherit that, so adding TextMix to them changes nothing.
HOConstructor::Game& HOConstructor::Game::AddAnomaly(Anomaly a) {
    if (IsSceneAnomaly(a)) Append(SceneModifierOf(a));
    return *this;
}

HOConstructor::Game& HOConstructor::Game::RemoveAnomaly(Anomaly a) {
    if (IsSceneAnomaly(a)) Mode().Remove(SceneModifierOf(a));
    return *this;
}

bool HOConstructor::Game::IsHereAnomaly(Anomaly a) const {
    // Without this, None would fall through to GUIModifierOf and be reported present whenever the
    // red reward is.
    if (a == A::None) return false;
    return IsSceneAnomaly(a) ? Mode().Contains(SceneModifierOf(a)) : Mode().Contains(GUIModifierOf(a));
}

bool HOConstructor::Game::IsHereAnomaly() const {
    return std::ranges::any_of(AllAnomalies, [this](A a) { return IsHereAnomaly(a); });
}

std::vector<A> HOConstructor::Game::GetSupportedAnomaly() const {
    std::vector<A> out;
    for (const A a : {A::Night, A::WanderingFog, A::Mirror})
        if (!IsHereAnomaly(a)) out.push_back(a);
    return out;
}

std::vector<A> HOConstructor::Game::GetAllAnomalies() const {
    std::vector<A> out;
    for (const A a : AllAnomalies)
        if (IsHereAnomaly(a)) out.push_back(a);
    return out;
}

bool HOConstructor::Game::IsPictureModeHere() const { return Mode().Contains(GM::PictureMode); }
bool HOConstructor::Game::IsTextModeHere() const { return Mode().Contains(GM::TextMode); }

// ---- ClassicGame

void HOConstructor::ClassicGame::Init() {
    Append(SM::HOClassicGame);
    SetTextMode();
}

// Empties the display list only; scene modifiers and the game kind stay.
HOConstructor::Game& HOConstructor::ClassicGame::ClearModes() {
    for (const GM m : {GM::PictureMode, GM::TextMode, GM::TextMixMode, GM::TextCrazyLetterMode, GM::TextUpDown,
                       GM::TextRightLeft, GM::TextOneWord, GM::RedReward})
        Mode().Remove(m);
    return *this;
}

HOConstructor::Game& HOConstructor::ClassicGame::SetPictureMode() {
    ClearModes();
    Append(GM::PictureMode);
    return *this;
}

HOConstructor::Game& HOConstructor::ClassicGame::SetTextMode() {
    ClearModes();
    Append(GM::TextMode);
    return *this;
}

// A text anomaly or the red reward counts as text even without the plain TextMode entry, since a
// text anomaly takes that entry's place.
bool HOConstructor::ClassicGame::IsTextModeHere() const {
    return Mode().Contains(GM::TextMode) ||
           std::ranges::any_of(kListAnomalies, [this](A a) { return IsHereAnomaly(a); });
}

// Order matters: TextMix and then RedReward leaves both, while RedReward and then TextMix leaves
// TextMix alone, because the text anomaly clears the list first.
HOConstructor::Game& HOConstructor::ClassicGame::AddAnomaly(Anomaly a) {
    Game::AddAnomaly(a);
    // Pictures carry no text, so only scene anomalies join them.
    if (IsPictureModeHere()) return *this;
    if (IsTextAnomaly(a)) {
        // One text anomaly replaces the plain list, any other text anomaly and the red reward.
        ClearModes();
        Append(GUIModifierOf(a));
    } else if (a == A::RedReward) {
        Append(GM::RedReward);
    }
    return *this;
}

HOConstructor::Game& HOConstructor::ClassicGame::RemoveAnomaly(Anomaly a) {
    Game::RemoveAnomaly(a);
    // Removing the only text anomaly leaves no list at all; the plain one returns when Validate
    // runs. The test on the anomaly also keeps scene anomalies and None away from GUIModifierOf's
    // default.
    if (!IsPictureModeHere() && (IsTextAnomaly(a) || a == A::RedReward)) Mode().Remove(GUIModifierOf(a));
    return *this;
}

std::vector<A> HOConstructor::ClassicGame::GetSupportedAnomaly() const {
    auto out = Game::GetSupportedAnomaly();
    // List anomalies are offered as a block, and only while the list is plain: one of them
    // present, or picture mode, withholds all six.
    const bool listTaken =
        IsPictureModeHere() || std::ranges::any_of(kListAnomalies, [this](A a) { return IsHereAnomaly(a); });
    if (!listTaken) out.insert(out.end(), std::begin(kListAnomalies), std::end(kListAnomalies));
    return out;
}

// Reordering the red reward and dropping Night do not by themselves make the result false; the
// list checks further down decide it.
bool HOConstructor::ClassicGame::Validate() {
    auto& mode = Mode();
    if (!mode.Contains(SM::HOClassicGame)) return false;
    const auto& gui = mode.GUIModifiers();
    if (gui.size() == 1 && gui.front() == GM::RedReward) {
        // A red reward needs a list to mark: the plain one goes in front of it.
        mode.Remove(GM::RedReward);
        mode.Add(GM::TextMode).Add(GM::RedReward);
    }
    // Keeps the red reward behind the list it marks: RedReward, TextMixMode becomes TextMixMode,
    // RedReward.
    if (!gui.empty() && gui.front() == GM::RedReward) mode.Remove(GM::RedReward).Add(GM::RedReward);
    // The fog is drawn over a lit scene.
    if (IsHereAnomaly(A::WanderingFog) && IsHereAnomaly(A::Night)) RemoveAnomaly(A::Night);

    if (IsPictureModeHere()) {
        // Pictures win over text: any text entry beside them is cleared and the mode reported as
        // changed.
        if (!IsTextModeHere()) return true;
        SetPictureMode();
        return false;
    }
    // The red reward is itself one of the counted anomalies, so with it present b is one more than
    // the number of text anomalies.
    const auto b = std::ranges::count_if(kListAnomalies, [this](A a) { return IsHereAnomaly(a); });
    if (mode.Contains(GM::TextMode)) {
        if (b == 0) return true;
        if (mode.Contains(GM::RedReward)) {
            // A plain list with the red reward alone gives b = 1 and passes. Two text anomalies
            // beside them give b = 3, and the list falls back to plain text plus the red reward.
            if (b < 3) return true;
            SetTextMode();
            Append(GM::RedReward);
            return false;
        }
        // Plain text next to a text anomaly without the red reward, such as TextMode with
        // TextMixMode, is reduced to plain text.
        SetTextMode();
        return false;
    }
    if (b == 1) return true;
    if (IsPictureModeHere() || IsTextModeHere()) return false;
    // Reached with b = 0 and neither pictures nor text, so the empty list gets the plain one.
    SetTextMode();
    return false;
}

// ---- DiffGame and MorphGame

namespace {

// What a differences or morph mode keeps of the display list: its own text list alone.
bool ValidateOwnList(SceneAndGUIModifier& mode, SM kind, GM list) {
    // These go before the check, so they are gone even when the result is false.
    mode.Remove(GM::TextMode).Remove(GM::PictureMode).Remove(GM::RedReward);
    // A missing kind or list is reported, not put back, and the text anomalies are then left in
    // place.
    if (!mode.Contains(kind) || !mode.Contains(list)) return false;
    for (const A a : HOConstructor::TextAnomalies) mode.Remove(HOConstructor::GUIModifierOf(a));
    return true;
}

}  // namespace

void HOConstructor::DiffGame::Init() {
    Append(SM::HODiffGame);
    Append(GM::TextDiffMode);
}

bool HOConstructor::DiffGame::Validate() {
    // The fog would hide the differences themselves.
    Mode().Remove(SM::HOWanderingFogGame);
    return ValidateOwnList(Mode(), SM::HODiffGame, GM::TextDiffMode);
}

void HOConstructor::MorphGame::Init() {
    Append(SM::HOMorphGame);
    Append(GM::TextMorphMode);
}

// Night is not offered because Validate strips it from this kind.
std::vector<A> HOConstructor::MorphGame::GetSupportedAnomaly() const {
    std::vector<A> out;
    for (const A a : {A::WanderingFog, A::Mirror})
        if (!IsHereAnomaly(a)) out.push_back(a);
    return out;
}

bool HOConstructor::MorphGame::Validate() {
    Mode().Remove(SM::HONightGame);
    return ValidateOwnList(Mode(), SM::HOMorphGame, GM::TextMorphMode);
}

// ---- factories

namespace {
template <class G>
std::shared_ptr<HOConstructor::Game> Create() {
    // Init is what writes the kind's modifiers; the constructor alone does not, so games are to be
    // built through these factories.
    auto game = std::make_shared<G>();
    game->Init();
    return game;
}
}  // namespace

std::shared_ptr<HOConstructor::Game> HOConstructor::CreateClassicGame() { return Create<ClassicGame>(); }
std::shared_ptr<HOConstructor::Game> HOConstructor::CreateDiffGame() { return Create<DiffGame>(); }
std::shared_ptr<HOConstructor::Game> HOConstructor::CreateMorphGame() { return Create<MorphGame>(); }

std::shared_ptr<HOConstructor::Game> HOConstructor::Parse(const std::shared_ptr<SceneAndGUIModifier>& mode) {
    if (!mode) return nullptr;
    std::shared_ptr<Game> game;
    if (mode->Contains(SM::HOClassicGame))
        game = CreateClassicGame();
    else if (mode->Contains(SM::HODiffGame))
        game = CreateDiffGame();
    else if (mode->Contains(SM::HOMorphGame))
        game = CreateMorphGame();
    // Init has written its defaults to the game's own fresh mode, which is dropped here, so
    // parsing leaves the caller's mode unchanged. Call Validate afterwards if it may be
    // inconsistent.
    if (game) game->SetSceneAndGUIModifiers(mode);
    return game;
}
