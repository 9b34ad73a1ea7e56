/*
 * Runs the story bible's three pages for the main window. The constructor puts a CharacterPage and
 * two PlacePages into the given holders and turns their Auto-Detect and Rename Everywhere signals
 * into DetectCast calls and RenameEverywhereWanted signals. PageShown records the page on screen,
 * and only a shown bible page gets its usage columns recomputed from the stored project file. Cast
 * detection goes through one detector, either as a full store of the project file (DetectCast) or
 * into an image that a scene store is writing (DetectInto). Unreadable scene documents are
 * reported in a dialog or on the status bar.
 */
#include "ui/bible/BiblePages.h"

#include "core/bible/QuickCastList.h"
#include "core/bible/UsageColumns.h"
#include "core/project/ProjectState.h"
#include "core/storage/TBigIniFile.h"
#include "ui/app/Prompts.h"
#include "ui/app/UiText.h"
#include "ui/bible/CharacterPage.h"
#include "ui/bible/PlacePage.h"

#include <QApplication>
#include <QClipboard>
#include <QLayout>
#include <QProgressBar>

#include <array>
#include <exception>

namespace penmoor::ui {
namespace {

// One-kind spans, passed to DetectCast by each page's Auto-Detect button.
constexpr std::array kCharacters{CastKind::Character};
constexpr std::array kLocations{CastKind::Location};
constexpr std::array kItems{CastKind::Item};

}  // namespace

BiblePages::BiblePages(ProjectState& project, Prompts& prompts, AppSettings& settings, const Holders& holders,
                       QProgressBar* progress, QObject* parent)
    : QObject(parent), context_{project, prompts, settings, ChooseMediaFile, OpenInDefaultViewer}, holders_(holders),
      progress_(progress)
{
    // The pages keep a reference to context_, which lives as long as this object.
    characters_ = new CharacterPage(context_, holders.characters);
    holders.characters->layout()->addWidget(characters_);
    locations_ = new PlacePage(context_, PlacePage::Kind::Location, holders.locations);
    holders.locations->layout()->addWidget(locations_);
    items_ = new PlacePage(context_, PlacePage::Kind::Item, holders.items);
    holders.items->layout()->addWidget(items_);

    connect(characters_, &CharacterPage::NamesChanged, this, &BiblePages::NameListsChanged);
    connect(characters_, &CharacterPage::AutoDetectWanted, this, [this] { DetectCast(kCharacters); });
    connect(locations_, &PlacePage::AutoDetectWanted, this, [this] { DetectCast(kLocations); });
    connect(items_, &PlacePage::AutoDetectWanted, this, [this] { DetectCast(kItems); });
    connect(characters_, &CharacterPage::RenameEverywhereWanted, this,
            [this](int slot) { Q_EMIT RenameEverywhereWanted(BibleKind::Character, slot); });
    connect(locations_, &PlacePage::RenameEverywhereWanted, this,
            [this](int slot) { Q_EMIT RenameEverywhereWanted(BibleKind::Location, slot); });
    connect(items_, &PlacePage::RenameEverywhereWanted, this,
            [this](int slot) { Q_EMIT RenameEverywhereWanted(BibleKind::Item, slot); });
}

QList<QPlainTextEdit*> BiblePages::Memos() const
{
    // The character page's memos come first, then the location memo, then the item memo.
    return characters_->Memos() << locations_->Memo() << items_->Memo();
}

void BiblePages::ShowProject()
{
    detector_.Forget();
    characters_->ShowCharacters();
    locations_->ShowRecords();
    items_->ShowRecords();
}

void BiblePages::PageShown(QWidget* page)
{
    shownPage_ = page;
    RefreshUsageColumns();
}

void BiblePages::RefreshUsageColumns()
{
    const ProjectState& project = context_.project;
    // Nothing is read with no project open, or while the shown page is not one of the three bible
    // holders.
    if (!project.IsOpen() ||
        (shownPage_ != holders_.characters && shownPage_ != holders_.locations && shownPage_ != holders_.items))
        return;
    try {
        // The counts come from the scenes' data as stored; the page on screen is not counted.
        const TBigIniFile& stored = context_.project.StoredFile.Read(project.ProjectFileName);
        // Only the shown page is recomputed; the others get their columns when they are entered.
        if (shownPage_ == holders_.characters)
            characters_->SetUsage(CharacterUsageColumns(stored, project.Outline, project.Chars));
        else if (shownPage_ == holders_.locations)
            locations_->SetUsedIn(LocationsUsedIn(stored, project.Outline, project.Locations));
        else
            items_->SetUsedIn(ItemsUsedIn(stored, project.Outline, project.Items));
    } catch (const std::exception& error) {
        // On failure, only the status bar tells; the columns keep their previous values.
        Q_EMIT StatusText(tr("The usage columns could not be computed: %1").arg(QString::fromLocal8Bit(error.what())));
    }
}

CastDetectionOutcome BiblePages::RunDetector(TBigIniFile& projectFile, std::span<const CastKind> kinds)
{
    const auto progress = [this](std::int32_t scene, std::int32_t scenes) {
        if (!progress_)
            return;
        // A maximum of 0 would turn the bar into a busy marquee that stays after a one-scene book.
        progress_->setMaximum(std::max(1, scenes - 1));
        // For 5 scenes the maximum becomes 4, so the value 4 fills the bar.
        progress_->setValue(scene);
    };
    CastDetectionOutcome outcome = detector_.Run(projectFile, context_.project, kinds, progress);
    if (progress_) {
        // After the run the bar goes back to empty on a 0..100 scale, whether or not detection
        // succeeded.
        progress_->setRange(0, 100);
        progress_->setValue(0);
    }
    return outcome;
}

void BiblePages::DetectCast(std::span<const CastKind> kinds)
{
    ProjectState& project = context_.project;
    if (!project.IsOpen())
        return;
    // A read-only project gets a warning and no detection run.
    if (project.IsReadOnly()) {
        context_.prompts.Message(tr("The project was opened read-only: scene casts cannot be stored."),
                                 Prompts::Icon::Warning);
        return;
    }
    CastDetectionOutcome outcome;
    // Write runs the callback on the project file and stores it. An exception raised in Write,
    // including one from the detector inside the callback, ends in the catch below with nothing
    // reported as stored.
    try {
        // The image the pages hold: unless another writer changed the file, it is not read again.
        project.StoredFile.Write(project.ProjectFileName,
                                 [&](TBigIniFile& projectFile) { outcome = RunDetector(projectFile, kinds); });
    } catch (const std::exception& error) {
        context_.prompts.Message(
            tr("The scene casts could not be stored: %1").arg(QString::fromLocal8Bit(error.what())),
            Prompts::Icon::Error);
        return;
    }
    // Here unreadable scenes are shown in a dialog, since the author asked for the run.
    ReportUnreadable(outcome, false);
    // The name lists and the usage columns are refreshed even when detection found nothing new.
    Q_EMIT NameListsChanged();
    RefreshUsageColumns();
}

void BiblePages::DetectInto(TBigIniFile& projectFile)
{
    // The check stays silent, because the caller is in the middle of a store.
    if (!context_.project.IsOpen() || context_.project.IsReadOnly())
        return;
    // This run reports quietly, on the status bar, so a scene store is not interrupted by a
    // dialog.
    ReportUnreadable(RunDetector(projectFile, kCastKinds), true);
}

void BiblePages::ReportUnreadable(const CastDetectionOutcome& outcome, bool quietly)
{
    if (outcome.unreadable.empty())
        return;
    QStringList lines;
    for (const UnreadableScene& scene : outcome.unreadable)
        lines.append(tr("%1: %2").arg(PathToQString(scene.file), QString::fromLocal8Bit(scene.reason.c_str())));
    const QString summary =
        tr("%n scene document(s) could not be read; their casts were left as stored.", nullptr, lines.size());
    if (quietly) {
        Q_EMIT StatusText(summary);
        return;
    }
    // The dialog lists at most 10 documents; for 13 unreadable ones it shows 10 lines and then
    // "... and 3 more."
    constexpr qsizetype kShown = 10;
    if (lines.size() > kShown) {
        const qsizetype more = lines.size() - kShown;
        lines.resize(kShown);
        lines.append(tr("... and %1 more.").arg(more));
    }
    context_.prompts.Message(summary + QStringLiteral("\n\n") + lines.join(QLatin1Char('\n')), Prompts::Icon::Warning);
}

void BiblePages::QuickCastListToClipboard()
{
    if (!context_.project.IsOpen())
        return;
    // The cast table is built from the project's characters and converted from UTF-8 for the
    // clipboard.
    QApplication::clipboard()->setText(ToQString(QuickCastList(context_.project.Chars)));
}

QWidget* BiblePages::ShowRecordField(BibleKind kind, int slot, std::string_view key)
{
    // Each page selects the record in the slot and finds the box for the key; a kind outside the
    // three returns null.
    switch (kind) {
    case BibleKind::Character:
        return characters_->ShowField(slot, key);
    case BibleKind::Location:
        return locations_->ShowField(slot, key);
    case BibleKind::Item:
        return items_->ShowField(slot, key);
    }
    return nullptr;
}

}  // namespace penmoor::ui
