/*
 * Turns the shared GameStateParameter into text after a Reset() and swaps two values in that text
 * alone, so the instance itself stays at its defaults.
 */
#include "tools/Settings/StateTuning.h"

#include "Game/Data/GameStateParameter.h"
#include "tools/Kit/SettingsText.h"

#include <cstdio>
#include <utility>

// The tuning has no setters: its text is written at the defaults and the
// two values are put in.
std::string StateTuning(float fixedTime, bool showTime)
{
    GameStateParameter* tuning = GameStateParameter::Instance();
    tuning->Reset();
    Kit::SettingsText text;
    text.Add("GameStateParameter", *tuning);
    std::string written = text.Text();
    // The search strings must match the written defaults to the letter. std::to_string gives six
    // decimals as well, so 1800 goes in as 1800.000000.
    const std::pair<std::string, std::string> changes[] = {
        { "\"FixedTime\" 0.000000", "\"FixedTime\" " + std::to_string(fixedTime) },
        { "\"Show time in hud\" 0", std::string("\"Show time in hud\" ") + (showTime ? "1" : "0") },
    };
    for (const auto& [from, to] : changes) {
        const size_t at = written.find(from);
        if (at == std::string::npos) {
            std::fprintf(stderr, "Settings: GameStateParameter no longer writes %s\n", from.c_str());
            return {};
        }
        written.replace(at, from.size(), to);
    }
    return written;
}
