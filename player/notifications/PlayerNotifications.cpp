// The player controller's notifications: what will happen while the player is away (energy full, the
// daily bonus, special offers, amulets ending, miracles, a monster, new daily tasks), scheduled at every
// pause and at the quit; night times move to the morning.
#include <cstdlib>
#include <random>

#include "content/localization/LocalizationManager.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/Settings.h"
#include "core/timers/BaseGameController.h"
#include "core/timers/Timer.h"
#include "gui/common/OptionsData.h"
#include "platform/base/Log.h"
#include "platform/engine/scenes/Time.h"
#include "player/GameController.h"
#include "player/PlayerController.h"
#include "player/PlayerHooks.h"

namespace {
using engine::services::LocalNotification;
using engine::services::NotificationChannel;

constexpr std::int64_t HourMs = 3600000;
constexpr std::int64_t DayMs = 24 * HourMs;
constexpr std::int64_t MorningSpacingSeconds = 30 * 60;

// The description text has no column of its own: CreateChannels looks it up under nameId with
// "_Description" appended, so each row needs two localised strings.
struct ChannelRow {
    const char* id;
    const char* nameId;
    const char* sound;
};
// SetupNotifications passes these ids to Send as plain strings, so an id renamed here must be
// renamed there too.
constexpr ChannelRow Channels[] = {
    {"special_offers", "ID_Text_NotificationChannel_SpecialOffers", "bell1"},
    {"amulets", "ID_Text_NotificationChannel_Amulets", "bell2"},
    {"common", "ID_Text_NotificationChannel_Common", "bell3"},
    {"reminders", "ID_Text_NotificationChannel_Reminders", "bell1"},
    {"social", "ID_Text_NotificationChannel_Social", "bell2"},
};

std::string Text(const std::string& id) { return LocalizationManager::GetLocalizedString(id, false); }

// Seconds from `from` to `to` (milliseconds), truncated toward zero.
std::int64_t WholeSeconds(std::int64_t from, std::int64_t to) { return (to - from) / 1000; }

bool NightAt(std::int64_t localMs) { return PlayerController::IsNightTime(localMs); }

// The night rules read this clock, while session starts and resets are measured against
// Timer::CurSystemTime. The two meet only as a delay in seconds, never as absolute times.
std::int64_t LocalNowMs() { return engine::DateTime::NowMs(); }

// One scheduling run: the run's sound, the title, the counters c and k.
class Run {
public:
    // The generator is static and seeded once per process; the sound is drawn once per run, so the
    // notifications of one run share it. Without a container or settings the title stays empty.
    Run() {
        static std::mt19937 random{std::random_device{}()};
        const char* sounds[] = {"bell1", "bell2", "bell3"};
        sound_ = sounds[std::uniform_int_distribution<int>(0, 2)(random)];
        auto* settings = InstancesManager::Container() ? InstancesManager::Settings() : nullptr;
        title_ = settings ? settings->productName : std::string();
    }

    void CreateChannels() const {
        if (!PlayerHooks::createNotificationChannel) return;
        for (const auto& row : Channels) {
            NotificationChannel channel;
            channel.id = row.id;
            channel.name = Text(row.nameId);
            channel.description = Text(std::string(row.nameId) + "_Description");
            channel.sound = row.sound;
            PlayerHooks::createNotificationChannel(std::move(channel));
        }
    }

    // The morning rule with spacing: k moves on after each notification moved out of the night.
    std::int64_t Morning(std::int64_t delay) {
        // Example with the clock at exactly 20:00 and a delay of 10800 s: 23:00 is night, so
        // SkipNight gives 46800 s, which is 09:00. With k at 0 that is the result; the next one
        // moved gets 1800 s more and lands at 09:30. A delay that ends in daytime is returned
        // unchanged and does not advance k.
        if (!NightAt(LocalNowMs() + delay * 1000)) return delay;
        const std::int64_t moved = static_cast<std::int64_t>(PlayerController::SkipNight(static_cast<float>(delay))) +
                                   MorningSpacingSeconds * k_;
        ++k_;
        return moved;
    }
    // For a notification moved to the morning without going through Morning, so that its 09:00
    // place counts as taken.
    void SetMorningCount(int k) { k_ = k; }

