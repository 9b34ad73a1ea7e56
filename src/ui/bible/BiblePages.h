#pragma once
// The story bible's area of the main window: the Characters, Locations and Items pages, the usage
// columns computed when a page is entered, cast detection (the pages' Auto-Detect buttons,
// Project > Tools > "Add Char/Location/Items", and the automatic run while a scene page is stored)
// and the Quick Cast List.
//
// One CastDetector serves the open project, so a run after a scene switch searches only the scene
// documents that changed since the last one. Detection writes the stored cast lists only; the
// scene page on screen keeps its own lists, which its next store writes.

#include "core/bible/CastDetection.h"
#include "core/bible/RenameEverywhere.h"
#include "ui/bible/BibleContext.h"

#include <QObject>

#include <span>
#include <string_view>

class QPlainTextEdit;
class QProgressBar;
class QWidget;

namespace penmoor {
class TBigIniFile;
}

namespace penmoor::ui {

class CharacterPage;
class PlacePage;

class BiblePages : public QObject {
    Q_OBJECT
  public:
    // Each holder is a page of the window's page stack with a layout.
    struct Holders {
        QWidget* characters;
        QWidget* locations;
        QWidget* items;
    };
    BiblePages(ProjectState& project, Prompts& prompts, AppSettings& settings, const Holders& holders,
               QProgressBar* progress, QObject* parent = nullptr);

    // Tests replace the dialog and the viewer here.
    BibleContext& Context() { return context_; }
    // The pages' free-text memos, for spell checking.
    QList<QPlainTextEdit*> Memos() const;

    // The project opened or closed: the lists show its records, kept hits are dropped.
    void ShowProject();
    // The window's page stack shows `page`: entering a bible page recomputes its usage columns.
    void PageShown(QWidget* page);
    void RefreshUsageColumns();

    // Detects the kinds in every scene and writes the project file (the pages' buttons, the menu).
    void DetectCast(std::span<const CastKind> kinds);
    // Detects all three kinds into the image a scene page store is about to write.
    void DetectInto(TBigIniFile& projectFile);
    // Puts the cast table on the clipboard.
    void QuickCastListToClipboard();
    // Selects the record in its page; the box that shows the field of the key, or null.
    QWidget* ShowRecordField(BibleKind kind, int slot, std::string_view key);

  Q_SIGNALS:
    // Characters were added, renamed or deleted, or scene lists changed.
    void NameListsChanged();
    void StatusText(const QString& text);
    // A page's "Rename Everywhere" for the record in the slot (-1: none selected).
    void RenameEverywhereWanted(penmoor::BibleKind kind, int slot);

  private:
    CastDetectionOutcome RunDetector(TBigIniFile& projectFile, std::span<const CastKind> kinds);
    void ReportUnreadable(const CastDetectionOutcome& outcome, bool quietly);

    BibleContext context_;
    Holders holders_;
    QProgressBar* progress_;
    QWidget* shownPage_ = nullptr;
    CastDetector detector_;
    CharacterPage* characters_ = nullptr;
    PlacePage* locations_ = nullptr;
    PlacePage* items_ = nullptr;
};

}  // namespace penmoor::ui
