// The node page widgets on their own: the scene's property panel (navigator, every field, the
// cast list buttons, the date buttons) and the Chapter and Part pages.
#include "core/outline/SceneNodeData.h"
#include "support/UiTest.h"
#include "ui/outline/CastListEditor.h"
#include "ui/outline/ChapterPage.h"
#include "ui/outline/HeaderStrip.h"
#include "ui/outline/OutlineTexts.h"
#include "ui/outline/PageFields.h"
#include "ui/outline/PartPage.h"
#include "ui/outline/RadioGroup.h"
#include "ui/outline/ScenePropertyPanel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using penmoor::ChapterNodeData;
using penmoor::ChapterReport;
using penmoor::PartNodeData;
using penmoor::PartReport;
using penmoor::SceneNodeData;
using penmoor::StringList;
using penmoor::test::Child;
using namespace penmoor::ui;

namespace {

// Sets every field to a value that differs from a default-built SceneNodeData, so a round trip
// through the panel that lost any field would fail the comparison. The description has an empty
// middle line and é written as its two UTF-8 bytes.
SceneNodeData FullScene()
{
    SceneNodeData s;
    s.SceneType = 1;
    s.Importance = 1;
    s.SceneStatus = 4;
    s.Viewpoint = "Tobias";
    s.StartDate = "01/05/1921";
    s.EndDate = "later";
    s.StartTime = "06:00";
    s.EndTime = "dusk";
    // The fourth rating, 10, is the one later read back from its scroll bar and label.
    s.SetRatings({2, 4, 6, 10});
    // Two thread flags, to line up with the two thread names the tests pass to ShowScene.
    s.Threads = {false, true};
    s.Description = {"Line one", "", "Caf\xC3\xA9"};
    s.CharsInScene = {"Maren"};
    s.LocationsInScene = {"Quay", "Lighthouse"};
    s.ItemsInScene = {"Lamp"};
    s.SceneNotes = {"Note"};
    s.Goal = "Goal";
    s.Conflict = "Conflict";
    s.Outcome = "Outcome";
    // The timer fields are set even though the days box stays hidden; Collect must still return
    // them.
    s.DAys = "1";
    s.Hours = "2";
    s.Minutes = "3";
    s.Seconds = "4";
    return s;
}

// Searches every level of the tree for an exact text match and takes the first hit, returning null
// when no node matches.
QTreeWidgetItem* NavigatorItem(QTreeWidget* tree, const QString& text)
{
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

}  // namespace

class TestNodePagesPanel : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void everySceneFieldIsShownAndCollected()
    {
        ScenePropertyPanel panel;
        // Name lists go in before ShowScene, so the stored viewpoint Tobias is among the choices
        // when the scene is shown.
        panel.SetNameLists({"Maren", "Tobias", ""}, {"Quay"}, {"Lamp"});
        panel.ShowScene(FullScene(), {"Main plot", "The lamp"});
        QCOMPARE(Child<QListWidget>(panel, "chkThreads")->count(), 2);
        QCOMPARE(Child<QListWidget>(panel, "chkThreads")->item(1)->checkState(), Qt::Checked);
        // Stored status 4 shows as Done.
        QCOMPARE(Child<QComboBox>(panel, "cboSceneStatus")->currentText(), QStringLiteral("Done"));
        QCOMPARE(Child<QComboBox>(panel, "cboViewpoint")->currentText(), QStringLiteral("Tobias"));
        // The UTF-8 lines become one memo joined with newlines, with the empty line kept and é
        // decoded.
        QCOMPARE(Child<QPlainTextEdit>(panel, "memDescription")->toPlainText(),
                 QStringLiteral("Line one\n\nCaf\u00e9"));
        QCOMPARE(Child<QScrollBar>(panel, "sbRating04")->value(), 10);
        QCOMPARE(panel.findChild<QLabel*>(QStringLiteral("lbRatingValue4"))->text(), QStringLiteral("10"));
        QVERIFY(Child<QLineEdit>(panel, "txtTimerDays")->isHidden());
        // Collect must give back exactly what was shown, field for field.
        QCOMPARE(panel.Collect(), FullScene());

