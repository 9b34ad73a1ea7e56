#include "core/storage/TBigIniFile.h"

#include "core/storage/FileIo.h"
#include "core/storage/IoError.h"
#include "core/text/CaseFold.h"
#include "core/text/FileEncoding.h"
#include "core/text/IntegerText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <functional>
#include <unordered_set>

namespace penmoor {
namespace {

// Sections up to this many lines are scanned (a character record has 31 keys); longer ones get a
// key index. A scan from the top costs less than building the index up to about this size.
constexpr std::size_t kScanLimit = 32;
// Scanned sections of at least this many lines try the line after the one read last first; in
// shorter ones a scan from the top costs less than knowing that no key stands twice.
constexpr std::size_t kOrderedReadFrom = 8;

unsigned char AsciiFolded(unsigned char c) noexcept
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

bool LineHasKey(std::string_view line, std::string_view key)
{
    if (line.size() <= key.size() || line[key.size()] != '=')
        return false;
    if (!key.empty()) {  // most keys of one length differ in their first letter: that tells without a call
        const auto a = static_cast<unsigned char>(line.front());
        const auto b = static_cast<unsigned char>(key.front());
        if (a != b && (a | b) < 0x80 && AsciiFolded(a) != AsciiFolded(b))
            return false;
    }
    return text::EqualsIgnoreCase(line.substr(0, key.size()), key) &&
           line.substr(0, key.size()).find('=') == std::string_view::npos;
}

std::optional<std::string_view> KeyOf(std::string_view line)
{
    const auto equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    return line.substr(0, equals);
}

// No key stands twice among the lines of a scanned section (at most kScanLimit of them). A key
// ends at its line's first "=", and keys of different lengths differ: each line is compared only
// with the earlier lines whose key is as long, which a chain per length links.
bool KeysAreUnique(std::span<const std::string_view> lines)
{
    constexpr std::uint8_t kNone = UINT8_MAX;
    static_assert(kScanLimit < kNone);
    std::array<std::uint8_t, 64> lastOfLength;  // by key length modulo 64
    lastOfLength.fill(kNone);
    std::array<std::uint8_t, kScanLimit> earlierOfLength;
    std::array<std::size_t, kScanLimit> keyLength;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t length = lines[i].find('=');
        if (length == std::string_view::npos)
            continue;
        keyLength[i] = length;
        const std::string_view key = lines[i].substr(0, length);
        std::uint8_t& last = lastOfLength[length % lastOfLength.size()];
        for (std::uint8_t j = last; j != kNone; j = earlierOfLength[j])
            if (keyLength[j] == length && LineHasKey(lines[j], key))
                return false;
        earlierOfLength[i] = last;
        last = static_cast<std::uint8_t>(i);
    }
    return true;
}

// The item number of a numbered-list line ("12=..."), when its key is written as the list writes
// it: plain decimal digits, no sign, no leading zero.
std::optional<std::int32_t> ItemNumberOf(std::string_view line)
{
    const auto key = KeyOf(line);
    if (!key || key->empty() || key->size() > 10 || key->front() == '0')
        return std::nullopt;
    std::int64_t number = 0;
    for (char c : *key) {
        if (c < '0' || c > '9')
            return std::nullopt;
        number = number * 10 + (c - '0');
    }
    if (number > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(number);
}

// line == number + "=" + value, without building the text.
bool LineIs(std::string_view line, std::string_view key, std::string_view value)
{
    return line.size() == key.size() + 1 + value.size() && line.substr(0, key.size()) == key &&
           line[key.size()] == '=' && line.substr(key.size() + 1) == value;
}

std::string_view NumberText(std::int64_t number, char (&buffer)[24])
{
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return {buffer, static_cast<std::size_t>(result.ptr - buffer)};
}

std::string BuildLine(std::string_view key, std::string_view value)
{
    std::string line;
    line.reserve(key.size() + 1 + value.size());
    line.append(key).append(1, '=').append(value);
    return line;
}

// The text with every line break (CR LF, CR or LF) and end-of-file byte turned into a blank, so
// that no written value can start a line of its own, a section header say, or end the file early.
// Held in storage when anything had to change.
constexpr bool BreaksLine(char c) noexcept
{
    return c == '\r' || c == '\n' || c == '\x1A';
}

std::string_view OnOneLine(std::string_view text, std::string& storage)
{
    if (std::none_of(text.begin(), text.end(), [](char c) { return BreaksLine(c); }))
        return text;
    storage.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;  // CR LF is one break: one blank, from its LF
        storage += BreaksLine(c) ? ' ' : c;
    }
    return storage;
}

bool Holds(std::string_view text, const char* p) noexcept
{
    const std::less_equal<const char*> notAfter;
    return notAfter(text.data(), p) && notAfter(p, text.data() + text.size());
}

// A section as UpdateFile writes it ("[name]", its lines, a blank line, each ending in CR LF),
// when the loaded text holds exactly that in one piece: the section came from a file this program
// wrote and is unchanged since. Such a section is copied whole rather than a line at a time.
std::string_view WrittenAsLoaded(std::string_view loaded, std::string_view name,
                                 std::span<const std::string_view> lines) noexcept
{
    const char* const end = loaded.data() + loaded.size();
    const auto lineEndAt = [end](const char* at) { return end - at >= 2 && at[0] == '\r' && at[1] == '\n'; };
    if (!Holds(loaded, name.data()) || name.data() == loaded.data() || name.data()[-1] != '[')
        return {};
    const char* at = name.data() + name.size();
    if (at == end || *at != ']' || !lineEndAt(at + 1))
        return {};
    at += 3;
    for (const std::string_view line : lines) {
        if (line.data() != at || !lineEndAt(at + line.size()))
            return {};
        at += line.size() + 2;
    }
    if (!lineEndAt(at))
        return {};
    const char* const begin = name.data() - 1;
    return {begin, static_cast<std::size_t>(at + 2 - begin)};
}

}  // namespace

