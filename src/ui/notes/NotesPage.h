#pragma once
// The Notes Master page (tsEditorNotes): the notes tree tvNotesMaster, the memo memNoteMaster
// with the selected note's text, and the tool bar tbNotesMaster. The commands are those of the
// core NotesMaster; this page asks for titles, mirrors the tree and moves the memo's text.
//
// With no project open there is no notes file to write into: the commands are disabled. The memo
// is disabled while it belongs to no note. Typing into the memo counts as a change of the project, so closing the
// window offers to save, and every save stores the memo into its note first.
//
// A long note shows its first screenfuls at once and gets the rest of its lines in idle time.
// Whatever reads the memo's text (a save, a switch, a new or deleted note), and whatever the author
// does in the memo (a key, a click, a menu, a drop), puts the rest in first, so nothing is missed.

#include "core/notes/NotesMaster.h"

#include <QPointer>
#include <QStringList>
#include <QTextCursor>
#include <QWidget>

#include <deque>
#include <optional>
#include <utility>

class QAction;
class QPlainTextEdit;
class QTextDocument;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace penmoor {
class ProjectState;
}

namespace penmoor::ui {

class Prompts;

class NotesPage : public QWidget {
    Q_OBJECT
  public:
    NotesPage(ProjectState& project, Prompts& prompts, QWidget* parent = nullptr);

    // Shows the open project's notes tree (or none) with an empty memo.
    void ShowProject();
    // Writes the memo into the note it belongs to (before a save). Throws IoError.
    void StoreNoteBeingEdited();
    // The note whose memo holds text not yet stored, with the memo's lines (for the book search).
    std::optional<std::pair<std::int32_t, StringList>> EditedNote() const;
    // Selects the note, as a click on it does; its memo, or null when there is no such note.
    QPlainTextEdit* ShowNote(std::int32_t noteId);

    QPlainTextEdit& Memo() const { return *memNoteMaster; }

  public Q_SLOTS:
    void ToolButton21Click();  // new sub-note
    void ToolButton23Click();  // delete (the tool bar's second button, ToolButton22)
    void ToolButton22Click();  // rename (the third button, ToolButton23)
    void btnSaveNoteClick();
    void ToolButton39Click();  // new top-level note
    // The selected note changed: its text replaces the memo's, which is stored first.
    void tvNotesMasterClick();
    void tvNotesMasterChange();

  protected:
    // The author's first touch of the memo while a note is being filled in finishes it.
    bool eventFilter(QObject* watched, QEvent* event) override;

  Q_SIGNALS:
    // A note could not be read or written; the message says why.
    void CommandFailed(const QString& message);
    // The memo shows another document (each shown note has its own).
    void MemoDocumentReplaced();

  private:
    void AddNote(bool underSelected);
    // Rebuilds the tree view from the core tree and selects the note the memo belongs to.
    void FillTree();
    // Shows the lines in a fresh document of the memo, kept for the note the memo belongs to.
    void ShowMemo(const StringList& lines);
    // Shows the kept document of the note; false when none is kept.
    bool ShowKept(std::int32_t noteId);
    void ShowDocument(QTextDocument* document);
    // Forgets every kept document (the one shown goes when it is replaced).
    void ForgetKept();
    // The memo's lines, all of the note's lines in.
    StringList MemoText();
    // Adds the next lines of the note being filled in; FinishFilling adds all that are left.
    void FillSome();
    void FinishFilling();
    void AppendLines(qsizetype most);
    OutlineTree::Handle SelectedNote() const;
    // Runs a command, turning a file error into CommandFailed.
    template <class Command> void Guarded(Command command);

    ProjectState& project_;
    Prompts& prompts_;
    NotesMaster notes_;

    QToolBar* tbNotesMaster = nullptr;
    QTreeWidget* tvNotesMaster = nullptr;
    QPlainTextEdit* memNoteMaster = nullptr;
    QList<QAction*> commands_;
    bool filling_ = false;  // the memo is being filled with a note's text, not typed into
    // The documents of the notes shown last, newest first: going back to one of them shows it at
    // once, with its undo history. Only the memo writes a note's text, so they stay current.
    struct KeptNote {
        std::int32_t id;
        QTextDocument* document;
    };
    std::deque<KeptNote> kept_;
    // The lines of a long note still to come, and where they go: the end of those already in,
    // which a cursor follows through any edit.
    struct Filling {
        QPointer<QTextDocument> document;
        QStringList lines;
        qsizetype next = 0;
        QTextCursor end;
    };
    Filling rest_;
    QTimer* fillTimer_ = nullptr;
};

}  // namespace penmoor::ui
