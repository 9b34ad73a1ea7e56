#pragma once
// Project > Thread Editor: edits the project's thread list in the Thread Editor and, on OK, writes
// it into the project file with every scene's marks moved along with their threads, then refills
// the shown scene's thread list.

class QWidget;

namespace penmoor {
class ProjectState;
}

namespace penmoor::ui {

class NodePages;
class Prompts;

// Throws IoError when the project file cannot be read or written.
void EditThreads(ProjectState& project, Prompts& prompts, NodePages& pages, QWidget* window);

}  // namespace penmoor::ui
