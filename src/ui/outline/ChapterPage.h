#pragma once
// The Chapter page tsChapter: the Chapter's name, the report of its Scenes, its notes and its
// warning tags.

#include "core/outline/ChapterNodeData.h"
#include "core/outline/NodeReports.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QSplitter;
class QTabWidget;
class QTreeWidget;

namespace penmoor::ui {

class HeaderStrip;
class ReportChartsView;

class ChapterPage : public QWidget {
    Q_OBJECT
  public:
    explicit ChapterPage(QWidget* parent = nullptr);

    void ShowChapter(const QString& nodeText, const ChapterNodeData& stored, const ChapterReport& report);
    ChapterNodeData Collect() const;

    // Refills the report list, the header strip and the charts.
    void ShowReport(const ChapterReport& report);

    // The node ID of the Scene row chosen in the report; -1 when none is.
    int ChosenRowNodeId() const;

  Q_SIGNALS:
    void lvScenesDblClick();

  private:
    QLabel* lblChapterName = nullptr;
    HeaderStrip* hcChapter = nullptr;
    QTabWidget* pcChapterViews = nullptr;
    QTreeWidget* lvScenes = nullptr;
    ReportChartsView* charts_ = nullptr;
    QTabWidget* pcChapterNotes = nullptr;
    QPlainTextEdit* memChapterNotes = nullptr;
    QListWidget* chkChapWarnings = nullptr;
    QSplitter* splitter_ = nullptr;
};

}  // namespace penmoor::ui
