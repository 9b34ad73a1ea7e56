/*
 * Carries out the export and import commands through the references it is given: the project
 * state, prompts, settings and the outline, page, editor and progress areas. Each command reads
 * the selected node from the outline area and checks it. It then calls the core export, book or
 * import function with a PublishSource built fresh from the project. It reports through prompts or
 * the StatusText and CommandFailed signals. A ProgressShown object lives for the length of each
 * long command, feeding the progress bar and setting it back when the command ends, also when an
 * exception ends it.
 */
#include "ui/publish/Publishing.h"

#include "core/editor/DocumentConverter.h"
#include "core/editor/SceneDocument.h"
#include "core/outline/NodeSections.h"
#include "core/project/ProjectState.h"
#include "core/publish/BookPublishing.h"
#include "core/publish/ChapterImport.h"
#include "core/publish/EbookConversion.h"
#include "core/storage/AppSettings.h"
#include "core/storage/ProjectFiles.h"
#include "core/storage/SettingsHome.h"
#include "ui/app/Prompts.h"
#include "ui/app/UiText.h"
#include "ui/editor/SceneEditor.h"
#include "ui/outline/NodePages.h"
#include "ui/outline/OutlinePane.h"
#include "ui/publish/PublishTexts.h"

#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QLocale>
#include <QProgressBar>

#include <exception>

namespace penmoor::ui {
namespace {

// The progress bar follows a long export and is back at 0, in its normal style, afterwards.
class ProgressShown {
  public:
    // Holds the bar without owning it; a null bar makes every member do nothing.
    explicit ProgressShown(QProgressBar* bar) : bar_(bar) {}
    // Runs when the command's try block ends, also while an exception unwinds, so the bar leaves
    // the busy style that Busy set and shows empty.
    ~ProgressShown()
    {
        if (!bar_)
            return;
        bar_->setRange(0, 100);
        bar_->setValue(0);
    }
    // Not copyable, so a single object resets the bar.
    ProgressShown(const ProgressShown&) = delete;
    ProgressShown& operator=(const ProgressShown&) = delete;