    // The text goes through FormatNotificationText only when an argument is given; without one,
    // braces in it are shown as written. The argument is read during the call and not kept, so a
    // pointer to a local is enough.
    void Send(int id, const std::string& channel, std::int64_t delay, const std::string& messageId,
              const std::string* argument = nullptr) {
        std::string message = Text(messageId);
        if (argument) message = PlayerController::FormatNotificationText(message, *argument);
        LocalNotification n;
        n.id = id;
        n.channel = channel;
        n.delaySeconds = delay;
        n.title = title_;
        n.message = std::move(message);
        n.soundName = sound_;
        n.bigIcon = "app_icon";
        if (PlayerHooks::sendNotification) PlayerHooks::sendNotification(std::move(n));
    }
    // One counter serves offers (9 + c), amulets (10 + c) and miracles (11 + c). Two offers get 9
    // and 10, the next amulet 12. The ids stay distinct because the bases rise in the order the
    // blocks run: an amulet sent before an offer would give 10 + 0 and 9 + 1, the same id twice.
    int NextC() { return c_++; }

private:
    std::string sound_, title_;
    int c_ = 0;
    int k_ = 0;
};
}  // namespace

// Night runs from 22:00 up to, but not including, 09:00. The second remainder keeps times before
// the epoch in range: -1 ms becomes the last millisecond of a day, hour 23, where a plain
// remainder would be negative.
bool PlayerController::IsNightTime(std::int64_t localMs) {
    const std::int64_t hour = (localMs % DayMs + DayMs) % DayMs / HourMs;
    return hour > 21 || hour < 9;
}

// Takes and returns a delay in seconds from now, not a point in time. A target outside the night
// is not shifted.
float PlayerController::SkipNight(float delta) {
    std::int64_t t = LocalNowMs() / 1000 * 1000 + static_cast<std::int64_t>(delta) * 1000;
    if (IsNightTime(t)) {
        // Eleven hours carry every night time into the day whose morning is wanted: 22:00 becomes
        // 09:00 of the next day, 02:00 becomes 13:00 of the same day. Cutting back to midnight and
        // adding nine hours then gives 09:00 of that day.
        t += 11 * HourMs;
        t = t - (t % DayMs + DayMs) % DayMs + 9 * HourMs;
    }
    return static_cast<float>(WholeSeconds(LocalNowMs(), t));
}

// Doubled braces are tested before the placeholder, so "{{0}}" gives the literal "{0}". With the
// argument "Ruby", "{0} ends {{soon}}" becomes "Ruby ends {soon}". One bad brace discards all that
// was built so far: "{0} {1}" comes back whole, with its {0} unreplaced.
std::string PlayerController::FormatNotificationText(const std::string& text, const std::string& argument) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '{' && i + 1 < text.size() && text[i + 1] == '{') {
            out += '{';
            ++i;
        } else if (ch == '}' && i + 1 < text.size() && text[i + 1] == '}') {
            out += '}';
            ++i;
        } else if (ch == '{' && text.compare(i, 3, "{0}") == 0) {
            out += argument;
            i += 2;
        } else if (ch == '{' || ch == '}') {
            // Any other placeholder or a stray brace: the text is used as it stands.
            engine::Debug::LogWarning("The text \"" + text + "\" has a bad placeholder; shown as it stands");
            return text;
        } else {
            out += ch;
        }
    }
    return out;
}

std::vector<std::shared_ptr<ITimeGate>> PlayerController::GetProxiesWithOffers() const {
    return PlayerHooks::offerTimeGates();
}

