#pragma once
// The story bible's record lists: at most 251 slots, slots 0 to LastIndex() in use. A slot whose
// name is empty is a deleted slot: it keeps its place (a slot index is a record's identity while
// the project is open) until the next save, which leaves it out and numbers the rest without gaps.

#include "core/storage/TCharRec.h"
#include "core/storage/tLocRec.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace penmoor {

template <class Rec> class RecordList {
  public:
    static constexpr std::int32_t kSlots = 251;

    // Index of the last slot in use; -1 when the list is empty.
    std::int32_t LastIndex() const noexcept { return static_cast<std::int32_t>(records_.size()) - 1; }
    bool Full() const noexcept { return records_.size() >= kSlots; }

    // Puts the record in the next slot and returns its index; nothing when all 251 slots are used.
    std::optional<std::int32_t> Add(Rec record)
    {
        if (Full())
            return std::nullopt;
        records_.push_back(std::move(record));
        return LastIndex();
    }

    // Marks the slot deleted: its name is emptied, the slot keeps its place.
    void Delete(std::int32_t slot) { NameOf(records_.at(static_cast<std::size_t>(slot))).clear(); }

    void Clear() noexcept { records_.clear(); }
    // Room for this many slots (at most 251) without moving the records added.
    void Reserve(std::int32_t slots) { records_.reserve(static_cast<std::size_t>(std::clamp(slots, 0, kSlots))); }

    Rec& operator[](std::int32_t slot) { return records_.at(static_cast<std::size_t>(slot)); }
    const Rec& operator[](std::int32_t slot) const { return records_.at(static_cast<std::size_t>(slot)); }

    // Slots 0 to LastIndex(), deleted slots included.
    const std::vector<Rec>& Records() const noexcept { return records_; }

    bool operator==(const RecordList&) const = default;

  private:
    static std::string& NameOf(TCharRec& record) { return record.ShortName; }
    static std::string& NameOf(tLocRec& record) { return record.Name; }

    std::vector<Rec> records_;
};

using TCharsList = RecordList<TCharRec>;
using TLocRecList = RecordList<tLocRec>;
using TItemsList = RecordList<tItemsRec>;

inline const std::string& RecordName(const TCharRec& record)
{
    return record.ShortName;
}
inline const std::string& RecordName(const tLocRec& record)
{
    return record.Name;
}

}  // namespace penmoor
