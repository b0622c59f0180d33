/*
 * Makes sounds as lists of float samples and turns them into 16-bit values for the file writers.
 * Tone, NoiseBurst and Chirp create a Sound; Envelope, Mix, Append and Normalise change one in
 * place, while Halved returns a new one. Play combines NoteHertz, Tone, Envelope and Mix into a
 * tune. Sums may pass the range -1..1 on the way, since clipping waits until WavFile or OggFile
 * calls Interleaved. Mix and Append don't convert rates, so both sounds must share one.
 */
#include "tools/Kit/Synth.h"

#include "tests/Library/Audio/SoundFiles.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace Kit {

namespace {

constexpr double TwoPi = 6.283185307179586;

// Rounds to the nearest frame, halves upwards: 0.25 s at 22050 gives 5512.5, so 5513. A negative
// time counts as 0, which also keeps the casts to size_t in the callers from wrapping.
int Frames(int rate, float seconds)
{
    return std::max(0, int(std::lround(double(seconds) * rate)));
}

std::vector<int16_t> Interleaved(const Sound& sound, int channels)
{
    std::vector<int16_t> values;
    values.reserve(sound.samples.size() * size_t(channels));
    for (const float sample : sound.samples) {
        // Clamping must come before the cast, because a mixed sample of 1.3 would not fit an
        // int16_t. Full scale is 32767 both ways, so -1 becomes -32767.
        const auto value = int16_t(std::lrint(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
        for (int c = 0; c < channels; ++c)
            values.push_back(value);
    }
    return values;
}

} // namespace

Sound Tone(int rate, float seconds, const Partials& partials)
{
    Sound sound { rate, std::vector<float>(size_t(Frames(rate, seconds)), 0.0f) };
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        const double t = double(i) / rate;
        double value = 0.0;
        // The shares add up unscaled: partials whose shares total more than 1 can go beyond full
        // scale.
        for (const auto& [hertz, share] : partials)
            value += share * std::sin(TwoPi * hertz * t);
        sound.samples[i] = float(value);
    }
    return sound;
}

Sound NoiseBurst(int rate, float seconds, uint32_t seed)
{
    Sound sound { rate, std::vector<float>(size_t(Frames(rate, seconds)), 0.0f) };
    uint32_t state = seed * 2654435761u + 1u;
    for (float& sample : sound.samples) {
        // The unsigned arithmetic wraps at 32 bits by design, which makes the sequence the same on
        // every machine.
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits, 0 to 16777215, divided by 2^23 give 0 to just under 2, and so a
        // sample from -1 to just under 1. For instance 12582912 gives 1.5 - 1 = 0.5.
        sample = float(state >> 8) / float(1u << 23) - 1.0f;
    }
    return sound;
}

Sound Chirp(int rate, float seconds, float fromHertz, float toHertz)
{
    Sound sound { rate, std::vector<float>(size_t(Frames(rate, seconds)), 0.0f) };
    double phase = 0.0;
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        // Runs from 0 at the first sample to 1 at the last; the lower bound of 1 avoids dividing
        // by zero for a single sample.
        const double along = double(i) / double(std::max<size_t>(sound.samples.size() - 1, 1));
        // The phase is summed step by step, because sin(TwoPi x hertz x t) with a changing hertz
        // would slide at the wrong speed.
        phase += TwoPi * (fromHertz + (toHertz - fromHertz) * along) / rate;
        sound.samples[i] = float(std::sin(phase));
    }
    return sound;
}

void Envelope(Sound& sound, float attackSeconds, float decayPerSecond, float peak)
{
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        const float t = float(i) / float(sound.rate);
        const float rise = attackSeconds > 0.0f ? std::min(t / attackSeconds, 1.0f) : 1.0f;
        // The fall starts only when the rise is over, so the factor reaches exactly peak at
        // attackSeconds. Without an attack it starts at peak.
        const float fall = std::exp(-decayPerSecond * std::max(t - attackSeconds, 0.0f));
        sound.samples[i] *= peak * rise * fall;
    }
}

