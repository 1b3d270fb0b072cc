// A checked table of objects behind opaque handles.
//
// A handle packs a kind tag, a generation and a slot index. Looking up a handle that was never issued, that
// belongs to another kind, or whose object has been removed yields nullptr, so a stale handle fails quietly.
//
// A stale handle must never name a later object. Each removal moves its slot to the next generation, freed
// slots are reused oldest first (so one slot is not worn through while others rest), and a slot whose 32-bit
// generation has run out is retired instead of starting over: a handle stays stale for good.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace orvel {

class HandleCodec {
public:
    static constexpr int kIndexBits = 24;
    static constexpr int kGenerationBits = 32;
    static_assert(8 + kGenerationBits + kIndexBits <= 8 * sizeof(std::uintptr_t));
    static constexpr std::uintptr_t kIndexMask = (std::uintptr_t(1) << kIndexBits) - 1;
    static constexpr std::uintptr_t kGenerationMask = (std::uintptr_t(1) << kGenerationBits) - 1;

    static std::uintptr_t Encode(std::uint8_t kind, std::uint32_t generation, std::uint32_t index) {
        return (std::uintptr_t(kind) << (kIndexBits + kGenerationBits)) |
               ((std::uintptr_t(generation) & kGenerationMask) << kIndexBits) | (std::uintptr_t(index) & kIndexMask);
    }
    static std::uint8_t Kind(std::uintptr_t h) { return std::uint8_t(h >> (kIndexBits + kGenerationBits)); }
    static std::uint32_t Generation(std::uintptr_t h) { return std::uint32_t((h >> kIndexBits) & kGenerationMask); }
    static std::uint32_t Index(std::uintptr_t h) { return std::uint32_t(h & kIndexMask); }
};

template <class T>
class HandleTable {
public:
    explicit HandleTable(std::uint8_t kind) : kind_(kind) {}

    std::uintptr_t Add(std::unique_ptr<T> object) {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.front();
            free_.pop_front();
        } else {
            index = std::uint32_t(slots_.size());
            slots_.push_back(Slot{});
        }
        Slot& slot = slots_[index];
        slot.object = std::move(object);
        ++live_;
        return HandleCodec::Encode(kind_, slot.generation, index);
    }

    T* Get(std::uintptr_t h) const {
        if (h == 0 || HandleCodec::Kind(h) != kind_) return nullptr;
        const std::uint32_t index = HandleCodec::Index(h);
        if (index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[index];
        if (!slot.object || slot.generation != HandleCodec::Generation(h)) return nullptr;
        return slot.object.get();
    }

    // Takes the object out of the table; the handle goes stale at once.
    std::unique_ptr<T> Remove(std::uintptr_t h) {
        if (!Get(h)) return nullptr;
        const std::uint32_t index = HandleCodec::Index(h);
        Slot& slot = slots_[index];
        std::unique_ptr<T> object = std::move(slot.object);
        if (slot.generation == kLastGeneration) {
            ++retired_;
        } else {
            ++slot.generation;
            free_.push_back(index);
        }
        --live_;
        return object;
    }

    bool Owns(std::uintptr_t h) const { return HandleCodec::Kind(h) == kind_; }
    std::size_t LiveCount() const { return live_; }
    std::size_t RetiredCount() const { return retired_; }
    std::uint8_t KindTag() const { return kind_; }

    template <class F>
    void ForEach(F&& f) const {
        for (std::uint32_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].object) f(HandleCodec::Encode(kind_, slots_[i].generation, i), *slots_[i].object);
    }

private:
    static constexpr std::uint32_t kLastGeneration = std::uint32_t(HandleCodec::kGenerationMask);
    struct Slot {
        std::unique_ptr<T> object;
        std::uint32_t generation = 1;
    };
    std::uint8_t kind_;
    std::vector<Slot> slots_;
    std::deque<std::uint32_t> free_;
    std::size_t live_ = 0;
    std::size_t retired_ = 0;
};

template <class Handle>
Handle ToHandle(std::uintptr_t value) {
    return reinterpret_cast<Handle>(value);
}
template <class Handle>
std::uintptr_t FromHandle(Handle h) {
    return reinterpret_cast<std::uintptr_t>(h);
}

}  // namespace orvel
