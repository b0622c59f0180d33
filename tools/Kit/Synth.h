// Synth: the small synthesiser of the sample sounds. A Sound is mono
// floating-point samples (-1..1) at a rate; tones, noise bursts and chirps
// make one, envelopes shape it, Mix and Append join them, and a Tune plays
// a note sequence written as text. WavFile and OggFile turn a sound into
// the files the game reads (stereo by copying the one channel). Noise has
// its own seeded generator: the same calls give the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Kit {

struct Sound
{
    int rate = 22050;
    std::vector<float> samples;

    float Seconds() const { return float(samples.size()) / float(rate); }
};

// Frequencies in hertz, each with its share of the amplitude.
using Partials = std::vector<std::pair<float, float>>;

Sound Tone(int rate, float seconds, const Partials& partials);
Sound NoiseBurst(int rate, float seconds, uint32_t seed);
// A sine sliding from one frequency to the other.
Sound Chirp(int rate, float seconds, float fromHertz, float toHertz);

// Rises linearly over attackSeconds, then dies away by decayPerSecond
// (exp(-decay x t)); scaled to peak.
void Envelope(Sound& sound, float attackSeconds, float decayPerSecond, float peak);
// Adds the other sound (at the same rate) from the given second on,
// lengthening this one as needed.
void Mix(Sound& sound, const Sound& other, float atSeconds);
void Append(Sound& sound, const Sound& other);
// Scales so that the loudest sample is at peak (a silent sound stays so).
void Normalise(Sound& sound, float peak);
// Half the rate, each pair of samples averaged: spoken lines stay clear
// enough and take half the room.
Sound Halved(const Sound& sound);

// A melody as text: notes such as "C4", "F#5", "Bb3" or "-" (a rest),
// separated by spaces, each noteSeconds long, played as plucked tones with
// a soft octave partial; with a bass voice, each bar of barNotes notes has
// the bar's first note two octaves down under it.
struct Tune
{
    std::string notes;
    float noteSeconds = 0.25f;
    int barNotes = 0; // 0: no bass
    int repeats = 1;
};
Sound Play(int rate, const Tune& tune);
// The frequency of a note name ("A4" = 440 Hz); 0 for a rest or a name
// that is no note.
float NoteHertz(const std::string& name);

std::string WavFile(const Sound& sound, int channels, int bits, int fmtBytes);
std::string OggFile(const Sound& sound, int channels);

} // namespace Kit
