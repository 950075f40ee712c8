// The real output through SDL: with the disk driver, what the device was
// handed is exactly the decoded sound on both sides; with a driver that does
// not exist, the output says why and the voices still take their controls.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "audio_output.h"
#include "sample_entries.h"
#include "sound_decoder.h"

namespace quarvo::media {
namespace {

namespace fs = std::filesystem;

// The environment SDL reads, on Windows as well.
void SetEnv(const char* name, const std::string& value) {
#ifdef _WIN32
    ::_putenv_s(name, value.c_str());
#else
    ::setenv(name, value.c_str(), 1);
#endif
}

TEST(AudioOutputTest, DiskDriverReceivesTheDecodedSamples) {
    const fs::path file =
        fs::temp_directory_path() /
        ("quarvo-disk-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + ".raw");
    SetEnv("SDL_AUDIODRIVER", "disk");
    SetEnv("SDL_DISKAUDIOFILE", file.string());
    AudioOutput& output = AudioOutput::Instance();
    ASSERT_TRUE(output.Open()) << output.FailureReason();
    EXPECT_EQ(output.DriverName(), "disk");

    const SoundDecodeResult decoded = DecodeSound(test::SampleGroupEntry("JUMPLAND.WAV"), "JUMPLAND.WAV");
    ASSERT_TRUE(decoded.Ok()) << decoded.error;
    ASSERT_EQ(decoded.sound.sampleRate, kOutputRate);
    ASSERT_NE(decoded.sound.samples.front(), 0);
    auto sound = std::make_shared<DecodedSound>(decoded.sound);
    auto voice = output.AddVoice(SourceFor(sound));
    EXPECT_EQ(voice->Problem().kind, PlaybackProblem::Kind::None);
    voice->Play();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (voice->Playing() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(voice->Playing());
    voice.reset();
    output.Close();

    std::ifstream in(file, std::ios::binary);
    std::vector<std::int16_t> written((fs::file_size(file) + 1) / 2);
    in.read(reinterpret_cast<char*>(written.data()), static_cast<std::streamsize>(fs::file_size(file)));
    in.close();  // Windows removes no file that is open
    fs::remove(file);
    std::size_t start = 0;
    while (start < written.size() && written[start] == 0) ++start;
    ASSERT_EQ(start % 2, 0u);
    const std::size_t frames = sound->samples.size();
    ASSERT_GE(written.size(), start + 2 * frames);
    for (std::size_t f = 0; f < frames; ++f) {
        ASSERT_EQ(written[start + 2 * f], sound->samples[f]) << f;
        ASSERT_EQ(written[start + 2 * f + 1], sound->samples[f]) << f;
    }
    // Then silence: the sound was played once.
    for (std::size_t i = start + 2 * frames; i < written.size(); ++i) ASSERT_EQ(written[i], 0) << i;
}

TEST(AudioOutputTest, NoDeviceGivesTheReasonAndVoicesStillWork) {
    SetEnv("SDL_AUDIODRIVER", "no-such-driver");
    AudioOutput& output = AudioOutput::Instance();
    EXPECT_FALSE(output.Open());
    EXPECT_FALSE(output.FailureReason().empty());
    auto sound = std::make_shared<DecodedSound>();
    sound->sampleRate = 8000;
    sound->channels = 1;
    sound->samples.assign(8000, 100);
    auto voice = output.AddVoice(SourceFor(sound));
    EXPECT_EQ(voice->Problem().kind, PlaybackProblem::Kind::NoOutput);
    EXPECT_EQ(voice->Problem().detail, output.FailureReason());
    voice->Seek(0.5);
    EXPECT_DOUBLE_EQ(voice->Position(), 0.5);
    EXPECT_DOUBLE_EQ(voice->Length(), 1.0);
}

}  // namespace
}  // namespace quarvo::media
