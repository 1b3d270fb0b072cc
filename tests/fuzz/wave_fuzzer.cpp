// Any bytes into the WAVE decoder: the samples it hands back lie inside the input, in whole frames.
#include "platform/res/decoders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto wave = res::DecodeWave({data, size});
    if (wave) {
        const std::size_t frame = std::size_t(wave->channels) * (wave->bitsPerSample / 8);
        const bool inside =
            wave->pcm.empty() || (wave->pcm.data() >= data && wave->pcm.data() + wave->pcm.size() <= data + size);
        if (!inside || frame == 0 || wave->pcm.size() % frame) __builtin_trap();
    }
    return 0;
}
