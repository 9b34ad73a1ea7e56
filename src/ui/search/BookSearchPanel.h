#pragma once
// The book search panel: searches the text of every scene as the author types (the scene being
// edited as the editor holds it), lists the hits grouped by Part, Chapter and Scene with a line of
// context each, and shows a hit's scene with the hit selected when it is clicked.
//
// With a replacement, each hit shows what it would become and carries a tick box; "Replace Ticked"
// stores the page shown, replaces the ticked hits in their scene documents (all of them or none),
// stores the changed scenes' word counts and reloads the scene shown when it changed. The replace
// can be undone as one step (Edit > Undo Replace in Book): every document gets its bytes back.
//
// The scene texts are kept between searches (BookTexts): the scene editor says which document it
// wrote, and the documents' sizes and times are looked at again only after the outline changed,
// after an external editing session and when the program becomes active again (another program
// may have written them meanwhile). They are forgotten when another project opens.
//
// By choice ("Notes and bible"), the notes and the bible records' text fields are searched too,
// the note being edited as its memo holds it; their hits are listed in groups of their own after
// the scenes' and shown, on a click, in their page with the match selected. Only scene text is
// replaced. Searching never writes anything.

#include "core/bible/RenameEverywhere.h"
#include "core/search/BookReplace.h"
#include "core/search/BookSearch.h"
#include "core/search/NotesAndBibleSearch.h"
#include "core/search/TextPattern.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace penmoor {
class ProjectState;
}

namespace penmoor::ui {

class NodePages;
class OutlinePane;
class Prompts;
class SceneEditor;

class BookSearchPanel : public QWidget {
    Q_OBJECT
  public:
    // Typing waits this long before the book is searched again.
    static constexpr int kSearchDelayMs = 200;
    // Hits listed at most; a search with more says so (and replaces only those listed).
    static constexpr std::size_t kMaxListed = 5000;

    BookSearchPanel(ProjectState& project, Prompts& prompts, SceneEditor& editor, NodePages& pages,
                    OutlinePane& outline, QWidget* parent = nullptr);

    // The pages of the notes and the bible, as the window reaches them.
    struct MemoViews {
        // The note whose memo holds text not yet stored, with its lines.
        std::function<std::optional<std::pair<std::int32_t, StringList>>()> editedNote;
        // Shows the note, or the record's field, in its page; the text box that holds it, or null.
        std::function<QWidget*(std::int32_t noteId)> showNote;
        std::function<QWidget*(BibleKind kind, int slot, std::string_view key)> showRecordField;
    };
    void SetMemoViews(MemoViews views) { views_ = std::move(views); }

    // Focuses the pattern box with its text selected; a selection of the editor becomes the pattern.
    void Focus();
    // The pattern, options and replacement, as the author would set them.
    void SetSearch(const QString& pattern, SearchOptions options, const QString& replacement = {});
    // Searches now (typing searches after a pause).
    void Search();
    // Replaces the ticked hits; false when nothing was replaced.
    bool ReplaceTicked();
    bool CanUndoReplace() const { return undo_.has_value(); }
    void UndoReplace();
    // Another project was opened or the project closed: texts, hits and the undo go.
    void ForgetProject();

    const std::vector<BookHit>& Hits() const { return hits_; }
    // The hits in notes and bible fields, when they are searched.
    const std::vector<MemoHit>& MemoHits() const { return memoHits_; }
    QTreeWidget* Results() const { return tvBookHits; }
    // The hit's row in the results.
    QTreeWidgetItem* ItemOfHit(std::size_t index) const;
    QTreeWidgetItem* ItemOfMemoHit(std::size_t index) const;
    void ShowHit(std::size_t index);
    void ShowMemoHit(std::size_t index);

  Q_SIGNALS:
    // A hit's scene is to be shown: the window brings the editor's page into view.
    void ScenePageWanted();
    void StatusText(const QString& text);
    // Whether Undo Replace in Book can be done changed.
    void UndoChanged(bool available);

  private:
    // The row whose data under the role holds the index.
    QTreeWidgetItem* ItemWithIndex(int role, std::size_t index) const;
    struct Undo {
        BookReplaceUndo documents;
        // The documents' bytes as the replace left them, to tell whether the author changed them since.
        std::unordered_map<std::int32_t, std::string> written;
        // The word counts stored before the replace.
        std::vector<SceneWordCount> wordCounts;
    };

    void BuildControls();
    std::optional<TextPattern> CompilePattern();
    // Brings the kept scene texts up to date; what could not be read, said for the hit count.
    QStringList RefreshTexts();
    // Searches the notes and bible records; what could not be read, said for the hit count.
    QStringList SearchNotesAndBible();
    void ShowHits();
    void ShowMemoHits();
    // The note's title or the record's name.
    QString MemoOwnerName(const MemoHit& hit) const;
    QTreeWidgetItem* GroupItem(std::int32_t sceneId, std::unordered_map<std::uint32_t, QTreeWidgetItem*>& groups);
    // Reloads the scene shown when its document is one of these.
    void ReloadShownScene(const std::vector<std::int32_t>& sceneIds);
    void StoreWordCounts(const std::vector<SceneWordCount>& counts);
    std::vector<SceneWordCount> StoredWordCounts(const std::vector<std::int32_t>& sceneIds) const;
    QString SceneName(std::int32_t sceneId) const;
    void SetUndo(std::optional<Undo> undo);
    // Writes the page shown (the scene text included); false, said to the author, when it cannot be.
    bool StoreShownPage();

    ProjectState& project_;
    Prompts& prompts_;
    SceneEditor& editor_;
    NodePages& pages_;
    OutlinePane& outline_;
    BookTexts texts_;
    std::optional<TextPattern> pattern_;
    std::vector<BookHit> hits_;
    std::vector<MemoHit> memoHits_;
    bool truncated_ = false;
    // The scene last given to the kept texts as the editor holds it.
    std::int32_t editorScene_ = -1;
    MemoViews views_;
    bool tickToggled_ = false;  // the click that comes now ticked a hit
    std::optional<Undo> undo_;
    QTimer* searchTimer_ = nullptr;

    QLineEdit* edtBookFind = nullptr;
    QCheckBox* chkBookMatchCase = nullptr;
    QCheckBox* chkBookWholeWords = nullptr;
    QCheckBox* chkBookRegex = nullptr;
    QCheckBox* chkBookNotesBible = nullptr;
    QLineEdit* edtBookReplace = nullptr;
    QPushButton* btnReplaceInBook = nullptr;
    QLabel* lblBookHits = nullptr;
    QTreeWidget* tvBookHits = nullptr;
};

}  // namespace penmoor::ui
