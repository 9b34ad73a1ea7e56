/*
 * Runs the Thread Editor on the project file's "Threads" list. When the dialog is accepted for an
 * open, writable project, it applies the edit to the file and to the project in memory.
 */
#include "ui/notes/ThreadEditing.h"

#include "core/notes/ThreadListEdit.h"
#include "core/project/ProjectState.h"
#include "ui/app/Prompts.h"
#include "ui/notes/TfrmThreadEdit.h"
#include "ui/outline/NodePages.h"

namespace penmoor::ui {

void EditThreads(ProjectState& project, Prompts& prompts, NodePages& pages, QWidget* window)
{
    StringList stored;
    // With no project open the dialog still opens, on an empty list, but its result is dropped
    // below.
    if (project.IsOpen()) {
        const TBigIniFile ini(project.ProjectFileName);
        ini.ReadNumberedList("Threads", stored, "");
    }
    ThreadListEdit edit(stored);
    TfrmThreadEdit dialog(edit, prompts, window);
    if (dialog.exec() != QDialog::Accepted || !project.IsOpen())
        return;
    // Whatever was edited in the dialog is discarded here.
    if (project.IsReadOnly()) {
        prompts.Message(QStringLiteral("This project was opened read-only because its file is damaged, so its "
                                       "threads cannot be changed."),
                        Prompts::Icon::Warning);
        return;
    }
    // The shown scene's marks go into the file first, so that they move with the others.
    pages.Store(project.CurrentNodeId, project.CurrentNodeLevel);
    TBigIniFile ini(project.ProjectFileName);
    ApplyThreadList(ini, project.Outline, edit);
    // Nothing in memory changes before the file is written, so if a call above throws,
    // project.Threads and the scene page stay as they were.
    ini.UpdateFile();
    project.Threads = edit.Names();
    pages.ThreadsChanged();
}

}  // namespace penmoor::ui
