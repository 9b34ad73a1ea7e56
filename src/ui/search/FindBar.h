#pragma once
// The find bar under the scene editor: a pattern with match case, whole words and regular
// expressions, next and previous, and a replace row with Replace and Replace All. Every match is
// shown with the text box's extra selections, so nothing of the search reaches the document; the
// count says which match is selected ("3 of 17"). An invalid pattern is said in the bar itself.
//
// Keys while the bar is open and the text box or the bar has the focus: Enter and F3 find the
// next match, Shift+Enter and Shift+F3 the previous one, Esc closes the bar.
//
// Matching runs on each paragraph's text as UTF-8 (the search core's offsets are bytes) and the
// matches are mapped back to the document's positions (UTF-16 code units).

#include "core/search/TextPattern.h"

#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTextDocument;
class QTimer;
class QToolButton;

namespace penmoor::ui {

class SceneTextEdit;

class FindBar : public QWidget {
    Q_OBJECT
  public:
    // A match as document positions.
    struct Match {
        int start = 0;
        int end = 0;
        bool operator==(const Match&) const = default;
    };
    // More matches than this are counted but not all highlighted (painting would crawl).
    static constexpr std::size_t kMaxHighlighted = 5000;

    explicit FindBar(SceneTextEdit& edit, QWidget* parent = nullptr);

    // Shows the bar with the find box focused and its text selected; withReplace shows the
    // replace row too. A selection of one line becomes the pattern.
    void OpenFind();
    void OpenReplace();
    void Close();

    void FindNext();
    void FindPrevious();
    // Replaces the selected match, then selects the next one; when the selection is no match,
    // only finds the next. One undo step.
    void ReplaceCurrent();
    // Replaces every match of the scene in one undo step; the caret stays where it was.
    void ReplaceAll();

    const std::vector<Match>& Matches() const { return matches_; }
    // The text of the count label ("3 of 17", "No matches", or why the pattern is invalid).
    QString CountText() const;
    bool PatternInvalid() const { return patternError_.has_value(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildControls();
    void ConnectDocument();
    // Compiles the pattern and finds every match again.
    void Refresh();
    void Highlight();
    void ShowCount();
    std::optional<TextPattern> CompilePattern();
    // The index of the match the text box's selection is, or -1.
    int SelectedMatch() const;
    void SelectMatch(std::size_t index);
    // The replacement for the match, regex groups filled in from its paragraph.
    QString ReplacementFor(const Match& match) const;
    void Open(bool withReplace);

    SceneTextEdit& edit_;
    QPointer<QTextDocument> document_;
    std::optional<TextPattern> pattern_;
    std::optional<QString> patternError_;
    std::vector<Match> matches_;
    QTimer* refreshTimer_ = nullptr;

    QLineEdit* edtFind = nullptr;
    QLineEdit* edtReplace = nullptr;
    QToolButton* btnFindPrevious = nullptr;
    QToolButton* btnFindNext = nullptr;
    QCheckBox* chkMatchCase = nullptr;
    QCheckBox* chkWholeWords = nullptr;
    QCheckBox* chkRegex = nullptr;
    QLabel* lblMatches = nullptr;
    QToolButton* btnCloseFind = nullptr;
    QWidget* replaceRow_ = nullptr;
    QToolButton* btnReplace = nullptr;
    QToolButton* btnReplaceAll = nullptr;
};

}  // namespace penmoor::ui
