#pragma once
// A record's fields read from its section in one pass over the section's lines, rather than one
// look-up per key. The values are those the image's own reads give (TBigIniFile.h): for each key,
// the first line whose key (the text before its first "=") equals it without regard to case.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace penmoor {

// The keys a reader takes from a section, numbered by their place in the list. Made once per
// kind of record.
class KeyTable {
  public:
    static constexpr std::size_t kMaxKeys = 48;
    // At most kMaxKeys keys, none empty or holding "=" (checked: std::invalid_argument).
    KeyTable(std::initializer_list<std::string_view> keys);

    std::size_t Size() const noexcept { return count_; }
    std::string_view Key(std::size_t number) const noexcept { return keys_[number]; }
    // The number of the key the line's key equals, if any.
    std::optional<std::size_t> KeyOfLine(std::string_view lineKey) const noexcept;

  private:
    static constexpr std::uint8_t kNone = UINT8_MAX;
    std::array<std::string_view, kMaxKeys> keys_{};
    std::array<std::uint8_t, kMaxKeys> nextOfLength_{};  // the next key of the same length modulo 64
    std::array<std::uint8_t, 64> firstOfLength_{};
    std::size_t count_ = 0;
};

// The values of a table's keys in the given lines.
class SectionFields {
  public:
    SectionFields(const KeyTable& table, std::span<const std::string_view> lines) noexcept;

    std::optional<std::string_view> Value(std::size_t key) const noexcept;
    std::string String(std::size_t key, std::string_view defaultValue = {}) const;
    // As TBigIniFile::ReadInteger: the default when the key is missing or its value no integer.
    std::int32_t Integer(std::size_t key, std::int32_t defaultValue) const noexcept;
    bool Bool(std::size_t key, bool defaultValue) const noexcept;

  private:
    std::array<std::string_view, KeyTable::kMaxKeys> values_;  // of the keys found_ marks
    std::uint64_t found_ = 0;
};

}  // namespace penmoor
