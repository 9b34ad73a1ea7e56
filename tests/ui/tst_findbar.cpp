// The scene editor's find bar: matches mapped from UTF-8 offsets to document positions, the
// options, the count, invalid patterns shown in the bar, and replacing that keeps the formatting,
// is one undo step and leaves the caret where it was; in the window, its menu items and keys.
#include "support/SampleWindow.h"
#include "support/UiTest.h"
#include "ui/editor/SceneEditor.h"
#include "ui/editor/SceneTextEdit.h"
#include "ui/outline/OutlinePane.h"
#include "ui/search/FindBar.h"
#include "ui/search/Utf8Positions.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using penmoor::test::Child;
using penmoor::ui::FindBar;
using penmoor::ui::SceneTextEdit;

namespace {

// A text box and its find bar, shown.
struct Bench {
    // Declared first so it exists when edit and bar are built as its children; members initialise
    // in declaration order, and the bar needs the edit already made. Both are deleted with the
    // window when the Bench goes out of scope.
    QWidget window;
    SceneTextEdit* edit = new SceneTextEdit(&window);
    FindBar* bar = new FindBar(*edit, &window);

    // The text is loaded before the window is shown, so the first search in a test already runs
    // over it.
    explicit Bench(const QString& text)
    {
        edit->setPlainText(text);
        window.show();
    }
    // Opens the bar, sets the three options and then the pattern last. The tests read Matches()
    // and CountText() straight after this returns, with no event loop run between, so the search
    // must already reflect all four settings by then.
    void Search(const QString& pattern, bool matchCase = false, bool words = false, bool regex = false)
    {
        bar->OpenFind();
        Child<QCheckBox>(*bar, "chkMatchCase")->setChecked(matchCase);
        Child<QCheckBox>(*bar, "chkWholeWords")->setChecked(words);
        Child<QCheckBox>(*bar, "chkRegex")->setChecked(regex);
        Child<QLineEdit>(*bar, "edtFind")->setText(pattern);
    }
    void SetReplacement(const QString& text) { Child<QLineEdit>(*bar, "edtReplace")->setText(text); }
    // setPosition with the default move mode also moves the anchor, so any selection is dropped
    // and FindNext or ReplaceCurrent starts from a bare caret here.
    void PlaceCaret(int position)
    {
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(position);
        edit->setTextCursor(cursor);
    }
};

// Where a QString search finds every occurrence, as document positions.
std::vector<FindBar::Match> Occurrences(const QString& text, const QString& word)
{
    std::vector<FindBar::Match> found;
    // Each next search starts at the end of the last hit, so hits never overlap, and the loop
    // stops when indexOf returns -1; for "Kot, kot" and "kot" it yields {0,3} then {5,8}.
    // Positions are UTF-16 indexes, which is how the document counts them too, so an emoji adds
    // two.
    for (qsizetype at = text.indexOf(word, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(word, at + word.size(), Qt::CaseInsensitive))
        found.push_back({static_cast<int>(at), static_cast<int>(at + word.size())});
    return found;
}

}  // namespace

class TestFindBar : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void matchesStandWhereTheTextIsAfterWideCharacters()
    {
        // Ł, ó and ź take two UTF-8 bytes and one position; the emoji four bytes and two positions.
        const QString text = QStringLiteral("Łódź \U0001F600 Kot, kot.\nZażółć 😀😀 KOT\nkot");
        Bench bench(text);
        bench.Search(QStringLiteral("kot"));
        // The four hits are Kot, kot, KOT and kot, in text order. Comparing them against the
        // QString search checks that byte offsets found after the wide letters and emoji were
        // turned back into the right positions.
        QCOMPARE(bench.bar->Matches(), Occurrences(text, QStringLiteral("kot")));
        // With no match current yet, the count shows only the total.
        QCOMPARE(bench.bar->CountText(), QStringLiteral("4 matches"));
        QCOMPARE(bench.edit->extraSelections().size(), 4);