TBigIniFile::TBigIniFile(std::filesystem::path fileName) : fileName_(std::move(fileName))
{
    if (!ReadWholeFileInto(fileName_, fileBytes_))
        return;  // no such file: an empty image
    const std::string_view bytes(fileBytes_.data(), fileBytes_.size());
    if (const auto from = text::UnchangedTextFrom(bytes)) {
        Load(bytes.substr(*from));
        return;
    }
    decodedText_ = text::DecodeFileBytes(bytes);
    platform::LargeBytes().swap(fileBytes_);
    Load(decodedText_);
}

TBigIniFile::TBigIniFile(std::filesystem::path fileName, std::string bytes) : fileName_(std::move(fileName))
{
    decodedText_ = text::DecodeFileText(std::move(bytes));
    Load(decodedText_);
}

void TBigIniFile::Load(std::string_view text)
{
    fileText_ = text;
    std::string_view all = text;
    if (const auto endOfFile = all.find('\x1A'); endOfFile != std::string_view::npos)
        all = all.substr(0, endOfFile);
    loadedLines_.reserve(all.size() / 24 + 16);
    // Every header holds a "[": their count bounds the sections, and sizing the section list for
    // them spares it from growing while the file loads. Brackets in values only make it roomier.
    std::size_t brackets = 0;
    const char* const allEnd = all.data() + all.size();
    for (const char* b = all.data();
         (b = static_cast<const char*>(std::memchr(b, '[', static_cast<std::size_t>(allEnd - b)))); ++b)
        ++brackets;
    sections_.reserve(std::min(brackets, all.size() / 16));

    const char* p = all.data();
    const char* const end = p + all.size();
    while (p < end) {
        const auto* lineFeed = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        const char* lineEnd = lineFeed ? lineFeed : end;
        const auto* carriageReturn =
            static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(lineEnd - p)));
        const char* next = lineFeed ? lineFeed + 1 : end;
        if (carriageReturn) {  // CR LF, or a line that ends at a lone CR
            next = (carriageReturn + 1 == lineEnd && lineFeed) ? lineFeed + 1 : carriageReturn + 1;
            lineEnd = carriageReturn;
        }
        AddLoadedLine({p, static_cast<std::size_t>(lineEnd - p)});
        p = next;
    }
    IndexLoadedSections();
    changed_ = false;
}

void TBigIniFile::AddLoadedLine(std::string_view line)
{
    if (line.empty())
        return;
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
        const std::string_view name = line.substr(1, line.size() - 2);
        Section& section = sections_.emplace_back();
        section.name = name;
        section.first = static_cast<std::uint32_t>(loadedLines_.size());
        section.lastOfName = name.empty() ? '\0' : name.back();
        section.nameHash = FoldedIndex::Hash(name);
        return;
    }
    if (sections_.empty())
        return;  // lines before the first header are dropped
    loadedLines_.push_back(line);
    ++sections_.back().count;
}

