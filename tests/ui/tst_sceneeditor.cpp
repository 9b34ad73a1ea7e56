// The scene editor: loading and storing scene documents (also damaged, plain, over-long and
// missing ones), the maximum length, formatting commands and their controls, zoom, the clipboard,
// keystrokes and the caret panel, and the external editing session.
#include "core/editor/SceneDocument.h"
#include "core/rtf/RichDocumentRtf.h"
#include "core/storage/AppSettings.h"
#include "core/storage/TBigIniFile.h"
#include "support/ScriptedPrompts.h"
#include "support/UiTest.h"
#include "ui/app/SortedComboBox.h"
#include "ui/editor/ColorToolButton.h"
#include "ui/editor/RichTextBridge.h"
#include "ui/editor/SceneEditor.h"
#include "ui/editor/SceneTextEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <QUrl>
#include <QWheelEvent>

#include <fstream>
#include <memory>
#include <sstream>

using namespace penmoor;
using penmoor::test::Child;
using penmoor::test::ReadBytes;
using penmoor::test::ScriptedPrompts;
using penmoor::test::TemporarySettingsHome;
using penmoor::ui::RichTextBridge;
using penmoor::ui::SceneEditor;
using penmoor::ui::SceneTextEdit;

namespace {

// Binary mode keeps "\r\n" and high bytes exactly as given. The temporary stream flushes and
// closes at the end of the statement, so the file is complete before the next line reads it.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

// Prose of exactly the given number of characters: words, with a paragraph break now and then.
QString Prose(qsizetype length)
{
    QString text;
    text.reserve(length);
    // While text.size() % 600 is below 595 a "word " is added. After 119 words the size is 595, so
    // "end.\n" follows and brings it to 600. A newline therefore falls every 600 characters, and
    // truncate then gives the exact length asked for.
    while (text.size() < length)
        text += (text.size() % 600 < 595) ? QStringLiteral("word ") : QStringLiteral("end.\n");
    text.truncate(length);
    return text;
}

// A centred bold title and a body paragraph with a first indent of 360. This gives the round trips
// a paragraph-level format and a character-level format, and gives PlainText two paragraphs to
// join.
RichDocument SampleDocument()
{
    RichDocument document;
    CharFormat bold;
    bold.bold = true;
    Paragraph& title = document.paragraphs.emplace_back();
    title.alignment = Alignment::Center;
    AppendText(title, "Chapter One", bold);
    Paragraph& body = document.paragraphs.emplace_back();
    body.firstIndent = 360;
    AppendText(body, "It was a dark night.", CharFormat{});
    return document;
}

}  // namespace

class TestSceneEditor : public QObject {
    Q_OBJECT

    std::unique_ptr<TemporarySettingsHome> home;
    // The temporary folder that holds the scene documents. cleanup deletes it, so each test starts
    // with no files.
    std::unique_ptr<QTemporaryDir> folder;
    // Records each message the editor would show, so tests can count prompts and read their text
    // and caption without a dialog opening.
    std::unique_ptr<ScriptedPrompts> prompts;
    std::unique_ptr<AppSettings> settings;
    // Path of the temporary settings home, where WriteSettings puts penmoor.settings for the
    // editor to read.
    std::filesystem::path settingsHome;
    std::unique_ptr<SceneEditor> editor;
    // Looks up the child named "reEdit" on each call instead of keeping a pointer.
    penmoor::ui::SceneTextEdit* TextBox() const { return Child<penmoor::ui::SceneTextEdit>(*editor, "reEdit"); }

    // The path inside the temporary folder; the file need not exist, which the missing-document
    // tests rely on.
    std::filesystem::path File(const char* name) const
    {
        return std::filesystem::path(folder->path().toStdString()) / name;
    }

    void WriteSettings(const std::string& text) { WriteBytes(settingsHome / "penmoor.settings", text); }

    // The character format at the caret, which is what the next typed character gets.
    QTextCharFormat Format() const { return TextBox()->currentCharFormat(); }

    // Focus comes first so the key clicks go through the editor's own key handling, which
    // KeyPressCount and the maximum length depend on.
    void Type(const QString& text)
    {
        TextBox()->setFocus();
        QTest::keyClicks(TextBox(), text);
    }

    // The cut test below shows this selects the whole text: after it, mnuCutClick leaves PlainText
    // empty.
    void SelectAll() { editor->MenuItem14Click(); }

  private Q_SLOTS:
    // The settings home and the other objects are built before the editor, which receives them in
    // its constructor. openExternally is replaced with a no-op so starting an external session
    // opens nothing. The window is resized and shown so that layout, scroll bar and visibility
    // checks have a real viewport.
    void init()
    {
        home = std::make_unique<TemporarySettingsHome>();
        folder = std::make_unique<QTemporaryDir>();
        prompts = std::make_unique<ScriptedPrompts>();
        settings = std::make_unique<AppSettings>();
        settingsHome = std::filesystem::path(home->Path().toStdString());
        editor = std::make_unique<SceneEditor>(*prompts, *settings, settingsHome);
        editor->openExternally = [](const std::filesystem::path&) {};
        editor->resize(800, 500);
        editor->show();
    }
    // The editor is destroyed first so that it does not outlive the prompts, settings and home it
    // was given.
    void cleanup()
    {
        editor.reset();
        prompts.reset();
        folder.reset();
        home.reset();
    }

