// A sound set-up for each test: "<CP>" on a fresh temporary folder, the
// null sound device behind the sample manager, the sound engine started,
// and helpers that write tones as WAV and Ogg files there. Everything is
// shut down again when the test ends.
#pragma once

#include "SoundFiles.h"

#include "Library/Platform/Sound/NullSoundDevice.h"
#include "Support/FileSystemFixture.h"

#include <string>

class AudioFixture : public FileSystemFixture
{
protected:
    static constexpr int Rate = 22050;

    void SetUp() override;
    void TearDown() override;

    // Writes a 16-bit mono WAV of frames frames of a tone at amplitude
    // below the temporary folder; returns its "<CP>" path.
    std::string WriteToneWav(const std::string& name, int frames, float amplitude = 0.5f) const;
    std::string WriteToneOgg(const std::string& name, int frames) const;
    // Writes "<CP>\Sfx\<group>.txt" with the text.
    void WriteGroup(const std::string& group, const std::string& text) const;

    Snd::NullSoundDevice& Device() const;
};
