// The SDL host on a machine without a sound card: one line of its own on stderr, nothing from the sound
// libraries, and silence. Run on SDL's dummy video driver with ALSA pointed at a device that does not exist.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/host/host.h"

namespace {

// Everything written to stderr while `body` runs.
template <typename Body>
std::string StderrOf(Body body) {
    std::fflush(stderr);
    FILE* capture = std::tmpfile();
    const int saved = dup(STDERR_FILENO);
    dup2(fileno(capture), STDERR_FILENO);
    body();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::string text;
    std::rewind(capture);
    for (int c; (c = std::fgetc(capture)) != EOF;) text += char(c);
    std::fclose(capture);
    return text;
}

host::Sound Beep() {
    host::Sound s;
    s.label = "#1";
    s.sampleRate = 22050;
    s.channels = 1;
    s.samples.assign(2205, 1000);
    return s;
}

TEST(SdlSoundTest, WithoutASoundDeviceTheHostSaysSoOnceAndTheSoundLibrariesSayNothing) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "orvel_no_such_device", 1);
    std::string startText, firstSound, laterSounds;
    startText = StderrOf([] { host::Install(host::CreateSdlHost()); });
    ASSERT_TRUE(host::IsInstalled());
    firstSound = StderrOf([] { host::Current()->PlaySound(Beep()); });
    laterSounds = StderrOf([] {
        host::Current()->PlaySound(Beep());
        host::Current()->StopSound();
        host::Current()->PlaySound(Beep());
    });
    host::Install(nullptr);
    EXPECT_EQ(startText, "") << "nothing is said about sound before a sound is asked for";
    EXPECT_EQ(firstSound, "no sound device: sounds are off\n");
    EXPECT_EQ(laterSounds, "") << "it is said once";
}

}  // namespace