void TBigIniFile::IndexLoadedSections()
{
    const auto nameOf = [this](std::uint32_t i) -> std::optional<std::string_view> {
        return sections_[i].erased ? std::nullopt : std::optional(sections_[i].name);
    };
    sectionIndex_.Reserve(sections_.size());
    // Each look-up lands at a random place in the index: the slot of a section a few ahead is
    // fetched while this one is looked up and inserted.
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        if (i + kAhead < sections_.size())
            sectionIndex_.Prefetch(sections_[i + kAhead].nameHash);
        Section& section = sections_[i];
        if (sectionIndex_.Find(section.name, section.nameHash, nameOf)) {
            // A later section of a name already loaded goes, with all its lines.
            section.erased = true;
            section.ownsLines = true;
            section.count = 0;
            continue;
        }
        sectionIndex_.Insert(section.nameHash, static_cast<std::uint32_t>(i), nameOf);
    }
}

std::string_view TBigIniFile::Keep(std::string text)
{
    return keptText_.emplace_back(std::move(text));
}

std::span<const std::string_view> TBigIniFile::LinesOf(const Section& section) const
{
    if (section.ownsLines)
        return section.lines;
    return {loadedLines_.data() + section.first, section.count};
}

std::vector<std::string_view>& TBigIniFile::MutableLines(std::uint32_t sectionId)
{
    Section& section = sections_[sectionId];
    if (!section.ownsLines) {
        const auto lines = LinesOf(section);
        section.lines.assign(lines.begin(), lines.end());
        section.ownsLines = true;
    }
    return section.lines;
}

std::optional<std::uint32_t> TBigIniFile::FindSection(std::string_view name) const
{
    // Callers read a section's keys one after another, and a record's sections in the order they
    // are written: the section found last is tried first, then the one after it. Names of
    // sections that are not erased are unique, so a match is the section.
    const auto isNamed = [name](const Section& section) {
        // Names of a series (Char1, Char2, ...) differ at the end: compare that first.
        return section.name.size() == name.size() && !name.empty() && section.lastOfName == name.back() &&
               !section.erased && text::EqualsIgnoreCase(section.name, name);
    };
    if (lastSection_ < sections_.size()) {
        if (isNamed(sections_[lastSection_]))
            return lastSection_;
        if (lastSection_ + 1 < sections_.size() && isNamed(sections_[lastSection_ + 1]))
            return ++lastSection_;
    }
    const auto found = sectionIndex_.Find(name, [this](std::uint32_t i) -> std::optional<std::string_view> {
        return sections_[i].erased ? std::nullopt : std::optional(sections_[i].name);
    });
    if (found)
        lastSection_ = *found;
    return found;
}

std::uint32_t TBigIniFile::FindOrAddSection(std::string_view name)
{
    if (const auto found = FindSection(name))
        return *found;
    const auto id = static_cast<std::uint32_t>(sections_.size());
    Section& added = sections_.emplace_back();
    added.name = Keep(std::string(name));
    added.lastOfName = name.empty() ? '\0' : name.back();
    added.ownsLines = true;
    sectionIndex_.Insert(sections_.back().name, id, [this](std::uint32_t i) -> std::optional<std::string_view> {
        return sections_[i].erased ? std::nullopt : std::optional(sections_[i].name);
    });
    return id;
}

