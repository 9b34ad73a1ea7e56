// The main window's File > Export and File > Import commands: they find the selected outline node,
// check its level, run the core export or import and turn the outcome into messages, the progress
// bar and the status bar.
#include "ui/app/TfrmMain.h"

#include "core/editor/DocumentConverter.h"
#include "core/editor/SceneDocument.h"
#include "core/outline/NodeSections.h"
#include "core/publish/BookPublishing.h"
#include "core/publish/ChapterImport.h"
#include "core/publish/EbookConversion.h"
#include "core/publish/ManuscriptExport.h"
#include "core/storage/ProjectFiles.h"
#include "core/storage/SettingsHome.h"
#include "ui/app/Prompts.h"
#include "ui/app/UiText.h"
#include "ui/editor/RichTextBridge.h"
#include "ui/editor/SceneEditor.h"
#include "ui/editor/SceneTextEdit.h"
#include "ui/outline/OutlineView.h"
#include "ui/publish/PublishTexts.h"

#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTreeWidget>

#include <exception>

namespace penmoor::ui {
namespace {

// The selected outline node, when there is one that the outline still holds.
std::optional<OutlineTree::Handle> SelectedNode(const TfrmMain& window)
{
    // A window without tvProject, or a tree with no current row, gives no selection.
    const QTreeWidgetItem* item = window.tvProject ? window.tvProject->currentItem() : nullptr;
    if (!item)
        return std::nullopt;
    // The row keeps its node id under kNodeIdRole; an id the outline no longer holds gives kNone
    // and so no selection.
    const OutlineTree::Handle node = window.projectState.Outline.FindNodeById(item->data(0, kNodeIdRole).toInt());
    if (node == OutlineTree::kNone)
        return std::nullopt;
    return node;
}

// An outline row for a node the import added.
QTreeWidgetItem* NewOutlineItem(const OutlineTree& outline, OutlineTree::Handle handle)
{
    const OutlineTree::Node& node = outline.At(handle);
    // Created without a parent; the caller's addChild hands it to the tree, which then owns it.
    auto* item = new QTreeWidgetItem;
    item->setText(0, ToQString(node.Text));
    item->setIcon(0, OutlineIcon(node.IconIndex));
    // SelectedNode reads the node id back from kNodeIdRole; the handle is widened to qulonglong so
    // it fits a QVariant.
    item->setData(0, kNodeIdRole, node.NodeId);
    item->setData(0, kNodeHandleRole, static_cast<qulonglong>(handle));
    return item;
}

// Built anew on each call from the window's project state and settings, so an export sees current
// values.
PublishSource SourceOf(TfrmMain& window)
{
    ProjectState& state = window.projectState;
    return PublishSource{state.ProjectFileName,
                         state.Header,
                         state.Outline,
                         SettingsFileIn(window.settingsHome),
                         window.settings.IncludeWarnTag,
                         state.ProjectWordTotal()};
}

// The progress bar follows a long export and is back at 0, in its normal style, afterwards.
class ProgressShown {
  public:
    // Holds the bar without owning it; a null bar turns each member into a no-op.
    explicit ProgressShown(QProgressBar* bar) : bar_(bar) {}
    // Runs when the command's try block ends, by return or exception, setting the bar back to 0 to
    // 100 and empty, which also ends the busy style.
    ~ProgressShown()
    {
        if (!bar_)
            return;
        bar_->setRange(0, 100);
        bar_->setValue(0);
    }
    // Copies are forbidden, so a single object resets the bar.
    ProgressShown(const ProgressShown&) = delete;
    ProgressShown& operator=(const ProgressShown&) = delete;

