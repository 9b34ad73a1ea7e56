#include "core/outline/TreeSections.h"

#include "core/text/IntegerText.h"

#include <algorithm>
#include <charconv>
#include <optional>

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

// The index of a TreeEntry section, when its name is one that SaveTreeSections writes.
std::optional<std::int32_t> EntryIndexOf(std::string_view name)
{
    if (name.size() <= kEntryPrefix.size() ||
        !text::EqualsIgnoreCase(name.substr(0, kEntryPrefix.size()), kEntryPrefix))
        return std::nullopt;
    const std::string_view digits = name.substr(kEntryPrefix.size());
    if (digits.size() > 1 && digits.front() == '0')
        return std::nullopt;
    std::int32_t index = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (error != std::errc{} || end != digits.data() + digits.size() || index < 0 || index == INT32_MAX)
        return std::nullopt;
    return index;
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
    std::int32_t count = ini.ReadInteger(kTreeHeader, "Count", -1);
    if (count <= 0)
        return TreeLoadOutcome::NotRebuilt;
    // A Count is believed only as far as the file holds entries: a damaged header must not make
    // thousands of empty nodes. A missing entry inside that range is still a "Nuffin" node.
    count = std::min(count, ini.SeriesEnd(kEntryPrefix));
    if (count <= 0)
        return TreeLoadOutcome::NotRebuilt;

    tree.Clear();
    tree.Reserve(static_cast<std::size_t>(count));
    char buffer[32];
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string_view section = EntrySection(i, buffer);
        std::string text = ini.ReadString(section, "Text", "Nuffin");
        const std::int32_t level = ini.ReadInteger(section, "Level", 0);
        const std::int32_t icon = ini.ReadInteger(section, "IconIndex", 0);
        const std::int32_t id = ini.ReadInteger(section, "StateIndex", 0);
        if (level < 0)
            continue;
        OutlineTree::Handle parent = OutlineTree::kNone;
        if (level > 0)
            parent = tree.FindNodeById(ini.ReadInteger(section, "Owner", 0));
        tree.Add(parent, std::move(text), icon, id);
    }
    return TreeLoadOutcome::Rebuilt;
}

TreeEntryTally TallyTreeEntries(const TBigIniFile& ini)
{
    TreeEntryTally tally;
    tally.counted = std::max(0, ini.ReadInteger(kTreeHeader, "Count", 0));
    char buffer[32];
    for (const std::string& name : ini.SectionNames()) {
        const auto index = EntryIndexOf(name);
        // Every entry we write has its node ID: one without was cut short.
        if (index && *index < tally.counted &&
            ini.ReadString(EntrySection(*index, buffer), "StateIndex", "").size() > 0)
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