// With notifications switched off, not even the channels are created. Only the energy, daily bonus
// and offer reminders are moved out of the night; amulets, miracles, the monster and the daily
// tasks keep their exact time. The order of the first three decides who gets the earlier morning
// place.
void PlayerController::SetupNotifications() {
    if (!OptionsData::NotificationEnabled()) return;
    Run run;
    run.CreateChannels();
    // Timers are brought up to date before the time is read and before remaining times are taken
    // from them below.
    Timer::OnTimersUpdate();
    const std::int64_t now = Timer::CurSystemTime();

    // Energy full.
    const int max = playerInfo->GetCurrentMaxEnergy();
    if (!playerInfo->EnergyTimerPermanentlyDisabled && playerInfo->Energy() < max && energyTimer) {
        int regained = 0;
        float left = 0.f;
        CalcFinishedEnergyTimerParameters(regained, left);
        // One point is taken off because the period already running, whose rest is in left, brings
        // it. With a maximum of 30, energy 27, 100 s left and a period of 300 s, two full periods
        // remain: 100 + 2 * 300 = 700 s.
        const std::int64_t missing = std::max(max - playerInfo->Energy() - 1, 0);
        std::int64_t delay =
            static_cast<std::int64_t>(left) + static_cast<std::int64_t>(EnergyRecoveryPeriod()) * missing;
        if (NightAt(LocalNowMs() + delay * 1000)) {
            delay = static_cast<std::int64_t>(SkipNight(static_cast<float>(delay)));
            // The energy reminder now holds 09:00, so a daily bonus that also falls in the night
            // goes to 09:30 and the first moved offer after it to 10:00.
            run.SetMorningCount(1);
        }
        run.Send(1, "reminders", delay, "ID_Text_Push_EnergyFull");
    }

    // The daily bonus and the special offers, counted from this session's start.
    if (const std::int64_t start = PlayerHooks::previousStartupTime(); start != 0) {
        run.Send(7, "reminders", run.Morning(WholeSeconds(now, start + DayMs)), "ID_Text_Push_DailyBonus");
        const PlayingDays days = PlayerHooks::playingDays();
        for (const auto& gate : GetProxiesWithOffers()) {
            if (!gate || gate->DaysSinceFirstStart() == 0) continue;
            int absence = 0, playing = 0, sinceFirst = 0;
            if (gate->GetDiffToComplete(days, absence, playing, sinceFirst)) continue;
            // The days are counted from the session start, not from now: with sinceFirst at 2 and
            // a session one hour old, the delay is 47 hours, 169200 s, before the morning rule.
            const std::int64_t delay = run.Morning(WholeSeconds(now, start + DayMs * sinceFirst));
            run.Send(9 + run.NextC(), "special_offers", delay, "ID_Text_Push_SpecialOffer");
        }
    }

    // Amulets ending: 10 minutes and an hour before.
    for (const auto& mod : modifiers->modifiers) {
        // A modifier without a life timer has no end to announce. With 4000 s left both reminders
        // go out, at 3400 s and 400 s; with 3000 s left only the ten-minute one does, at 2400 s.
        if (!mod || !mod->LifeTimer || !mod->Model) continue;
        const auto r = static_cast<std::int64_t>(mod->LifeTimer->RemainingTimeSec());
        const std::string name = Text(mod->Model->GetDefaultLocalizationID());
        if (r - 600 > 0) run.Send(10 + run.NextC(), "amulets", r - 600, "ID_Text_Push_AmuletEndsIn10Min", &name);
        if (r - 3600 > 0) run.Send(10 + run.NextC(), "amulets", r - 3600, "ID_Text_Push_AmuletEndsIn1H", &name);
    }

    auto* timers = BaseGameController::Instance();
    // Returns the timer itself, not a time; null without a timer controller or for an empty name,
    // which the callers take as nothing to announce.
    auto timerLeft = [timers](const std::string& name) -> std::shared_ptr<Timer> {
        return timers && !name.empty() ? timers->GetTimer(name) : nullptr;
    };
    // Miracles whose production runs.
    for (const auto& [timerName, miracleName] : PlayerHooks::miracleProductionTimers()) {
        if (const auto t = timerLeft(timerName))
            run.Send(11 + run.NextC(), "reminders", static_cast<std::int64_t>(t->RemainingTimeSec()),
                     "ID_Text_Push_MiracleRewardReady", &miracleName);
    }
    // The first monster of the quests that can be summoned again; it shares its id with the daily tasks.
    if (GameController::IsExists()) {
        for (const auto& npc : GameController::Instance()->QuestMonstersHistory()) {
            if (const auto t = timerLeft(PlayerHooks::monsterSummonTimerName(npc))) {
                run.Send(100, "reminders", static_cast<std::int64_t>(t->RemainingTimeSec()),
                         "ID_Text_Push_MonsterSummon");
                break;
            }
        }
    }
    // New daily tasks.
    if (const std::int64_t reset = PlayerHooks::dailyTasksPrevResetTime(); reset != 0)
        run.Send(100, "reminders", WholeSeconds(now, reset + DayMs), "ID_Text_Push_DailyQuests");
}