std::optional<std::uint32_t> TBigIniFile::FindKey(std::uint32_t sectionId, std::string_view key) const
{
    const Section& section = sections_[sectionId];
    const auto lines = LinesOf(section);
    if (lines.size() <= kScanLimit) {
        // Keys read in file order: the line after the one found last, where no key stands twice
        // (checked once per section), spares a scan from the top for each key of a record.
        if (lines.size() >= kOrderedReadFrom && lastKey_.section == sectionId && lastKey_.line + 1 < lines.size() &&
            LineHasKey(lines[lastKey_.line + 1], key) &&
            (section.keysUnique || (section.keysUnique = KeysAreUnique(lines))))
            return ++lastKey_.line;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Most lines differ in where their "=" stands: that tells without a call.
            const std::string_view line = lines[i];
            if (line.size() > key.size() && line[key.size()] == '=' && LineHasKey(line, key)) {
                lastKey_ = {sectionId, static_cast<std::uint32_t>(i)};
                return lastKey_.line;
            }
        }
        return std::nullopt;
    }
    // Readers mostly take a section's keys in the order they were written: try the line after the
    // one found last. Only where no key stands twice, since the first of duplicates is the one read.
    if (section.keysUnique && lastKey_.section == sectionId && lastKey_.line + 1 < lines.size() &&
        LineHasKey(lines[lastKey_.line + 1], key))
        return ++lastKey_.line;

    const auto keyOfLine = [lines](std::uint32_t i) { return KeyOf(lines[i]); };
    auto [entry, isNew] = keyIndexes_.try_emplace(sectionId);
    FoldedIndex& index = entry->second;
    if (isNew) {
        bool duplicates = false;
        index.Reserve(lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto lineKey = KeyOf(lines[i]);
            if (!lineKey)
                continue;
            const std::uint32_t hash = FoldedIndex::Hash(*lineKey);  // once for the look-up and the insert
            if (index.Find(*lineKey, hash, keyOfLine))
                duplicates = true;  // the first of duplicate keys stays the one read
            else
                index.Insert(hash, static_cast<std::uint32_t>(i), keyOfLine);
        }
        section.keysUnique = !duplicates;
    }
    const auto found = index.Find(key, keyOfLine);
    if (found)
        lastKey_ = {sectionId, *found};
    return found;
}

void TBigIniFile::ForgetKeyIndex(std::uint32_t sectionId)
{
    keyIndexes_.erase(sectionId);
    sections_[sectionId].keysUnique = false;
}

std::optional<std::string_view> TBigIniFile::FindValue(std::string_view section, std::string_view key) const
{
    return ReaderOf(section).FindValue(key);
}

std::optional<std::string_view> TBigIniFile::SectionReader::FindValue(std::string_view key) const
{
    if (!sectionId_)
        return std::nullopt;
    const auto line = ini_->FindKey(*sectionId_, key);
    if (!line)
        return std::nullopt;
    return ini_->LinesOf(ini_->sections_[*sectionId_])[*line].substr(key.size() + 1);
}

std::string TBigIniFile::SectionReader::ReadString(std::string_view key, std::string_view defaultValue) const
{
    return std::string(FindValue(key).value_or(defaultValue));
}

std::int32_t TBigIniFile::SectionReader::ReadInteger(std::string_view key, std::int32_t defaultValue) const
{
    const auto value = FindValue(key);
    if (!value)
        return defaultValue;
    return text::ParseInteger(*value).value_or(defaultValue);
}

bool TBigIniFile::SectionReader::ReadBool(std::string_view key, bool defaultValue) const
{
    return ReadInteger(key, defaultValue ? 1 : 0) != 0;
}

std::string TBigIniFile::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    return ReaderOf(section).ReadString(key, defaultValue);
}

void TBigIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    std::string sectionLine, keyLine, valueLine;
    section = OnOneLine(section, sectionLine);
    key = OnOneLine(key, keyLine);
    value = OnOneLine(value, valueLine);
    if (section.empty() && key.empty() && value.empty()) {
        UpdateFile();
        return;
    }
    if (key.empty()) {
        EraseSection(section);
        return;
    }
    const std::uint32_t sectionId = FindOrAddSection(section);
    if (const auto found = FindKey(sectionId, key)) {
        std::string_view& line = MutableLines(sectionId)[*found];
        if (line.size() == key.size() + 1 + value.size() && line.substr(0, key.size()) == key &&
            line.substr(key.size() + 1) == value)
            return;
        line = Keep(BuildLine(key, value));
        changed_ = true;
        return;
    }
    auto& lines = MutableLines(sectionId);
    lines.push_back(Keep(BuildLine(key, value)));
    if (key.find('=') != std::string_view::npos) {
        // The line's key ends at the first "=": it may stand twice now.
        ForgetKeyIndex(sectionId);
    } else if (const auto index = keyIndexes_.find(sectionId); index != keyIndexes_.end()) {
        index->second.Insert(key, static_cast<std::uint32_t>(lines.size() - 1),
                             [&lines](std::uint32_t i) { return KeyOf(lines[i]); });
    }
    changed_ = true;
}