void Mix(Sound& sound, const Sound& other, float atSeconds)
{
    const size_t start = size_t(Frames(sound.rate, atSeconds));
    if (sound.samples.size() < start + other.samples.size())
        sound.samples.resize(start + other.samples.size(), 0.0f);
    for (size_t i = 0; i < other.samples.size(); ++i)
        sound.samples[start + i] += other.samples[i];
}

void Append(Sound& sound, const Sound& other)
{
    sound.samples.insert(sound.samples.end(), other.samples.begin(), other.samples.end());
}

void Normalise(Sound& sound, float peak)
{
    float loudest = 0.0f;
    for (const float sample : sound.samples)
        loudest = std::max(loudest, std::fabs(sample));
    // Silence has no loudest sample to scale by, and dividing by it would give NaN.
    if (loudest == 0.0f)
        return;
    for (float& sample : sound.samples)
        sample *= peak / loudest;
}

Sound Halved(const Sound& sound)
{
    Sound half { sound.rate / 2, {} };
    // An odd last sample has no partner and is dropped: five samples become two.
    for (size_t i = 0; i + 1 < sound.samples.size(); i += 2)
        half.samples.push_back(0.5f * (sound.samples[i] + sound.samples[i + 1]));
    return half;
}

// Works out the distance in semitones from A4. "Bb3" is 11 - 1 = 10 from C, then 10 - 9 - 12 = -11
// from A4, about 233.1 Hz. "Cb4" goes to -1 and so correctly lands on the B below.
float NoteHertz(const std::string& name)
{
    static const int semitones[7] = { 9, 11, 0, 2, 4, 5, 7 }; // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        return 0.0f;
    int semitone = semitones[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#' || name[at] == 'b') {
        semitone += name[at] == '#' ? 1 : -1;
        ++at;
    }
    // Exactly one octave digit must remain. The length is tested first, so "C#" is refused before
    // a digit is read.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8')
        return 0.0f;
    const int octave = name[at] - '0';
    const int fromA4 = semitone - 9 + 12 * (octave - 4);
    return 440.0f * std::pow(2.0f, float(fromA4) / 12.0f);
}

Sound Play(int rate, const Tune& tune)
{
    std::vector<std::string> notes;
    std::istringstream words(tune.notes);
    for (std::string word; words >> word;)
        notes.push_back(word);
    Sound sound { rate, {} };
    float at = 0.0f;
    for (int repeat = 0; repeat < tune.repeats; ++repeat) {
        // The time moves on in the loop header so that the continue for a rest still takes up its
        // beat.
        for (size_t n = 0; n < notes.size(); ++n, at += tune.noteSeconds) {
            const float hertz = NoteHertz(notes[n]);
            if (hertz == 0.0f)
                continue;
            // Each note rings half a beat into the next one, and Mix overlaps them.
            Sound note = Tone(rate, tune.noteSeconds * 1.5f, { { hertz, 0.8f }, { hertz * 2.0f, 0.2f } });
            // The decay follows the note length: at 0.25 s it is 3 per second.
            Envelope(note, 0.01f, 3.0f / tune.noteSeconds / 4.0f, 0.35f);
            Mix(sound, note, at);
            // Reached only for sounding notes, so a bar that opens with a rest gets no bass.
            if (tune.barNotes > 0 && n % size_t(tune.barNotes) == 0) {
                Sound bass = Tone(rate, tune.noteSeconds * float(tune.barNotes), { { hertz / 4.0f, 1.0f } });
                Envelope(bass, 0.02f, 1.5f, 0.25f);
                Mix(sound, bass, at);
            }
        }
    }
    sound.samples.resize(size_t(Frames(rate, at)), 0.0f); // a looping tune ends on its beat
    return sound;
}

std::string WavFile(const Sound& sound, int channels, int bits, int fmtBytes)
{
    SoundFiles::Wav wav;
    wav.channels = channels;
    wav.rate = sound.rate;
    wav.bits = bits;
    wav.fmtBytes = fmtBytes;
    wav.data = SoundFiles::PcmBytes(Interleaved(sound, channels), bits);
    return SoundFiles::WavBytes(wav);
}

std::string OggFile(const Sound& sound, int channels)
{
    return SoundFiles::OggBytes(Interleaved(sound, channels), channels, sound.rate);
}

} // namespace Kit
