#pragma once
// A hash index from names compared without regard to case (Windows-1252) to small ids.
// The names themselves stay with the caller; the index asks for them through a callback that
// returns the name of an id, or nothing when that id is gone (its slot is then reused).

#include "core/text/Windows1252.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace penmoor {

class FoldedIndex {
public:
    static constexpr std::uint32_t kEmpty = UINT32_MAX;

    void Clear()
    {
        slots_.clear();
        used_ = 0;
    }

    // NameOf: std::optional<std::string_view>(std::uint32_t id)
    template <class NameOf>
    std::optional<std::uint32_t> Find(std::string_view name, const NameOf& nameOf) const
    {
        if (slots_.empty())
            return std::nullopt;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = text::HashIgnoreCase(name) & mask;; i = (i + 1) & mask) {
            const std::uint32_t id = slots_[i];
            if (id == kEmpty)
                return std::nullopt;
            const std::optional<std::string_view> candidate = nameOf(id);
            if (candidate && text::EqualsIgnoreCase(*candidate, name))
                return id;
        }
    }

    // Adds a name that Find does not know yet.
    template <class NameOf>
    void Insert(std::string_view name, std::uint32_t id, const NameOf& nameOf)
    {
        if ((used_ + 1) * 2 > slots_.size())
            Grow(nameOf);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = text::HashIgnoreCase(name) & mask;; i = (i + 1) & mask) {
            const std::uint32_t existing = slots_[i];
            if (existing == kEmpty) {
                slots_[i] = id;
                ++used_;
                return;
            }
            if (!nameOf(existing)) {  // a gone id: take its slot
                slots_[i] = id;
                return;
            }
        }
    }

private:
    template <class NameOf>
    void Grow(const NameOf& nameOf)
    {
        std::vector<std::uint32_t> former;
        former.swap(slots_);
        slots_.assign(former.empty() ? 16 : former.size() * 2, kEmpty);
        used_ = 0;
        for (std::uint32_t id : former)
            if (id != kEmpty)
                if (const auto name = nameOf(id))
                    Insert(*name, id, nameOf);
    }

    std::vector<std::uint32_t> slots_;
    std::size_t used_ = 0;  // occupied slots, gone ids included
};

}  // namespace penmoor