    // Removing the file before SaveDocument proves that an unmodified document is still written.
    // The bytes must then equal the RTF the file held before.
    void loadsAndStoresTheDocumentUnchanged()
    {
        const std::filesystem::path file = File("RTF000007.rtf");
        const std::string rtf = WriteRtf(SampleDocument());
        WriteBytes(file, rtf);
        QCOMPARE(editor->LoadDocument(file), SceneEditor::LoadResult::Loaded);
        QVERIFY(prompts->records.isEmpty());
        QVERIFY(!editor->IsModified());
        QVERIFY(editor->Document() == SampleDocument());
        // Paragraphs in PlainText are separated by "\r\n".
        QCOMPARE(editor->PlainText(), QStringLiteral("Chapter One\r\nIt was a dark night."));
        QCOMPARE(editor->DocumentFile(), file);
        std::filesystem::remove(file);
        QVERIFY(editor->SaveDocument());
        QCOMPARE(ReadBytes(file), rtf);
    }

    // The six characters of " More." count six key presses and mark the document modified, and the
    // save then contains them.
    void typingMarksModifiedAndIsStored()
    {
        const std::filesystem::path file = File("RTF000008.rtf");
        WriteBytes(file, WriteRtf(SampleDocument()));
        editor->LoadDocument(file);
        TextBox()->moveCursor(QTextCursor::End);
        Type(QStringLiteral(" More."));
        QVERIFY(editor->IsModified());
        QCOMPARE(editor->KeyPressCount(), 6);
        QVERIFY(editor->SaveDocument());
        QCOMPARE(QString::fromStdString(ReadRtf(ReadBytes(file)).PlainText()),
                 QStringLiteral("Chapter One\r\nIt was a dark night. More."));
    }

    // The settings list one style, Normal, as Georgia 14 bold centred. "Other" is selected in the
    // style box so the test can show that loading a missing document switches back to Normal and
    // gives its format to the caret.
    void missingDocumentStartsEmptyWithNormal()
    {
        WriteSettings("[StyeList]\r\nCount=1\r\n1=Normal\r\n[StyleNormal]\r\nFontName=Georgia\r\nFontSize=14\r\n"
                      "Bold=1\r\nCenterAlign=1\r\n");
        Child<QComboBox>(*editor, "cboStyles")->addItem(QStringLiteral("Normal"));
        Child<QComboBox>(*editor, "cboStyles")->addItem(QStringLiteral("Other"));
        Child<QComboBox>(*editor, "cboStyles")->setCurrentIndex(1);
        const std::filesystem::path file = File("RTF000009.rtf");
        // A missing document gives no prompt and creates no file until SaveDocument is called.
        QCOMPARE(editor->LoadDocument(file), SceneEditor::LoadResult::Missing);
        QVERIFY(prompts->records.isEmpty());
        QCOMPARE(Child<QComboBox>(*editor, "cboStyles")->currentText(), QStringLiteral("Normal"));
        QCOMPARE(Format().fontFamilies().toStringList().value(0), QStringLiteral("Georgia"));
        QCOMPARE(Format().fontPointSize(), 14.0);
        QVERIFY(Format().fontWeight() >= QFont::Bold);
        QCOMPARE(RichTextBridge::AlignmentOf(TextBox()->textCursor().blockFormat()), Alignment::Center);
        QVERIFY(!editor->IsModified());
        QVERIFY(!std::filesystem::exists(file));
        // Stored even though nothing was typed: the scene now has its document.
        QVERIFY(editor->SaveDocument());
        QVERIFY(LooksLikeRtf(ReadBytes(file)));
        // Shown again, the stored empty scene still starts with Normal's characters.
        Child<QComboBox>(*editor, "cboStyles")->setCurrentIndex(1);
        QCOMPARE(editor->LoadDocument(file), SceneEditor::LoadResult::Loaded);
        QCOMPARE(Format().fontFamilies().toStringList().value(0), QStringLiteral("Georgia"));
        QCOMPARE(Format().fontPointSize(), 14.0);
        QVERIFY(Format().fontWeight() >= QFont::Bold);
        QVERIFY(!editor->IsModified());
        QTest::keyClicks(TextBox(), QStringLiteral("Typed"));
        QVERIFY(editor->SaveDocument());
        // The 14-point font of Normal is stored as 28 half points.
        const CharFormat stored = LoadSceneDocument(file)->document.paragraphs.at(0).runs.at(0).format;
        QCOMPARE(stored.fontName, std::string("Georgia"));
        QCOMPARE(stored.sizeHalfPoints, 28);
        QVERIFY(stored.bold);
    }

