// PlaySound: a WAVE from the program's resources or from memory, handed to the host as 16-bit PCM. Sounds
// always play asynchronously; the host stops the one that is playing when a new one starts.
#include <cstdlib>
#include <cstring>

#include "platform/res/decoders.h"
#include "platform/user/window_state.h"

using namespace user::detail;

namespace {

// A RIFF file is never larger than this here; a bigger length field is taken as garbage.
constexpr std::uint32_t kMaxWaveBytes = 64u << 20;

std::optional<UINT> ResourceId(LPCTSTR name) {
    if (IS_INTRESOURCE(name)) return RESOURCE_ID(name);
    if (name[0] != '#' || !name[1]) return std::nullopt;
    char* end = nullptr;
    const unsigned long id = std::strtoul(name + 1, &end, 10);
    if (*end || id > 0xFFFF) return std::nullopt;
    return UINT(id);
}

bool Play(std::span<const std::uint8_t> file, std::string label) {
    const auto wave = res::DecodeWave(file);
    if (!wave) return false;
    host::Sound sound;
    sound.label = std::move(label);
    sound.sampleRate = wave->sampleRate;
    sound.channels = wave->channels;
    if (wave->bitsPerSample == 8) {
        sound.samples.reserve(wave->pcm.size());
        for (std::uint8_t b : wave->pcm) sound.samples.push_back(std::int16_t((int(b) - 128) * 256));
    } else if (wave->bitsPerSample == 16) {
        sound.samples.reserve(wave->pcm.size() / 2);
        for (std::size_t i = 0; i + 1 < wave->pcm.size(); i += 2)
            sound.samples.push_back(std::int16_t(std::uint16_t(wave->pcm[i] | (wave->pcm[i + 1] << 8))));
    } else {
        return false;
    }
    Host()->PlaySound(sound);
    return true;
}

}  // namespace

BOOL PlaySound(LPCTSTR sound, HMODULE module, DWORD flags) {
    if ((flags & SND_PURGE) || !sound) {
        Host()->StopSound();
        return TRUE;
    }
    if ((flags & SND_RESOURCE) == SND_RESOURCE) {
        if (module && !res::IsProgramModule(module)) return FALSE;
        const auto id = ResourceId(sound);
        if (!id) return FALSE;
        const auto data = res::FindData(res::Type::Wave, *id);
        if (data.empty()) return FALSE;
        return Play(data, "#" + std::to_string(*id)) ? TRUE : FALSE;
    }
    if (flags & SND_MEMORY) {
        // Only the RIFF header says how long the image is; read it before reading anything else.
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(sound);
        if (std::memcmp(bytes, "RIFF", 4) != 0) return FALSE;
        const std::uint32_t length = std::uint32_t(bytes[4]) | (std::uint32_t(bytes[5]) << 8) |
                                     (std::uint32_t(bytes[6]) << 16) | (std::uint32_t(bytes[7]) << 24);
        if (length < 4 || length > kMaxWaveBytes) return FALSE;
        return Play(std::span<const std::uint8_t>(bytes, std::size_t(length) + 8), "memory") ? TRUE : FALSE;
    }
    // Sound names and files would mean opening files at run time, which this program never does.
    return FALSE;
}
