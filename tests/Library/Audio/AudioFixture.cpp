/*
 * Starts the sound singletons before each test and stops them afterwards, and turns generated
 * tones into files the loaders can open. The helpers write through the base fixture's folder,
 * which the <CP> alias points to, so their paths work once SetUp has run.
 */
#include "AudioFixture.h"

#include "Library/Audio/AudioRegistry.h"
#include "Library/Audio/SampleManager.h"
#include "Library/Audio/SoundEngine.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Objects/CastManager.h"

#include <memory>

void AudioFixture::SetUp()
{
    FileSystemFixture::SetUp();
    FileSystem::Instance()->SetAlias("<CP>", folder.Path().c_str());
    SetSeed(1);
    testing::internal::CaptureStdout();
    SoundEngine::Instance()->Init();
    // The null device goes in before Init, so that the sample manager starts up on it.
    SampleManager::Instance()->UseDevice(std::make_unique<Snd::NullSoundDevice>(Rate));
    SampleManager::Instance()->Init(nullptr);
    testing::internal::GetCapturedStdout();
}

void AudioFixture::TearDown()
{
    testing::internal::CaptureStdout();
    AudioRegistry::Instance()->Shutdown();
    SoundEngine::Instance()->Shutdown();
    SampleManager::Instance()->Shutdown();
    CastManager::Instance()->DeleteAllCasts();
    testing::internal::GetCapturedStdout();
    FileSystemFixture::TearDown();
}

std::string AudioFixture::WriteToneWav(const std::string& name, int frames, float amplitude) const
{
    SoundFiles::Wav wav;
    wav.rate = Rate;
    wav.data = SoundFiles::PcmBytes(SoundFiles::Tone(frames, 1, Rate, 440.0f, amplitude), 16);
    folder.Write(name, SoundFiles::WavBytes(wav));
    return "<CP>\\" + name;
}

std::string AudioFixture::WriteToneOgg(const std::string& name, int frames) const
{
    folder.Write(name, SoundFiles::OggBytes(SoundFiles::Tone(frames, 2, Rate, 440.0f, 0.5f), 2, Rate));
    return "<CP>\\" + name;
}

void AudioFixture::WriteGroup(const std::string& group, const std::string& text) const
{
    folder.Write("Sfx/" + group + ".txt", text);
}

Snd::NullSoundDevice& AudioFixture::Device() const
{
    // The cast holds while the device SetUp installed is in place; a test that swaps in another
    // type must not call this.
    return static_cast<Snd::NullSoundDevice&>(*SampleManager::Instance()->GetDevice());
}