    // The RTF ends inside an open bold group. The editor shows the text it could read, copies the
    // original bytes to the file with ".damaged" added, and names that copy in its single prompt.
    // Only then may SaveDocument write over the file.
    void damagedDocumentShowsWhatCouldBeReadAndKeepsTheFile()
    {
        const std::filesystem::path file = File("RTF000010.rtf");
        const std::string damaged = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 First paragraph.\\par Second {\\b bold";
        WriteBytes(file, damaged);
        QCOMPARE(editor->LoadDocument(file), SceneEditor::LoadResult::Damaged);
        QCOMPARE(editor->PlainText(), QStringLiteral("First paragraph.\r\nSecond bold"));
        QCOMPARE(prompts->records.size(), 1);
        QVERIFY(prompts->records[0].text.contains(QStringLiteral("could not be read")));
        std::filesystem::path backup = file;
        backup += ".damaged";
        QCOMPARE(ReadBytes(backup), damaged);
        QVERIFY(prompts->records[0].text.contains(QString::fromStdString(backup.string())));
        QVERIFY(editor->SaveDocument());

        // Where no copy can be kept (a folder has its name), the document is not written over
        // until the author types.
        const std::filesystem::path other = File("RTF000011.rtf");
        std::filesystem::path blocked = other;
        blocked += ".damaged";
        // A folder at the copy's path stops the copy from being made. Saving is then refused and
        // the damaged bytes stay, until typing marks the document modified.
        std::filesystem::create_directory(blocked);
        WriteBytes(other, damaged);
        QCOMPARE(editor->LoadDocument(other), SceneEditor::LoadResult::Damaged);
        QVERIFY(!editor->SaveDocument());
        QCOMPARE(ReadBytes(other), damaged);
        Type(QStringLiteral("x"));
        QVERIFY(editor->SaveDocument());
    }

    // A file without RTF header is read as plain text with one prompt. Its high byte comes back as
    // the character the expected text shows, and the save turns the file into RTF.
    void plainTextNamedRtfIsReadAndStoredAsRtf()
    {
        const std::filesystem::path file = File("RTF000011.rtf");
        WriteBytes(file, "Line one\r\nLine two caf\xE9");
        QCOMPARE(editor->LoadDocument(file), SceneEditor::LoadResult::PlainText);
        QCOMPARE(editor->PlainText(), QStringLiteral("Line one\r\nLine two caf\u00e9"));
        QCOMPARE(prompts->records.size(), 1);
        QVERIFY(editor->SaveDocument());
        const std::string stored = ReadBytes(file);
        QVERIFY(LooksLikeRtf(stored));
        QCOMPARE(QString::fromStdString(ReadRtf(stored).PlainText()), QStringLiteral("Line one\r\nLine two caf\u00e9"));
    }

    // A folder at the document's path is Unreadable. The editor stays empty, prompts once, refuses
    // to save and leaves the folder in place.
    void unreadableDocumentIsLeftAlone()
    {
        const std::filesystem::path file = File("RTF000012.rtf");
        std::filesystem::create_directory(file);  // a folder where the document should be
        QCOMPARE(editor->LoadDocument(file), SceneEditor::LoadResult::Unreadable);
        QCOMPARE(prompts->records.size(), 1);
        QVERIFY(editor->PlainText().isEmpty());
        QVERIFY(!editor->SaveDocument());
        QVERIFY(std::filesystem::is_directory(file));
    }

    // After Reset the editor belongs to no document, so typed text goes nowhere and the file keeps
    // its original content.
    void resetEditorBelongsToNoDocument()
    {
        const std::filesystem::path file = File("RTF000013.rtf");
        WriteBytes(file, WriteRtf(SampleDocument()));
        editor->LoadDocument(file);
        editor->Reset();
        QVERIFY(editor->PlainText().isEmpty());
        Type(QStringLiteral("typed while no scene is shown"));
        QVERIFY(!editor->SaveDocument());
        QVERIFY(ReadRtf(ReadBytes(file)) == SampleDocument());
    }

    // The scenes are loaded long, short, long. After each load the scroll bar shows only when
    // needed, its policy is still AsNeeded, and the first line fills the viewport width. The load
    // itself leaves no undo step and no modified mark.
    void aSceneIsLaidOutBesideTheScrollBarItNeeds()
    {
        // Long, short, long again: the scroll bar shows exactly when the text needs it, its policy
        // stays as it was set, and the text is laid out at the width the bar leaves.
        const auto longScene = File("long.rtf");
        WriteBytes(longScene, WriteRtf(RichDocument::FromPlainText(Prose(60000).toStdString())));
        const auto shortScene = File("short.rtf");
        WriteBytes(shortScene, WriteRtf(SampleDocument()));
        SceneTextEdit* box = TextBox();
        const struct {
            std::filesystem::path file;
            bool bar;
        } steps[] = {{longScene, true}, {shortScene, false}, {longScene, true}};
        for (const auto& step : steps) {
            QCOMPARE(editor->LoadDocument(step.file), SceneEditor::LoadResult::Loaded);
            QCOMPARE(box->verticalScrollBar()->isVisible(), step.bar);
            QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
            const QTextLayout* first = box->document()->firstBlock().layout();
            QVERIFY(first->lineCount() > 0);
            // The width the text should wrap at is the viewport width less the document margin on
            // both sides. A 1 px tolerance allows for rounding.
            const double width = box->viewport()->width() - 2 * box->document()->documentMargin();
            QVERIFY2(qAbs(first->lineAt(0).width() - width) <= 1, "laid out at the width shown");
            QVERIFY(!box->document()->isUndoAvailable());
            QVERIFY(!editor->IsModified());
        }
    }
    void overLongDocumentIsShownWholeAndTakesNoMore()
    {
        const std::filesystem::path file = File("RTF000014.rtf");
        QString text = Prose(SceneTextEdit::kMaxLength + 10);
        // Each Prose newline becomes \par, so every break counts as one paragraph break and the
        // total stays kMaxLength + 10.
        text.replace(QLatin1Char('\n'), QStringLiteral("\\par "));
        WriteBytes(file, "{\\rtf1\\ansi " + text.toStdString() + "}");
        QCOMPARE(editor->LoadDocument(file), SceneEditor::LoadResult::TooLong);
        // The whole over-long text is shown with a single prompt, but typing adds nothing.
        // Backspace still removes one character, from +10 to +9.
        QCOMPARE(TextBox()->Length(), SceneTextEdit::kMaxLength + 10);
        QCOMPARE(prompts->records.size(), 1);
        TextBox()->moveCursor(QTextCursor::End);
        Type(QStringLiteral("y"));
        QCOMPARE(TextBox()->Length(), SceneTextEdit::kMaxLength + 10);
        // Deleting still works.
        QTest::keyClick(TextBox(), Qt::Key_Backspace);
        QCOMPARE(TextBox()->Length(), SceneTextEdit::kMaxLength + 9);
    }

    void maximumLengthStopsTypingAndCutsPastes()
    {
        // The text is kMaxLength - 2 characters long, so of "bcd" only "bc" fits and the length
        // reaches kMaxLength. Return is refused for the same reason.
        TextBox()->setPlainText(Prose(SceneTextEdit::kMaxLength - 3) + QLatin1Char('a'));
        TextBox()->moveCursor(QTextCursor::End);
        Type(QStringLiteral("bcd"));
        QCOMPARE(TextBox()->Length(), SceneTextEdit::kMaxLength);
        QVERIFY(editor->PlainText().endsWith(QStringLiteral("abc")));
        QTest::keyClick(TextBox(), Qt::Key_Return);
        QCOMPARE(TextBox()->Length(), SceneTextEdit::kMaxLength);

        // A selection makes room for what replaces it, and no more.
        QTextCursor cursor = TextBox()->textCursor();
        // Selecting the last two characters ("bc") frees two places. Of the five pasted characters
        // only "12" fits, so the text ends "a12" and the length stays at the maximum.
        cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, 2);
        TextBox()->setTextCursor(cursor);
        QApplication::clipboard()->setText(QStringLiteral("12345"));
        editor->mnuPasteClick();
        QCOMPARE(TextBox()->Length(), SceneTextEdit::kMaxLength);
        QVERIFY(editor->PlainText().endsWith(QStringLiteral("a12")));
    }

