// RIFF WAVE files with PCM samples: a "fmt " chunk and a "data" chunk, in either order, among others.
#include "platform/res/byte_reader.h"
#include "platform/res/decoders.h"

namespace res {
namespace {

constexpr std::uint16_t WAVE_FORMAT_PCM = 1;
constexpr int kMaxSampleRate = 1'000'000;

}  // namespace

std::optional<DecodedWave> DecodeWave(std::span<const std::uint8_t> file) {
    const detail::ByteReader in(file);
    if (!in.TagAt(0, "RIFF") || !in.TagAt(8, "WAVE")) return std::nullopt;
    const auto riffSize = in.U32(4);
    // The RIFF size counts from byte 8 and so includes the "WAVE" tag, hence the minimum of 4.
    // Bytes after that range are ignored.
    if (!riffSize || *riffSize < 4 || !in.Has(8, *riffSize)) return std::nullopt;  // truncated
    const std::uint64_t end = 8 + std::uint64_t(*riffSize);

    std::optional<DecodedWave> format;
    std::optional<std::span<const std::uint8_t>> data;
    // Starts after the 12 bytes of RIFF header. Fewer than 8 bytes left cannot hold a chunk header
    // and end the walk.
    for (std::uint64_t at = 12; at + 8 <= end;) {
        const auto size = in.U32(at + 4);
        // The loop condition keeps at + 8 within end, so this subtraction cannot wrap.
        if (!size || std::uint64_t(*size) > end - (at + 8)) return std::nullopt;
        const std::uint64_t body = at + 8;
        if (in.TagAt(at, "fmt ")) {
            // The fields read below take up 16 bytes; a second format chunk is refused.
            if (*size < 16 || format) return std::nullopt;
            const auto tag = in.U16(body), channels = in.U16(body + 2), blockAlign = in.U16(body + 12),
                       bits = in.U16(body + 14);
            const auto rate = in.U32(body + 4);
            if (*tag != WAVE_FORMAT_PCM || (*channels != 1 && *channels != 2) || (*bits != 8 && *bits != 16))
                return std::nullopt;
            // One frame must be exactly the channels side by side: 16-bit stereo needs 2 * 2 = 4.
            if (*rate == 0 || *rate > kMaxSampleRate || *blockAlign != *channels * (*bits / 8)) return std::nullopt;
            format = DecodedWave{*channels, static_cast<int>(*rate), *bits, {}};
        } else if (in.TagAt(at, "data")) {
            if (data) return std::nullopt;
            // Kept aside until the loop ends, as the format may still follow.
            data = in.Bytes(body, *size);
        }
        at = body + *size + (*size & 1);  // chunks are padded to even sizes
    }
    if (!format || !data) return std::nullopt;
    const std::size_t frame = static_cast<std::size_t>(format->channels) * (format->bitsPerSample / 8);
    // A partial last frame is dropped: 10 bytes of 4-byte frames leave 8.
    format->pcm = data->first(data->size() / frame * frame);
    return format;
}

}  // namespace res
