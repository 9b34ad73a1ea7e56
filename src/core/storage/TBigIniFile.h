#pragma once
// The INI store every settings and project file goes through.
//
// An instance reads the whole file when it is created; reads and writes work on that image; the
// owner calls UpdateFile() when its operation is complete, which rewrites the file atomically and
// only if a write changed something. An instance destroyed without UpdateFile() leaves the file as
// it was, so an operation that fails half-way never writes a half-updated image.
//
// Text is UTF-8 in memory. The file is Windows-1252 when every character fits there (byte for byte
// as older installs write it), else UTF-8 after a byte-order mark; reading takes either (see
// text/FileEncoding.h). Sections and keys compare without regard to case (text/CaseFold.h).
// Lines keep whatever length they have: nothing is cut at 255 characters. Written sections, keys
// and values are one line each: a line break or end-of-file byte in them becomes a blank. Section
// and key look-ups are hash look-ups.

#include "core/platform/LargeBlocks.h"
#include "core/storage/FoldedIndex.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace penmoor {

using StringList = std::vector<std::string>;

class TBigIniFile {
  public:
    // Loads the file; a missing file gives an empty image. Throws IoError when it cannot be read.
    explicit TBigIniFile(std::filesystem::path fileName);
    // An image of bytes already read from the file (as the file holds them, not yet decoded).
    TBigIniFile(std::filesystem::path fileName, std::string bytes);
    TBigIniFile(const TBigIniFile&) = delete;
    TBigIniFile& operator=(const TBigIniFile&) = delete;

    std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    void WriteString(std::string_view section, std::string_view key, std::string_view value);

