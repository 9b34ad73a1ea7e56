/*
 * Ties the Part page, the Chapter page and the scene property panel, together with the scene
 * editor, to the open project. Show stores the page on screen, clears everything with Forget, and
 * fills the page of the new node from the project file. Store and StoreInto write the page back.
 * The snapshots shownPart_, shownChapter_ and shownScene_ hold each page as it was filled, so
 * IsModified can compare the current fields with them. The project's CurrentNodeId and
 * CurrentNodeLevel bind the page to its node; they are set only after a page is filled, and Store
 * refuses any other ID or level.
 */
#include "ui/outline/NodePages.h"

#include "core/outline/NodeReports.h"
#include "core/outline/NodeSections.h"
#include "core/project/ProjectState.h"
#include "core/storage/TBigIniFile.h"
#include "ui/app/UiText.h"
#include "ui/editor/SceneEditor.h"
#include "ui/outline/ChapterPage.h"
#include "ui/outline/PartPage.h"
#include "ui/outline/ScenePropertyPanel.h"

#include <QLayout>

namespace penmoor::ui {
namespace {

// Gathers each record's display name in record order, for the scene panel's pick lists.
template <class Rec> StringList Names(const RecordList<Rec>& records)
{
    StringList names;
    names.reserve(records.Records().size());
    for (const Rec& record : records.Records())
        names.push_back(RecordName(record));
    return names;
}

}  // namespace

NodePages::NodePages(ProjectState& project, SceneEditor& editor, QWidget* partHolder, QWidget* chapterHolder,
                     QWidget* sceneHolder, QObject* parent)
    : QObject(parent), project_(project), editor_(editor)
{
    partPage_ = new PartPage(partHolder);
    partHolder->layout()->addWidget(partPage_);
    connect(partPage_, &PartPage::lvChaptersDblClick, this, &NodePages::ChapterRowActivated);

    chapterPage_ = new ChapterPage(chapterHolder);
    chapterHolder->layout()->addWidget(chapterPage_);
    connect(chapterPage_, &ChapterPage::lvScenesDblClick, this, &NodePages::SceneRowActivated);

    scenePanel_ = new ScenePropertyPanel(sceneHolder);
    // Tall enough for the navigator and each detail page without scrolling.
    scenePanel_->setMinimumHeight(230);
    sceneHolder->layout()->addWidget(scenePanel_);
}

int NodePages::ChosenChapterRow() const
{
    return partPage_->ChosenRowNodeId();
}

int NodePages::ChosenSceneRow() const
{
    return chapterPage_->ChosenRowNodeId();
}

void NodePages::RefreshLists()
{
    const bool open = project_.IsOpen();
    // With no project open each list is emptied, so names from an earlier project are not left on
    // offer.
    scenePanel_->SetNameLists(open ? Names(project_.Chars) : StringList{},
                              open ? Names(project_.Locations) : StringList{},
                              open ? Names(project_.Items) : StringList{});
    const TProjectFile& header = project_.Header;
    scenePanel_->SetRatingCaptions({ToQString(header.RateNameOne), ToQString(header.RateNameTwo),
                                    ToQString(header.RateNameThree), ToQString(header.RateNameFour)});
}

void NodePages::ThreadsChanged()
{
    // When the shown page is not a Scene bound to a node there are no stored marks to read, so
    // only the panel's thread list is refreshed.
    if (KindOfLevel(project_.CurrentNodeLevel) != NodeKind::Scene || project_.CurrentNodeId < 0) {
        scenePanel_->SetThreads(project_.Threads);
        return;
    }
    const TBigIniFile& ini = project_.StoredFile.Read(project_.ProjectFileName);
    // The fields on screen are kept and only their Threads are replaced from the file, so edits
    // elsewhere on the page survive the refill.
    SceneNodeData page = scenePanel_->Collect();
    page.Threads = SceneNodeData::Read(ini, project_.CurrentNodeId, project_.Threads.size()).Threads;
    scenePanel_->ShowScene(page, project_.Threads);
    // Snapshot taken again, so the refilled thread marks alone do not make IsModified report a
    // change.
    shownScene_ = scenePanel_->Collect();
}

void NodePages::RefreshReport()
{
    // Needs a bound node; a Scene or Other page has no report to recompute.
    if (!project_.IsOpen() || shownNode_ == OutlineTree::kNone)
        return;
    const NodeKind kind = KindOfLevel(project_.CurrentNodeLevel);
    if (kind != NodeKind::Part && kind != NodeKind::Chapter)
        return;
    const TBigIniFile& ini = project_.StoredFile.Read(project_.ProjectFileName);
    if (kind == NodeKind::Part)
        partPage_->ShowReport(ComputePartReport(project_.Outline, shownNode_, ini));
    else
        chapterPage_->ShowReport(ComputeChapterReport(project_.Outline, shownNode_, ini));
}

void NodePages::Forget()
{
    // Both the project's binding and the local snapshots are cleared: Store's ID check then fails,
    // and IsModified finds no Part or Chapter snapshot to compare.
    project_.CurrentNodeId = -1;
    project_.CurrentNodeLevel = -1;
    shownNode_ = OutlineTree::kNone;
    shownScene_.reset();
    shownChapter_.reset();
    shownPart_.reset();
    editor_.Reset();
}

void NodePages::Show(std::int32_t nodeId, std::int32_t level, OutlineTree::Handle selected)
{
    if (!project_.IsOpen() || selected == OutlineTree::kNone)
        return;
    // SkipNextPageStore is one-shot: it skips this single store and is cleared, so the following
    // Show stores normally.
    if (project_.SkipNextPageStore)
        project_.SkipNextPageStore = false;
    else
        Store(project_.CurrentNodeId, project_.CurrentNodeLevel);
    // Forgotten before filling, so if filling throws or a Scene page returns early, the page stays
    // bound to no node and nothing is stored under the previous ID.
    Forget();
    RefreshLists();
    scenePanel_->ClearViewpoint();

    OutlineTree::Handle node = selected;
    // A new Scene is shown while its Chapter is selected, so the selected handle can name another
    // node; the handle is then looked up by ID.
    if (project_.Outline.At(node).NodeId != nodeId)
        node = project_.Outline.FindNodeById(nodeId);
    // Taken from the selected row; only the Part and Chapter pages use it.
    const QString nodeText = ToQString(project_.Outline.At(selected).Text);

    switch (KindOfLevel(level)) {
    case NodeKind::Part: {
        const TBigIniFile& ini = project_.StoredFile.Read(project_.ProjectFileName);
        const PartNodeData stored = PartNodeData::Read(ini, nodeId);
        partPage_->ShowPart(nodeText, stored, ComputePartReport(project_.Outline, node, ini));
        // Snapshot taken from the page itself rather than from `stored`, so IsModified compares
        // two Collect results of the same shape.
        shownPart_ = partPage_->Collect();
        break;
    }
    case NodeKind::Chapter: {
        const TBigIniFile& ini = project_.StoredFile.Read(project_.ProjectFileName);
        const ChapterNodeData stored = ChapterNodeData::Read(ini, nodeId);
        chapterPage_->ShowChapter(nodeText, stored, ComputeChapterReport(project_.Outline, node, ini));
        shownChapter_ = chapterPage_->Collect();
        break;
    }
    case NodeKind::Scene:
        // A failed Scene page returns before the binding below, leaving the page bound to no node.
        if (!ShowScenePage(nodeId))
            return;
        break;
    case NodeKind::Other:
        break;
    }
    // Bound only after the page is filled, so a store during filling writes nothing.
    project_.CurrentNodeId = nodeId;
    project_.CurrentNodeLevel = level;
    shownNode_ = node;
}

bool NodePages::ShowScenePage(std::int32_t nodeId)
{
    scenePanel_->ClearFields();
    scenePanel_->ShowFirstPages();
    editor_.Reset();
    std::error_code error;
    // The error_code overload reports any filesystem failure as "does not exist" instead of
    // throwing.
    if (!std::filesystem::exists(project_.ProjectFileName, error))
        return false;  // the page belongs to no scene: no document name, nothing to store

    // The zoom first, so that the document is laid out once, at its zoom.
    editor_.ApplyZoom();
    const std::filesystem::path document = SceneDocumentName(project_.ScenesFolder(), nodeId);
    // A read-only project is never written, not even a recovery copy.
    editor_.SetRecoveryCopies(!project_.IsReadOnly());
    if (!project_.IsReadOnly())
        editor_.OfferRecoveryCopy(document);
    editor_.LoadDocument(document);
    const TBigIniFile& ini = project_.StoredFile.Read(project_.ProjectFileName);
    const SceneNodeData stored = SceneNodeData::Read(ini, nodeId, project_.Threads.size(), project_.Header.DefaultVP);
    // The stored key-press count is handed back to the editor before the panel is filled.
    editor_.SetKeyPressCount(stored.KPress);
    scenePanel_->ShowScene(stored, project_.Threads);
    // Cleared after the document is loaded, so loading does not count as an edit.
    editor_.SetModified(false);
    shownScene_ = scenePanel_->Collect();
    return true;
}

void NodePages::Store(std::int32_t nodeId, std::int32_t level)
{
    // A project opened read-only (its file is damaged) is never written, page or scene text.
    if (nodeId < 0 || nodeId != project_.CurrentNodeId || level != project_.CurrentNodeLevel || project_.IsReadOnly())
        return;
    // Write runs StoreInto on the file image; the file is then read again to fetch the word count
    // StoreInto recorded.
    project_.StoredFile.Write(project_.ProjectFileName, [this](TBigIniFile& ini) { StoreInto(ini); });
    const TBigIniFile& ini = project_.StoredFile.Read(project_.ProjectFileName);
    // Level 2 is taken as a Scene here; for any other level SceneWordCountStored receives -1 and
    // 0.
    const bool scene = level == 2;
    project_.SceneWordCountStored(
        scene ? nodeId : -1,
        scene ? ini.ReadInteger(NodeSectionName(NodeKind::Scene, nodeId, "Details"), "WordCount", 0) : 0);
    if (scene)
        Q_EMIT StatusText(QStringLiteral("Scene Saved"));
}

void NodePages::StoreInto(TBigIniFile& ini)
{
    // Uses the project's binding rather than an argument, so a save writes the page under the node
    // it was filled for.
    const std::int32_t nodeId = project_.CurrentNodeId;
    if (nodeId < 0)
        return;
    switch (KindOfLevel(project_.CurrentNodeLevel)) {
    case NodeKind::Part:
        shownPart_ = partPage_->Collect();
        shownPart_->Write(ini, nodeId);
        break;
    case NodeKind::Chapter:
        shownChapter_ = chapterPage_->Collect();
        shownChapter_->Write(ini, nodeId);
        break;
    case NodeKind::Scene: {
        SceneNodeData page = scenePanel_->Collect();
        // The editor writes only into the document it loaded; an unreadable one is left alone
        // (and keeps its stored count) until the author types something into its place.
        const bool holdsDocument = editor_.DocumentFile() == SceneDocumentName(project_.ScenesFolder(), nodeId);
        std::optional<std::string> writtenText;
        // `text` is moved into writtenText only when saving succeeds; otherwise SetWordCount
        // receives an empty optional.
        if (std::string text; holdsDocument && editor_.SaveDocument(&text)) {
            editor_.SetModified(false);
            writtenText = std::move(text);
        }
        // The hook edits the same image after the document is saved and before the page data is
        // written over it.
        if (sceneStoreHook_)
            sceneStoreHook_(ini);
        page.SetWordCount(ini, nodeId, writtenText);
        page.KPress = editor_.KeyPressCount();
        page.Write(ini, nodeId);
        // Snapshot taken again, so the page just stored no longer counts as modified.
        shownScene_ = scenePanel_->Collect();
        break;
    }
    case NodeKind::Other:
        break;
    }
}

void NodePages::WriteSceneRecovery()
{
    if (KindOfLevel(project_.CurrentNodeLevel) == NodeKind::Scene)
        editor_.WriteRecoveryCopy();
}

void NodePages::DiscardSceneRecovery()
{
    editor_.DiscardRecoveryCopy();
}

bool NodePages::IsModified() const
{
    switch (KindOfLevel(project_.CurrentNodeLevel)) {
    case NodeKind::Part:
        // Without a snapshot (no page filled) the page reports no change.
        return shownPart_ && partPage_->Collect() != *shownPart_;
    case NodeKind::Chapter:
        return shownChapter_ && chapterPage_->Collect() != *shownChapter_;
    case NodeKind::Scene: {
        // Unsaved editor text counts even when no snapshot exists.
        if (editor_.IsModified())
            return true;
        if (!shownScene_)
            return false;
        // The scene timer ticks while a scene is merely shown; its seconds alone are no change
        // worth a question (they are stored with the page all the same).
        SceneNodeData collected = scenePanel_->Collect();
        // The timer fields are copied from the snapshot so they always compare equal, e.g. 5
        // seconds on screen against 0 in the snapshot.
        collected.DAys = shownScene_->DAys;
        collected.Hours = shownScene_->Hours;
        collected.Minutes = shownScene_->Minutes;
        collected.Seconds = shownScene_->Seconds;
        return collected != *shownScene_;
    }
    case NodeKind::Other:
        break;
    }
    return false;
}

}  // namespace penmoor::ui