std::int32_t TBigIniFile::ReadInteger(std::string_view section, std::string_view key, std::int32_t defaultValue) const
{
    return ReaderOf(section).ReadInteger(key, defaultValue);
}

void TBigIniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value)
{
    char buffer[24];
    WriteString(section, key, NumberText(value, buffer));
}

bool TBigIniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const
{
    return ReaderOf(section).ReadBool(key, defaultValue);
}

void TBigIniFile::WriteBool(std::string_view section, std::string_view key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

std::int32_t TBigIniFile::ReadHex(std::string_view section, std::string_view key, std::int32_t defaultValue) const
{
    const auto value = FindValue(section, key);
    const std::string digits = value ? std::string(*value) : text::FormatHex8(defaultValue);
    if (const auto number = text::ParseInteger("$" + digits))
        return *number;
    throw ConversionError("'$" + digits + "' is not a valid integer value");
}

void TBigIniFile::WriteHex(std::string_view section, std::string_view key, std::int32_t value)
{
    WriteString(section, key, text::FormatHex8(value));
}

std::span<const std::string_view> TBigIniFile::SectionLines(std::string_view section) const
{
    const auto sectionId = FindSection(section);
    return sectionId ? LinesOf(sections_[*sectionId]) : std::span<const std::string_view>();
}

namespace {

void PrefetchAt(const void* at) noexcept
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(at);
#else
    (void)at;
#endif
}

}  // namespace

void TBigIniFile::SectionLinesOf(std::span<const std::string_view> names,
                                 std::vector<std::span<const std::string_view>>& lines) const
{
    const std::size_t n = names.size();
    std::vector<std::uint32_t> hashes(n);
    for (std::size_t i = 0; i < n; ++i)
        hashes[i] = FoldedIndex::Hash(names[i]);
    // Each look-up reads an index slot, then a section, then the section's text and line list, all
    // at random places: those of later look-ups are fetched in stages while this one is made.
    constexpr std::size_t kSlotAhead = 12;
    constexpr std::size_t kSectionAhead = 8;
    constexpr std::size_t kTextAhead = 4;
    std::vector<std::uint32_t> likely(n, FoldedIndex::kEmpty);
    const auto nameOf = [this](std::uint32_t i) -> std::optional<std::string_view> {
        return sections_[i].erased ? std::nullopt : std::optional(sections_[i].name);
    };
    lines.assign(n, {});
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kSlotAhead < n)
            sectionIndex_.Prefetch(hashes[i + kSlotAhead]);
        if (i + kSectionAhead < n) {
            const std::uint32_t id = likely[i + kSectionAhead] = sectionIndex_.LikelyId(hashes[i + kSectionAhead]);
            if (id < sections_.size())
                PrefetchAt(&sections_[id]);
        }
        if (i + kTextAhead < n && likely[i + kTextAhead] < sections_.size()) {
            const Section& section = sections_[likely[i + kTextAhead]];
            PrefetchAt(section.name.data());
            if (!section.ownsLines && section.count > 0)
                PrefetchAt(loadedLines_.data() + section.first);
        }
        if (const auto found = sectionIndex_.Find(names[i], hashes[i], nameOf))
            lines[i] = LinesOf(sections_[*found]);
    }
}

void TBigIniFile::ReadSectionValues(std::string_view section, StringList& target) const
{
    const auto sectionId = FindSection(section);
    if (!sectionId)
        return;
    for (std::string_view line : LinesOf(sections_[*sectionId]))
        target.emplace_back(line);
}

void TBigIniFile::EraseSection(std::string_view section)
{
    const auto sectionId = FindSection(section);
    if (!sectionId)
        return;
    Section& erased = sections_[*sectionId];
    erased.erased = true;
    erased.ownsLines = true;
    erased.lines = {};
    ForgetKeyIndex(*sectionId);
    changed_ = true;
}

void TBigIniFile::DeleteKey(std::string_view section, std::string_view key)
{
    const std::uint32_t sectionId = FindOrAddSection(section);
    const auto found = FindKey(sectionId, key);
    if (!found)
        return;
    auto& lines = MutableLines(sectionId);
    lines.erase(lines.begin() + *found);
    ForgetKeyIndex(sectionId);
    changed_ = true;
}

