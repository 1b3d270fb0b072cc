// Bounds-checked little-endian reads from untrusted bytes. Every read answers std::nullopt rather than
// step past the end, and offsets are checked without overflow.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace res::detail {

// Random access over a byte buffer: no read position is kept, so a caller such as DecodeBmp passes
// absolute offsets in any order. Reads all rest on the range test in Has. Only a view is held, so
// the buffer must outlive the reader and the spans from Bytes.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t size() const { return bytes_.size(); }
    bool Has(std::uint64_t offset, std::uint64_t count) const {
        // Testing the offset first keeps the subtraction from wrapping. Of 10 bytes, (8, 2) fits,
        // (8, 3) does not, and (10, 0) does.
        return offset <= bytes_.size() && count <= bytes_.size() - offset;
    }
    std::optional<std::span<const std::uint8_t>> Bytes(std::uint64_t offset, std::uint64_t count) const {
        if (!Has(offset, count)) return std::nullopt;
        return bytes_.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(count));
    }
    std::optional<std::uint8_t> U8(std::uint64_t offset) const {
        if (!Has(offset, 1)) return std::nullopt;
        return bytes_[offset];
    }
    std::optional<std::uint16_t> U16(std::uint64_t offset) const {
        if (!Has(offset, 2)) return std::nullopt;
        return static_cast<std::uint16_t>(bytes_[offset] | (bytes_[offset + 1] << 8));
    }
    std::optional<std::uint32_t> U32(std::uint64_t offset) const {
        if (!Has(offset, 4)) return std::nullopt;
        // Widened before shifting: a byte promoted to int could reach the sign bit at << 24.
        return static_cast<std::uint32_t>(bytes_[offset]) | (static_cast<std::uint32_t>(bytes_[offset + 1]) << 8) |
               (static_cast<std::uint32_t>(bytes_[offset + 2]) << 16) |
               (static_cast<std::uint32_t>(bytes_[offset + 3]) << 24);
    }
    std::optional<std::int32_t> I32(std::uint64_t offset) const {
        auto v = U32(offset);
        if (!v) return std::nullopt;
        // Two's complement: FE FF FF FF reads as -2.
        return static_cast<std::int32_t>(*v);
    }
    // The fifth element is the literal's terminator, which is not compared.
    bool TagAt(std::uint64_t offset, const char (&tag)[5]) const {
        if (!Has(offset, 4)) return false;
        for (int i = 0; i < 4; ++i)
            if (bytes_[offset + i] != static_cast<std::uint8_t>(tag[i])) return false;
        return true;
    }

private:
    std::span<const std::uint8_t> bytes_;
};

}  // namespace res::detail