        // After clearing, a default scene is shown. The thread list still has two names, so
        // Collect reports two unchecked flags rather than the empty vector that was stored.
        panel.ClearFields();
        panel.ShowScene(SceneNodeData{}, {"Main plot", "The lamp"});
        SceneNodeData empty;
        empty.Threads = {false, false};
        QCOMPARE(panel.Collect(), empty);
    }

    void storedIndexesOutsideTheChoicesShowTheFirstChoice()
    {
        ScenePropertyPanel panel;
        SceneNodeData odd;
        // Out-of-range list indexes, whether too high or negative, all come back as 0, the first
        // choice.
        odd.SceneType = 7;
        odd.Importance = -3;
        odd.SceneStatus = 12;
        // Ratings are held to the scroll bar's ends instead: -5 gives 0, 50 gives 10, and 3 and 0
        // are kept.
        odd.SetRatings({-5, 50, 3, 0});
        panel.ShowScene(odd, {});
        const SceneNodeData shown = panel.Collect();
        QCOMPARE(shown.SceneType, 0);
        QCOMPARE(shown.Importance, 0);
        QCOMPARE(shown.SceneStatus, 0);
        QCOMPARE(shown.Ratings(), (std::array<std::int32_t, 4>{0, 10, 3, 0}));
    }

    void navigatorShowsTheChosenDetailPage_data()
    {
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("scenePage");
        QTest::addColumn<QString>("detailPage");
        // Each row pairs a navigator node's text with the scene page it should show and, for nodes
        // under the details, the detail page. An empty detail page marks a node outside the
        // details.
        const char* rows[][3] = {
            {"Scene Properties", "tsDetails", "tsDetails_General"},
            {"General", "tsDetails", "tsDetails_General"},
            {"Basic", "tsDetails", "tsDetails_General"},
            {"Threads", "tsDetails", "tsDetails_Threads"},
            {"Timeline", "tsDetails", "tsDetails_Timeline"},
            {"Rating", "tsDetails", "tsDetails_Ratings"},
            {"Description", "tsDescription", ""},
            {"Characters", "tsCharacters", ""},
            {"Locations", "tsLocations", ""},
            {"Items", "tsItems", ""},
            {"Notes", "tsSceneNotes", ""},
            {"Goals", "tsGoals", ""},
        };
        // The node text also names the data row.
        for (const auto& row : rows)
            QTest::newRow(row[0]) << row[0] << row[1] << row[2];
    }

    void navigatorShowsTheChosenDetailPage()
    {
        QFETCH(QString, node);
        QFETCH(QString, scenePage);
        QFETCH(QString, detailPage);
        ScenePropertyPanel panel;
        // Timeline is chosen first, so a node outside the details can be seen to leave the detail
        // page on Timeline, while each details node must move it.
        Child<QTreeWidget>(panel, "TreeView1")
            ->setCurrentItem(NavigatorItem(Child<QTreeWidget>(panel, "TreeView1"), QStringLiteral("Timeline")));
        QTreeWidgetItem* item = NavigatorItem(Child<QTreeWidget>(panel, "TreeView1"), node);
        QVERIFY(item);
        Child<QTreeWidget>(panel, "TreeView1")->setCurrentItem(item);
        QCOMPARE(Child<QStackedWidget>(panel, "pgScene")->currentWidget()->objectName(), scenePage);
        // Pages outside the details leave the details page where it was.
        QCOMPARE(Child<QStackedWidget>(panel, "PageControl4")->currentWidget()->objectName(),
                 detailPage.isEmpty() ? QStringLiteral("tsDetails_Timeline") : detailPage);
        // ShowFirstPages sends both stacks back to the details page and its General page,
        // whichever node was chosen.
        panel.ShowFirstPages();
        QCOMPARE(Child<QStackedWidget>(panel, "pgScene")->currentWidget(), Child<QWidget>(panel, "tsDetails"));
        QCOMPARE(Child<QStackedWidget>(panel, "PageControl4")->currentWidget(),
                 Child<QWidget>(panel, "tsDetails_General"));
    }