    // Position among count; pending events run so that the window stays drawn.
    PublishProgress Callback(int maximumOffset) const
    {
        // The bar is captured by value, so the callback does not refer to this object. The maximum
        // is count plus maximumOffset: with 5 items and an offset of -1 the range is 0 to 4, so
        // position 4 fills it; a count of 0 with -1 clamps to 0.
        return [bar = bar_, maximumOffset](std::size_t position, std::size_t count) {
            if (!bar)
                return;
            bar->setRange(0, std::max(0, static_cast<int>(count) + maximumOffset));
            bar->setValue(static_cast<int>(position));
            // Pending paint events run between steps, while clicks and keys wait until the command
            // is over.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
    }

    // The running (marquee) style while an outside converter works.
    void Busy() const
    {
        if (!bar_)
            return;
        // A 0 to 0 range switches QProgressBar to its busy indicator.
        bar_->setRange(0, 0);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

  private:
    QProgressBar* bar_;
};

// Joins the notes with a blank line between them, each read as UTF-8: notes "a" and "b" give
// "a\n\nb", and no notes give an empty string.
QString NotesText(const StringList& notes)
{
    QStringList lines;
    for (const std::string& note : notes)
        lines << QString::fromUtf8(note);
    return lines.join(QStringLiteral("\n\n"));
}

}  // namespace

// Keeps references, not copies, to the project, prompts, settings and settings folder, so each of
// these must outlive this object; `window` becomes the QObject parent, so the window deletes it.
Publishing::Publishing(ProjectState& project, Prompts& prompts, const AppSettings& settings,
                       const std::filesystem::path& settingsHome, const Areas& areas, QWidget* window)
    : QObject(window), project_(project), prompts_(prompts), settings_(settings), settingsHome_(settingsHome),
      areas_(areas), window_(window)
{
}

PublishSource Publishing::Source() const
{
    // Built anew on each call, so an export sees the outline, header and word total as they are at
    // that moment.
    return PublishSource{project_.ProjectFileName,      project_.Header,          project_.Outline,
                         SettingsFileIn(settingsHome_), settings_.IncludeWarnTag, project_.ProjectWordTotal()};
}

// The selected outline node, when there is one that the outline still holds.
std::optional<OutlineTree::Handle> Publishing::SelectedNode() const
{
    // A negative id stands for no selection.
    const int nodeId = areas_.outline.SelectedNodeId();
    if (nodeId < 0)
        return std::nullopt;
    const OutlineTree::Handle node = project_.Outline.FindNodeById(nodeId);
    // The id may name a node the outline no longer has; that counts as no selection.
    if (node == OutlineTree::kNone)
        return std::nullopt;
    return node;
}

// What the Scene exports write: the editor's content when it shows the Scene, else the Scene's
// stored document.
RichDocument Publishing::SceneContent(OutlineTree::Handle scene) const
{
    const auto document = SceneDocumentName(project_.ScenesFolder(), project_.Outline.At(scene).NodeId);
    // When the editor shows this Scene's file, its unsaved text is what gets exported.
    if (areas_.editor.DocumentFile() == document)
        return areas_.editor.Document();
    std::optional<SceneDocument> stored = LoadSceneDocument(document);
    // A document that cannot be loaded exports as an empty one.
    return stored ? std::move(stored->document) : RichDocument{};
}

void Publishing::ExportSelected(ExportUnit unit, ExportFormat format)
{
    // With no selection the command does nothing and shows no message.
    const std::optional<OutlineTree::Handle> node = SelectedNode();
    if (!node)
        return;
    // LevelOf gives the outline level the unit's node must have; a mismatch only shows the
    // message.
    if (project_.Outline.At(*node).Level != LevelOf(unit)) {
        prompts_.Message(ToQString(publish_text::WrongLevel(unit)));
        return;
    }
    try {
        // Declared inside the try block, so its destructor resets the bar before the catch runs.
        const ProgressShown progress(areas_.progress);
        // Only Scene exports need content; Chapter and Part exports receive a pointer to an empty
        // document.
        const RichDocument content = unit == ExportUnit::Scene ? SceneContent(*node) : RichDocument{};
        // Offset -1 makes the bar's maximum one less than the count.
        const ExportOutcome outcome = ExportNode(Source(), unit, *node, format, &content, progress.Callback(-1));
        // Any status other than NoScenes and Written leaves the status text as it is.
        if (outcome.status == ExportStatus::NoScenes)
            Q_EMIT StatusText(QStringLiteral("The chapter has no scenes: nothing exported"));
        else if (outcome.status == ExportStatus::Written)
            Q_EMIT StatusText(QStringLiteral("Output to ") + PathToQString(outcome.file));
    } catch (const std::exception& error) {
        // Any std::exception from the steps above becomes a CommandFailed signal carrying its
        // text.
        Q_EMIT CommandFailed(QString::fromUtf8(error.what()));
    }
}

void Publishing::ExportViaTemplates()
{
    prompts_.Message(QStringLiteral("Not Yet Implemented...Coming Soon"));
}

void Publishing::ExportBook()
{
    try {
        // The book is made from the stored scene documents: what the author has changed on the page
        // shown goes into them first, as it would on moving to another node.
        if (areas_.pages.IsModified())
            areas_.pages.Store(project_.CurrentNodeId, project_.CurrentNodeLevel);
        const ProgressShown progress(areas_.progress);
        BookOptions options;
        options.ebook = EbookMode::Auto;
        options.toCalibre = settings_.ToCalibre;
        // The picture converter is set only when a program named convert is found on the search
        // path.
        if (const auto convert = FindProgramOnPath("convert"))
            options.pictureConverter = *convert;
        // The locale's BCP 47 name, such as en-US, becomes the book's language.
        options.language = ToCoreText(QLocale().bcp47Name());
        // The modification time is now, in whole seconds since the epoch.
        options.modified = QDateTime::currentSecsSinceEpoch();
        // The lambda refers to progress, which lives until the end of the try block.
        options.beforeConversion = [&progress] { progress.Busy(); };
        // Offset 0 makes the bar's maximum equal to the count.
        const BookOutcome outcome = PublishBook(Source(), options, progress.Callback(0));
        // NothingToExport ends the command with a message and no status text.
        if (outcome.status == BookStatus::NothingToExport) {
            prompts_.Message(QStringLiteral("Nothing to export"));
            return;
        }
        // An empty epub path means no status text.
        if (!outcome.epub.empty())
            Q_EMIT StatusText(QStringLiteral("Output to ") + PathToQString(outcome.epub));
        // All notes are shown together in one warning, after the status text.
        if (!outcome.notes.empty())
            prompts_.Message(NotesText(outcome.notes), Prompts::Icon::Warning);
    } catch (const std::exception& error) {
        Q_EMIT CommandFailed(QString::fromUtf8(error.what()));
    }
}

std::optional<QString> Publishing::AskForRtfFile(const QString& title, const QString& folder) const
{
    QFileDialog dlgOpenRTF(window_, title, folder, QStringLiteral("Rich Text Files (*.rtf)"));
    dlgOpenRTF.setObjectName(QStringLiteral("dlgOpenRTF"));
    // ExistingFile lets only a file that exists be chosen.
    dlgOpenRTF.setFileMode(QFileDialog::ExistingFile);
    dlgOpenRTF.setAcceptMode(QFileDialog::AcceptOpen);
    // Cancelling and an empty selection both give nothing.
    if (dlgOpenRTF.exec() != QDialog::Accepted || dlgOpenRTF.selectedFiles().isEmpty())
        return std::nullopt;
    return dlgOpenRTF.selectedFiles().constFirst();
}

void Publishing::ImportScene()
{
    const std::optional<QString> chosen = AskForRtfFile(QStringLiteral("Import Scene"), QString());
    if (!chosen)
        return;
    // Emitted before the editor check, so the scene page is asked for even when the import then
    // stops.
    Q_EMIT ScenePageWanted();
    // The text goes into the Scene the editor shows; an editor that shows none could keep it nowhere.
    SceneEditor& editor = areas_.editor;
    // An empty DocumentFile means the editor shows no Scene.
    if (editor.DocumentFile().empty()) {
        prompts_.Message(QStringLiteral("Select the scene to import into first"));
        return;
    }
    try {
        DocumentConverter converter;
        converter.Load(QStringToPath(*chosen));
        editor.ShowImportedDocument(converter.Document());
    } catch (const std::exception& error) {
        Q_EMIT CommandFailed(QString::fromUtf8(error.what()));
    }
}

void Publishing::ImportChapter(bool projectEditorShown)
{
    // When a project is open the dialog starts in its export folder; otherwise the empty folder
    // leaves the start to the dialog.
    const std::optional<QString> chosen =
        AskForRtfFile(QStringLiteral("Import Chapter"),
                      project_.IsOpen() ? PathToQString(ExportFolder(project_.ProjectFileName)) : QString());
    if (!chosen)
        return;
    // The chapter goes into the selected Part, the node whose page is shown beside the editor.
    const std::optional<OutlineTree::Handle> part = SelectedNode();
    // Checked only after the file is chosen; when any condition fails the command ends with no
    // message. The Part is the node at level 0.
    if (!project_.IsOpen() || !projectEditorShown || !part || project_.Outline.At(*part).Level != 0)
        return;
    try {
        const ChapterImportOutcome outcome =
            penmoor::ImportChapter(QStringToPath(*chosen), project_.Outline, *part, project_.ScenesFolder());
        // The project is marked changed before the outline area is asked to show the new chapter.
        project_.MarkChanged();
        areas_.outline.ShowAddedChapter(*part, outcome.chapter);
        Q_EMIT StatusText(QStringLiteral("Chapter Imported: %1 scenes").arg(outcome.sceneCount));
    } catch (const std::exception& error) {
        Q_EMIT CommandFailed(QString::fromUtf8(error.what()));
    }
}

}  // namespace penmoor::ui
