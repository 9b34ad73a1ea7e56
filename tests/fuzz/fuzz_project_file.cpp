// Fuzzes opening a project file, and checks that saving what was opened and opening it again
// gives the same project; a damaged file opens for reading only.
#include "core/project/ProjectState.h"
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
        auto path = std::filesystem::temp_directory_path() / ("penmoor-fuzz-project-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

bool UniqueIds(const penmoor::OutlineTree& tree)
{
    std::set<std::int32_t> ids;
    bool unique = true;
    tree.ForEachInTreeOrder([&](penmoor::OutlineTree::Handle, const penmoor::OutlineTree::Node& node) {
        unique = ids.insert(node.NodeId).second && unique;
    });
    return unique;
}

// Levels, IDs and names in tree order. With unique IDs a save and an open rebuild it exactly.
std::string Shape(const penmoor::OutlineTree& tree)
{
    std::string shape;
    tree.ForEachInTreeOrder([&](penmoor::OutlineTree::Handle, const penmoor::OutlineTree::Node& node) {
        shape += std::to_string(node.Level) + ' ' + std::to_string(node.NodeId) + ' ' + node.Text + '\n';
    });
    return shape;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto file = Folder() / "Fuzz.penmoorProj";
    penmoor::WriteFileAtomically(file, std::string_view(reinterpret_cast<const char*>(data), size));
    penmoor::ProjectState state;
    const auto status = state.LoadProject(file, "today", penmoor::LockPolicy::ReadOnly).status;
    if (status == penmoor::LoadStatus::Damaged) {
        // What can be read must still open, for reading only.
        if (state.LoadProject(file, "today", penmoor::LockPolicy::ReadOnly, penmoor::DamagePolicy::OpenReadOnly)
                    .status != penmoor::LoadStatus::Opened ||
            !state.IsReadOnly())
            std::abort();
        (void)state.ProjectWordTotal();
        return 0;
    }
    if (status != penmoor::LoadStatus::Opened)
        std::abort();
    (void)state.ProjectWordTotal();
    state.SaveProject(file, state.Header, "today");

    penmoor::ProjectState again;
    again.LoadProject(file, "today", penmoor::LockPolicy::ReadOnly);
    const bool sameRecords =
        again.Locations.LastIndex() <= state.Locations.LastIndex() && again.Header.Title == state.Header.Title;
    if (!sameRecords || (UniqueIds(state.Outline) && Shape(again.Outline) != Shape(state.Outline))) {
        std::fprintf(stderr, "a saved project does not open as it was saved\n");
        std::abort();
    }
    return 0;
}