namespace {

// Where the line is the item line "n=..." of a list as the list writer leaves it, its key's
// length; else nothing.
std::optional<std::size_t> PlainItemKeyLength(std::string_view line, std::size_t n) noexcept
{
    std::size_t number = 0;
    std::size_t length = 0;
    for (; length < line.size() && length < 10 && line[length] >= '0' && line[length] <= '9'; ++length)
        number = number * 10 + static_cast<std::size_t>(line[length] - '0');
    if (length == 0 || line[0] == '0' || length == line.size() || line[length] != '=' || number != n)
        return std::nullopt;
    return length;
}

// A list as the list writer leaves it ("Count=n", then the items 1 to n in order) has its lines'
// values as items: appended to target without the general walk below, which reads the same.
template <class Target> bool ReadPlainNumberedItems(std::span<const std::string_view> lines, Target& target)
{
    constexpr std::string_view kCountKey = "Count=";
    char buffer[24];
    if (lines.empty() || !lines[0].starts_with(kCountKey) ||
        lines[0].substr(kCountKey.size()) != NumberText(static_cast<std::int64_t>(lines.size() - 1), buffer))
        return false;
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (!PlainItemKeyLength(lines[i], i))
            return false;
    target.reserve(target.size() + lines.size() - 1);
    for (std::size_t i = 1; i < lines.size(); ++i)
        target.emplace_back(lines[i].substr(*PlainItemKeyLength(lines[i], i) + 1));
    return true;
}

// The items of a numbered list's lines, appended to target (strings or views). One pass over the
// lines finds Count, the highest item number and the first line of each number, as the reads of
// Count and of each item one by one would.
template <class Target>
void ReadNumberedItems(std::span<const std::string_view> lines, Target& target, std::string_view defaultValue)
{
    if (ReadPlainNumberedItems(lines, target))
        return;
    constexpr std::uint32_t kNone = UINT32_MAX;
    std::uint32_t shortList[32];
    std::vector<std::uint32_t> longList;
    std::span<std::uint32_t> itemLine(shortList);
    if (lines.size() > itemLine.size()) {
        longList.resize(lines.size());
        itemLine = longList;
    }
    itemLine = itemLine.first(lines.size());
    std::fill(itemLine.begin(), itemLine.end(), kNone);
    std::optional<std::string_view> countText;
    std::int32_t highest = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto number = ItemNumberOf(lines[i]);
        if (!number) {
            if (!countText && LineHasKey(lines[i], "Count"))
                countText = lines[i].substr(6);
            continue;
        }
        highest = std::max(highest, *number);
        // An item beyond the line count is never read: the count is capped by the lines.
        if (static_cast<std::size_t>(*number) <= lines.size() && itemLine[*number - 1] == kNone)
            itemLine[*number - 1] = static_cast<std::uint32_t>(i);
    }
    // A damaged Count is believed only as far as the section holds numbered items, nor beyond its
    // lines: a lone item numbered two billion must not make two billion.
    const std::int32_t storedCount = countText ? text::ParseInteger(*countText).value_or(0) : 0;
    const std::int64_t count = std::min<std::int64_t>({storedCount, highest, static_cast<std::int64_t>(lines.size())});
    if (count <= 0)
        return;
    target.reserve(target.size() + static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        const std::uint32_t line = itemLine[static_cast<std::size_t>(i)];
        if (line == kNone) {
            target.emplace_back(defaultValue);
            continue;
        }
        const std::string_view text = lines[line];
        target.emplace_back(text.substr(text.find('=') + 1));
    }
}

}  // namespace

void TBigIniFile::ReadNumberedList(std::string_view section, StringList& target, std::string_view defaultValue) const
{
    if (const auto sectionId = FindSection(section))
        ReadNumberedItems(LinesOf(sections_[*sectionId]), target, defaultValue);
}

void TBigIniFile::ReadNumberedListViews(std::string_view section, std::vector<std::string_view>& target,
                                        std::string_view defaultValue) const
{
    if (const auto sectionId = FindSection(section))
        ReadNumberedItems(LinesOf(sections_[*sectionId]), target, defaultValue);
}

bool TBigIniFile::IsUnchangedNumberedList(std::uint32_t sectionId, std::span<const std::string_view> source) const
{
    const auto lines = LinesOf(sections_[sectionId]);
    if (lines.size() != source.size() + 1)
        return false;
    char buffer[24];
    if (!LineIs(lines[0], "Count", NumberText(static_cast<std::int64_t>(source.size()), buffer)))
        return false;
    for (std::size_t i = 0; i < source.size(); ++i)
        if (!LineIs(lines[i + 1], NumberText(static_cast<std::int64_t>(i + 1), buffer), source[i]))
            return false;
    return true;
}

