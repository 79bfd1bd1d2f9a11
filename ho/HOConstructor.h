#pragma once
// A play mode seen as a composition: one main game kind (classic, differences, morph) and the anomalies on
// top of it. The mode generator, the launcher and the developer window change modes only through these.
// Operations that change a composition return it, so calls chain.
#include <memory>
#include <vector>

#include "SceneAndGUIModifier.h"
#include "platform/serial/Serial.h"

class HOConstructor {
public:
    enum class Anomaly {
        None = 0,
        Night = 1,
        Mirror = 2,
        TextMix = 3,
        TextCrazy = 4,
        WanderingFog = 5,
        TextUpDown = 6,
        TextRightLeft = 7,
        TextOneWord = 8,
        RedReward = 9
    };
    static constexpr Anomaly AllAnomalies[] = {
        Anomaly::None,         Anomaly::Night,      Anomaly::Mirror,        Anomaly::TextMix,     Anomaly::TextCrazy,
        Anomaly::WanderingFog, Anomaly::TextUpDown, Anomaly::TextRightLeft, Anomaly::TextOneWord, Anomaly::RedReward};
    // The five anomalies that change how the names are written.
    static constexpr Anomaly TextAnomalies[] = {Anomaly::TextMix, Anomaly::TextCrazy, Anomaly::TextUpDown,
                                                Anomaly::TextRightLeft, Anomaly::TextOneWord};

    class Game {
    public:
        Game() : mode_(std::make_shared<SceneAndGUIModifier>()) {}
        virtual ~Game() = default;

        const std::shared_ptr<SceneAndGUIModifier>& SceneAndGUIModifiers() const { return mode_; }
        void SetSceneAndGUIModifiers(std::shared_ptr<SceneAndGUIModifier> mode) { mode_ = std::move(mode); }

        virtual void Init() {}
        virtual Game& AddAnomaly(Anomaly a);
        virtual Game& RemoveAnomaly(Anomaly a);
        virtual bool IsHereAnomaly() const;
        virtual bool IsHereAnomaly(Anomaly a) const;
        virtual std::vector<Anomaly> GetSupportedAnomaly() const;
        // Present ones, in declaration order.
        virtual std::vector<Anomaly> GetAllAnomalies() const;
        virtual bool IsPictureModeHere() const;
        virtual bool IsTextModeHere() const;
        virtual Game& SetPictureMode() { return *this; }
        virtual Game& SetTextMode() { return *this; }
        // True when the mode was already consistent.
        virtual bool Validate() { return true; }
        virtual Game& ClearModes() { return *this; }

    protected:
        SceneAndGUIModifier& Mode() const { return *mode_; }
        // Appends only what is absent; the value's own Add would log a duplicate.
        void Append(SceneAndGUIModifier::SceneModifier m) const;
        void Append(SceneAndGUIModifier::GUIModifier m) const;

    private:
        std::shared_ptr<SceneAndGUIModifier> mode_;
    };

    class ClassicGame : public Game {
    public:
        void Init() override;
        Game& ClearModes() override;
        Game& SetPictureMode() override;
        Game& SetTextMode() override;
        bool IsTextModeHere() const override;
        Game& AddAnomaly(Anomaly a) override;
        Game& RemoveAnomaly(Anomaly a) override;
        std::vector<Anomaly> GetSupportedAnomaly() const override;
        bool Validate() override;
    };

    class DiffGame : public Game {
    public:
        void Init() override;
        bool IsPictureModeHere() const override { return false; }
        bool IsTextModeHere() const override { return true; }
        bool Validate() override;
    };

    class MorphGame : public Game {
    public:
        void Init() override;
        bool IsPictureModeHere() const override { return false; }
        bool IsTextModeHere() const override { return true; }
        std::vector<Anomaly> GetSupportedAnomaly() const override;
        bool Validate() override;
    };

    static std::shared_ptr<Game> CreateClassicGame();
    static std::shared_ptr<Game> CreateDiffGame();
    static std::shared_ptr<Game> CreateMorphGame();
    // A composition working on `mode` itself (no copy): classic, differences or morph by the first of those
    // scene modifiers present, in that order; null when none is.
    static std::shared_ptr<Game> Parse(const std::shared_ptr<SceneAndGUIModifier>& mode);

    // The modifier an anomaly stands for; false for None.
    static bool IsSceneAnomaly(Anomaly a);
    static SceneAndGUIModifier::SceneModifier SceneModifierOf(Anomaly a);
    static SceneAndGUIModifier::GUIModifier GUIModifierOf(Anomaly a);
    static const char* Name(Anomaly a);
};

QM_ENUM_NAMES(HOConstructor::Anomaly, {HOConstructor::Anomaly::None, "None"}, {HOConstructor::Anomaly::Night, "Night"},
              {HOConstructor::Anomaly::Mirror, "Mirror"}, {HOConstructor::Anomaly::TextMix, "TextMix"},
              {HOConstructor::Anomaly::TextCrazy, "TextCrazy"}, {HOConstructor::Anomaly::WanderingFog, "WanderingFog"},
              {HOConstructor::Anomaly::TextUpDown, "TextUpDown"},
              {HOConstructor::Anomaly::TextRightLeft, "TextRightLeft"},
              {HOConstructor::Anomaly::TextOneWord, "TextOneWord"}, {HOConstructor::Anomaly::RedReward, "RedReward"});
