#pragma once
// A guild's emblem: five choices (shield, which also picks the mask the pattern is clipped to; fill pattern;
// two fill colours; foreground shape), kept in the guild as indented JSON text. GuildEmblem holds one emblem,
// loads and saves it and offers the editing steps bound to the create tab's arrows; whoever draws it listens
// to OnUpdateView.
#include <optional>
#include <string>
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/serial/Serial.h"

struct GuildEmblemData {
    int Background = 0;   // 0..9, the shield and its mask
    int FillPattern = 0;  // 0..9
    int FillColor1 = 0;   // 0..6, index into GuildEmblem::Colors
    int FillColor2 = 1;   // 0..6
    int Layer1 = 0;       // 0..9, the foreground shape
    bool operator==(const GuildEmblemData&) const = default;
    static void Describe(engine::Schema<GuildEmblemData>& s);
};

class GuildEmblem : public SceneBehaviourEx {
public:
    static constexpr int BackgroundsCount = 10;
    static constexpr int FillPatternsCount = 10;
    static constexpr int FillColorsCount = 7;
    static constexpr int Layer1Count = 10;

    engine::Event<const GuildEmblemData&> OnUpdateView;  // raised whenever the emblem must be drawn again
    // The fill colours by index; a template may give others.
    std::vector<engine::Color> Colors = DefaultColors();

    const GuildEmblemData& Data() const { return data; }
    static std::vector<engine::Color> DefaultColors();

    // Shapes and pattern uniformly at random, the second colour drawn again until it differs from the first.
    void GenerateRandom();
    static GuildEmblemData GenerateRandomData();
    // The stored form: indented, the five members in order, no type name.
    std::string SaveToJson() const;
    static std::string SaveToJson(const GuildEmblemData& data);
    // Empty text keeps the emblem; text that does not read is logged and keeps it too.
    void LoadFromJson(const std::string& json);
    // Null when the text does not read as an emblem (logged); missing members keep their defaults.
    static std::optional<GuildEmblemData> ReadJson(const std::string& json);

    // No range test: the drawing skips what it cannot show.
    void SetBackground(int n);
    void SetFillPattern(int n);
    void SetFillColor1(int n);
    void SetFillColor2(int n);
    void SetLayer1(int n);
    // One step, wrapping around; stepping a colour may make the two colours equal.
    void NextBackground();
    void PrevBackground();
    void NextFillPatern();
    void PrevFillPatern();
    void NextLayer1();
    void PrevLayer1();
    void NextColor1();
    void PrevColor1();
    void NextColor2();
    void PrevColor2();
    void UpdateView();

    // Sprite names of the emblem atlas: the index + 1 in two digits ("GuildEmblemShield01").
    static std::string GetBackgroundName(int i);
    static std::string GetMaskName(int i);
    static std::string GetFillPatternName(int i);
    static std::string GetLayer1Name(int i);

    static void Describe(engine::Schema<GuildEmblem>& s);

protected:
    void Start() override;

private:
    GuildEmblemData data;
};

QM_SERIALIZABLE(GuildEmblemData, "GuildEmblemData, Quillmere");