    void generalPageGivesTheStatusASelection()
    {
        ScenePropertyPanel panel;
        // No status is selected to begin with.
        Child<QComboBox>(panel, "cboSceneStatus")->setCurrentIndex(-1);
        Child<QTreeWidget>(panel, "TreeView1")
            ->setCurrentItem(NavigatorItem(Child<QTreeWidget>(panel, "TreeView1"), QStringLiteral("Rating")));
        // Visiting the Rating node leaves the status unselected.
        QCOMPARE(Child<QComboBox>(panel, "cboSceneStatus")->currentIndex(), -1);
        Child<QTreeWidget>(panel, "TreeView1")
            ->setCurrentItem(NavigatorItem(Child<QTreeWidget>(panel, "TreeView1"), QStringLiteral("Basic")));
        // Basic shows the General detail page, and that gives the empty status box the Outline
        // entry.
        QCOMPARE(Child<QComboBox>(panel, "cboSceneStatus")->currentText(), QStringLiteral("Outline"));
    }

    void castButtonsTakeAndDropNames()
    {
        ScenePropertyPanel panel;
        // The middle name is an empty slot, yet it still takes a row in the available list, as the
        // count of 3 shows.
        panel.SetNameLists({"Maren", "", "Tobias"}, {}, {});
        CastListEditor* cast = Child<CastListEditor>(panel, "characters");
        auto* takeAll = Child<QToolButton>(*cast, "SpeedButton10");
        auto* takeOne = Child<QToolButton>(*cast, "SpeedButton11");
        auto* dropOne = Child<QToolButton>(*cast, "SpeedButton12");
        auto* dropAll = Child<QToolButton>(*cast, "SpeedButton13");
        auto* inScene = Child<QListWidget>(*cast, "lbCharactersInScene");
        auto* available = Child<QListWidget>(*cast, "lbCharOut");
        QCOMPARE(takeAll->text(), QStringLiteral("<<"));
        QCOMPARE(takeOne->text(), QStringLiteral("<"));
        QCOMPARE(dropOne->text(), QStringLiteral(">"));
        QCOMPARE(dropAll->text(), QStringLiteral(">>"));
        // The items editor is a second CastListEditor with its own button names; its SpeedButton21
        // shows >>.
        QCOMPARE(Child<QToolButton>(*Child<CastListEditor>(panel, "items"), "SpeedButton21")->text(),
                 QStringLiteral(">>"));
        QCOMPARE(available->count(), 3);  // the deleted slot shows as an empty entry
        // The scene already holds Maren in capitals, so the later takes show that names are
        // compared without regard to case.
        cast->SetInScene({"MAREN"});

        takeOne->click();  // nothing selected
        QCOMPARE(cast->InScene(), StringList{"MAREN"});
        available->setCurrentRow(0);
        takeOne->click();  // already there, whatever its case
        QCOMPARE(cast->InScene(), StringList{"MAREN"});
        available->setCurrentRow(2);
        // Tobias, from row 2, is appended after MAREN.
        takeOne->click();
        QCOMPARE(cast->InScene(), (StringList{"MAREN", "Tobias"}));
        available->setCurrentRow(1);
        takeOne->click();  // an empty entry is never a cast entry
        QCOMPARE(cast->InScene(), (StringList{"MAREN", "Tobias"}));

        inScene->clearSelection();
        // With nothing selected in the scene list, dropping removes nothing.
        dropOne->click();
        QCOMPARE(inScene->count(), 2);
        inScene->setCurrentRow(0);
        // Row 0, MAREN, is dropped.
        dropOne->click();
        QCOMPARE(cast->InScene(), StringList{"Tobias"});

        // Take all gives the available names in their list order, with the empty slot left out.
        // Maren, in the list's own case, comes before Tobias, who was already there.
        takeAll->click();
        QCOMPARE(cast->InScene(), (StringList{"Maren", "Tobias"}));
        dropAll->click();
        QVERIFY(cast->InScene().empty());
    }

