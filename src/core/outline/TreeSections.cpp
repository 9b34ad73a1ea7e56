#include "core/outline/TreeSections.h"

#include "core/storage/SectionFields.h"
#include "core/text/IntegerText.h"

#include <algorithm>
#include <charconv>
#include <span>
#include <vector>

namespace penmoor {
namespace {

constexpr std::string_view kTreeHeader = "TreeHeader";
constexpr std::string_view kEntryPrefix = "TreeEntry";

std::string_view EntrySection(std::int32_t index, char (&buffer)[32])
{
    std::copy(kEntryPrefix.begin(), kEntryPrefix.end(), buffer);
    const auto end = std::to_chars(buffer + kEntryPrefix.size(), buffer + sizeof buffer, index).ptr;
    return {buffer, static_cast<std::size_t>(end - buffer)};
}

// An entry the image holds (a TreeEntry section with lines): its number and its lines.
struct PresentEntry {
    std::int32_t index = 0;
    std::span<const std::string_view> lines;
};

// The entries below count that the image holds, in increasing order.
std::vector<PresentEntry> PresentEntries(const TBigIniFile& ini, std::int32_t count)
{
    std::vector<PresentEntry> present;
    char buffer[32];
    // Entries stand one after another in the file, so asking for each by name finds it at once;
    // a count beyond the sections the file could hold is walked over the sections instead.
    if (static_cast<std::size_t>(count) <= ini.SectionCount()) {
        present.reserve(static_cast<std::size_t>(count));
        for (std::int32_t index = 0; index < count; ++index)
            if (const auto lines = ini.SectionLines(EntrySection(index, buffer)); !lines.empty())
                present.push_back({index, lines});
        return present;
    }
    for (const std::int32_t index : ini.SeriesIndexes(kEntryPrefix)) {
        if (index >= count)
            break;
        present.push_back({index, ini.SectionLines(EntrySection(index, buffer))});
    }
    return present;
}

}  // namespace

void SaveTreeSections(const OutlineTree& tree, TBigIniFile& ini)
{
    ini.WriteInteger(kTreeHeader, "Count", static_cast<std::int32_t>(tree.Count()));
    std::int32_t index = 0;
    char buffer[32];
    tree.ForEachInTreeOrder([&](OutlineTree::Handle, const OutlineTree::Node& node) {
        const std::string_view section = EntrySection(index++, buffer);
        ini.WriteString(section, "Text", node.Text);
        ini.WriteInteger(section, "Level", node.Level);
        ini.WriteInteger(section, "IconIndex", node.IconIndex);
        ini.WriteInteger(section, "StateIndex", node.NodeId);
        if (node.Level > 0)
            ini.WriteInteger(section, "Owner", tree.At(node.Parent).NodeId);
    });
}

void SaveTreeSections(const OutlineTree& tree, const std::filesystem::path& file)
{
    if (file.empty())
        return;
    TBigIniFile ini(file);
    SaveTreeSections(tree, ini);
    ini.UpdateFile();
}

TreeLoadOutcome LoadTreeSections(OutlineTree& tree, const TBigIniFile& ini)
{
    TreeEntryTally ignored;
    return LoadTreeSections(tree, ini, ignored);
}

TreeLoadOutcome LoadTreeSections(OutlineTree& tree, const TBigIniFile& ini, TreeEntryTally& tally)
{
    tally = {};
    const std::int32_t count = ini.ReadInteger(kTreeHeader, "Count", -1);
    if (count <= 0)
        return TreeLoadOutcome::NotRebuilt;
    tally.counted = count;
    // A Count is believed only as far as the file holds entries, and a missing entry inside that
    // range is a "Nuffin" node only while such holes are no more than the entries present: a
    // damaged file must not make thousands (or billions) of empty nodes.
    std::vector<PresentEntry> present = PresentEntries(ini, count);
    if (present.empty())
        return TreeLoadOutcome::NotRebuilt;

    static const KeyTable keys{"Text", "Level", "IconIndex", "StateIndex", "Owner"};
    enum : std::size_t { kText, kLevel, kIconIndex, kStateIndex, kOwner };
    tree.Clear();
    tree.Reserve(2 * present.size());
    std::size_t holesLeft = present.size();
    std::int32_t i = 0;
    for (const PresentEntry& next : present) {
        for (; i < next.index && holesLeft > 0; ++i, --holesLeft)
            tree.Add(OutlineTree::kNone, "Nuffin", 0, 0);
        i = next.index + 1;
        const SectionFields entry(keys, next.lines);
        const std::optional<std::string_view> idText = entry.Value(kStateIndex);
        if (idText && !idText->empty())  // every entry we write has its node ID: one without was cut short
            ++tally.held;
        const std::int32_t level = entry.Integer(kLevel, 0);
        if (level < 0)
            continue;
        OutlineTree::Handle parent = OutlineTree::kNone;
        if (level > 0)
            parent = tree.FindNodeById(entry.Integer(kOwner, 0));
        tree.Add(parent, entry.String(kText, "Nuffin"), entry.Integer(kIconIndex, 0),
                 text::ParseInteger(idText.value_or("")).value_or(0));
    }
    return TreeLoadOutcome::Rebuilt;
}

TreeEntryTally TallyTreeEntries(const TBigIniFile& ini)
{
    TreeEntryTally tally;
    tally.counted = std::max(0, ini.ReadInteger(kTreeHeader, "Count", 0));
    char buffer[32];
    for (const std::int32_t index : ini.SeriesIndexes(kEntryPrefix)) {
        if (index >= tally.counted)
            break;
        // Every entry we write has its node ID: one without was cut short.
        if (!ini.ReadString(EntrySection(index, buffer), "StateIndex", "").empty())
            ++tally.held;
    }
    return tally;
}

TreeLoadOutcome LoadTreeSections(OutlineTree& tree, const std::filesystem::path& file)
{
    std::error_code error;
    if (file.empty() || !std::filesystem::is_regular_file(file, error))
        return TreeLoadOutcome::NoFile;
    const TBigIniFile ini(file);
    return LoadTreeSections(tree, ini);
}

}  // namespace penmoor