    void styleTogglesActOnTheSelection()
    {
        Type(QStringLiteral("one two"));
        QTextCursor cursor = TextBox()->textCursor();
        // Positions 4..7 select "two", so bold, italic and underline split the paragraph into an
        // unformatted run "one " and a fully styled run "two".
        cursor.setPosition(4);
        cursor.setPosition(7, QTextCursor::KeepAnchor);
        TextBox()->setTextCursor(cursor);
        editor->tbBoldClick();
        QVERIFY(Child<QAction>(*editor, "tbBold")->isChecked());
        editor->tbItalicClick();
        editor->tbUnderlineClick();
        RichDocument document = editor->Document();
        QCOMPARE(document.paragraphs[0].runs.size(), std::size_t(2));
        const CharFormat& two = document.paragraphs[0].runs[1].format;
        QVERIFY(two.bold && two.italic && two.underline);
        QVERIFY(!document.paragraphs[0].runs[0].format.bold);
        // Over a mixed selection the style is added; over a uniform one it is removed.
        SelectAll();
        editor->tbBoldClick();
        QVERIFY(editor->Document().paragraphs[0].runs[0].format.bold);
        editor->tbBoldClick();
        document = editor->Document();
        QVERIFY(!document.paragraphs[0].runs[0].format.bold && !document.paragraphs[0].runs.back().format.bold);
        QVERIFY(document.paragraphs[0].runs.back().format.italic);
    }

    // A selection that ends at the start of the next paragraph, as a triple click makes it, formats
    // only the paragraphs it covers.
    void aSelectionEndingAtAParagraphStartLeavesThatParagraphAlone()
    {
        Type(QStringLiteral("first"));
        QTest::keyClick(TextBox(), Qt::Key_Return);
        Type(QStringLiteral("second"));
        QTextCursor cursor = TextBox()->textCursor();
        cursor.setPosition(0);
        // The selection ends exactly at the start of the second block, the way a triple click
        // selects. Alignment and bullets must therefore change the first paragraph only.
        cursor.setPosition(TextBox()->document()->begin().next().position(), QTextCursor::KeepAnchor);
        TextBox()->setTextCursor(cursor);
        editor->tbCenterAlignClick();
        editor->miBulletsClick();
        const RichDocument document = editor->Document();
        QCOMPARE(document.paragraphs[0].alignment, Alignment::Center);
        QCOMPARE(document.paragraphs[0].list, ListKind::Bullet);
        QCOMPARE(document.paragraphs[1].alignment, Alignment::Left);
        QCOMPARE(document.paragraphs[1].list, ListKind::None);
    }

    // Center alignment and bullets act on the caret's paragraph, the second one. Adding a bullet
    // sets a first indent of -360 and removing it sets 0. The toolbar actions are re-checked from
    // whichever paragraph the caret moves into.
    void paragraphCommandsAndTheirControls()
    {
        Type(QStringLiteral("first"));
        QTest::keyClick(TextBox(), Qt::Key_Return);
        Type(QStringLiteral("second"));
        editor->tbCenterAlignClick();
        QVERIFY(Child<QAction>(*editor, "tbCenterAlign")->isChecked() &&
                !Child<QAction>(*editor, "tbLeftAlign")->isChecked());
        editor->miBulletsClick();
        QVERIFY(Child<QAction>(*editor, "miBullets")->isChecked());
        const RichDocument document = editor->Document();
        QCOMPARE(document.paragraphs[1].alignment, Alignment::Center);
        QCOMPARE(document.paragraphs[1].list, ListKind::Bullet);
        QCOMPARE(document.paragraphs[1].firstIndent, -360);
        QCOMPARE(document.paragraphs[0].list, ListKind::None);
        // The controls follow the caret.
        TextBox()->moveCursor(QTextCursor::Start);
        QVERIFY(Child<QAction>(*editor, "tbLeftAlign")->isChecked());
        QVERIFY(!Child<QAction>(*editor, "miBullets")->isChecked());
        TextBox()->moveCursor(QTextCursor::End);
        QVERIFY(Child<QAction>(*editor, "tbCenterAlign")->isChecked() &&
                Child<QAction>(*editor, "miBullets")->isChecked());
        editor->miBulletsClick();
        QCOMPARE(editor->Document().paragraphs[1].list, ListKind::None);
        QCOMPARE(editor->Document().paragraphs[1].firstIndent, 0);
        editor->tbRightAlignClick();
        QCOMPARE(editor->Document().paragraphs[1].alignment, Alignment::Right);
        editor->tbJustifyClick();
        QCOMPARE(editor->Document().paragraphs[1].alignment, Alignment::Justify);
    }

