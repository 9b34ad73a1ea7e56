#include "core/outline/TreeSections.h"

#include "core/text/IntegerText.h"

#include <algorithm>
#include <charconv>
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
    std::vector<std::int32_t> present = ini.SeriesIndexes(kEntryPrefix);
    present.erase(std::lower_bound(present.begin(), present.end(), count), present.end());
    if (present.empty())
        return TreeLoadOutcome::NotRebuilt;

    tree.Clear();
    tree.Reserve(2 * present.size());
    std::size_t holesLeft = present.size();
    char buffer[32];
    std::int32_t i = 0;
    for (const std::int32_t next : present) {
        for (; i < next && holesLeft > 0; ++i, --holesLeft)
            tree.Add(OutlineTree::kNone, "Nuffin", 0, 0);
        i = next + 1;
        const TBigIniFile::SectionReader entry = ini.ReaderOf(EntrySection(next, buffer));
        std::string text = entry.ReadString("Text", "Nuffin");
        const std::int32_t level = entry.ReadInteger("Level", 0);
        const std::int32_t icon = entry.ReadInteger("IconIndex", 0);
        const std::string idText = entry.ReadString("StateIndex", "");
        if (!idText.empty())  // every entry we write has its node ID: one without was cut short
            ++tally.held;
        const std::int32_t id = text::ParseInteger(idText).value_or(0);
        if (level < 0)
            continue;
        OutlineTree::Handle parent = OutlineTree::kNone;
        if (level > 0)
            parent = tree.FindNodeById(entry.ReadInteger("Owner", 0));
        tree.Add(parent, std::move(text), icon, id);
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
