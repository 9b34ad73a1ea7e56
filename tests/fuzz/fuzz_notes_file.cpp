// Fuzzes reading a notes file (the notes tree's sections), and checks that writing the tree read
// and reading it again gives the same tree when its IDs are unique.
#include "core/outline/OutlineTree.h"
#include "core/outline/TreeSections.h"
#include "core/storage/FileIo.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

namespace {

const std::filesystem::path& Folder()
{
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("penmoor-fuzz-notes-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

std::string Shape(const penmoor::OutlineTree& tree, bool& uniqueIds)
{
    std::set<std::int32_t> ids;
    std::string shape;
    tree.ForEachInTreeOrder([&](penmoor::OutlineTree::Handle, const penmoor::OutlineTree::Node& node) {
        uniqueIds = ids.insert(node.NodeId).second && uniqueIds;
        shape += std::to_string(node.Level) + ' ' + std::to_string(node.NodeId) + ' ' + node.Text + '\n';
    });
    return shape;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto file = Folder() / "Fuzz.penmoorNotes";
    const auto copy = Folder() / "Copy.penmoorNotes";
    penmoor::WriteFileAtomically(file, std::string_view(reinterpret_cast<const char*>(data), size));
    std::filesystem::remove(copy);

    penmoor::OutlineTree tree;
    if (penmoor::LoadTreeSections(tree, file) != penmoor::TreeLoadOutcome::Rebuilt)
        return 0;
    if (tree.Count() > size)
        std::abort();  // a node for every entry the file holds, never for what a count claims
    penmoor::SaveTreeSections(tree, copy);
    penmoor::OutlineTree again;
    penmoor::LoadTreeSections(again, copy);
    bool unique = true;
    const std::string before = Shape(tree, unique);
    bool ignored = true;
    if (unique && Shape(again, ignored) != before) {
        std::fprintf(stderr, "a notes tree does not read back as it was written\n");
        std::abort();
    }
    return 0;
}