    void fontAndSizeBoxes()
    {
        Type(QStringLiteral("words"));
        SelectAll();
        Child<penmoor::ui::SortedComboBox>(*editor, "cboSize")->AddSorted(QStringLiteral("12"));
        Child<penmoor::ui::SortedComboBox>(*editor, "cboSize")->AddSorted(QStringLiteral("14"));
        // "abc" is not a number. The editor shows "Invalid number" with the caption "Format",
        // keeps the size at 24 half points, and puts the box back to "12", the size of the
        // selection.
        Child<penmoor::ui::SortedComboBox>(*editor, "cboSize")->setEditText(QStringLiteral("abc"));
        editor->cboSizeChange();
        QCOMPARE(prompts->Messages(), QStringList{QStringLiteral("Invalid number")});
        QCOMPARE(prompts->records[0].caption, QStringLiteral("Format"));
        QCOMPARE(editor->Document().paragraphs[0].runs[0].format.sizeHalfPoints, 24);
        QCOMPARE(Child<penmoor::ui::SortedComboBox>(*editor, "cboSize")->currentText(), QStringLiteral("12"));

        Child<penmoor::ui::SortedComboBox>(*editor, "cboSize")->setEditText(QStringLiteral("14"));
        // 14 points become 28 half points. Entering a size already in the list does not add it a
        // second time.
        editor->cboSizeChange();
        QCOMPARE(editor->Document().paragraphs[0].runs[0].format.sizeHalfPoints, 28);
        QCOMPARE(Child<penmoor::ui::SortedComboBox>(*editor, "cboSize")->Items(),
                 QStringList({QStringLiteral("12"), QStringLiteral("14")}));
        Child<penmoor::ui::SortedComboBox>(*editor, "cboSize")->setEditText(QStringLiteral("9"));
        editor->cboSizeChange();
        // A new size is added to the list, and the list then reads 12, 14, 9.
        QCOMPARE(Child<penmoor::ui::SortedComboBox>(*editor, "cboSize")->Items(),
                 QStringList({QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("9")}));

        Child<QComboBox>(*editor, "cboFOnt")->setEditText(QStringLiteral("Courier New"));
        editor->cboFontChange();
        QCOMPARE(editor->Document().paragraphs[0].runs[0].format.fontName, std::string("Courier New"));
        // With the caret at the end, the font and size boxes show the values applied to the
        // selection before.
        TextBox()->moveCursor(QTextCursor::End);
        QCOMPARE(Child<QComboBox>(*editor, "cboFOnt")->currentText(), QStringLiteral("Courier New"));
        QCOMPARE(Child<penmoor::ui::SortedComboBox>(*editor, "cboSize")->currentText(), QStringLiteral("9"));
    }

    void coloursAndTheirButtons()
    {
        Type(QStringLiteral("colour"));
        SelectAll();
        // The colour slots set the foreground and background of the selection. Passing
        // std::nullopt later clears both colours, leaving them unset.
        editor->cbForeColorColorChanged(QColor(255, 0, 0));
        editor->cbBackColorColorChanged(QColor(255, 255, 0));
        CharFormat format = editor->Document().paragraphs[0].runs[0].format;
        QVERIFY((format.color == RgbColor{255, 0, 0}));
        QVERIFY((format.background == RgbColor{255, 255, 0}));
        TextBox()->moveCursor(QTextCursor::End);
        QCOMPARE(Child<penmoor::ui::ColorToolButton>(*editor, "cbForeColor")->Color(),
                 std::optional(QColor(255, 0, 0)));
        QCOMPARE(Child<penmoor::ui::ColorToolButton>(*editor, "cbBackColor")->Color(),
                 std::optional(QColor(255, 255, 0)));
        SelectAll();
        editor->cbForeColorColorChanged(std::nullopt);
        editor->cbBackColorColorChanged(std::nullopt);
        format = editor->Document().paragraphs[0].runs[0].format;
        QVERIFY(!format.color && !format.background);
    }