void TBigIniFile::RemoveNumberedKeys(std::uint32_t sectionId, std::int32_t oldCount)
{
    if (oldCount <= 0)
        return;
    auto& lines = MutableLines(sectionId);
    std::unordered_set<std::int32_t> removed;  // only the first line of each key goes
    std::size_t kept = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto number = ItemNumberOf(lines[i]);
        if (number && *number <= oldCount && removed.insert(*number).second)
            continue;
        lines[kept++] = lines[i];
    }
    if (kept == lines.size())
        return;
    lines.resize(kept);
    ForgetKeyIndex(sectionId);
    changed_ = true;
}

bool TBigIniFile::IsPlainNumberedList(std::uint32_t sectionId) const
{
    const auto lines = LinesOf(sections_[sectionId]);
    char buffer[24];
    if (lines.empty() || !LineIs(lines[0], "Count", NumberText(static_cast<std::int64_t>(lines.size() - 1), buffer)))
        return false;
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (ItemNumberOf(lines[i]) != static_cast<std::int32_t>(i))
            return false;
    return true;
}

void TBigIniFile::ReplaceWithNumberedList(std::uint32_t sectionId, std::span<const std::string_view> source)
{
    // All lines in one piece of kept text, written in place: a list of a few names costs one
    // allocation, not one a line. A name holding a line break (hardly ever) is put on one line first.
    std::vector<std::string> oneLine;
    std::vector<std::string_view> converted;
    if (std::any_of(source.begin(), source.end(), [](std::string_view item) {
            return std::any_of(item.begin(), item.end(), [](char c) { return BreaksLine(c); });
        })) {
        oneLine.resize(source.size());
        for (std::size_t i = 0; i < source.size(); ++i)
            converted.push_back(OnOneLine(source[i], oneLine[i]));
        source = converted;
    }
    const auto digits = [](std::size_t number) {
        std::size_t count = 1;
        for (; number >= 10; number /= 10)
            ++count;
        return count;
    };
    char countBuffer[24];
    const std::string_view count = NumberText(static_cast<std::int64_t>(source.size()), countBuffer);
    std::size_t length = 6 + count.size();  // Count= and its number
    for (std::size_t i = 0; i < source.size(); ++i)
        length += digits(i + 1) + 1 + source[i].size();  // an item's number, "=" and text
    // Kept before it is written, so the lines can point into it as they are made.
    std::string& text = keptText_.emplace_back(length, '\0');
    Section& section = sections_[sectionId];
    section.lines.clear();
    section.lines.reserve(source.size() + 1);
    char* const start = text.data();
    char* at = start;
    const auto put = [&at](std::string_view bytes) {
        std::memcpy(at, bytes.data(), bytes.size());
        at += bytes.size();
    };
    const auto endLine = [&section, &at](const char* lineStart) {
        section.lines.emplace_back(lineStart, static_cast<std::size_t>(at - lineStart));
    };
    put("Count=");
    put(count);
    endLine(start);
    char buffer[24];
    for (std::size_t i = 0; i < source.size(); ++i) {
        const char* const lineStart = at;
        put(NumberText(static_cast<std::int64_t>(i + 1), buffer));
        *at++ = '=';
        put(source[i]);
        endLine(lineStart);
    }
    section.ownsLines = true;
    ForgetKeyIndex(sectionId);
    changed_ = true;
}

void TBigIniFile::WriteNumberedList(std::string_view section, const StringList& source)
{
    const std::vector<std::string_view> views(source.begin(), source.end());
    WriteNumberedListViews(section, views);
}

