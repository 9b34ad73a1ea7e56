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

#include "core/editor/WordCount.h"
#include "core/outline/NodeReports.h"
#include "core/outline/NodeSections.h"
#include "core/storage/TBigIniFile.h"
#include "ui/app/UiText.h"
#include "ui/outline/ChapterPage.h"
#include "ui/outline/OutlineView.h"
#include "ui/outline/PartPage.h"

#include <QComboBox>
#include <QLayout>
#include <QTreeWidget>

namespace penmoor::ui
{
namespace
{

template <class Rec> StringList Names(const RecordList<Rec>& records)
{
    StringList names;
    names.reserve(records.Records().size());
    for (const Rec& record : records.Records())
        names.push_back(RecordName(record));
    return names;
}

} // namespace

void TfrmMain::BuildNodePages()
{
    partPage = new PartPage(tsPart);
    tsPart->layout()->addWidget(partPage);
    connect(partPage, &PartPage::lvChaptersDblClick, this, &TfrmMain::lvChaptersDblClick);

    chapterPage = new ChapterPage(tsChapter);
    tsChapter->layout()->addWidget(chapterPage);
    connect(chapterPage, &ChapterPage::lvScenesDblClick, this, &TfrmMain::lvScenesDblClick);
}

void TfrmMain::RefreshNodePageLists()
{
    // The scene's property panel offers the names and rating captions once the scene editor is in.
}

void TfrmMain::ForgetShownPage()
{
    projectState.CurrentNodeId = -1;
    projectState.CurrentNodeLevel = -1;
    shownNode_ = OutlineTree::kNone;
    shownScene_.reset();
    shownChapter_.reset();
    shownPart_.reset();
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
    Q_UNUSED(nodeId);
    return false; // the scene editor is not in yet: a scene's page belongs to no node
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
    case NodeKind::Scene:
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
    case NodeKind::Other:
        break;
    }
    return false;
}

} // namespace penmoor::ui
