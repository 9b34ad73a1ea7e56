/*
 * Lays out the Chapter page and moves a Chapter's data between its widgets and ChapterNodeData.
 * ShowChapter fills every field from the stored data and the report. Collect reads the name, notes
 * and warning ticks back into a fresh ChapterNodeData, so it reflects whatever was last shown plus
 * the author's edits. ShowReport can be called on its own to refresh the scene list, header strip
 * and charts without touching the notes. A double-click on a scene row only emits
 * lvScenesDblClick; the receiver asks ChosenRowNodeId which scene it was.
 */
#include "ui/outline/ChapterPage.h"

#include "core/reports/ReportCharts.h"
#include "core/reports/ReportTexts.h"
#include "ui/app/UiText.h"
#include "ui/outline/HeaderStrip.h"
#include "ui/outline/OutlineTexts.h"
#include "ui/outline/PageFields.h"
#include "ui/reports/ReportChartsView.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace penmoor::ui {

ChapterPage::ChapterPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ChapterPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(8);

    lblChapterName = NewHeading(QStringLiteral("lblChapterName"), this);
    layout->addWidget(lblChapterName);
    // The strip has five sections, and ShowReport writes HeaderTexts into them in order from
    // section 0.
    hcChapter = new HeaderStrip(5, this);
    hcChapter->setObjectName(QStringLiteral("hcChapter"));
    layout->addWidget(hcChapter);

    splitter_ = new QSplitter(Qt::Vertical, this);
    // Neither pane can be dragged down to nothing.
    splitter_->setChildrenCollapsible(false);
    layout->addWidget(splitter_, 1);

    pcChapterViews = new QTabWidget(splitter_);
    pcChapterViews->setObjectName(QStringLiteral("pcChapterViews"));
    lvScenes = NewReportList(QStringLiteral("lvScenes"), pcChapterViews);
    pcChapterViews->addTab(lvScenes, tr("Scenes"));
    charts_ =
        new ReportChartsView(QStringLiteral("cboChapChartSelector"), QStringLiteral("pcChapterCharts"), pcChapterViews);
    pcChapterViews->addTab(charts_, tr("Charts"));
    // The signal carries no item; the receiver reads the chosen row through ChosenRowNodeId.
    connect(lvScenes, &QTreeWidget::itemDoubleClicked, this, [this] { Q_EMIT lvScenesDblClick(); });

    pcChapterNotes = new QTabWidget(splitter_);
    pcChapterNotes->setObjectName(QStringLiteral("pcChapterNotes"));
    memChapterNotes = new QPlainTextEdit(pcChapterNotes);
    memChapterNotes->setObjectName(QStringLiteral("memChapterNotes"));
    memChapterNotes->setPlaceholderText(tr("Notes about this Chapter"));
    pcChapterNotes->addTab(memChapterNotes, tr("Chapter Notes"));

    chkChapWarnings = new QListWidget(pcChapterNotes);
    chkChapWarnings->setObjectName(QStringLiteral("chkChapWarnings"));
    for (const std::string_view caption : outline_text::kWarningCaptions) {
        auto* item = new QListWidgetItem(ToQString(caption), chkChapWarnings);
        // The rows can be ticked but not selected, so they show a check state and no selection.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    pcChapterNotes->addTab(chkChapWarnings, tr("Warnings"));

    splitter_->addWidget(pcChapterViews);
    splitter_->addWidget(pcChapterNotes);
    // Of the splitter's spare height, the report tabs get three parts and the notes tabs two.
    splitter_->setStretchFactor(0, 3);
    splitter_->setStretchFactor(1, 2);
}

void ChapterPage::ShowChapter(const QString& nodeText, const ChapterNodeData& stored, const ChapterReport& report)
{
    // Each chapter opens on the first tab of both groups (Chapter Notes and Scenes), whichever
    // tabs were showing for the previous node.
    pcChapterNotes->setCurrentIndex(0);
    pcChapterViews->setCurrentIndex(0);
    lblChapterName->setText(nodeText);
    SetMemoLines(memChapterNotes, stored.Notes);
    // Row i shows stored.Warnings[i]; the rows come from kWarningCaptions, so Warnings needs at
    // least as many entries as there are captions.
    for (int i = 0; i < chkChapWarnings->count(); ++i)
        chkChapWarnings->item(i)->setCheckState(stored.Warnings[static_cast<std::size_t>(i)] ? Qt::Checked
                                                                                             : Qt::Unchecked);
    ShowReport(report);
}

void ChapterPage::ShowReport(const ChapterReport& report)
{
    FillReportList(lvScenes, report.rows);
    const std::vector<std::string> texts = HeaderTexts(report);
    for (std::size_t i = 0; i < texts.size(); ++i)
        hcChapter->SetSectionText(static_cast<int>(i), ToQString(texts[i]));
    charts_->SetCharts(ChapterCharts(report));
}

ChapterNodeData ChapterPage::Collect() const
{
    ChapterNodeData stored;
    // The name is read back from the heading, which holds the node text given to ShowChapter.
    stored.ChapterName = ToCoreText(lblChapterName->text());
    stored.Notes = MemoLines(memChapterNotes);
    for (int i = 0; i < chkChapWarnings->count(); ++i)
        stored.Warnings[static_cast<std::size_t>(i)] = chkChapWarnings->item(i)->checkState() == Qt::Checked;
    return stored;
}

int ChapterPage::ChosenRowNodeId() const
{
    return SelectedRowNodeId(lvScenes);
}

}  // namespace penmoor::ui