    void dateButtonsPutTheChosenDateInTheBox()
    {
        ScenePropertyPanel panel;
        QDate offered;
        std::optional<QDate> answer = QDate(1921, 5, 1);
        // The panel calls datePicker with the date to start from and uses the returned date, if
        // any; here it records that date and returns answer.
        panel.datePicker = [&](const QDate& initial) {
            offered = initial;
            return answer;
        };
        Child<QLineEdit>(panel, "txtStartDate")->setText(QStringLiteral("the day of the storm"));
        Child<QToolButton>(panel, "btnGetDateStart")->click();
        QCOMPARE(offered, QDate::currentDate());  // free text gives today to start from
        // The chosen date is written in the current locale's short format.
        QCOMPARE(Child<QLineEdit>(panel, "txtStartDate")->text(),
                 QLocale().toString(QDate(1921, 5, 1), QLocale::ShortFormat));
        Child<QToolButton>(panel, "btnGetDateStart")->click();
        // A date already in the box is offered back as the start. The expected value is the box
        // parsed in the same short format rather than the picked date itself, since the written
        // form need not keep the whole year.
        QCOMPARE(offered, QLocale().toDate(Child<QLineEdit>(panel, "txtStartDate")->text(), QLocale::ShortFormat));

        answer.reset();  // cancelled
        Child<QLineEdit>(panel, "txtEndDate")->setText(QStringLiteral("later"));
        Child<QToolButton>(panel, "btnGetDateEnd")->click();
        // A cancelled pick leaves the free text as it was.
        QCOMPARE(Child<QLineEdit>(panel, "txtEndDate")->text(), QStringLiteral("later"));
    }

    void memoLinesFollowTheNumberedListRules()
    {
        QPlainTextEdit memo;
        // An empty memo gives no lines at all, not one empty line.
        QVERIFY(MemoLines(&memo).empty());
        memo.setPlainText(QStringLiteral("a\nb\n"));
        // One trailing newline ends the last line rather than starting an empty one.
        QCOMPARE(MemoLines(&memo), (StringList{"a", "b"}));
        memo.setPlainText(QStringLiteral("a\n\n"));
        // Only that last newline is dropped: a blank line before it is kept as "".
        QCOMPARE(MemoLines(&memo), (StringList{"a", ""}));
        SetMemoLines(&memo, {"x", "", "y"});
        // Writing lines with an empty one in the middle and reading them back gives the same list.
        QCOMPARE(MemoLines(&memo), (StringList{"x", "", "y"}));
    }

    void chapterPageShowsWarningsNotesAndItsReport()
    {
        ChapterPage page;
        ChapterNodeData stored;
        stored.ChapterName = "Old name";
        // Five warning flags, matching the five rows the page shows.
        stored.Warnings = {false, true, false, false, true};
        stored.Notes = {"n1", "n2"};
        ChapterReport report;
        // The page's column 1 must show the row's preformatted text "1,500" rather than the
        // number.
        report.rows.push_back({"1) Storm", 6, 3, true, 1500, "1,500", "tide\r\nwind"});
        report.total = 1500;
        report.scenes = 1;
        report.averageSize = 1500;
        // The second notes tab is made current before the chapter is shown, to check that showing
        // a chapter returns to the first.
        Child<QTabWidget>(page, "pcChapterNotes")->setCurrentIndex(1);
        page.ShowChapter(QStringLiteral("New name"), stored, report);
        QCOMPARE(Child<QTabWidget>(page, "pcChapterNotes")->currentIndex(), 0);
        // The label shows the name passed in, not the stored one.
        QCOMPARE(Child<QLabel>(page, "lblChapterName")->text(), QStringLiteral("New name"));
        QCOMPARE(Child<QListWidget>(page, "chkChapWarnings")->count(), 5);
        QCOMPARE(Child<QListWidget>(page, "chkChapWarnings")->item(3)->text(), QStringLiteral("Disturbing Nature"));
        QCOMPARE(Child<QTreeWidget>(page, "lvScenes")->topLevelItemCount(), 1);
        QCOMPARE(Child<QTreeWidget>(page, "lvScenes")->topLevelItem(0)->text(1), QStringLiteral("1,500"));
        QCOMPARE(Child<QTreeWidget>(page, "lvScenes")->headerItem()->text(0), QStringLiteral("Scene Name"));
        QCOMPARE(Child<penmoor::ui::HeaderStrip>(page, "hcChapter")->SectionText(0), QStringLiteral("Total: 1,500"));
        // No average time was set, so the time section reads 00:00.
        QCOMPARE(Child<penmoor::ui::HeaderStrip>(page, "hcChapter")->SectionText(4), QStringLiteral("AVG Time: 00:00"));

        ChapterNodeData expected = stored;
        expected.ChapterName = "New name";  // the name stored is the node's
        QCOMPARE(page.Collect(), expected);
        // Ticking a warning on the page shows up in the next Collect.
        Child<QListWidget>(page, "chkChapWarnings")->item(0)->setCheckState(Qt::Checked);
        QVERIFY(page.Collect().Warnings[0]);
    }

