#include "core/storage/SectionFields.h"

#include "core/text/CaseFold.h"
#include "core/text/IntegerText.h"

#include <cstring>
#include <stdexcept>

namespace penmoor {
namespace {

unsigned char AsciiFolded(unsigned char c) noexcept
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

}  // namespace

KeyTable::KeyTable(std::initializer_list<std::string_view> keys)
{
    static_assert(kMaxKeys < kNone && kMaxKeys <= 64);
    if (keys.size() > kMaxKeys)
        throw std::invalid_argument("too many keys for one table");
    firstOfLength_.fill(kNone);
    // Each length's chain lists its keys in table order, so that a key listed twice is found at
    // its first place.
    std::array<std::uint8_t, 64> lastOfLength;
    lastOfLength.fill(kNone);
    for (const std::string_view key : keys) {
        if (key.empty() || key.find('=') != std::string_view::npos)
            throw std::invalid_argument("a key must be a name without \"=\"");
        const auto number = static_cast<std::uint8_t>(count_++);
        keys_[number] = key;
        nextOfLength_[number] = kNone;
        std::uint8_t& last = lastOfLength[key.size() % 64];
        (last == kNone ? firstOfLength_[key.size() % 64] : nextOfLength_[last]) = number;
        last = number;
    }
}

std::optional<std::size_t> KeyTable::KeyOfLine(std::string_view lineKey) const noexcept
{
    if (lineKey.empty())
        return std::nullopt;
    const auto lead = static_cast<unsigned char>(lineKey.front());
    for (std::uint8_t k = firstOfLength_[lineKey.size() % 64]; k != kNone; k = nextOfLength_[k]) {
        const std::string_view key = keys_[k];
        if (key.size() != lineKey.size())
            continue;
        // Most keys of one length differ in their first letter: that tells without a call.
        const auto keyLead = static_cast<unsigned char>(key.front());
        if (lead != keyLead && (lead | keyLead) < 0x80 && AsciiFolded(lead) != AsciiFolded(keyLead))
            continue;
        if (text::EqualsIgnoreCase(lineKey, key))
            return k;
    }
    return std::nullopt;
}

SectionFields::SectionFields(const KeyTable& table, std::span<const std::string_view> lines) noexcept
{
    const std::uint64_t all = table.Size() == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << table.Size()) - 1;
    std::size_t expected = 0;  // tables list keys in the order they are written: the line's key, mostly
    for (const std::string_view line : lines) {
        std::optional<std::size_t> key;
        std::size_t keyEnd = 0;
        if (expected < table.Size()) {
            // Spelled as written, the key ends at the line's first "=", since keys hold none.
            const std::string_view written = table.Key(expected);
            if (line.size() > written.size() && line[written.size()] == '=' &&
                std::memcmp(line.data(), written.data(), written.size()) == 0) {
                key = expected;
                keyEnd = written.size();
            }
        }
        if (!key) {
            keyEnd = line.find('=');
            if (keyEnd == std::string_view::npos)
                continue;
            key = table.KeyOfLine(line.substr(0, keyEnd));
            if (!key)
                continue;
        }
        expected = *key + 1;
        const std::uint64_t bit = std::uint64_t{1} << *key;
        if (found_ & bit)
            continue;  // the first line of a key is the one read
        found_ |= bit;
        values_[*key] = line.substr(keyEnd + 1);
        if (found_ == all)
            break;
    }
}

std::optional<std::string_view> SectionFields::Value(std::size_t key) const noexcept
{
    if (key >= values_.size() || !(found_ & (std::uint64_t{1} << key)))
        return std::nullopt;
    return values_[key];
}

std::string SectionFields::String(std::size_t key, std::string_view defaultValue) const
{
    return std::string(Value(key).value_or(defaultValue));
}

std::int32_t SectionFields::Integer(std::size_t key, std::int32_t defaultValue) const noexcept
{
    const auto value = Value(key);
    return value ? text::ParseInteger(*value).value_or(defaultValue) : defaultValue;
}

bool SectionFields::Bool(std::size_t key, bool defaultValue) const noexcept
{
    return Integer(key, defaultValue ? 1 : 0) != 0;
}

}  // namespace penmoor
