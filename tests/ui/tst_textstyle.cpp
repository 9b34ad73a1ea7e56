// Text styles in the editor: the style dialog made from the selection, saving a style into the
// settings file, choosing a style in the style box, and a style that does not convert.
#include "core/storage/AppSettings.h"
#include "core/storage/TBigIniFile.h"
#include "support/ScriptedPrompts.h"
#include "support/UiTest.h"
#include "ui/app/SortedComboBox.h"
#include "ui/app/TfrmMain.h"
#include "ui/editor/RichTextBridge.h"
#include "ui/editor/SceneEditor.h"
#include "ui/editor/SceneTextEdit.h"
#include "ui/editor/TfrmStyleEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextList>
#include <QToolButton>

#include <fstream>
#include <memory>

using namespace penmoor;
using penmoor::test::Child;
using penmoor::test::ScriptedPrompts;
using penmoor::test::TemporarySettingsHome;
using penmoor::ui::RichTextBridge;
using penmoor::ui::SceneEditor;
using penmoor::ui::TfrmMain;
using penmoor::ui::TfrmStyleEdit;

// Drives the main window's scene editor to check formatting keys, undo, and text styles from start
// to finish. Keys, menu calls and style choices go in through the widgets, and results are read
// back from the editor's document model of paragraphs, runs and character formats. Each test
// starts from init, which makes a temporary settings home and writes a settings file listing three
// styles. Only then does it build and show the window, which reads that file when it is made.
// Every message the window shows lands in the scripted prompts, so error paths are checked without
// a modal box.
class TestTextStyle : public QObject {
    Q_OBJECT

    std::unique_ptr<TemporarySettingsHome> home;
    // Passed to the window by reference, so it must outlive the window; cleanup resets it only
    // after the window is gone.
    std::unique_ptr<ScriptedPrompts> prompts;
    std::unique_ptr<TfrmMain> window;
    // Borrowed from the window's child tree in init, so it is usable only between init and
    // cleanup.
    SceneEditor* editor = nullptr;
    // Looks the text box up by object name on every call instead of keeping a pointer.
    penmoor::ui::SceneTextEdit* TextBox() const { return Child<penmoor::ui::SceneTextEdit>(*editor, "reEdit"); }

    // Binary mode keeps the CRLF line ends byte for byte. It only matters before the window is
    // built, since the style box is filled from this file as the window is made.
    void WriteSettings(const std::string& text) { std::ofstream(home->SettingsFile(), std::ios::binary) << text; }

    // One key event per character, so the text goes through the editor's normal typing path and
    // its undo stack.
    void Type(const QString& text) { QTest::keyClicks(TextBox(), text); }

    // Reads only the paragraph under the caret, converting Qt's block format to the editor's
    // Alignment through RichTextBridge.
    Alignment ParagraphAlignment() const { return RichTextBridge::AlignmentOf(TextBox()->textCursor().blockFormat()); }

    void ChooseStyle(const QString& name)
    {
        // As a choice by hand arrives: through the event loop, whose errors reach the error handler.
        Child<QComboBox>(*editor, "cboStyles")->setCurrentIndex(Child<QComboBox>(*editor, "cboStyles")->findText(name));
        // The box is fetched again so the queued lambda can capture a plain pointer to it. If the
        // name is not listed, findText gives -1 and activated is sent with -1.
        QComboBox* box = Child<QComboBox>(*editor, "cboStyles");
        // A queued connection defers the activated signal to the event loop instead of calling its
        // handlers from inside this function.
        QMetaObject::invokeMethod(
            box, [box] { Q_EMIT box->activated(box->currentIndex()); }, Qt::QueuedConnection);
        // Runs the queued signal now, so the style has been applied, or its error reported, before
        // the test checks anything.
        QCoreApplication::processEvents();
    }

