/*
 * Turns one list of sounds into two texts: the rows that tie events to files, and the settings of
 * those same events. Callers pass the same list to both so that the names agree.
 */
#include "tools/Sounds/StepEvents.h"

#include "Library/Audio/AudioEventList.h"
#include "tools/Kit/SettingsText.h"

std::string StepGroupList(const char* comment, const std::vector<StepSound>& sounds)
{
    std::string text = std::string("# ") + comment + ": the event name, then its sound file.\n";
    for (const StepSound& sound : sounds)
        for (const char* event : sound.events)
            text += std::string("\"") + event + "\" \"<CP>\\Sfx\\" + sound.file + sound.extension + "\"\n";
    return text;
}

std::string StepEventSettings(const std::vector<StepSound>& sounds)
{
    AudioEventList list;
    for (const StepSound& sound : sounds) {
        // Starts again for each file, so four hoof events get 0.94, 0.98, 1.02 and 1.06.
        float pitch = 0.94f;
        for (const char* event : sound.events) {
            AudioEvent* added = list.AddEvent(event);
            added->volume = 0.8f;
            added->pitch = pitch;
            added->pitchVariation = 0.03f;
            pitch += 0.04f;
        }
    }
    Kit::SettingsText text;
    text.Add("SFX", list);
    return text.Text();
}
