// The node pages: the Part page tsPart, the Chapter page tsChapter and the
// scene's property panel in pnlProp; showing a node's page (ShowNodePage) and
// storing it back (StoreNodePage).
//
// The page shown belongs to the node CurrentNodeId names, and only once it has
// been filled for that node: while a page is being filled, after its node was
// deleted, or when a Scene is shown while the project file is not on disk, it
// belongs to no node (-1) and storing it writes nothing. The scene editor
// writes only into the document it loaded, so a scene's text can never reach
// another scene's document.
#include "ui/app/TfrmMain.h"

#include "core/outline/NodeReports.h"
#include "core/outline/NodeSections.h"
#include "core/storage/TBigIniFile.h"
#include "ui/app/UiText.h"
#include "ui/editor/SceneEditor.h"
#include "ui/outline/ChapterPage.h"
#include "ui/outline/OutlineView.h"
#include "ui/outline/PartPage.h"
#include "ui/outline/ScenePropertyPanel.h"

#include <QComboBox>
#include <QLayout>
#include <QTreeWidget>

namespace penmoor::ui {
namespace {

template <class Rec> StringList Names(const RecordList<Rec>& records)
{
    StringList names;
    names.reserve(records.Records().size());
    for (const Rec& record : records.Records())
        names.push_back(RecordName(record));
    return names;
}

}  // namespace

void TfrmMain::BuildNodePages()
{
    partPage = new PartPage(tsPart);
    tsPart->layout()->addWidget(partPage);
    connect(partPage, &PartPage::lvChaptersDblClick, this, &TfrmMain::lvChaptersDblClick);

    chapterPage = new ChapterPage(tsChapter);
    tsChapter->layout()->addWidget(chapterPage);
    connect(chapterPage, &ChapterPage::lvScenesDblClick, this, &TfrmMain::lvScenesDblClick);

    scenePanel = new ScenePropertyPanel(pnlProp);
    // Tall enough for the navigator and each detail page without scrolling.
    scenePanel->setMinimumHeight(230);
    pnlProp->layout()->addWidget(scenePanel);
}

void TfrmMain::RefreshNodePageLists()
{
    const bool open = projectState.IsOpen();
    scenePanel->SetNameLists(open ? Names(projectState.Chars) : StringList{},
                             open ? Names(projectState.Locations) : StringList{},
                             open ? Names(projectState.Items) : StringList{});
    const TProjectFile& header = projectState.Header;
    scenePanel->SetRatingCaptions({ToQString(header.RateNameOne), ToQString(header.RateNameTwo),
                                   ToQString(header.RateNameThree), ToQString(header.RateNameFour)});
}

void TfrmMain::ForgetShownPage()
{
    projectState.CurrentNodeId = -1;
    projectState.CurrentNodeLevel = -1;
    shownNode_ = OutlineTree::kNone;
    shownScene_.reset();
    shownChapter_.reset();
    shownPart_.reset();
    if (sceneEditor)
        sceneEditor->Reset();
}

void TfrmMain::ShowNodePage(std::int32_t nodeId, std::int32_t level)
{
    const OutlineTree::Handle selected = SelectedOutlineNode();
    if (!projectState.IsOpen() || selected == OutlineTree::kNone)
        return;
    if (projectState.SkipNextPageStore)
        projectState.SkipNextPageStore = false;
    else
        StoreNodePage(projectState.CurrentNodeId, projectState.CurrentNodeLevel);
    ForgetShownPage();
    RefreshNameLists();
    scenePanel->cboViewpoint->setEditText(QString());

    // The node of the page: the selected one when it holds the ID (a new Scene is
    // shown while its Chapter is still selected).
    OutlineTree::Handle node = selected;
    if (projectState.Outline.At(node).NodeId != nodeId)
        node = projectState.Outline.FindNodeById(nodeId);
    const QString nodeText = ToQString(projectState.Outline.At(selected).Text);

    switch (KindOfLevel(level)) {
    case NodeKind::Part: {
        const TBigIniFile ini(projectState.ProjectFileName);
        const PartNodeData stored = PartNodeData::Read(ini, nodeId);
        partPage->ShowPart(nodeText, stored, ComputePartReport(projectState.Outline, node, ini));
        shownPart_ = partPage->Collect();
        break;
    }
    case NodeKind::Chapter: {
        const TBigIniFile ini(projectState.ProjectFileName);
        const ChapterNodeData stored = ChapterNodeData::Read(ini, nodeId);
        chapterPage->ShowChapter(nodeText, stored, ComputeChapterReport(projectState.Outline, node, ini));
        shownChapter_ = chapterPage->Collect();
        break;
    }
    case NodeKind::Scene:
        if (!ShowScenePage(nodeId))
            return;
        break;
    case NodeKind::Other:
        break;
    }
    projectState.CurrentNodeId = nodeId;
    projectState.CurrentNodeLevel = level;
    shownNode_ = node;
}

bool TfrmMain::ShowScenePage(std::int32_t nodeId)
{
    scenePanel->ClearFields();
    scenePanel->ShowFirstPages();
    sceneEditor->Reset();
    std::error_code error;
    if (!std::filesystem::exists(projectState.ProjectFileName, error))
        return false;  // the page belongs to no scene: no document name, nothing to store

    // The zoom first, so that the document is laid out once, at its zoom.
    sceneEditor->ApplyZoom();
    sceneEditor->LoadDocument(SceneDocumentName(projectState.ScenesFolder(), nodeId));
    const TBigIniFile ini(projectState.ProjectFileName);
    const SceneNodeData stored =
        SceneNodeData::Read(ini, nodeId, projectState.Threads.size(), projectState.Header.DefaultVP);
    sceneEditor->SetKeyPressCount(stored.KPress);
    scenePanel->ShowScene(stored, projectState.Threads);
    sceneEditor->SetModified(false);
    shownScene_ = scenePanel->Collect();
    return true;
}

void TfrmMain::StoreNodePage(std::int32_t nodeId, std::int32_t level)
{
    if (nodeId < 0 || nodeId != projectState.CurrentNodeId || level != projectState.CurrentNodeLevel)
        return;
    TBigIniFile ini(projectState.ProjectFileName);
    StorePageInto(ini);
    ini.UpdateFile();
    if (level == 2)
        ShowStatus(QStringLiteral("Scene Saved"));
}

void TfrmMain::StoreNodePage(TBigIniFile& projectFile)
{
    StorePageInto(projectFile);
}

void TfrmMain::StorePageInto(TBigIniFile& ini)
{
    const std::int32_t nodeId = projectState.CurrentNodeId;
    if (nodeId < 0)
        return;
    switch (KindOfLevel(projectState.CurrentNodeLevel)) {
    case NodeKind::Part:
        shownPart_ = partPage->Collect();
        shownPart_->Write(ini, nodeId);
        break;
    case NodeKind::Chapter:
        shownChapter_ = chapterPage->Collect();
        shownChapter_->Write(ini, nodeId);
        break;
    case NodeKind::Scene: {
        SceneNodeData page = scenePanel->Collect();
        // The editor writes only into the document it loaded; an unreadable one is left alone
        // (and keeps its stored count) until the author types something into its place.
        const bool holdsDocument =
            sceneEditor->DocumentFile() == SceneDocumentName(projectState.ScenesFolder(), nodeId);
        std::optional<std::string> writtenText;
        if (holdsDocument && sceneEditor->SaveDocument()) {
            sceneEditor->SetModified(false);
            writtenText = sceneEditor->Document().PlainText();
        }
        page.SetWordCount(ini, nodeId, writtenText);
        page.KPress = sceneEditor->KeyPressCount();
        page.Write(ini, nodeId);
        shownScene_ = scenePanel->Collect();
        break;
    }
    case NodeKind::Other:
        break;
    }
}

bool TfrmMain::EditorModified() const
{
    switch (KindOfLevel(projectState.CurrentNodeLevel)) {
    case NodeKind::Part:
        return shownPart_ && partPage->Collect() != *shownPart_;
    case NodeKind::Chapter:
        return shownChapter_ && chapterPage->Collect() != *shownChapter_;
    case NodeKind::Scene:
        return sceneEditor->IsModified() || (shownScene_ && scenePanel->Collect() != *shownScene_);
    case NodeKind::Other:
        break;
    }
    return false;
}

}  // namespace penmoor::ui