        // From the start of the document, the first FindNext selects the first match, so the count
        // becomes 1 of 4.
        bench.PlaceCaret(0);
        bench.bar->FindNext();
        QCOMPARE(bench.edit->textCursor().selectedText(), QStringLiteral("Kot"));
        QCOMPARE(bench.bar->CountText(), QStringLiteral("1 of 4"));
        bench.bar->FindPrevious();  // wraps to the last
        QCOMPARE(bench.bar->CountText(), QStringLiteral("4 of 4"));
        bench.bar->FindNext();  // and round again
        QCOMPARE(bench.bar->CountText(), QStringLiteral("1 of 4"));
        // Highlighting never reaches the document.
        QVERIFY(!bench.edit->document()->isModified());
        QVERIFY(!bench.edit->document()->isUndoAvailable());
    }

    void documentOffsetsBecomeParagraphPositions_data()
    {
        // The paragraph as the text box holds it, and the byte offset of "x" in the document's text.
        QTest::addColumn<QString>("paragraph");
        QTest::addColumn<int>("offset");
        // "ab x" is all one-byte, so byte 3 is also position 3.
        QTest::newRow("plain") << QStringLiteral("ab x") << 3;
        // Ł, ó, d and ź are 2+2+1+2 bytes, plus one for the space, so x sits at byte 8 but at
        // position 5.
        QTest::newRow("two-byte letters") << QStringLiteral("Łódź x") << 8;
        // The emoji is four bytes plus the space, giving byte 5, but two positions plus the space,
        // giving position 3.
        QTest::newRow("emoji") << QStringLiteral("\U0001F600 x") << 5;
        // The object replacement character stands for a picture and counts no bytes: a and the
        // space give byte 2, while x is at position 3.
        QTest::newRow("picture takes no bytes") << QStringLiteral("a\uFFFC x") << 2;
        // Here positions 2 and 3 both sit at byte 2, one on each side of the picture, so only the
        // edge decides which one is meant.
        QTest::newRow("picture right before") << QStringLiteral("a \uFFFCx") << 2;
        // The paragraph separator counts as one byte and one position, so byte 2 is position 2.
        QTest::newRow("line break is one byte") << QStringLiteral("a\u2028x") << 2;
    }
    void documentOffsetsBecomeParagraphPositions()
    {
        QFETCH(QString, paragraph);
        QFETCH(int, offset);
        // The Start edge must resolve a byte shared by several positions to the one where the text
        // begins (x, not the picture before it). The End edge, asked for the byte after x, must
        // give the position after it.
        const int start = penmoor::ui::BlockPositionOf(paragraph, offset, penmoor::ui::BlockEdge::Start);
        QCOMPARE(start, paragraph.indexOf(QLatin1Char('x')));
        QCOMPARE(penmoor::ui::BlockPositionOf(paragraph, offset + 1, penmoor::ui::BlockEdge::End), start + 1);
    }