  private Q_SLOTS:
    void init()
    {
        // Order matters: the settings home first so the file has a place, and the window last so
        // it reads the finished file.
        home = std::make_unique<TemporarySettingsHome>();
        prompts = std::make_unique<ScriptedPrompts>();
        // The list section is named StyeList, and the window reads it under that name. Odd sets
        // both LeftAlign and Justify, and the choice test expects Justify. Broken's FontSize is
        // not a number, which makes that style fail to convert.
        WriteSettings("[StyeList]\r\nCount=3\r\n1=Normal\r\n2=Odd\r\n3=Broken\r\n"
                      "[StyleOdd]\r\nLeftAlign=1\r\nJustify=1\r\nBullets=0\r\nItalic=1\r\nFontName=Georgia\r\n"
                      "FontSize=20\r\nForeColor=00FF0000\r\n"
                      "[StyleBroken]\r\nBold=1\r\nRightAlign=1\r\nFontName=Courier New\r\nFontSize=big\r\n");
        // Every message the window shows is recorded in prompts->records for the tests to inspect.
        window = std::make_unique<TfrmMain>(*prompts);
        // Found by type, so this is the first SceneEditor among the window's children.
        editor = window->findChild<penmoor::ui::SceneEditor*>();
        window->show();
        // Makes the scene page current, so the editor is visible and can take focus and keys.
        Child<QStackedWidget>(*window, "pcSceneChapterPart")->setCurrentWidget(Child<QWidget>(*window, "tsScene"));
    }
    void cleanup()
    {
        // Reverse order of creation: the window holds a reference to prompts and works inside the
        // temporary settings home.
        window.reset();
        prompts.reset();
        home.reset();
    }