    void partPageShowsItsReportAndZerosForAPartWithoutChapters()
    {
        PartPage page;
        PartReport report;
        report.rows.push_back({"1) First", 5, 1, true, 10, "10", "x"});
        // A chapter with no formatted size gives an empty column 1.
        report.rows.push_back({"2) Empty", 8, 1, false, 0, "", ""});
        report.total = 10;
        report.chapters = 2;
        report.averageSize = 5;
        // The stored name is empty, so Collect must take the name passed to ShowPart.
        page.ShowPart(QStringLiteral("Book One"), PartNodeData{"", {"a"}}, report);
        QCOMPARE(Child<QTreeWidget>(page, "lvChapters")->topLevelItemCount(), 2);
        QVERIFY(Child<QTreeWidget>(page, "lvChapters")->topLevelItem(1)->text(1).isEmpty());
        // The count comes from chapters, here 2.
        QCOMPARE(Child<penmoor::ui::HeaderStrip>(page, "hcPArt")->SectionText(1), QStringLiteral("Count: 2"));
        QCOMPARE(page.Collect(), (PartNodeData{"Book One", {"a"}}));

        // Showing an empty report after a full one leaves no rows behind and the total at 0.
        page.ShowPart(QStringLiteral("Book Two"), PartNodeData{}, PartReport{});
        QCOMPARE(Child<penmoor::ui::HeaderStrip>(page, "hcPArt")->SectionText(0), QStringLiteral("Total: 0"));
        QCOMPARE(Child<QTreeWidget>(page, "lvChapters")->topLevelItemCount(), 0);
    }

    void headerTextsGroupThousandsAndShowHoursAndMinutes()
    {
        ChapterReport report;
        report.total = 3000;
        report.scenes = 3;
        report.averageSize = 1000;
        report.averageWpm = 33;
        report.averageMinutes = 125;
        // Totals and sizes are written with comma thousands groups, so 3000 becomes 3,000.
        QCOMPARE(
            outline_text::HeaderTexts(report),
            (QStringList{QStringLiteral("Total: 3,000"), QStringLiteral("Count: 3"), QStringLiteral("AVG Size: 1,000"),
                         QStringLiteral("AVG WPM: 33"), QStringLiteral("AVG Time: 02:05")}));
        // 600 minutes is exactly ten hours, so it reads 10:00; with 125 above, 2 hours 5 minutes
        // gave 02:05, both parts padded to two digits.
        report.averageMinutes = 600;
        QCOMPARE(outline_text::HeaderTexts(report).last(), QStringLiteral("AVG Time: 10:00"));
        // A part report yields only the first three texts, with no WPM or time.
        PartReport part;
        part.total = 1500;
        part.chapters = 2;
        part.averageSize = 750;
        QCOMPARE(
            outline_text::HeaderTexts(part),
            (QStringList{QStringLiteral("Total: 1,500"), QStringLiteral("Count: 2"), QStringLiteral("AVG Size: 750")}));
    }
};

PENMOOR_UI_TEST_MAIN(TestNodePagesPanel)
#include "tst_nodepages_panel.moc"