    // Each supported percentage maps to the ratio pair returned for it. The pairs are compared as
    // written, so 25 must come back as 16/64 and 150 as 48/32, not in reduced form.
    void zoomTable_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("numerator");
        QTest::addColumn<int>("denominator");
        QTest::newRow("10") << 10 << 1 << 10;
        QTest::newRow("25") << 25 << 16 << 64;
        QTest::newRow("50") << 50 << 32 << 64;
        QTest::newRow("75") << 75 << 48 << 64;
        QTest::newRow("100") << 100 << 1 << 1;
        QTest::newRow("150") << 150 << 48 << 32;
        QTest::newRow("200") << 200 << 2 << 1;
        QTest::newRow("300") << 300 << 3 << 1;
        QTest::newRow("500") << 500 << 5 << 1;
    }

    void zoomTable()
    {
        QFETCH(int, percent);
        QFETCH(int, numerator);
        QFETCH(int, denominator);
        QCOMPARE(SceneEditor::ZoomRatio(percent), std::optional(std::pair(numerator, denominator)));
    }

    void zoomScalesTheLayout()
    {
        // 33 is not in the table, so ZoomRatio gives no ratio.
        QVERIFY(!SceneEditor::ZoomRatio(33));
        RichDocument document = SampleDocument();
        QTextDocument* text = TextBox()->document();
        RichTextBridge::Fill(*text, document);
        auto lineHeight = [&] {
            // Asking for the document size makes the layout run, so the block rectangle read next
            // reflects the current zoom.
            text->documentLayout()->documentSize();
            return text->documentLayout()->blockBoundingRect(text->begin()).height();
        };
        editor->SetZoomPercent(100);
        const qreal normal = lineHeight();
        editor->SetZoomPercent(200);
        QCOMPARE(settings->Zoom, 200);
        QVERIFY2(qAbs(lineHeight() - 2 * normal) <= 2,
                 qPrintable(QStringLiteral("%1 vs %2").arg(lineHeight()).arg(normal)));
        // The body's first indent of 360 is 24 px at zoom 1, and at 200% it is shown as 48. Zoom
        // changes only what is shown: the Document comparison below still matches the original.
        QCOMPARE(text->begin().next().blockFormat().textIndent(), 48.0);
        editor->SetZoomPercent(25);
        QVERIFY(lineHeight() < normal / 2);
        QVERIFY(editor->Document() == document);
        // A percentage outside the table leaves the zoom as it is.
        editor->SetZoomPercent(33);
        QCOMPARE(TextBox()->ZoomRatio(), 0.25);
        // The menu sets it too.
        Child<QMenu>(*editor, "popZoom")->findChild<QAction*>(QStringLiteral("mnuZoom150"))->trigger();
        QCOMPARE(settings->Zoom, 150);
        QCOMPARE(TextBox()->ZoomRatio(), 1.5);
    }

    // The keys and the wheel of every document program step through the zoom menu; the text and
    // its modified mark stay as they are.
    void zoomKeysAndCtrlWheelStepTheZoom()
    {
        RichTextBridge::Fill(*TextBox()->document(), SampleDocument());
        editor->SetModified(false);
        const QString before = editor->PlainText();
        editor->SetZoomPercent(100);
        // Ctrl+Plus and Ctrl+= each step up the menu (100 to 150 to 200), and two Ctrl+Minus step
        // back down to 100. One wheel notch up goes to 150 and Ctrl+0 returns to 100. At 10%,
        // Ctrl+Minus has nowhere lower to go and stays at 10.
        QTest::keyClick(TextBox(), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(settings->Zoom, 150);
        QTest::keyClick(TextBox(), Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(settings->Zoom, 200);
        QTest::keyClick(TextBox(), Qt::Key_Minus, Qt::ControlModifier);
        QTest::keyClick(TextBox(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(settings->Zoom, 100);
        // An angle delta of 120 is one wheel notch up in Qt's units. The event goes to the
        // viewport because that is where wheel events arrive.
        QWheelEvent up(QPointF(5, 5), QPointF(5, 5), {}, QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                       Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(TextBox()->viewport(), &up);
        QCOMPARE(settings->Zoom, 150);
        QCOMPARE(TextBox()->ZoomRatio(), 1.5);
        QTest::keyClick(TextBox(), Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(settings->Zoom, 100);
        editor->SetZoomPercent(10);
        QTest::keyClick(TextBox(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(settings->Zoom, 10);
        QCOMPARE(editor->PlainText(), before);
        QVERIFY(!editor->IsModified());
    }

    void pastingHtmlKeepsBoldItalicUnderline()
    {
        auto* data = new QMimeData;
        data->setHtml(QStringLiteral("<p style='font-size:40pt;color:red'>A <b>bold</b> <i>new</i> <u>world</u></p>"));
        // The clipboard takes ownership of the QMimeData, which is why it is allocated with new
        // and never deleted here.
        QApplication::clipboard()->setMimeData(data);
        editor->mnuPasteClick();
        const RichDocument document = editor->Document();
        QCOMPARE(QString::fromStdString(document.PlainText()), QStringLiteral("A bold new world"));
        for (const TextRun& run : document.paragraphs[0].runs) {
            // The 40pt size and red colour from the HTML are dropped: every run keeps the default
            // 24 half points and no colour, and only the word wrapped in each tag carries that
            // emphasis.
            QCOMPARE(run.format.sizeHalfPoints, 24);
            QVERIFY(!run.format.color);
            QCOMPARE(run.format.bold, run.text == "bold");
            QCOMPARE(run.format.italic, run.text == "new");
            QCOMPARE(run.format.underline, run.text == "world");
        }
    }

    // A pasted image becomes a single PNG picture run. Its goal width is 30 * 15 = 450 units, the
    // same 15 per pixel used for indents, and its bytes decode back to a 30x20 image.
    void pastedImageBecomesAPicture()
    {
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QApplication::clipboard()->setImage(image);
        editor->mnuPasteClick();
        const RichDocument document = editor->Document();
        QCOMPARE(document.paragraphs.size(), std::size_t(1));
        const TextRun& run = document.paragraphs[0].runs.at(0);
        QVERIFY(run.picture);
        QCOMPARE(run.picture->type, std::string("png"));
        QCOMPARE(run.picture->goalWidth, 30 * 15);
        QCOMPARE(QImage::fromData(QByteArray::fromStdString(run.picture->data)).size(), QSize(30, 20));
    }

    void droppedFilesAreLeftToTheWindow()
    {
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/Book.penmoorProj"))});
        files.setText(QStringLiteral("/tmp/Book.penmoorProj"));
        QMimeData text;
        text.setText(QStringLiteral("words"));
        auto* edit = static_cast<QTextEdit*>(TextBox());
        // Asks the editor as a drag over it does.
        struct Probe : QTextEdit {
            // A local class derived from QTextEdit may take the address of the protected
            // canInsertFromMimeData. Calling that through a QTextEdit* dispatches virtually to the
            // text box's override, exactly as a drag over it would ask. File URLs must be refused
            // so the window can open them, while plain text is accepted.
            static bool Can(QTextEdit* e, const QMimeData* d) { return (e->*(&Probe::canInsertFromMimeData))(d); }
        };
        QVERIFY(!Probe::Can(edit, &files));
        QVERIFY(Probe::Can(edit, &text));
    }

    void copyAndPasteWithinTheEditorKeepsFormatting()
    {
        const std::filesystem::path file = File("RTF000015.rtf");
        WriteBytes(file, WriteRtf(SampleDocument()));
        editor->LoadDocument(file);
        SelectAll();
        editor->mnuCopyClick();
        QVERIFY(QApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("text/rtf")));
        TextBox()->moveCursor(QTextCursor::End);
        // Return at the end adds an empty third paragraph. The two copied paragraphs are then
        // pasted into it, so there are four: the bold title at index 2 and the body with its 360
        // first indent at index 3.
        QTest::keyClick(TextBox(), Qt::Key_Return);
        editor->mnuPasteClick();
        const RichDocument document = editor->Document();
        QCOMPARE(document.paragraphs.size(), std::size_t(4));
        QVERIFY(document.paragraphs[2].runs[0].format.bold);
        QCOMPARE(document.paragraphs[3].firstIndent, 360);
        // After this command the caret no longer has a selection.
        editor->MenuItem21Click();
        QVERIFY(!TextBox()->textCursor().hasSelection());
        SelectAll();
        editor->mnuCutClick();
        QVERIFY(editor->PlainText().isEmpty());
    }

    void keystrokesAndCaretPanel()
    {
        QSignalSpy keys(editor.get(), &SceneEditor::KeyPressed);
        QSignalSpy caret(editor.get(), &SceneEditor::CaretPositionChanged);
        // The count starts at 10, and "a", "b", Return and "c" add four to make 14, each one
        // signalled once.
        editor->SetKeyPressCount(10);
        Type(QStringLiteral("ab"));
        QTest::keyClick(TextBox(), Qt::Key_Return);
        Type(QStringLiteral("c"));
        QCOMPARE(editor->KeyPressCount(), 14);
        QCOMPARE(keys.count(), 4);
        // After "c" on the second line the caret panel reads "2 : 2". A click at the top-left
        // corner of the text puts the caret at the start and gives "1 : 1".
        QCOMPARE(caret.last().at(0).toString(), QStringLiteral("2 : 2"));
        QTest::mouseClick(TextBox()->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(caret.last().at(0).toString(), QStringLiteral("1 : 1"));
    }

    void externalSessionNormalisesTheDocument()
    {
        const std::filesystem::path file = File("RTF000016.rtf");
        // Start is disabled while no scene is shown. Loading a path that does not exist yet still
        // gives a scene, so it becomes enabled.
        QVERIFY(!Child<QAction>(*editor, "btnStartEdit")->isEnabled());  // no scene shown
        editor->LoadDocument(file);                                      // a new scene: no document yet
        QVERIFY(Child<QAction>(*editor, "btnStartEdit")->isEnabled());
        Type(QStringLiteral("typed first"));
        std::filesystem::path opened;
        editor->openExternally = [&](const std::filesystem::path& document) { opened = document; };
        QSignalSpy session(editor.get(), &SceneEditor::ExternalSessionChanged);

        // Starting the session stores the typed text first, then opens the file, disables the text
        // box and swaps which of Start and Stop is enabled. Saving is refused while the session
        // runs.
        Child<QAction>(*editor, "btnStartEdit")->trigger();
        QVERIFY(editor->ExternalSessionRunning());
        QCOMPARE(opened, file);
        QVERIFY(!TextBox()->isEnabled());
        QVERIFY(Child<QAction>(*editor, "btnStopEdit")->isEnabled() &&
                !Child<QAction>(*editor, "btnStartEdit")->isEnabled());
        QCOMPARE(session.count(), 1);
        // What the author typed reached the file before the word processor got it.
        QCOMPARE(QString::fromStdString(ReadRtf(ReadBytes(file)).PlainText()), QStringLiteral("typed first"));
        // Stores do not write over the word processor's work.
        QVERIFY(!editor->SaveDocument());

        // The word processor writes typographic quotes and an ellipsis.
        WriteBytes(file, "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24 \\ldblquote Hi\\rdblquote . "
                         "It\\rquote s\\'85 \\ldblquote ok\\rdblquote\\par}");
        // Stopping reloads the file. The typographic quotes, apostrophe and ellipsis come back as
        // plain '"', '\'' and "...", and the file is written again in that form without the
        // document being marked modified.
        Child<QAction>(*editor, "btnStopEdit")->trigger();
        QVERIFY(!editor->ExternalSessionRunning());
        QVERIFY(TextBox()->isEnabled());
        QVERIFY(!Child<QAction>(*editor, "btnStopEdit")->isEnabled() &&
                Child<QAction>(*editor, "btnStartEdit")->isEnabled());
        QVERIFY(!Child<QAction>(*editor, "btnStartEdit")->isChecked());
        QCOMPARE(session.count(), 2);
        QCOMPARE(session.last().at(0).toBool(), false);
        QCOMPARE(editor->PlainText(), QStringLiteral("\"Hi\". It's... \"ok\""));
        const std::string stored = ReadBytes(file);
        // No "quote" control word is left in the stored RTF once the normalised document has been
        // written back.
        QVERIFY(stored.find("quote") == std::string::npos);
        QVERIFY(!editor->IsModified());
    }

    // If the file is damaged when the session stops, the readable text is shown, the original
    // bytes go to the ".damaged" copy, and one prompt names that copy.
    void externalSessionThatLeavesADamagedDocumentSaysSoAndKeepsIt()
    {
        const std::filesystem::path file = File("RTF000017.rtf");
        editor->LoadDocument(file);
        editor->openExternally = [](const std::filesystem::path&) {};
        Child<QAction>(*editor, "btnStartEdit")->trigger();
        const std::string damaged = "{\\rtf1\\ansi Kept words.\\par Cut {\\b off";
        WriteBytes(file, damaged);
        Child<QAction>(*editor, "btnStopEdit")->trigger();
        QCOMPARE(editor->PlainText(), QStringLiteral("Kept words.\r\nCut off"));
        std::filesystem::path backup = file;
        backup += ".damaged";
        QCOMPARE(ReadBytes(backup), damaged);
        QCOMPARE(prompts->records.size(), 1);
        QVERIFY(prompts->records[0].text.contains(QString::fromStdString(backup.string())));
    }

    // Both documents are compared through WriteRtf, so a file re-saved by LibreOffice must read
    // back to the same canonical RTF as the editor's own.
    void sceneResavedByLibreOfficeReadsTheSame()
    {
        const std::filesystem::path interop = std::filesystem::path(PENMOOR_TEST_DATA) / "rtf" / "interop";
        const RichDocument ours = ReadRtf(ReadBytes(interop / "penmoor-editor.rtf"));
        QCOMPARE(editor->LoadDocument(interop / "penmoor-editor.libreoffice.rtf"), SceneEditor::LoadResult::Loaded);
        QCOMPARE(QString::fromStdString(WriteRtf(editor->Document())), QString::fromStdString(WriteRtf(ours)));
    }

    void libreOfficeDocumentKeepsItsFormatting()
    {
        const std::filesystem::path file =
            std::filesystem::path(PENMOOR_TEST_DATA) / "rtf" / "interop" / "libreoffice-writer.rtf";
        QCOMPARE(editor->LoadDocument(file), SceneEditor::LoadResult::Loaded);
        QVERIFY(prompts->records.isEmpty());
        const RichDocument document = editor->Document();
        QCOMPARE(document.paragraphs.size(), std::size_t(8));
        const Paragraph& heading = document.paragraphs[0];
        QCOMPARE(heading.alignment, Alignment::Center);
        QCOMPARE(heading.runs[0].format.fontName, std::string("Liberation Serif"));
        // 36 half points is 18 points, which is what the size box shows further down.
        QCOMPARE(heading.runs[0].format.sizeHalfPoints, 36);
        QVERIFY(heading.runs[0].format.bold);
        const Paragraph& body = document.paragraphs[1];
        QCOMPARE(body.firstIndent, 567);
        QVERIFY(QString::fromStdString(body.Text()).contains(QStringLiteral("Caf\u00e9 \u201cNine\u201d \u2014 ")));
        QVERIFY(QString::fromStdString(body.Text()).contains(QStringLiteral("\nA second line.")));
        // A text that no run holds returns a default CharFormat, so a missing run fails the style
        // and colour checks below.
        auto runOf = [&](const char* text) {
            for (const TextRun& run : body.runs)
                if (run.text == text)
                    return run.format;
            return CharFormat{};
        };
        QVERIFY(runOf("trimmed").bold && runOf("wick").italic && runOf("dusk").underline);
        QVERIFY((runOf("red").color == RgbColor{0xc0, 0, 0}));
        QVERIFY((runOf("glowed").background == RgbColor{255, 255, 0}));
        QCOMPARE(document.paragraphs[2].alignment, Alignment::Right);
        QCOMPARE(document.paragraphs[2].runs[0].format.sizeHalfPoints, 20);
        QCOMPARE(document.paragraphs[3].list, ListKind::Bullet);
        QCOMPARE(document.paragraphs[5].list, ListKind::Numbered);
        QCOMPARE(document.paragraphs[7].alignment, Alignment::Justify);

        // The controls show it where the caret is.
        TextBox()->moveCursor(QTextCursor::Start);
        // Moving one character right makes the caret's character format that of the first
        // character, because Qt reports the format of the character before the cursor.
        TextBox()->moveCursor(QTextCursor::Right);
        QVERIFY(Child<QAction>(*editor, "tbBold")->isChecked() &&
                Child<QAction>(*editor, "tbCenterAlign")->isChecked());
        QCOMPARE(Child<penmoor::ui::SortedComboBox>(*editor, "cboSize")->currentText(), QStringLiteral("18"));
        QCOMPARE(Child<QComboBox>(*editor, "cboFOnt")->currentText(), QStringLiteral("Liberation Serif"));
        // The numbered paragraphs are one list.
        const QTextBlock numbered = TextBox()->document()->findBlockByNumber(5);
        QVERIFY(numbered.textList() && numbered.textList() == numbered.next().textList());
        QCOMPARE(numbered.textList()->count(), 2);
    }

    void propertyPanelButton()
    {
        QWidget panel;
        panel.show();
        // The button shows and hides the panel and keeps settings->pnlProp in step with it.
        // ApplySettings is called first so the button starts checked from the setting.
        editor->SetPropertyPanel(&panel);
        settings->pnlProp = true;
        editor->ApplySettings();
        QVERIFY(Child<QAction>(*editor, "btnProperties")->isChecked());
        Child<QAction>(*editor, "btnProperties")->trigger();
        QVERIFY(panel.isHidden());
        QVERIFY(!Child<QAction>(*editor, "btnProperties")->isChecked());
        QVERIFY(!settings->pnlProp);
        Child<QAction>(*editor, "btnProperties")->trigger();
        QVERIFY(!panel.isHidden());
        QVERIFY(settings->pnlProp);
    }

    void commandActionsFollowVisibility()
    {
        QAction bold;
        // The given actions are enabled only while the editor is visible, and follow each hide and
        // show.
        editor->SetCommandActions({&bold});
        QVERIFY(bold.isEnabled());
        editor->hide();
        QVERIFY(!bold.isEnabled());
        editor->show();
        QVERIFY(bold.isEnabled());
    }
};

PENMOOR_UI_TEST_MAIN(TestSceneEditor)
#include "tst_sceneeditor.moc"