    void optionsNarrowTheMatches_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("words");
        QTest::addColumn<bool>("regex");
        QTest::addColumn<int>("count");
        // In "Ann met Anna. ann and łannx, Żnne", any case finds Ann, the Ann of Anna, ann and the
        // ann inside łannx.
        QTest::newRow("any case") << "ann" << false << false << false << 4;
        // Only Ann and the start of Anna keep the capital.
        QTest::newRow("match case") << "Ann" << true << false << false << 2;
        // Anna and łannx run on into letters (ł counts as one), so only Ann and ann stand alone.
        QTest::newRow("whole words") << "ann" << false << true << false << 2;
        // Case-sensitive, the class takes A or Ż, giving Ann, Anna and Żnne.
        QTest::newRow("regex") << "[AŻ]nn[ae]?" << true << false << true << 3;
        // With regex off, the brackets are searched for as text, and the text has none.
        QTest::newRow("regex is literal when off") << "[A]nn" << false << false << false << 0;
    }
    void optionsNarrowTheMatches()
    {
        QFETCH(QString, pattern);
        QFETCH(bool, matchCase);
        QFETCH(bool, words);
        QFETCH(bool, regex);
        QFETCH(int, count);
        Bench bench(QStringLiteral("Ann met Anna. ann and łannx, Żnne"));
        bench.Search(pattern, matchCase, words, regex);
        QCOMPARE(static_cast<int>(bench.bar->Matches().size()), count);
    }

    void anInvalidPatternIsSaidInTheBar()
    {
        Bench bench(QStringLiteral("(a+)+$ aaaa"));
        // The unclosed group makes the regex invalid.
        bench.Search(QStringLiteral("(a+"), false, false, true);
        QVERIFY(bench.bar->PatternInvalid());
        QVERIFY(bench.bar->CountText().startsWith(QStringLiteral("Invalid pattern")));
        QCOMPARE(Child<QLabel>(*bench.bar, "lblMatches")->text(), bench.bar->CountText());
        QVERIFY(bench.bar->Matches().empty());
        // The same text as a plain pattern is fine.
        Child<QCheckBox>(*bench.bar, "chkRegex")->setChecked(false);
        // Only the checkbox changes here and the pattern is not typed again, so toggling the
        // option alone re-runs the search, which finds the literal (a+ once at the start of the
        // text.
        QVERIFY(!bench.bar->PatternInvalid());
        QCOMPARE(bench.bar->Matches().size(), 1u);
    }

    void replaceAllKeepsFormatsInOneUndoStepAndTheCaret()
    {
        // Starts empty so the text can be inserted in three runs, each with its own format.
        Bench bench{QString()};
        QTextCursor cursor(bench.edit->document());
        QTextCharFormat plain;
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        // Positions: the emoji takes 0 and 1, the space 2, the plain Łódź 3 to 6, a space 7, and
        // the bold Łódź 8 to 11.
        cursor.insertText(QStringLiteral("😀 Łódź "), plain);
        cursor.insertText(QStringLiteral("Łódź"), bold);
        cursor.insertText(QStringLiteral(" city; łódź."), plain);
        const QString before = bench.edit->toPlainText();
        // Dropping the inserts from the undo stack means that after one undo nothing is left,
        // which is what shows the replace was a single step.
        bench.edit->document()->clearUndoRedoStacks();
        // Position 3 is the start of the first Łódź, inside a span that gets replaced.
        bench.PlaceCaret(3);

        // Case-insensitive, łódź finds all three spellings, including the bold one in the middle.
        bench.Search(QStringLiteral("łódź"));
        bench.SetReplacement(QStringLiteral("Kraków"));
        bench.bar->ReplaceAll();
        // Kraków is six positions long: the first runs from 3 to 8, the bold one from 10 to 15,
        // and the space after it is at 16.
        QCOMPARE(bench.edit->toPlainText(), QStringLiteral("😀 Kraków Kraków city; Kraków."));
        QCOMPARE(Child<QLabel>(*bench.bar, "lblMatches")->text(), QStringLiteral("3 replaced"));
        // The bold word's replacement is bold, the text around it is not.
        const QTextBlock block = bench.edit->document()->firstBlock();
        // The cursor is made in the first block and then moved by absolute position; that block
        // begins at 0, so the two agree.
        auto formatAt = [&block](int position) {
            QTextCursor at(block);
            at.setPosition(position);
            return at.charFormat().fontWeight();
        };
        // (the format at a position is that of the character before it)
        QCOMPARE(formatAt(5), static_cast<int>(QFont::Normal));   // in the first replacement
        QCOMPARE(formatAt(12), static_cast<int>(QFont::Bold));    // in the second
        QCOMPARE(formatAt(17), static_cast<int>(QFont::Normal));  // the space after it
        // The caret stays at 3, now the start of the first Kraków, even though the text after it
        // grew.
        QCOMPARE(bench.edit->textCursor().position(), 3);

        bench.edit->undo();
        QCOMPARE(bench.edit->toPlainText(), before);
        QVERIFY(!bench.edit->document()->isUndoAvailable());
        QCOMPARE(bench.edit->textCursor().position(), 3);
    }

    void replaceTakesTheSelectedMatchThenSelectsTheNext()
    {
        Bench bench(QStringLiteral("mail ann@x and bob@y"));
        // The pattern matches ann@x and bob@y, and the replacement puts the two groups on either
        // side of " at ".
        bench.Search(QStringLiteral("(\\w+)@(\\w)"), false, false, true);
        bench.SetReplacement(QStringLiteral("\\1 at \\2"));
        bench.PlaceCaret(0);
        bench.bar->ReplaceCurrent();  // nothing selected yet: finds the first
        QCOMPARE(bench.edit->toPlainText(), QStringLiteral("mail ann@x and bob@y"));
        QCOMPARE(bench.bar->CountText(), QStringLiteral("1 of 2"));
        // Now the selected match is the current one: it becomes "ann at x", bob@y is selected, and
        // with one match left the count reads 1 of 1.
        bench.bar->ReplaceCurrent();
        QCOMPARE(bench.edit->toPlainText(), QStringLiteral("mail ann at x and bob@y"));
        QCOMPARE(bench.edit->textCursor().selectedText(), QStringLiteral("bob@y"));
        QCOMPARE(bench.bar->CountText(), QStringLiteral("1 of 1"));
        // One undo puts the replaced match back.
        bench.edit->undo();
        QCOMPARE(bench.edit->toPlainText(), QStringLiteral("mail ann@x and bob@y"));
    }

    void theWindowOpensTheBarAndItsKeysWinWhileItIsOpen()
    {
        penmoor::test::SampleWindow sample;
        auto& window = sample.Window();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.findChild<penmoor::ui::OutlinePane*>()->JumpToNode(6);
        QCOMPARE(sample.ShownNodePage(), QStringLiteral("tsScene"));
        auto* editor = sample.Editor();
        auto* bar = editor->FindPanel();
        // The bar starts hidden, and the Find item opens it without the replace row; Replace then
        // shows that row too.
        QVERIFY(!bar->isVisible());
        window.Action(QStringLiteral("mnuFind"))->trigger();
        QVERIFY(bar->isVisible());
        QVERIFY(!Child<QWidget>(*bar, "replaceRow")->isVisible());
        window.Action(QStringLiteral("mnuReplace"))->trigger();
        QVERIFY(Child<QWidget>(*bar, "replaceRow")->isVisible());

        // At least two matches are needed so that two F3 presses can reach 2 of N.
        QTest::keyClicks(Child<QLineEdit>(*bar, "edtFind"), QStringLiteral("the"));
        QVERIFY(bar->Matches().size() > 1);
        editor->TextBox()->setFocus();
        // F3 and Shift+F3 are sent to the text box, not the bar, and must step forward and back
        // through the matches.
        QTest::keyClick(editor->TextBox(), Qt::Key_F3);
        QCOMPARE(bar->CountText(), QStringLiteral("1 of %1").arg(bar->Matches().size()));
        QTest::keyClick(editor->TextBox(), Qt::Key_F3);
        QCOMPARE(bar->CountText(), QStringLiteral("2 of %1").arg(bar->Matches().size()));
        QTest::keyClick(editor->TextBox(), Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(bar->CountText(), QStringLiteral("1 of %1").arg(bar->Matches().size()));
        // F3 stayed in the editor: the organiser it opens elsewhere did not come up.
        QCOMPARE(penmoor::test::ShownPage(window, "pcEditingTools"), QStringLiteral("tsEditor"));
        // Another scene puts another document in the text box: the bar searches that one.
        window.findChild<penmoor::ui::OutlinePane*>()->JumpToNode(7);
        // "the" cannot overlap itself, so QString::count gives the same total as the bar's search
        // over the new text, and each match must have its own highlight.
        const QString text = editor->TextBox()->toPlainText();
        QCOMPARE(static_cast<qsizetype>(bar->Matches().size()), text.count(QStringLiteral("the"), Qt::CaseInsensitive));
        QCOMPARE(editor->TextBox()->extraSelections().size(), static_cast<qsizetype>(bar->Matches().size()));
        editor->TextBox()->setFocus();
        // Escape in the text box closes the bar and clears every highlight it placed.
        QTest::keyClick(editor->TextBox(), Qt::Key_Escape);
        QVERIFY(!bar->isVisible());
        QVERIFY(editor->TextBox()->extraSelections().isEmpty());
    }
};

PENMOOR_UI_TEST_MAIN(TestFindBar)
#include "tst_findbar.moc"
