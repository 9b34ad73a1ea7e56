/*
 * ThreadListEdit keeps names_ and origins_ as parallel vectors, one entry per thread. Add appends
 * an empty origin, and Remove erases from both, so the threads after it keep their stored origins
 * at a lower index. ApplyThreadList writes the names. Unless positions are kept, it then rewrites
 * each Scene's thread section so that every new position holds the mark stored at its origin.
 */
#include "core/notes/ThreadListEdit.h"

#include "core/outline/NodeSections.h"
#include "core/text/IntegerText.h"

#include <unordered_map>

namespace penmoor {
namespace {

constexpr std::string_view kThreadsSection = "Threads";

// The stored marks of a scene within the stored list's positions, by position, as their texts.
std::unordered_map<std::size_t, std::string> StoredMarks(const TBigIniFile& ini, const std::string& section,
                                                         std::size_t storedCount)
{
    // Only lines of the form "position=mark" with a position in 0..storedCount-1 are taken; with
    // storedCount 3, "2=1" gives marks[2] = "1", while "5=1", "-1=1" or "x=1" are dropped here and
    // never rewritten.
    std::unordered_map<std::size_t, std::string> marks;
    StringList lines;
    ini.ReadSectionValues(section, lines);
    for (const std::string& line : lines) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const auto position = text::ParseInteger(std::string_view(line).substr(0, equals));
        if (position && *position >= 0 && static_cast<std::size_t>(*position) < storedCount)
            marks[static_cast<std::size_t>(*position)] = line.substr(equals + 1);
    }
    return marks;
}

void MoveSceneMarks(TBigIniFile& ini, const std::string& section, const ThreadListEdit& edit)
{
    // All marks are read before any key is written, since writing key 0 may overwrite the mark
    // that key 1 still needs. Example: stored A, B, C with A removed gives origins {1, 2}; key 0
    // gets the old mark 1, key 1 the old mark 2, and key 2 is deleted.
    const auto marks = StoredMarks(ini, section, edit.StoredCount());
    const auto& origins = edit.Origins();
    for (std::size_t position = 0; position < edit.StoredCount(); ++position) {
        const std::string key = std::to_string(position);
        const auto found =
            position < origins.size() && origins[position] ? marks.find(*origins[position]) : marks.end();
        if (found != marks.end())
            ini.WriteString(section, key, found->second);
        else
            ini.DeleteKey(section, key);  // a position its thread left, or a thread added in its place
    }
}

}  // namespace

// names_ is declared before storedCount_, so it is already filled when names_.size() is taken
// here.
ThreadListEdit::ThreadListEdit(StringList stored) : names_(std::move(stored)), storedCount_(names_.size())
{
    origins_.reserve(names_.size());
    for (std::size_t i = 0; i < names_.size(); ++i)
        origins_.emplace_back(i);
}

bool ThreadListEdit::KeepsPositions() const
{
    // Any removal of a stored thread fails one of the two tests. Stored 3 with one added gives {0,
    // 1, 2, nothing}, which is true; removing index 1 gives {0, 2}, which is false.
    if (origins_.size() < storedCount_)
        return false;
    for (std::size_t i = 0; i < storedCount_; ++i)
        if (origins_[i] != i)
            return false;
    return true;
}

void ThreadListEdit::Add(std::string name)
{
    names_.push_back(std::move(name));
    origins_.emplace_back(std::nullopt);
}

void ThreadListEdit::Remove(std::size_t index)
{
    if (index >= names_.size())
        return;
    names_.erase(names_.begin() + static_cast<std::ptrdiff_t>(index));
    origins_.erase(origins_.begin() + static_cast<std::ptrdiff_t>(index));
}

void ThreadListEdit::Rename(std::size_t index, std::string name)
{
    if (index < names_.size())
        names_[index] = std::move(name);
}

void ApplyThreadList(TBigIniFile& projectFile, const OutlineTree& outline, const ThreadListEdit& edit)
{
    // The names are written whether or not any marks move.
    projectFile.WriteNumberedList(kThreadsSection, edit.Names());
    if (edit.KeepsPositions())
        return;
    outline.ForEachInTreeOrder([&](OutlineTree::Handle, const OutlineTree::Node& node) {
        if (KindOfLevel(node.Level) != NodeKind::Scene)
            return;
        const std::string section = NodeSectionName(NodeKind::Scene, node.NodeId, node_suffix::kThreads);
        // Scenes with no stored thread section are skipped.
        if (projectFile.SectionExists(section))
            MoveSceneMarks(projectFile, section, edit);
    });
}

}  // namespace penmoor
