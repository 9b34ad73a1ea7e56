/*
 * Builds and fills the Part page. It has a heading with the Part's name, a four-section header
 * strip, and a vertical splitter with a tab set of the Chapter report list and charts above the
 * Part's notes. ShowPart fills the whole page from the node text, the stored Part data and the
 * report, while ShowReport refreshes only the parts drawn from the report. Collect reads the name
 * and notes back into a new PartNodeData.
 */
#include "ui/outline/PartPage.h"

#include "core/reports/ReportCharts.h"
#include "core/reports/ReportTexts.h"
#include "ui/app/UiText.h"
#include "ui/outline/HeaderStrip.h"
#include "ui/outline/OutlineTexts.h"
#include "ui/outline/PageFields.h"
#include "ui/reports/ReportChartsView.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace penmoor::ui {

PartPage::PartPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PartPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(8);

    lblPartName = NewHeading(QStringLiteral("lblPartName"), this);
    layout->addWidget(lblPartName);
    // The strip is made with four sections; ShowReport writes one text per section, starting at
    // section 0.
    hcPArt = new HeaderStrip(4, this);
    hcPArt->setObjectName(QStringLiteral("hcPArt"));
    layout->addWidget(hcPArt);

    splitter_ = new QSplitter(Qt::Vertical, this);
    splitter_->setChildrenCollapsible(false);
    layout->addWidget(splitter_, 1);

    pcPartViews = new QTabWidget(splitter_);
    pcPartViews->setObjectName(QStringLiteral("pcPartViews"));
    lvChapters = NewReportList(QStringLiteral("lvChapters"), pcPartViews);
    pcPartViews->addTab(lvChapters, tr("Chapters"));
    charts_ = new ReportChartsView(QStringLiteral("cboPartChartSelector"), QStringLiteral("pcPartCharts"), pcPartViews);
    pcPartViews->addTab(charts_, tr("Charts"));
    // A double-click on any row raises the signal, and the listener finds out which Chapter
    // through ChosenRowNodeId.
    connect(lvChapters, &QTreeWidget::itemDoubleClicked, this, [this] { Q_EMIT lvChaptersDblClick(); });

    auto* notesTabs = new QTabWidget(splitter_);
    notesTabs->setObjectName(QStringLiteral("pcPartNotes"));
    memPartNotes = new QPlainTextEdit(notesTabs);
    memPartNotes->setObjectName(QStringLiteral("memPartNotes"));
    memPartNotes->setPlaceholderText(tr("Notes about this Part"));
    notesTabs->addTab(memPartNotes, tr("Part Notes"));

    splitter_->addWidget(pcPartViews);
    splitter_->addWidget(notesTabs);
    // The report tabs get three parts of the splitter's spare height and the notes two.
    splitter_->setStretchFactor(0, 3);
    splitter_->setStretchFactor(1, 2);
}

void PartPage::ShowPart(const QString& nodeText, const PartNodeData& stored, const PartReport& report)
{
    // Each shown Part opens on the Chapters tab, whatever tab was in view before.
    pcPartViews->setCurrentIndex(0);
    lblPartName->setText(nodeText);
    SetMemoLines(memPartNotes, stored.Notes);
    ShowReport(report);
}

void PartPage::ShowReport(const PartReport& report)
{
    FillReportList(lvChapters, report.rows);
    // Also for a Part without Chapters: its figures are zeros, not those of the Part shown before.
    const std::vector<std::string> texts = HeaderTexts(report);
    // Text i goes to section i; sections beyond the number of texts keep their current text.
    for (std::size_t i = 0; i < texts.size(); ++i)
        hcPArt->SetSectionText(static_cast<int>(i), ToQString(texts[i]));
    charts_->SetCharts(PartCharts(report));
}

PartNodeData PartPage::Collect() const
{
    PartNodeData stored;
    // The name is read from the heading, which ShowPart set from the node text, so the collected
    // name follows the node's text.
    stored.PartName = ToCoreText(lblPartName->text());
    stored.Notes = MemoLines(memPartNotes);
    return stored;
}

int PartPage::ChosenRowNodeId() const
{
    return SelectedRowNodeId(lvChapters);
}

}  // namespace penmoor::ui
