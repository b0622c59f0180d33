// Makes the game's shared sounds and music with the kit's synthesiser,
// below the data folder given:
//   common/Sfx/Shared.txt             the shared sound group: event, file
//   common/Sfx/buttonClick.wav        16-bit mono, fmt chunk of 16 bytes
//   common/Sfx/buttonSwitch.wav       8-bit stereo, fmt chunk of 18 bytes
//   common/Sfx/coins.ogg              Ogg Vorbis stereo
//   common/Sfx/saveSuccess.ogg        Ogg Vorbis mono
//   common/Sfx/toggle.wav             16-bit mono: a value stepped (toggles,
//                                     grids, two-way items)
//   common/Sfx/select.ogg             Ogg Vorbis mono: a choice taken
//   common/settings/shared.txt        the events' settings (cast "SharedSFX")
//   common/Sfx/music.txt              the music list: three cues
//   common/Music/*.ogg                their tunes: the menus' (echos), the
//                                     intro's (disco) and a spare (kulisse)
//   common/Sfx/CourtyardState.txt     the yard's sound group: its footsteps
//                                     on two grounds (hoofHard, hoofSoft,
//                                     stepHard, stepSoft .wav) and its work
//                                     (broomSweep, gateStallOpen, bucket,
//                                     horseSick .ogg) and its animals'
//                                     calls and eating (fenhaven*.wav,
//                                     bfDogBarkAlt, hamster1, kakadu1)
//   common/settings/CourtyardStateSfx.txt  their events' settings
//   common/Sfx/vo_courtyard_english.txt  the yard's English voices: the
//                                     customers' greetings (Sound/*.ogg),
//   common/settings/vo_courtyard_english_sfx.txt  and their settings
//   common/Sfx/RidingState.txt        the riding state's sound group: a
//                                     ridden horse's hooves on soft and hard
//                                     ground and in water (hoofSplash.wav)
//   common/settings/RidingStateSfx.txt  their events' settings
//   common/Sfx/CityState.txt          the town's sound group: the avatar's
//                                     steps on the yard's step sounds
//   common/settings/CityStateSfx.txt  their events' settings
//   common/Sfx/vo_city_english.txt    the shopkeepers' English voices:
//                                     hello, bye and question of each
//                                     (Sound/eng_npc*.ogg, mono, 11 kHz),
//   common/settings/vo_city_english_sfx.txt  and their settings
//
//     Sounds <data folder>
#include "Library/Audio/AudioEventList.h"
#include "tools/Kit/OutputFolder.h"
#include "tools/Kit/SettingsText.h"
#include "tools/Kit/Synth.h"
#include "tools/Sounds/CourtyardSounds.h"
#include "tools/Sounds/RidingSounds.h"
#include "tools/Sounds/TownSounds.h"

