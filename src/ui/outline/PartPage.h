#pragma once
// The Part page tsPart: the Part's name, the report of its Chapters and the Part's notes.

#include "core/outline/NodeReports.h"
#include "core/outline/PartNodeData.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QSplitter;
class QTabWidget;
class QTreeWidget;

namespace penmoor::ui {

class HeaderStrip;
class ReportChartsView;

class PartPage : public QWidget {
    Q_OBJECT
  public:
    explicit PartPage(QWidget* parent = nullptr);

    // Fills the page: the name shown is the node's text; the stored name is not read.
    void ShowPart(const QString& nodeText, const PartNodeData& stored, const PartReport& report);
    PartNodeData Collect() const;

    // Refills the report list, the header strip and the charts.
    void ShowReport(const PartReport& report);

    // The node ID of the Chapter row chosen in the report; -1 when none is.
    int ChosenRowNodeId() const;

  Q_SIGNALS:
    // A row of lvChapters was double-clicked.
    void lvChaptersDblClick();

  private:
    QLabel* lblPartName = nullptr;
    HeaderStrip* hcPArt = nullptr;
    QTabWidget* pcPartViews = nullptr;
    QTreeWidget* lvChapters = nullptr;
    ReportChartsView* charts_ = nullptr;
    QPlainTextEdit* memPartNotes = nullptr;
    QSplitter* splitter_ = nullptr;
};

}  // namespace penmoor::ui