    std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t defaultValue) const;
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);

    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;
    void WriteBool(std::string_view section, std::string_view key, bool value);

    // Throws ConversionError when the key is present but does not hold hexadecimal digits.
    std::int32_t ReadHex(std::string_view section, std::string_view key, std::int32_t defaultValue) const;
    void WriteHex(std::string_view section, std::string_view key, std::int32_t value);

    // Reads of one section's keys through a single look-up of the section: a record's fields, an
    // outline entry. The reads are those of the image's own Read functions. Valid while the image
    // is not written to.
    class SectionReader {
      public:
        std::string ReadString(std::string_view key, std::string_view defaultValue) const;
        std::int32_t ReadInteger(std::string_view key, std::int32_t defaultValue) const;
        bool ReadBool(std::string_view key, bool defaultValue) const;

      private:
        friend class TBigIniFile;
        SectionReader(const TBigIniFile& ini, std::optional<std::uint32_t> sectionId)
            : ini_(&ini), sectionId_(sectionId)
        {
        }
        std::optional<std::string_view> FindValue(std::string_view key) const;

        const TBigIniFile* ini_;
        std::optional<std::uint32_t> sectionId_;
    };
    SectionReader ReaderOf(std::string_view section) const { return SectionReader(*this, FindSection(section)); }
    // The section's lines as held, in file order, for readers that take a record's keys in one
    // pass over them (SectionFields.h); none when the section is missing. Valid while the image
    // is not written to.
    std::span<const std::string_view> SectionLines(std::string_view section) const;
    // The same for many sections at once (lines[i] those of names[i]), such as one per node: the
    // look-ups overlap their waits for memory rather than taking them one after another.
    void SectionLinesOf(std::span<const std::string_view> names,
                        std::vector<std::span<const std::string_view>>& lines) const;

    // Appends the section's lines, as held, to the target.
    void ReadSectionValues(std::string_view section, StringList& target) const;
    void EraseSection(std::string_view section);
    void DeleteKey(std::string_view section, std::string_view key);

    // Numbered lists: key Count, then keys "1" to Count.
    void ReadNumberedList(std::string_view section, StringList& target, std::string_view defaultValue) const;
    void WriteNumberedList(std::string_view section, const StringList& source);
    // The same without a string per item: the views read stay valid as long as the image (writes
    // keep the text they replace), and may be written back, to this list too.
    void ReadNumberedListViews(std::string_view section, std::vector<std::string_view>& target,
                               std::string_view defaultValue) const;
    void WriteNumberedListViews(std::string_view section, std::span<const std::string_view> source);

    bool SectionExists(std::string_view section) const;
    // One more than the largest n for which a section prefix + n (n in plain decimal) holds lines:
    // how far a series such as TreeEntry0, TreeEntry1, ... really goes, whatever its count says.
    std::int32_t SeriesEnd(std::string_view prefix) const;
    // The n of every such section, in increasing order.
    std::vector<std::int32_t> SeriesIndexes(std::string_view prefix) const;
    // How many sections the image has had, erased ones included: a bound on the sections it holds.
    std::size_t SectionCount() const noexcept { return sections_.size(); }
    // Names of the sections that hold lines, in file order.
    StringList SectionNames() const;

    // Writes the image back if a write changed it. Throws IoError naming the file and the reason.
    void UpdateFile();

    bool Changed() const noexcept { return changed_; }
    const std::filesystem::path& FileName() const noexcept { return fileName_; }

  private:
    struct Section {
        std::string_view name;
        std::uint32_t first = 0;  // range in loadedLines_ while the section holds no lines of its own
        std::uint32_t count = 0;
        bool ownsLines = false;
        bool erased = false;
        // Known to hold: no key stands twice. Found when a key index is built or when keys are read
        // in file order; writes only add keys not found, and those that drop lines forget it.
        mutable bool keysUnique = false;
        char lastOfName = 0;         // the name's last byte: a look-up passes over most names without their text
        std::uint32_t nameHash = 0;  // FoldedIndex::Hash of the name, for a section loaded from the file
        std::vector<std::string_view> lines;
    };
    struct LineRef {
        std::uint32_t section = UINT32_MAX;
        std::uint32_t line = 0;
    };

    void Load(std::string_view text);
    void AddLoadedLine(std::string_view line);
    void IndexLoadedSections();

    std::string_view Keep(std::string text);
    std::span<const std::string_view> LinesOf(const Section& section) const;
    std::vector<std::string_view>& MutableLines(std::uint32_t sectionId);

    std::optional<std::uint32_t> FindSection(std::string_view name) const;
    std::uint32_t FindOrAddSection(std::string_view name);
    std::optional<std::uint32_t> FindKey(std::uint32_t sectionId, std::string_view key) const;
    std::optional<std::string_view> FindValue(std::string_view section, std::string_view key) const;
    void ForgetKeyIndex(std::uint32_t sectionId);
    bool IsUnchangedNumberedList(std::uint32_t sectionId, std::span<const std::string_view> source) const;
    // Count=n, then the keys 1 to n in order, and nothing else.
    bool IsPlainNumberedList(std::uint32_t sectionId) const;
    void ReplaceWithNumberedList(std::uint32_t sectionId, std::span<const std::string_view> source);
    void RemoveNumberedKeys(std::uint32_t sectionId, std::int32_t oldCount);

    std::filesystem::path fileName_;
    bool changed_ = false;

    // The file's text as loaded, which loaded lines point into: the bytes read, when they needed no
    // converting, else their decoded copy.
    platform::LargeBytes fileBytes_;
    std::string decodedText_;
    std::string_view fileText_;
    std::deque<std::string> keptText_;  // text of lines and names built by writes
    // Filled once at load, where a large file's tables sit in big pages.
    std::vector<std::string_view, platform::LargeBlockAllocator<std::string_view>> loadedLines_;
    std::vector<Section, platform::LargeBlockAllocator<Section>> sections_;
    FoldedIndex sectionIndex_;

    mutable std::uint32_t lastSection_ = UINT32_MAX;  // the section FindSection found last
    mutable LineRef lastKey_;                         // the line FindKey found last in an indexed section

    // Key indexes, built on demand for sections too long to scan.
    mutable std::unordered_map<std::uint32_t, FoldedIndex> keyIndexes_;
};

}  // namespace penmoor