void TBigIniFile::WriteNumberedListViews(std::string_view section, std::span<const std::string_view> source)
{
    std::string sectionLine;
    section = OnOneLine(section, sectionLine);
    const auto existing = FindSection(section);
    if (existing && IsUnchangedNumberedList(*existing, source))
        return;  // the common case of a save that changed nothing: no work, no allocation
    // A list as this writes them, or none yet (cast lists, descriptions, notes): its lines are
    // the new list's, in one go.
    if (!existing || IsPlainNumberedList(*existing)) {
        ReplaceWithNumberedList(existing ? *existing : FindOrAddSection(section), source);
        return;
    }

    std::vector<std::string_view> before;
    const auto lines = LinesOf(sections_[*existing]);
    before.assign(lines.begin(), lines.end());
    const std::int32_t oldCount = ReadInteger(section, "Count", 0);
    WriteInteger(section, "Count", static_cast<std::int32_t>(source.size()));
    const bool changedBefore = changed_;
    const std::uint32_t sectionId = *existing;
    RemoveNumberedKeys(sectionId, oldCount);
    char buffer[24];
    for (std::size_t i = 0; i < source.size(); ++i)
        WriteString(section, NumberText(static_cast<std::int64_t>(i + 1), buffer), source[i]);
    if (!changedBefore) {
        const auto after = LinesOf(sections_[sectionId]);
        changed_ = !std::equal(before.begin(), before.end(), after.begin(), after.end());
    }
}

bool TBigIniFile::SectionExists(std::string_view section) const
{
    return FindSection(section).has_value();
}

std::vector<std::int32_t> TBigIniFile::SeriesIndexes(std::string_view prefix) const
{
    std::vector<std::int32_t> indexes;
    // Most sections belong to other series: their first byte tells, without a call.
    const unsigned char first = prefix.empty() ? 0x80 : static_cast<unsigned char>(prefix.front());
    const bool firstIsAscii = first < 0x80;
    const unsigned char firstFolded = AsciiFolded(first);
    for (const Section& section : sections_) {
        const std::string_view name = section.name;
        if (name.size() <= prefix.size())
            continue;
        const auto lead = static_cast<unsigned char>(name.front());
        if (firstIsAscii && lead < 0x80 && AsciiFolded(lead) != firstFolded)
            continue;
        if (section.erased || LinesOf(section).empty() ||
            !text::EqualsIgnoreCase(name.substr(0, prefix.size()), prefix))
            continue;
        const std::string_view digits = name.substr(prefix.size());
        if (digits.size() > 1 && digits.front() == '0')
            continue;
        std::int32_t n = 0;
        const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        if (parsed.ec == std::errc{} && parsed.ptr == digits.data() + digits.size() && n >= 0 && n < INT32_MAX)
            indexes.push_back(n);
    }
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

std::int32_t TBigIniFile::SeriesEnd(std::string_view prefix) const
{
    const auto indexes = SeriesIndexes(prefix);
    return indexes.empty() ? 0 : indexes.back() + 1;
}

StringList TBigIniFile::SectionNames() const
{
    StringList names;
    for (const Section& section : sections_)
        if (!section.erased && !LinesOf(section).empty())
            names.emplace_back(section.name);
    return names;
}

void TBigIniFile::UpdateFile()
{
    if (!changed_ || fileName_.empty())
        return;
    std::size_t size = 0;
    for (const Section& section : sections_) {
        const auto lines = LinesOf(section);
        if (section.erased || lines.empty())
            continue;
        size += section.name.size() + 6;
        for (std::string_view line : lines)
            size += line.size() + 2;
    }
    std::string out;
    out.reserve(size);
    // Sections that stand in the loaded text as they are written, one after another, go in one copy.
    const char* copyBegin = nullptr;
    const char* copyEnd = nullptr;
    const auto copyPending = [&] {
        out.append(copyBegin, static_cast<std::size_t>(copyEnd - copyBegin));
        copyBegin = copyEnd = nullptr;
    };
    for (const Section& section : sections_) {
        const auto lines = LinesOf(section);
        if (section.erased || lines.empty())
            continue;
        if (!section.ownsLines) {
            if (const std::string_view whole = WrittenAsLoaded(fileText_, section.name, lines); !whole.empty()) {
                if (whole.data() != copyEnd) {
                    if (copyBegin)
                        copyPending();
                    copyBegin = whole.data();
                }
                copyEnd = whole.data() + whole.size();
                continue;
            }
        }
        if (copyBegin)
            copyPending();
        out.append(1, '[').append(section.name).append("]\r\n");
        for (std::string_view line : lines)
            out.append(line).append("\r\n");
        out.append("\r\n");
    }
    if (copyBegin)
        copyPending();
    WriteFileAtomically(fileName_, text::EncodeFileText(std::move(out)));
    changed_ = false;
}

}  // namespace penmoor
