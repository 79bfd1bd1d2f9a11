/*
 * Holds one emblem as five small indices and turns it into JSON text, sprite names and redraw
 * events. Each change ends in UpdateView, which hands the current data to the listeners of
 * OnUpdateView, so no drawing is done here. The Next and Prev methods compute a wrapped index and
 * go through the matching setter. Text from a stored guild passes through ReadJson first, and the
 * held emblem is replaced only when that succeeds.
 */
#include "social/guilds/GuildEmblem.h"

#include <cstdio>

#include "core/text/Randomizer.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"

QM_COMPONENT(GuildEmblem, "GuildEmblem");

// These names are the keys of the stored text. Renaming one would make guilds saved earlier fall
// back to that member's default.
void GuildEmblemData::Describe(engine::Schema<GuildEmblemData>& s) {
    s.Field("Background", &GuildEmblemData::Background)
        .Field("FillPattern", &GuildEmblemData::FillPattern)
        .Field("FillColor1", &GuildEmblemData::FillColor1)
        .Field("FillColor2", &GuildEmblemData::FillColor2)
        .Field("Layer1", &GuildEmblemData::Layer1);
}

// Only the palette is a template field; the emblem itself is set by code through the loading,
// random and editing methods.
void GuildEmblem::Describe(engine::Schema<GuildEmblem>& s) { s.Field("Colors", &GuildEmblem::Colors); }

// The order matters: stored emblems keep an index into this list, so moving an entry recolours
// them. The seven entries match FillColorsCount.
std::vector<engine::Color> GuildEmblem::DefaultColors() {
    return {{1, 0, 0}, {1, 0.5f, 0}, {1, 235.f / 255.f, 4.f / 255.f}, {0, 1, 0}, {0.5f, 1, 1}, {0, 0, 1}, {1, 0, 1}};
}

void GuildEmblem::Start() { UpdateView(); }

GuildEmblemData GuildEmblem::GenerateRandomData() {
    GuildEmblemData d;
    d.Background = Randomizer::GetRandValue(0, BackgroundsCount);
    d.FillPattern = Randomizer::GetRandValue(0, FillPatternsCount);
    d.Layer1 = Randomizer::GetRandValue(0, Layer1Count);
    d.FillColor1 = Randomizer::GetRandValue(0, FillColorsCount);
    // The loop needs at least two possible colours to end; a lower FillColorsCount would have to
    // respect that.
    do d.FillColor2 = Randomizer::GetRandValue(0, FillColorsCount);
    while (d.FillColor2 == d.FillColor1);
    return d;
}

void GuildEmblem::GenerateRandom() {
    data = GenerateRandomData();
    UpdateView();
}

std::string GuildEmblem::SaveToJson(const GuildEmblemData& d) { return engine::serial::ToJson(d, true); }
std::string GuildEmblem::SaveToJson() const { return SaveToJson(data); }

std::optional<GuildEmblemData> GuildEmblem::ReadJson(const std::string& json) {
    try {
        const auto read = engine::serial::FromJson<GuildEmblemData>(json);
        // Two failures end in nullopt: a read that yields no object is logged here, while a thrown
        // one was already logged by the reader.
        if (read) return *read;
        engine::Debug::LogError("A guild emblem could not be read: no object");
    } catch (const std::exception&) {
        // The reader has logged why.
    }
    return std::nullopt;
}

void GuildEmblem::LoadFromJson(const std::string& json) {
    if (json.empty()) return;
    if (auto read = ReadJson(json))
        data = *read;
    else
        return;
    UpdateView();
}

namespace {
// Adding count first keeps the sum from going negative on a step back from 0. With 10 choices, 0
// back gives (0 + 10 - 1) % 10 = 9, and 9 forward gives 20 % 10 = 0.
int GuildEmblemStep(int value, int count, int by) { return (value + count + by) % count; }

std::string GuildEmblemSpriteName(const char* stem, int i) {
    char digits[16];
    // Indices count from 0 but sprite names from 1: index 0 gives "01" and index 9 gives "10".
    std::snprintf(digits, sizeof digits, "%02d", i + 1);
    return std::string(stem) + digits;
}
}  // namespace

// In these setters the comma runs the assignment before UpdateView, so listeners see the new
// value.
void GuildEmblem::SetBackground(int n) { data.Background = n, UpdateView(); }
void GuildEmblem::SetFillPattern(int n) { data.FillPattern = n, UpdateView(); }
void GuildEmblem::SetFillColor1(int n) { data.FillColor1 = n, UpdateView(); }
void GuildEmblem::SetFillColor2(int n) { data.FillColor2 = n, UpdateView(); }
void GuildEmblem::SetLayer1(int n) { data.Layer1 = n, UpdateView(); }
void GuildEmblem::NextBackground() { SetBackground(GuildEmblemStep(data.Background, BackgroundsCount, 1)); }
void GuildEmblem::PrevBackground() { SetBackground(GuildEmblemStep(data.Background, BackgroundsCount, -1)); }
void GuildEmblem::NextFillPatern() { SetFillPattern(GuildEmblemStep(data.FillPattern, FillPatternsCount, 1)); }
void GuildEmblem::PrevFillPatern() { SetFillPattern(GuildEmblemStep(data.FillPattern, FillPatternsCount, -1)); }
void GuildEmblem::NextLayer1() { SetLayer1(GuildEmblemStep(data.Layer1, Layer1Count, 1)); }
void GuildEmblem::PrevLayer1() { SetLayer1(GuildEmblemStep(data.Layer1, Layer1Count, -1)); }
void GuildEmblem::NextColor1() { SetFillColor1(GuildEmblemStep(data.FillColor1, FillColorsCount, 1)); }
void GuildEmblem::PrevColor1() { SetFillColor1(GuildEmblemStep(data.FillColor1, FillColorsCount, -1)); }
void GuildEmblem::NextColor2() { SetFillColor2(GuildEmblemStep(data.FillColor2, FillColorsCount, 1)); }
void GuildEmblem::PrevColor2() { SetFillColor2(GuildEmblemStep(data.FillColor2, FillColorsCount, -1)); }

void GuildEmblem::UpdateView() { OnUpdateView.Raise(data); }

std::string GuildEmblem::GetBackgroundName(int i) { return GuildEmblemSpriteName("GuildEmblemShield", i); }
std::string GuildEmblem::GetMaskName(int i) { return GuildEmblemSpriteName("GuildEmblemMask", i); }
std::string GuildEmblem::GetFillPatternName(int i) { return GuildEmblemSpriteName("GuildEmblemTexture", i); }
std::string GuildEmblem::GetLayer1Name(int i) { return GuildEmblemSpriteName("GuildEmblemShape", i); }