    // Each row pairs a shortcut with the name the test's check chain reports for its effect. The
    // last row expects Shift+Ctrl+A to leave the text unselected.
    void formattingKeysReachTheMenuFromTheEditor_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Ctrl+B") << int(Qt::Key_B) << int(Qt::ControlModifier) << QStringLiteral("bold");
        QTest::newRow("Ctrl+I") << int(Qt::Key_I) << int(Qt::ControlModifier) << QStringLiteral("italic");
        QTest::newRow("Ctrl+U") << int(Qt::Key_U) << int(Qt::ControlModifier) << QStringLiteral("underline");
        QTest::newRow("Ctrl+E") << int(Qt::Key_E) << int(Qt::ControlModifier) << QStringLiteral("centre");
        QTest::newRow("Ctrl+R") << int(Qt::Key_R) << int(Qt::ControlModifier) << QStringLiteral("right");
        QTest::newRow("Ctrl+J") << int(Qt::Key_J) << int(Qt::ControlModifier) << QStringLiteral("justify");
        QTest::newRow("Shift+Ctrl+A") << int(Qt::Key_A) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                      << QStringLiteral("no selection");
    }

    void formattingKeysReachTheMenuFromTheEditor()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, expected);
        // Shortcuts reach the menu only while the window is active, so the test waits for
        // activation before sending keys.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // A disabled action ignores its shortcut, which would make the row fail as "nothing".
        QVERIFY(window->Action(QStringLiteral("mnuBold"))->isEnabled());
        TextBox()->setFocus();
        Type(QStringLiteral("words"));
        // Selects the typed word, so character formats apply to it and Shift+Ctrl+A has a
        // selection to drop.
        editor->MenuItem14Click();
        // Sent to the text box rather than the window, so the shortcut must travel from the
        // focused editor to the main window's menu.
        QTest::keyClick(TextBox(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        const CharFormat format = editor->Document().paragraphs[0].runs[0].format;
        // Checks run top to bottom and the first match wins. For example, Ctrl+E passes only if
        // the run is not bold, italic or underlined and the caret's paragraph is centred.
        // "nothing" means no effect and the selection is still there.
        const QString got = format.bold                                  ? QStringLiteral("bold")
                            : format.italic                              ? QStringLiteral("italic")
                            : format.underline                           ? QStringLiteral("underline")
                            : ParagraphAlignment() == Alignment::Center  ? QStringLiteral("centre")
                            : ParagraphAlignment() == Alignment::Right   ? QStringLiteral("right")
                            : ParagraphAlignment() == Alignment::Justify ? QStringLiteral("justify")
                            : !TextBox()->textCursor().hasSelection()    ? QStringLiteral("no selection")
                                                                         : QStringLiteral("nothing");
        QCOMPARE(got, expected);
    }

    // Edit has Undo and Redo; Redo answers Ctrl+Y as well as Ctrl+Shift+Z.
    void undoAndRedoFromTheMenuAndBothRedoKeys()
    {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        TextBox()->setFocus();
        Type(QStringLiteral("words"));
        // Typing must have enabled Undo before the menu action is triggered.
        QVERIFY(window->Action(QStringLiteral("mnuUndo"))->isEnabled());
        window->Action(QStringLiteral("mnuUndo"))->trigger();
        // One Undo removes all five typed letters, so typing the word is expected to be a single
        // undo step.
        QCOMPARE(editor->PlainText(), QString());
        QTest::keyClick(TextBox(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(editor->PlainText(), QStringLiteral("words"));
        // Undone again so the second redo key has something to redo.
        window->Action(QStringLiteral("mnuUndo"))->trigger();
        QTest::keyClick(TextBox(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(editor->PlainText(), QStringLiteral("words"));
    }

    // Undoing a format, bullets or a style brings the caret back where it was, and the view stays.
    void undoingAFormatKeepsTheCaretAndTheView()
    {
        QString text;
        // 200 lines put paragraph 150 well below the first screen, so ensureCursorVisible has to
        // scroll.
        for (int i = 0; i < 200; ++i)
            text += QStringLiteral("Line %1 of a long scene.\n").arg(i);
        TextBox()->setPlainText(text);
        // Without this, the setPlainText step itself would sit on the undo stack under each
        // command.
        TextBox()->document()->clearUndoRedoStacks();
        QTextCursor word(TextBox()->document()->findBlockByNumber(150));
        // NextWord with KeepAnchor selects from the block start to the start of its second word,
        // "Line ", and the cursor's position is the selection's end.
        word.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);

        // Each command changes paragraph 150 through a different path: toolbar, menu, and the
        // style box.
        const std::pair<const char*, std::function<void()>> commands[] = {
            {"bold", [this] { editor->tbBoldClick(); }},
            {"italic", [this] { editor->tbItalicClick(); }},
            {"bullets", [this] { editor->miBulletsClick(); }},
            {"style", [this] { ChooseStyle(QStringLiteral("Odd")); }},
        };
        for (const auto& [name, command] : commands) {
            // The selection is set again each round because a command and its undo may move the
            // caret.
            TextBox()->setTextCursor(word);
            TextBox()->ensureCursorVisible();
            const int scrolled = TextBox()->verticalScrollBar()->value();
            // Proves the view is scrolled, so an undo that jumped to the top would be caught.
            QVERIFY(scrolled > 0);
            const Paragraph before = editor->Document().paragraphs[150];
            command();
            // A command that changed nothing would let the undo checks pass trivially; the name
            // labels which command failed.
            QVERIFY2(editor->Document().paragraphs[150] != before, name);
            // A single undo must revert the whole command, so each command has to be recorded as
            // one undo step.
            TextBox()->undo();
            // The caret returns to the end of the selection it had when the command ran.
            QVERIFY2(TextBox()->textCursor().position() == word.position(), name);
            QVERIFY2(TextBox()->verticalScrollBar()->value() == scrolled, name);
            QVERIFY2(editor->Document().paragraphs[150] == before, name);
        }
    }

    void styleBoxIsFilledFromTheSettingsFile()
    {
        // Count=3 gives three entries in the listed order, so Odd sits at index 1.
        QCOMPARE(Child<QComboBox>(*editor, "cboStyles")->count(), 3);
        QCOMPARE(Child<QComboBox>(*editor, "cboStyles")->itemText(1), QStringLiteral("Odd"));
        // Searching from the window and from the editor finds the same combo box.
        QCOMPARE(Child<QComboBox>(*window, "cboStyles"), Child<QComboBox>(*editor, "cboStyles"));
    }

    void choosingAStyleAppliesItToTheSelection()
    {
        Type(QStringLiteral("first"));
        QTest::keyClick(TextBox(), Qt::Key_Return);
        Type(QStringLiteral("second"));
        // Bullets go on the caret's paragraph only, the second one, before everything is selected.
        editor->miBulletsClick();
        editor->MenuItem14Click();
        ChooseStyle(QStringLiteral("Odd"));
        const RichDocument document = editor->Document();
        for (const Paragraph& paragraph : document.paragraphs) {
            QCOMPARE(paragraph.alignment, Alignment::Justify);
            const CharFormat& format = paragraph.runs.front().format;
            QCOMPARE(format.fontName, std::string("Georgia"));
            // FontSize=20 points in the settings file is kept as 40 half points.
            QCOMPARE(format.sizeHalfPoints, 40);
            QVERIFY(format.italic && !format.bold);
            // ForeColor from the settings file is expected to come out as this RGB value.
            QVERIFY((format.color == RgbColor{0, 0, 255}));
            QVERIFY(!format.background);
        }
        // Bullets 0 leaves the bullet paragraph as it was.
        QCOMPARE(document.paragraphs[0].list, ListKind::None);
        QCOMPARE(document.paragraphs[1].list, ListKind::Bullet);
    }

    // With nothing selected the style takes the caret's paragraph, characters and all, in one
    // undo step; the other paragraph and the caret stay as they were.
    void aStyleWithoutASelectionTakesTheCaretsParagraph()
    {
        Type(QStringLiteral("first"));
        QTest::keyClick(TextBox(), Qt::Key_Return);
        Type(QStringLiteral("second line"));
        QTextCursor caret = TextBox()->textCursor();
        // Four characters back from the end of "second line" puts the caret just before "line", in
        // the second paragraph, with no selection.
        caret.setPosition(caret.position() - 4);
        TextBox()->setTextCursor(caret);
        const int position = caret.position();
        ChooseStyle(QStringLiteral("Odd"));
        const RichDocument document = editor->Document();
        QCOMPARE(document.paragraphs[1].alignment, Alignment::Justify);
        // A single run shows the style reached every character of the paragraph, not just the word
        // at the caret.
        QCOMPARE(document.paragraphs[1].runs.size(), std::size_t{1});
        QCOMPARE(document.paragraphs[1].runs[0].format.fontName, std::string("Georgia"));
        QVERIFY(document.paragraphs[1].runs[0].format.italic);
        QVERIFY(!document.paragraphs[0].runs[0].format.italic);
        QCOMPARE(document.paragraphs[0].alignment, Alignment::Left);
        // Applying the style leaves the caret where it was and selects nothing.
        QCOMPARE(TextBox()->textCursor().position(), position);
        QVERIFY(!TextBox()->textCursor().hasSelection());

        // One undo must take back both the paragraph change and the character changes.
        TextBox()->undo();
        const RichDocument undone = editor->Document();
        QVERIFY(!undone.paragraphs[1].runs[0].format.italic);
        // The second paragraph's font matches the untouched first paragraph again.
        QCOMPARE(undone.paragraphs[1].runs[0].format.fontName, document.paragraphs[0].runs[0].format.fontName);
        QCOMPARE(undone.paragraphs[1].alignment, Alignment::Left);
    }

    void aStyleThatDoesNotConvertKeepsTheEarlierSteps()
    {
        Type(QStringLiteral("text"));
        editor->MenuItem14Click();
        ChooseStyle(QStringLiteral("Broken"));
        // Exactly one message: the conversion error reaches the prompts once.
        QCOMPARE(prompts->records.size(), 1);
        // The message starts with Error and a newline and carriage return, and names the value
        // that failed.
        QVERIFY(prompts->records[0].text.startsWith(QStringLiteral("Error\n\r")));
        QVERIFY(prompts->records[0].text.contains(QStringLiteral("big")));
        const CharFormat format = editor->Document().paragraphs[0].runs[0].format;
        // Bold and the font name were applied before the failing size, and they stay.
        QVERIFY(format.bold);
        QCOMPARE(format.fontName, std::string("Courier New"));
        // 24 half points is the 12-point size the text already had, since FontSize=big did not
        // convert.
        QCOMPARE(format.sizeHalfPoints, 24);
        QCOMPARE(ParagraphAlignment(), Alignment::Right);
    }

    void emptyChoiceAppliesTheDefaults()
    {
        Type(QStringLiteral("text"));
        editor->MenuItem14Click();
        // Bold and a yellow back colour are set first, so the reset has something to clear.
        editor->tbBoldClick();
        editor->cbBackColorColorChanged(QColor(Qt::yellow));
        // An empty style name resets the selection's character format to a default CharFormat,
        // bold and background included.
        editor->ApplyStyle(QString());
        const CharFormat format = editor->Document().paragraphs[0].runs[0].format;
        QVERIFY(format == CharFormat{});
    }

    void dialogStartsFromTheSelection_data()
    {
        // Each row gives an alignment to set and the text the dialog's alignment box should show
        // for it.
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QString>("shown");
        QTest::newRow("left") << int(Alignment::Left) << QStringLiteral("Left");
        QTest::newRow("right") << int(Alignment::Right) << QStringLiteral("Right");
        QTest::newRow("centre") << int(Alignment::Center) << QStringLiteral("Centered");
        QTest::newRow("justify") << int(Alignment::Justify) << QStringLiteral("Justify");
    }

    void dialogStartsFromTheSelection()
    {
        QFETCH(int, alignment);
        QFETCH(QString, shown);
        Type(QStringLiteral("text"));
        // Sets the caret paragraph's alignment through Qt directly, converted from the editor's
        // enum by RichTextBridge.
        TextBox()->setAlignment(RichTextBridge::ToQtAlignment(static_cast<Alignment>(alignment)));
        editor->MenuItem14Click();
        editor->tbItalicClick();
        // An extra size added to the editor's sorted size box, which the dialog is expected to
        // list too.
        Child<penmoor::ui::SortedComboBox>(*editor, "cboSize")->AddSorted(QStringLiteral("72"));
        QStringList seen;
        // The hook receives the dialog already filled from the selection, and its return value
        // decides whether the style is saved. Here it only records what the dialog shows.
        editor->runStyleDialog = [&](TfrmStyleEdit& dialog) {
            // Italic and bold are joined as two digits, so "10" means italic checked and bold not.
            // The findText check becomes "1" when 72 is listed.
            seen = {dialog.windowTitle(),
                    Child<QComboBox>(dialog, "cboAlign")->currentText(),
                    Child<QLineEdit>(dialog, "txtName")->text(),
                    QString::number(Child<QCheckBox>(dialog, "chkItalic")->isChecked()) +
                        QString::number(Child<QCheckBox>(dialog, "chkBold")->isChecked()),
                    Child<QComboBox>(dialog, "cboFontName")->currentText(),
                    Child<QComboBox>(dialog, "cboFontSize")->currentText(),
                    QString::number(Child<QComboBox>(dialog, "cboFontSize")->findText(QStringLiteral("72")) >= 0),
                    Child<QComboBox>(dialog, "cboForeColor")->currentText(),
                    Child<QComboBox>(dialog, "cboBackColor")->currentText()};
            return false;  // Close writes nothing
        };
        // The settings file's bytes are read first, so any write at all shows up in the final
        // comparison.
        const std::string before = [&] {
            std::ifstream in(home->SettingsFile(), std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        }();
        // The tool button is clicked rather than its handler called, so the button's wiring is
        // covered too.
        Child<QToolButton>(*editor, "btnEditStyles")->click();
        // A new style opens as "Add Style" with an empty name, and Arial 12 with black on white is
        // taken from the typed text.
        QCOMPARE(seen, QStringList({QStringLiteral("Add Style"), shown, QString(), QStringLiteral("10"),
                                    QStringLiteral("Arial"), QStringLiteral("12"), QStringLiteral("1"),
                                    QStringLiteral("#000000"), QStringLiteral("#FFFFFF")}));
        std::ifstream in(home->SettingsFile(), std::ios::binary);
        QCOMPARE(std::string(std::istreambuf_iterator<char>(in), {}), before);
    }

    void savingAStyleWritesItAndListsItOnce()
    {
        Type(QStringLiteral("text"));
        // Builds a hook that names the style, centres it, makes it bold, sets size 16 and accepts.
        auto fill = [](const QString& name) {
            return [name](TfrmStyleEdit& dialog) {
                Child<QLineEdit>(dialog, "txtName")->setText(name);
                Child<QComboBox>(dialog, "cboAlign")
                    ->setCurrentIndex(Child<QComboBox>(dialog, "cboAlign")->findText(QStringLiteral("Centered")));
                Child<QCheckBox>(dialog, "chkBold")->setChecked(true);
                Child<QComboBox>(dialog, "cboFontSize")->setEditText(QStringLiteral("16"));
                return true;
            };
        };
        editor->runStyleDialog = fill(QStringLiteral("Heading"));
        editor->btnEditStylesClick();
        // The same style again, with the name in capitals.
        editor->runStyleDialog = fill(QStringLiteral("HEADING"));
        editor->btnEditStylesClick();
        // Four entries, not five: the second save matched "Heading" regardless of case and added
        // no name, keeping the first spelling.
        QCOMPARE(Child<QComboBox>(*editor, "cboStyles")->count(), 4);
        QCOMPARE(Child<QComboBox>(*editor, "cboStyles")->itemText(3), QStringLiteral("Heading"));

        // A fresh reader, so the checks see what was actually written to disk.
        const TBigIniFile ini(home->SettingsFile());
        StringList names;
        // Reads the numbered list under the same StyeList section the window uses.
        ini.ReadNumberedList("StyeList", names, "");
        QCOMPARE(names.size(), std::size_t(4));
        QCOMPARE(names.back(), std::string("Heading"));
        // Centered is written as CenterAlign=1, and each other alignment key as 0.
        QCOMPARE(ini.ReadString("StyleHeading", "CenterAlign", ""), std::string("1"));
        for (const char* key : {"LeftAlign", "RightAlign", "Justify"})
            QCOMPARE(ini.ReadString("StyleHeading", key, ""), std::string("0"));
        QCOMPARE(ini.ReadString("StyleHeading", "FontSize", ""), std::string("16"));

        // Applying it centres the paragraph.
        editor->MenuItem14Click();
        // The saved style is chosen by its first spelling.
        ChooseStyle(QStringLiteral("Heading"));
        QCOMPARE(ParagraphAlignment(), Alignment::Center);
        QVERIFY(editor->Document().paragraphs[0].runs[0].format.bold);
    }
};

PENMOOR_UI_TEST_MAIN(TestTextStyle)
#include "tst_textstyle.moc"