namespace {

using Kit::Sound;

Sound Struck(int rate, float seconds, const Kit::Partials& partials, float decayPerSecond)
{
    Sound sound = Kit::Tone(rate, seconds, partials);
    Kit::Envelope(sound, 0.002f, decayPerSecond, 0.6f);
    return sound;
}

// A short tick: a bright struck tone over a little noise.
Sound ButtonClick()
{
    Sound click = Struck(22050, 0.05f, { { 1800.0f, 0.7f }, { 3600.0f, 0.3f } }, 90.0f);
    Sound noise = Kit::NoiseBurst(22050, 0.015f, 7);
    Kit::Envelope(noise, 0.0f, 300.0f, 0.2f);
    Kit::Mix(click, noise, 0.0f);
    return click;
}

// Two rising tones: something was switched.
Sound ButtonSwitch()
{
    Sound sound = Struck(11025, 0.06f, { { 900.0f, 1.0f } }, 40.0f);
    Kit::Append(sound, Struck(11025, 0.08f, { { 1350.0f, 1.0f } }, 40.0f));
    return sound;
}

// Three coins dropping on each other.
Sound Coins()
{
    Sound sound { 44100, {} };
    float at = 0.0f;
    for (const float hertz : { 2093.0f, 2637.0f, 3136.0f }) {
        Kit::Mix(sound, Struck(44100, 0.2f, { { hertz, 0.8f }, { hertz * 2.7f, 0.2f } }, 18.0f), at);
        at += 0.09f;
    }
    return sound;
}

// A rising chirp into a bright major chord: the day is safe.
Sound SaveSuccess()
{
    Sound sound = Kit::Chirp(22050, 0.18f, 400.0f, 900.0f);
    Kit::Envelope(sound, 0.02f, 4.0f, 0.3f);
    const Sound chord = Kit::Play(22050, { "C5 E5 G5 C6", 0.09f, 0, 1 });
    Kit::Mix(sound, chord, 0.15f);
    Kit::Normalise(sound, 0.7f);
    return sound;
}

// A short falling blip: one step of a value.
Sound Toggle()
{
    Sound sound = Kit::Chirp(22050, 0.045f, 1500.0f, 1100.0f);
    Kit::Envelope(sound, 0.002f, 55.0f, 0.6f);
    return sound;
}

// Two struck notes a fifth apart: the choice is taken.
Sound Select()
{
    Sound sound = Struck(22050, 0.07f, { { 1046.5f, 0.8f }, { 2093.0f, 0.2f } }, 30.0f);
    Kit::Append(sound, Struck(22050, 0.14f, { { 1568.0f, 0.8f }, { 3136.0f, 0.2f } }, 22.0f));
    return sound;
}

std::string SharedSettings()
{
    AudioEventList list;
    AudioEvent* click = list.AddEvent("buttonClick");
    click->volume = 0.8f;
    click->pitchVariation = 0.04f;
    list.AddEvent("buttonSwitch")->volume = 0.7f;
    list.AddEvent("coins")->volumeVariation = 0.1f;
    list.AddEvent("saveSuccess")->volume = 0.9f;
    AudioEvent* toggle = list.AddEvent("toggle");
    toggle->volume = 0.7f;
    toggle->pitchVariation = 0.03f;
    list.AddEvent("select")->volume = 0.8f;
    Kit::SettingsText text;
    text.Add("SFX", list);
    return text.Text();
}

const char* const SharedGroup = "# The sounds every screen may play: the event name, then its sound file.\n"
                                "# A file without an extension is looked for as .OGG, then as .WAV.\n"
                                "\"buttonClick\" \"<CP>\\Sfx\\buttonClick.wav\"\n"
                                "\"buttonSwitch\" \"<CP>\\Sfx\\buttonSwitch.wav\"\n"
                                "\"coins\" \"<CP>\\Sfx\\coins\"\n"
                                "\"saveSuccess\" \"<CP>\\Sfx\\saveSuccess.ogg\"\n"
                                "\"toggle\" \"<CP>\\Sfx\\toggle.wav\"\n"
                                "\"select\" \"<CP>\\Sfx\\select.ogg\"\n";

const char* const MusicList = "# The music cues: the cue name, then its Ogg Vorbis file.\n"
                              "\"fenhavenEchosMusic\" \"<CP>\\Music\\echos.ogg\"\n"
                              "\"fenhavenKulisseMusic\" \"<CP>\\Music\\kulisse.ogg\"\n"
                              "\"fenhavenDiscoMusic\" \"<CP>\\Music\\disco\"\n";

// The menus' tune: a calm waltz in G that loops on its last beat.
const Kit::Tune MenuTune { "G4 B4 D5 G5 F#5 D5 E5 C5 A4 C5 E5 G5 "
                           "F#5 D5 A4 D5 F#5 A5 G5 D5 B4 G4 - -",
    0.33f, 3, 2 };
const Kit::Tune IntroTune { "C4 C5 G4 C5 Bb3 Bb4 F4 Bb4 Ab3 Ab4 Eb4 Ab4 G3 G4 D4 B4", 0.15f, 4, 4 };
const Kit::Tune SpareTune { "C4 E4 G4 C5", 0.25f, 0, 3 };

} // namespace

int main(int argc, char** argv)
{
    const auto data = Kit::DataFolderArgument(argc, argv, "Sounds");
    if (data.empty())
        return 2;
    Kit::OutputFolder out(data / "common");
    out.Write("Sfx/Shared.txt", SharedGroup);
    out.Write("Sfx/buttonClick.wav", Kit::WavFile(ButtonClick(), 1, 16, 16));
    out.Write("Sfx/buttonSwitch.wav", Kit::WavFile(ButtonSwitch(), 2, 8, 18));
    out.Write("Sfx/coins.ogg", Kit::OggFile(Coins(), 2));
    out.Write("Sfx/saveSuccess.ogg", Kit::OggFile(SaveSuccess(), 1));
    out.Write("Sfx/toggle.wav", Kit::WavFile(Toggle(), 1, 16, 16));
    out.Write("Sfx/select.ogg", Kit::OggFile(Select(), 1));
    out.Write("settings/shared.txt", SharedSettings());
    out.Write("Sfx/music.txt", MusicList);
    out.Write("Music/echos.ogg", Kit::OggFile(Kit::Play(44100, MenuTune), 2));
    out.Write("Music/disco.ogg", Kit::OggFile(Kit::Play(44100, IntroTune), 2));
    out.Write("Music/kulisse.ogg", Kit::OggFile(Kit::Play(22050, SpareTune), 1));
    const bool voices = WriteCourtyardSounds(out);
    WriteRidingSounds(out);
    const bool keepers = WriteTownSounds(out);
    return voices && keepers ? out.ExitCode() : 1;
}
