#pragma once
// A hash index from names compared without regard to case (UTF-8, text/CaseFold.h) to small ids.
// The names themselves stay with the caller; the index asks for them through a callback that
// returns the name of an id, or nothing when that id is gone (its slot is then reused).
// Each slot keeps its name's hash, so growing never hashes a name again and a probe compares
// names only when the hashes agree.

#include "core/platform/LargeBlocks.h"
#include "core/text/CaseFold.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace penmoor {

class FoldedIndex {
  public:
    static constexpr std::uint32_t kEmpty = UINT32_MAX;

    static std::uint32_t Hash(std::string_view name) noexcept
    {
        const std::size_t hash = text::HashIgnoreCase(name);
        return static_cast<std::uint32_t>(hash ^ (hash >> 32));
    }

    void Clear()
    {
        slots_.clear();
        used_ = 0;
    }

    // Makes room for this many names before the index has to grow. Only for an empty index.
    void Reserve(std::size_t names)
    {
        std::size_t size = 16;
        while (size < names * 2)
            size *= 2;
        if (used_ == 0 && size > slots_.size())
            slots_.assign(size, Slot{});
    }

    // Starts fetching the slot where a look-up of the hash begins, so that a look-up made a little
    // later finds it in the cache: for filling a large index from a list of names known ahead.
    void Prefetch(std::uint32_t hash) const noexcept
    {
#if defined(__GNUC__) || defined(__clang__)
        if (!slots_.empty())
            __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
#else
        (void)hash;
#endif
    }

    // The id a look-up of the hash most likely ends at: the first in its probe with that hash,
    // names not compared; kEmpty when there is none. For fetching early what a look-up made a
    // little later reads.
    std::uint32_t LikelyId(std::uint32_t hash) const noexcept
    {
        if (slots_.empty())
            return kEmpty;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {  // at most half the slots are used
            if (slots_[i].id == kEmpty || slots_[i].hash == hash)
                return slots_[i].id;
        }
    }

    // NameOf: std::optional<std::string_view>(std::uint32_t id)
    template <class NameOf> std::optional<std::uint32_t> Find(std::string_view name, const NameOf& nameOf) const
    {
        return Find(name, Hash(name), nameOf);
    }

    // As Find, with the name's Hash already known.
    template <class NameOf>
    std::optional<std::uint32_t> Find(std::string_view name, std::uint32_t hash, const NameOf& nameOf) const
    {
        if (slots_.empty())
            return std::nullopt;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.id == kEmpty)
                return std::nullopt;
            if (slot.hash != hash)
                continue;
            const std::optional<std::string_view> candidate = nameOf(slot.id);
            if (candidate && text::EqualsIgnoreCase(*candidate, name))
                return slot.id;
        }
    }

    // Adds a name that Find does not know yet.
    template <class NameOf> void Insert(std::string_view name, std::uint32_t id, const NameOf& nameOf)
    {
        Insert(Hash(name), id, nameOf);
    }

    // As Insert, with the name's Hash already known.
    template <class NameOf> void Insert(std::uint32_t hash, std::uint32_t id, const NameOf& nameOf)
    {
        if ((used_ + 1) * 2 > slots_.size())
            Grow(nameOf);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.id == kEmpty) {
                slot = {id, hash};
                ++used_;
                return;
            }
            if (!nameOf(slot.id)) {  // a gone id: take its slot
                slot = {id, hash};
                return;
            }
        }
    }

  private:
    struct Slot {
        std::uint32_t id = kEmpty;
        std::uint32_t hash = 0;
    };

    template <class NameOf> void Grow(const NameOf& nameOf)
    {
        Slots former;
        former.swap(slots_);
        slots_.resize(former.empty() ? 16 : former.size() * 2);
        used_ = 0;
        const std::size_t mask = slots_.size() - 1;
        for (const Slot& slot : former) {
            if (slot.id == kEmpty || !nameOf(slot.id))
                continue;
            std::size_t i = slot.hash & mask;
            while (slots_[i].id != kEmpty)
                i = (i + 1) & mask;
            slots_[i] = slot;
            ++used_;
        }
    }

    using Slots = std::vector<Slot, platform::LargeBlockAllocator<Slot>>;
    Slots slots_;
    std::size_t used_ = 0;  // occupied slots, gone ids included
};

}  // namespace penmoor
