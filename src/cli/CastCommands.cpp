// penmoor-cli cast: each scene's cast lists as stored, and with --detect the three detections over
// every scene first, written into the project file.
#include "cli/CliCommand.h"
#include "cli/CliProject.h"

#include "core/bible/CastDetection.h"
#include "core/outline/NodeSections.h"
#include "core/project/ProjectState.h"
#include "core/storage/IoError.h"
#include "core/storage/TBigIniFile.h"

#include <array>
#include <ostream>
#include <string_view>
#include <utility>

namespace penmoor::cli {
namespace {

constexpr std::string_view kUsage = "usage: penmoor-cli cast PROJECT [--detect]\n";

// One "SCENE-ID character|location|item NAME" line per stored entry, scenes in tree order.
void PrintCasts(const TBigIniFile& projectFile, const OutlineTree& outline, std::ostream& out)
{
    // These are the three per-scene lists, in the order their lines are printed. The second string
    // of each pair is the word written before each name.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kLists{{
        {node_suffix::kCharsInScene, "character"},
        {node_suffix::kLocationsInScene, "location"},
        {node_suffix::kItemsInScene, "item"},
    }};
    outline.ForEachInTreeOrder([&](OutlineTree::Handle, const OutlineTree::Node& node) {
        // Nodes of other levels carry no cast lists and are skipped.
        if (KindOfLevel(node.Level) != NodeKind::Scene)
            return;
        for (const auto& [suffix, word] : kLists) {
            StringList cast;
            // Each name read into cast becomes one output line. When a scene's list holds no
            // names, nothing is printed for that kind.
            projectFile.ReadNumberedList(NodeSectionName(NodeKind::Scene, node.NodeId, suffix), cast, "");
            for (const std::string& name : cast)
                out << node.NodeId << ' ' << word << ' ' << name << '\n';
        }
    });
}

}  // namespace

int RunCast(const Arguments& arguments, std::ostream& out, std::ostream& err)
{
    std::filesystem::path file;
    bool detect = false;
    for (const std::string& argument : arguments) {
        // A second --detect fails this test and, because it starts with "--", ends in the usage
        // error.
        if (argument == "--detect" && !detect) {
            detect = true;
        } else if (file.empty() && !argument.starts_with("--")) {
            file = argument;
        } else {
            err << kUsage;
            return 2;
        }
    }
    if (file.empty()) {
        err << kUsage;
        return 2;
    }

    try {
        ProjectState state;
        // Listing alone opens the project read-only, so its lock is neither checked nor taken.
        if (!detect) {
            if (!OpenProjectForReading(state, file, err))
                return 1;
            // The lists are printed from a fresh image of the project file on disk.
            PrintCasts(TBigIniFile(file), state.Outline, out);
            return 0;
        }

        // Detection writes the file, so the project is opened with its lock respected. The command
        // gives up with exit code 1 if another editor holds the lock.
        if (!OpenProjectForWriting(state, file, err))
            return 1;
        TBigIniFile projectFile(file);
        CastDetector detector;
        const CastDetectionOutcome outcome = detector.Run(projectFile, state);
        // The detected lists are written into the file before anything is reported. The printout
        // below then comes from the same image that was written.
        projectFile.UpdateFile();
        for (const UnreadableScene& scene : outcome.unreadable)
            err << "penmoor-cli: scene " << scene.nodeId << " was left as it was: " << scene.reason << '\n';
        PrintCasts(projectFile, state.Outline, out);
        // Returns exit code 1 when any scene was left unchanged, even though the lists of the
        // other scenes were written.
        return outcome.unreadable.empty() ? 0 : 1;
    } catch (const IoError& error) {
        err << "penmoor-cli: " << error.what() << '\n';
        return 1;
    }
}

}  // namespace penmoor::cli