    // Position among count; pending events run so that the window stays drawn.
    PublishProgress Callback(int maximumOffset) const
    {
        // Example: a count of 10 with offset -1 gives a range of 0 to 9; a count of 0 with -1
        // clamps to 0, and a 0 to 0 range is drawn as busy. Both position and count are cast to
        // int.
        return [bar = bar_, maximumOffset](std::size_t position, std::size_t count) {
            if (!bar)
                return;
            bar->setRange(0, std::max(0, static_cast<int>(count) + maximumOffset));
            bar->setValue(static_cast<int>(position));
            // Pending paint events run between steps; user input is held back until the command
            // ends.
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

// What the Scene exports write: the editor's content when it shows the Scene, else the Scene's
// stored document.
RichDocument SceneContent(const TfrmMain& window, OutlineTree::Handle scene)
{
    const auto document =
        SceneDocumentName(window.projectState.ScenesFolder(), window.projectState.Outline.At(scene).NodeId);
    // sceneEditor is checked for null first; when it shows this Scene's file, the unsaved editor
    // text is exported.
    if (window.sceneEditor && window.sceneEditor->DocumentFile() == document)
        return window.sceneEditor->Document();
    std::optional<SceneDocument> stored = LoadSceneDocument(document);
    // A Scene whose document fails to load exports as empty.
    return stored ? std::move(stored->document) : RichDocument{};
}

void ExportSelected(TfrmMain& window, ExportUnit unit, ExportFormat format)
{
    // No selection: nothing happens and no message is shown.
    const std::optional<OutlineTree::Handle> node = SelectedNode(window);
    if (!node)
        return;
    // Wrong level: a message and no export.
    if (window.projectState.Outline.At(*node).Level != LevelOf(unit)) {
        window.UserPrompts().Message(ToQString(publish_text::WrongLevel(unit)));
        return;
    }
    try {
        // Declared inside the try block, so the bar is reset before the catch runs.
        const ProgressShown progress(window.pbar);
        // Chapter and Part exports get a pointer to an empty document.
        const RichDocument content = unit == ExportUnit::Scene ? SceneContent(window, *node) : RichDocument{};
        const ExportOutcome outcome =
            ExportNode(SourceOf(window), unit, *node, format, &content, progress.Callback(-1));
        // Only the file name, not its folder, goes to the status bar; other statuses show nothing.
        if (outcome.status == ExportStatus::NoScenes)
            window.ShowStatus(QStringLiteral("The chapter has no scenes: nothing exported"));
        else if (outcome.status == ExportStatus::Written)
            window.ShowStatus(QStringLiteral("Output to ") + PathToQString(outcome.file.filename()));
    } catch (const std::exception& error) {
        // The text of any std::exception raised above goes to ApplicationProperties1Exception.
        window.ApplicationProperties1Exception(QString::fromUtf8(error.what()));
    }
}

// Notes are joined by blank lines; an empty list gives an empty string.
QString NotesText(const StringList& notes)
{
    QStringList lines;
    for (const std::string& note : notes)
        lines << QString::fromUtf8(note);
    return lines.join(QStringLiteral("\n\n"));
}

}  // namespace

// MenuItem72Click and MenuItem75Click export the Scene as RTF and as text; 73 and 78 do the same
// for a Chapter, and 74 and 80 for a Part.
void TfrmMain::MenuItem72Click()
{
    ExportSelected(*this, ExportUnit::Scene, ExportFormat::Rtf);
}

void TfrmMain::MenuItem75Click()
{
    ExportSelected(*this, ExportUnit::Scene, ExportFormat::Txt);
}

void TfrmMain::MenuItem73Click()
{
    ExportSelected(*this, ExportUnit::Chapter, ExportFormat::Rtf);
}

void TfrmMain::MenuItem78Click()
{
    ExportSelected(*this, ExportUnit::Chapter, ExportFormat::Txt);
}

void TfrmMain::MenuItem74Click()
{
    ExportSelected(*this, ExportUnit::Part, ExportFormat::Rtf);
}

void TfrmMain::MenuItem80Click()
{
    ExportSelected(*this, ExportUnit::Part, ExportFormat::Txt);
}

void TfrmMain::mnuTemplatePowerClick()
{
    prompts_.Message(QStringLiteral("Not Yet Implemented...Coming Soon"));
}

void TfrmMain::mnuCalibrePubClick()
{
    try {
        // The book is made from the stored scene documents: what the author has changed on the page
        // shown goes into them first, as it would on moving to another node.
        if (EditorModified())
            StoreNodePage(projectState.CurrentNodeId, projectState.CurrentNodeLevel);
        // Created after the page is stored, so the bar follows only the making of the book.
        const ProgressShown progress(pbar);
        BookOptions options;
        options.ebook = EbookMode::Auto;
        options.toCalibre = settings.ToCalibre;
        // The book gets a picture converter only when a program named convert is found on the
        // search path.
        if (const auto convert = FindProgramOnPath("convert"))
            options.pictureConverter = *convert;
        // The locale's BCP 47 name, such as en-US, goes through ToWindows1252 before it becomes
        // the language.
        options.language = ToWindows1252(QLocale().bcp47Name());
        options.modified = QDateTime::currentSecsSinceEpoch();
        // The lambda holds progress by reference; progress lives until the try block ends.
        options.beforeConversion = [&progress] { progress.Busy(); };
        // Offset 0 makes the bar's maximum equal to the count.
        const BookOutcome outcome = PublishBook(SourceOf(*this), options, progress.Callback(0));
        // NothingToExport ends with a message only.
        if (outcome.status == BookStatus::NothingToExport) {
            prompts_.Message(QStringLiteral("Nothing to export"));
            return;
        }
        if (!outcome.epub.empty())
            ShowStatus(QStringLiteral("Output to ") + PathToQString(outcome.epub.filename()));
        // All notes go into one warning.
        if (!outcome.notes.empty())
            prompts_.Message(NotesText(outcome.notes), Prompts::Icon::Warning);
    } catch (const std::exception& error) {
        ApplicationProperties1Exception(QString::fromUtf8(error.what()));
    }
}

void TfrmMain::MenuItem8Click()
{
    QFileDialog dlgOpenRTF(this, QStringLiteral("Import Scene"), QString(), QStringLiteral("Rich Text Files (*.rtf)"));
    dlgOpenRTF.setObjectName(QStringLiteral("dlgOpenRTF"));
    // Only an existing file can be chosen.
    dlgOpenRTF.setFileMode(QFileDialog::ExistingFile);
    dlgOpenRTF.setAcceptMode(QFileDialog::AcceptOpen);
    // Cancelling or an empty selection ends the command.
    if (dlgOpenRTF.exec() != QDialog::Accepted || dlgOpenRTF.selectedFiles().isEmpty())
        return;
    // The editor tab and scene page are brought forward before the check, so they show even when
    // the import stops there.
    pcEditingTools->setCurrentWidget(tsEditor);
    pcSceneChapterPart->setCurrentWidget(tsScene);
    // The text goes into the Scene the editor shows; an editor that shows none could keep it nowhere.
    if (sceneEditor->DocumentFile().empty()) {
        prompts_.Message(QStringLiteral("Select the scene to import into first"));
        return;
    }
    try {
        DocumentConverter converter;
        converter.Load(QStringToPath(dlgOpenRTF.selectedFiles().constFirst()));
        RichTextBridge::Fill(*sceneEditor->reEdit->document(), converter.Document());
        // Zoom is applied after the fill, so it acts on the new content.
        sceneEditor->ApplyZoom();
        // Marks the imported text as an unsaved change of the Scene the editor shows.
        sceneEditor->SetModified(true);
    } catch (const std::exception& error) {
        ApplicationProperties1Exception(QString::fromUtf8(error.what()));
    }
}

void TfrmMain::MenuItem49Click()
{
    // With a project open the dialog starts in its export folder; otherwise the dialog picks the
    // start folder.
    QFileDialog dlgOpenRTF(this, QStringLiteral("Import Chapter"),
                           projectState.IsOpen() ? PathToQString(ExportFolder(projectState.ProjectFileName))
                                                 : QString(),
                           QStringLiteral("Rich Text Files (*.rtf)"));
    dlgOpenRTF.setObjectName(QStringLiteral("dlgOpenRTF"));
    dlgOpenRTF.setFileMode(QFileDialog::ExistingFile);
    dlgOpenRTF.setAcceptMode(QFileDialog::AcceptOpen);
    if (dlgOpenRTF.exec() != QDialog::Accepted || dlgOpenRTF.selectedFiles().isEmpty())
        return;
    // The chapter goes into the selected Part, the node whose page is shown beside the editor.
    const std::optional<OutlineTree::Handle> part = SelectedNode(*this);
    // Checked after the file is chosen: no open project, a tab other than the editor, no selection
    // or a node not at level 0 ends the command without a message.
    if (!projectState.IsOpen() || pcEditingTools->currentWidget() != tsEditor || !part ||
        projectState.Outline.At(*part).Level != 0)
        return;
    try {
        const ChapterImportOutcome outcome = ImportChapter(QStringToPath(dlgOpenRTF.selectedFiles().constFirst()),
                                                           projectState.Outline, *part, projectState.ScenesFolder());
        // The project is marked changed even when the Part's row is not found below.
        projectState.MarkChanged();
        // When the Part's row is not found, no rows are added, but the status bar still reports
        // the import.
        if (QTreeWidgetItem* partItem = FindOutlineItem(tvProject, *part)) {
            QTreeWidgetItem* chapterItem = NewOutlineItem(projectState.Outline, outcome.chapter);
            // Rows go one level down: the chapter and its direct children.
            for (const OutlineTree::Handle scene : projectState.Outline.At(outcome.chapter).Children)
                chapterItem->addChild(NewOutlineItem(projectState.Outline, scene));
            partItem->addChild(chapterItem);
            partItem->setExpanded(true);
            chapterItem->setExpanded(true);
            // The new chapter row becomes the current row, expanded under its expanded Part.
            tvProject->setCurrentItem(chapterItem);
        }
        // The count comes from the import outcome, so three scenes show as "Chapter Imported: 3
        // scenes".
        ShowStatus(QStringLiteral("Chapter Imported: %1 scenes").arg(outcome.sceneCount));
    } catch (const std::exception& error) {
        ApplicationProperties1Exception(QString::fromUtf8(error.what()));
    }
}

}  // namespace penmoor::ui
