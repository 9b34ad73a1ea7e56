#pragma once
// The project's story threads being edited: the names in order and, for each, the position it had
// in the stored list (nothing for a thread added in this edit). Scenes store their thread marks by
// position, so applying an edit moves every scene's marks along with their threads: deleting a
// thread drops its marks and moves the marks after it up by one, renaming keeps them, adding
// appends a thread that no scene is marked for.

#include "core/outline/OutlineTree.h"
#include "core/storage/TBigIniFile.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace penmoor {

class ThreadListEdit {
  public:
    explicit ThreadListEdit(StringList stored);

    const StringList& Names() const noexcept { return names_; }
    std::size_t StoredCount() const noexcept { return storedCount_; }
    // Per thread, its stored position; nothing for an added thread.
    const std::vector<std::optional<std::size_t>>& Origins() const noexcept { return origins_; }
    // True when every stored thread keeps its position (threads were renamed or appended): every
    // mark stays where it is.
    bool KeepsPositions() const;

    void Add(std::string name);
    // Out-of-range indexes change nothing.
    void Remove(std::size_t index);
    void Rename(std::size_t index, std::string name);

  private:
    StringList names_;
    std::vector<std::optional<std::size_t>> origins_;
    std::size_t storedCount_ = 0;
};

// Writes the edited list as the numbered list Threads and moves the thread marks of every Scene of
// the outline to their threads' new positions; a thread added where a stored one stood starts with
// no marks. Marks stored beyond the stored list's length are left as they are.
void ApplyThreadList(TBigIniFile& projectFile, const OutlineTree& outline, const ThreadListEdit& edit);

}  // namespace penmoor
