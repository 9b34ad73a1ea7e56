#pragma once
// The tree sections (TreeHeader, TreeEntry0 ...) that store the outline in the project file and
// the notes tree in the notes file: one entry per node in tree order with Text, Level, IconIndex,
// StateIndex (the node ID) and, below the top level, Owner (the parent's node ID).

#include "core/outline/OutlineTree.h"
#include "core/storage/TBigIniFile.h"

#include <filesystem>

namespace penmoor {

// Which tree a load is for: the outline reports a missing file, the notes tree does not; the
// window expands the outline's Parts after loading and refreshes the notes tree's icons.
enum class TreeVariant { Outline, Notes };

enum class TreeLoadOutcome {
    Rebuilt,     // the tree now holds the file's entries
    NotRebuilt,  // Count missing, zero or negative: the tree was left as it was
    NoFile,      // no such file: the tree was left as it was
};

// Writes TreeHeader/Count and one TreeEntry per node into the image. Entries of an earlier,
// larger tree beyond the new Count stay where they are.
void SaveTreeSections(const OutlineTree& tree, TBigIniFile& ini);
// Opens the file, writes the tree sections and writes the file back if anything changed.
// Throws IoError. An empty file name writes nothing.
void SaveTreeSections(const OutlineTree& tree, const std::filesystem::path& file);

// Rebuilds the tree from the image: entries in order; a level-0 entry becomes the last top-level
// node, a deeper one the last child of the last node (in tree order) holding its Owner ID, or the
// last top-level node when none does; a negative level is skipped; a missing entry is a top-level
// node "Nuffin". Linear in the number of entries.
TreeLoadOutcome LoadTreeSections(OutlineTree& tree, const TBigIniFile& ini);
// The same from a file. Throws IoError when the file exists but cannot be read.
TreeLoadOutcome LoadTreeSections(OutlineTree& tree, const std::filesystem::path& file);

// The entries TreeHeader/Count announces (0 when it is missing or not above 0), and how many of
// them the image holds whole, with their node ID. A file cut short holds fewer than it counts.
struct TreeEntryTally {
    std::int32_t counted = 0;
    std::int32_t held = 0;
};
TreeEntryTally TallyTreeEntries(const TBigIniFile& ini);
// Loads as above and tallies the entries as TallyTreeEntries does, from the same walk, so that
// opening a project reads its outline once.
TreeLoadOutcome LoadTreeSections(OutlineTree& tree, const TBigIniFile& ini, TreeEntryTally& tally);

}  // namespace penmoor
