/*
 * Builds a shuffled row of tiles and turns their events into the row's states. Where the tiles
 * stand is kept only in the tiles: Slots reads it afresh, and RowLogic answers from that list.
 * Taps, drags and tools lead to CheckCompleted or straight to Complete, which announces the solved
 * row. Init has to run first, since it makes the tiles and connects their events.
 */
#include "Word.h"

#include "RowLogic.h"
#include "WordList.h"
#include "ho/HOSounds.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"

QM_COMPONENT(MiniGames::Word::Word, "Word");

namespace MiniGames::Word {

void Word::Init(const std::u16string& text, int index, int wordsCount, std::shared_ptr<const WordList> db) {
    word_ = text;
    wordIndex_ = index;
    wordsDB = std::move(db);
    gameObject()->SetName("Word" + std::to_string(index));
    const int length = static_cast<int>(word_.size());
    wordStartX = static_cast<float>(length) * LetterSize * -0.5f;
    // Centres the rows around zero: with three rows y is 100, 0 and -100. A word of five letters
    // starts at x = -190.
    transform()->SetLocalPosition(
        {wordStartX, static_cast<float>(wordsCount) * RowHeight * 0.5f - static_cast<float>(index) * RowHeight - 50.f,
         0.f});

    auto* tpl = letterTemplate.Get(this);
    if (!tpl) {
        engine::Debug::LogError("Words: the row template has no letter template; row " + std::to_string(index) +
                                " has no tiles");
        return;
    }
    tpl->SetActive(true);
    // Read after the row has been placed, because the bounds start from its final position. They
    // run from the first slot to the last, four letter widths for five letters, and have no
    // height.
    const engine::Vector3 origin = transform()->position();
    const float span = static_cast<float>(std::max(0, length - 1)) * LetterSize * transform()->lossyScale().x;
    const engine::Bounds bounds({origin.x + span * 0.5f, origin.y, origin.z}, {span, 0.f, 0.f});
    for (int i = 0; i < length; ++i) {
        auto* obj = engine::GameObject::Instantiate(tpl, transform());
        auto* tile = obj ? obj->GetComponent<Letter>() : nullptr;
        if (!tile) {
            if (obj) engine::GameObject::Destroy(obj);
            engine::Debug::LogError("Words: the letter template has no Letter");
            // Leaving the loop instead of the method still switches the template off and shuffles
            // the tiles made so far.
            break;
        }
        tile->Init(word_[static_cast<std::size_t>(i)], i, index, length - 1, LetterSize, wordStartX, bounds);
        tile->OnClick.Add(this, &Word::OnLetterClick);
        tile->OnSwapFinished.Add(this, &Word::CheckCompleted);
        tile->OnDragFinished.Add(this, &Word::CheckCompleted);
        tile->OnDragStarted.Add(this, &Word::OnLetterDragStarted);
        tile->OnDragIndexChanged.Add(this, &Word::OnLetterDragIndexChanged);
        // Tiles are added in start index order without gaps, so a start index, a position in this
        // list and a tile number from RowLogic are the same thing.
        letters_.emplace_back(tile);
    }
    tpl->SetActive(false);

    auto slots = Slots();
    RowLogic::Shuffle(word_, slots);
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (auto* tile = letters_[i].Get()) tile->SetIndex(slots[i], false, 0.f, nullptr);
}

std::vector<Letter*> Word::Letters() const {
    std::vector<Letter*> out;
    for (const auto& l : letters_) out.push_back(l.Get());
    return out;
}

// An index outside the list gives null, so the -1 of TileAt can be passed in directly.
Letter* Word::Tile(int i) const {
    return i >= 0 && static_cast<std::size_t>(i) < letters_.size() ? letters_[static_cast<std::size_t>(i)].Get()
                                                                   : nullptr;
}

// A destroyed tile is counted in its home slot, which keeps the list aligned with the letters of
// the word.
std::vector<int> Word::Slots() const {
    std::vector<int> out;
    for (std::size_t i = 0; i < letters_.size(); ++i) {
        auto* l = letters_[i].Get();
        out.push_back(l ? l->index() : static_cast<int>(i));
    }
    return out;
}

Letter* Word::LetterAt(int slot) const { return Tile(RowLogic::TileAt(Slots(), slot)); }

std::u16string Word::GetCurrentWord() const { return RowLogic::Arrangement(word_, Slots()); }

std::vector<int> Word::GetWrongLetters() const { return RowLogic::WrongSlots(word_, Slots()); }

// Without a dictionary the empty one stands in, and only the hidden word solves the row.
bool Word::IsCompleted() const {
    static const WordList empty;
    return RowLogic::Solved(word_, GetCurrentWord(), wordsDB ? *wordsDB : empty);
}

// Ends both swaps and drags. The argument is ignored because the whole row is read again; an
// unsolved row goes back to Idle, which lets taps select again.
void Word::CheckCompleted(int) {
    if (state == StateType::Completed) return;
    if (IsCompleted())
        Complete();
    else
        state = StateType::Idle;
}

void Word::Complete() {
    if (state == StateType::Completed) return;
    // Set before the tiles and listeners are told, so a nested call returns at once and
    // OnCompleted is not raised twice.
    state = StateType::Completed;
    HideHintTwoLetters();
    for (auto* l : Letters())
        if (l) l->SetCompleted();
    HOSounds::Play("WordFinded");
    OnCompleted.Raise(wordIndex_);
}

// ---- taps and swaps

void Word::OnLetterClick(int startIndex) {
    if (tapsBlocked && tapsBlocked()) return;
    // Raised even if the state then ignores the tap, as Swap, Drag and Completed do.
    OnClick.Raise(wordIndex_);
    auto* tile = Tile(startIndex);
    if (!tile) return;
    if (state == StateType::Select) {
        // A second tap on the same tile only drops the selection; one on another tile starts the
        // swap.
        if (startIndex == letterIndex1) {
            state = StateType::Idle;
            tile->SetWordSelection(false, false);
            return;
        }
        state = StateType::Swap;
        letterIndex2 = startIndex;
        DoSwap();
    } else if (state == StateType::Idle) {
        state = StateType::Select;
        letterIndex1 = startIndex;
        tile->SetWordSelection(true, false);
        OnSelected.Raise(wordIndex_);
    }
}

// Expects both letter indices and the Swap state to be set. Settling all tiles first makes the
// swap start from a row at rest. The state then stays Swap until OnSwapFinished reaches
// CheckCompleted; with a tile missing no such event would come, so the row returns to Idle here.
void Word::DoSwap() {
    for (auto* l : Letters())
        if (l) l->Settle();
    auto* a = Tile(letterIndex1);
    auto* b = Tile(letterIndex2);
    if (!a || !b || a == b) {
        state = StateType::Idle;
        return;
    }
    a->Swap(b);
    HOSounds::Play("SwapLetters");
}

void Word::ResetSelection() {
    if (state != StateType::Select) return;
    if (auto* tile = Tile(letterIndex1)) tile->SetWordSelection(false, false);
    state = StateType::Idle;
}

// ---- drags

void Word::OnLetterDragStarted(int) {
    // Has to come before the change to Drag, since it acts only in Select.
    ResetSelection();
    state = StateType::Drag;
    OnClick.Raise(wordIndex_);
    OnSelected.Raise(wordIndex_);
}

void Word::OnLetterDragIndexChanged(int, int index, int dragIndex) {
    // Counts on the dragged tile still standing in the old slot, as DragShift recognises it by
    // that slot and leaves it out.
    for (const auto& [tile, slot] : RowLogic::DragShift(Slots(), index, dragIndex))
        if (auto* l = Tile(tile)) l->AutoDragAnimation(slot);
}

// ---- hints and tools

void Word::ShowHintTwoLetters() {
    const auto pair = RowLogic::FindPair(word_, Slots());
    if (!pair) return;
    ResetSelection();
    // The old glow goes out before the hint indices are overwritten, or its tiles could no longer
    // be found.
    HideHintTwoLetters();
    // FindPair answers in slots, but the hint remembers tiles, so the same two are switched off
    // later even if they have moved.
    const auto slots = Slots();
    hintLetter1 = RowLogic::TileAt(slots, pair->first);
    hintLetter2 = RowLogic::TileAt(slots, pair->second);
    if (auto* l = Tile(hintLetter1)) l->ShowHintSprite();
    if (auto* l = Tile(hintLetter2)) l->ShowHintSprite();
    isHintTwoLetters = true;
}

void Word::HideHintTwoLetters() {
    if (!isHintTwoLetters) return;
    if (auto* l = Tile(hintLetter1)) l->HideHintSprite();
    if (auto* l = Tile(hintLetter2)) l->HideHintSprite();
    isHintTwoLetters = false;
}

void Word::SwapTwoLettersHint() {
    if (state == StateType::Completed || state == StateType::Swap) return;
    const auto pair = RowLogic::FindPair(word_, Slots());
    if (!pair) return;
    // Deselects the tile in letterIndex1, so it must run before that index is replaced.
    ResetSelection();
    const auto slots = Slots();
    letterIndex1 = RowLogic::TileAt(slots, pair->first);
    letterIndex2 = RowLogic::TileAt(slots, pair->second);
    state = StateType::Swap;
    DoSwap();
}

void Word::CompleteWordHint() {
    if (state == StateType::Completed) return;
    for (auto* l : Letters())
        if (l) {
            // The home slot is set first because Settle brings the tile to rest in whichever slot
            // it has.
            l->SetIndex(l->startIndex(), false, 0.f, nullptr);
            l->Settle();
        }
    Complete();
}

// Starts all tiles at once and returns the longest time, or 0 for a row without tiles.
float Word::HideAnimation() {
    float longest = 0.f;
    for (auto* l : Letters())
        if (l) longest = std::max(longest, l->HideAnimation());
    return longest;
}

void Word::Deinit() {
    for (auto* l : Letters())
        if (l) l->Deinit();
}

void Word::OnDestroyed() {
    OnClick.Clear();
    OnSelected.Clear();
    OnCompleted.Clear();
    // Also releases whatever the callback holds.
    tapsBlocked = nullptr;
    SceneBehaviourEx::OnDestroyed();
}

}  // namespace MiniGames::Word

void MiniGames::Word::Word::Describe(engine::Schema<Word>& s) { s.Field("letterTemplate", &Word::letterTemplate); }
