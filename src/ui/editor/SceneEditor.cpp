/*
 * A scene editor widget that wraps a SceneTextEdit with a style bar (font, size, styles,
 * boilerplates), a format bar (character styles, alignment, bullets, colours, properties,
 * word-processor session, zoom, variables), a find bar and spelling. LoadDocument reads a scene
 * file into the edit, and SaveDocument writes it back through DocumentConverter. A single-shot
 * timer writes a recovery copy once typing pauses, and that copy is discarded on save or reset.
 * Format changes go through ChangeCharFormat, and UpdateFormatControls copies the caret's format
 * back into the controls. While a word-processor session runs, the editor and command actions are
 * disabled, and ending it reloads the file.
 */
#include "ui/editor/SceneEditor.h"

#include "core/editor/DocumentConverter.h"
#include "core/editor/SceneDocument.h"
#include "core/editor/SceneRecovery.h"
#include "core/editor/TextStyle.h"
#include "core/storage/AppSettings.h"
#include "core/storage/IoError.h"
#include "core/storage/SettingsHome.h"
#include "core/storage/TBigIniFile.h"
#include "ui/app/Prompts.h"
#include "ui/app/SortedComboBox.h"
#include "ui/app/UiText.h"
#include "ui/editor/BoilerplateBox.h"
#include "ui/editor/ColorToolButton.h"
#include "ui/editor/EditorIcons.h"
#include "ui/editor/RichTextBridge.h"
#include "ui/editor/SceneSpelling.h"
#include "ui/editor/SceneTextEdit.h"
#include "ui/editor/TfrmStyleEdit.h"
#include "ui/search/FindBar.h"

#include <algorithm>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include <array>
#include <chrono>
#include <exception>

namespace penmoor::ui {
namespace {

// One zoom level: the percent shown in the menu, and the ratio passed to SetZoom as numerator over
// denominator. For example, 75 maps to 48/64, which is 0.75.
struct ZoomStep {
    int percent;
    int numerator;
    int denominator;
};

// ZoomRatio searches this table. A percent that is not listed here gets no ratio, so ApplyZoom
// leaves the editor's zoom as it was.
constexpr std::array<ZoomStep, 9> kZoomTable = {{
    {10, 1, 10},
    {25, 16, 64},
    {50, 32, 64},
    {75, 48, 64},
    {100, 1, 1},
    {150, 48, 32},
    {200, 2, 1},
    {300, 3, 1},
    {500, 5, 1},
}};

// The zoom menu's items; 500 is reachable only through the settings file.
constexpr int kZoomMenu[] = {10, 25, 50, 75, 100, 0, 150, 200, 300};

// Icon edge in pixels for both toolbars.
constexpr int kToolIcon = 20;

// The project tags the exports fill in, offered by cboVars in this order.
constexpr const char* kBuiltInTags[] = {
    "$ProjAuthor$",  "$ProjEMail$",  "$ProjDisclaimer$",  "$ProjAuthorsNotes$", "$ProjWarnings$",
    "$ProjWebsite$", "$ProjDisto$",  "$ProjDescription$", "$ProjAuthorBio$",    "$ProjWordCount$",
    "$ProjRating$",  "$ProjCatOne$", "$ProjCatTwo$",      "$ProjCatThree$",     "$TagKey$",
};

// Up to four significant digits without trailing zeros: 12.0 gives "12" and 10.5 gives "10.5".
// Half-point sizes therefore show the way the size box lists them.
QString SizeText(double points)
{
    return QString::number(points, 'g', 4);
}

// Path text for the messages shown to the author.
QString FileText(const std::filesystem::path& file)
{
    return PathToQString(file);
}

// Builds an opaque QColor from the core's red, green and blue parts.
QColor ToQColor(RgbColor color)
{
    return QColor(color.red, color.green, color.blue);
}

}  // namespace

// Applies a style of the settings file to the editor's selection and paragraph.
class SceneEditor::StyleTarget : public TextStyleTarget {
  public:
    // Lives only for the duration of one ApplyStyle call, which applies each part of a style
    // through these overrides.
    explicit StyleTarget(SceneEditor& editor) : editor_(editor) {}

    // Goes through ChangeCharFormat, so each stretch of the selection keeps its other attributes.
    // With no selection, only the caret's format changes.
    void SetBold(bool on) override
    {
        editor_.ChangeCharFormat([on](QTextCharFormat& f) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
    }
    void SetItalic(bool on) override
    {
        editor_.ChangeCharFormat([on](QTextCharFormat& f) { f.setFontItalic(on); });
    }
    void SetUnderline(bool on) override
    {
        editor_.ChangeCharFormat([on](QTextCharFormat& f) { f.setFontUnderline(on); });
    }
    // Merged into every paragraph the selection touches, so indents and lists stay as they were.
    void SetAlignment(Alignment alignment) override
    {
        editor_.SetParagraphAlignment(RichTextBridge::ToQtAlignment(alignment));
    }
    // Black text is the automatic colour and a white background is none, so that styles leave no
    // needless colour in the document.
    void SetTextColor(RgbColor color) override
    {
        // Uses the same handler as the text colour button, where an empty optional clears the
        // foreground.
        editor_.cbForeColorColorChanged(color == RgbColor{} ? std::nullopt : std::optional(ToQColor(color)));
    }
    void SetBackColor(RgbColor color) override
    {
        // An empty optional clears the background through the background colour button's handler.
        editor_.cbBackColorColorChanged(color == RgbColor{255, 255, 255} ? std::nullopt
                                                                         : std::optional(ToQColor(color)));
    }
    // Only turns lists on: a paragraph that is already in any list, numbered ones included, is
    // left unchanged.
    void SetBulletsOn() override
    {
        QTextCursor cursor = editor_.ParagraphSelection();
        if (!cursor.currentList())
            RichTextBridge::SetList(cursor, ListKind::Bullet);
    }
    // The lambda runs before ChangeCharFormat returns, so capturing the local families by
    // reference is valid.
    void SetFontName(const std::string& name) override
    {
        const QStringList families{ToQString(name)};
        editor_.ChangeCharFormat([&families](QTextCharFormat& f) { f.setFontFamilies(families); });
    }
    // The whole-point size from the style becomes the point size of each changed stretch.
    void SetFontSize(int points) override
    {
        editor_.ChangeCharFormat([points](QTextCharFormat& f) { f.setFontPointSize(points); });
    }

  private:
    SceneEditor& editor_;
};

// openExternally and runStyleDialog are member callables. Here they default to opening the file
// with the desktop's handler and to running the dialog modally.
SceneEditor::SceneEditor(Prompts& prompts, AppSettings& settings, const std::filesystem::path& settingsHome,
                         QWidget* parent)
    : QWidget(parent), prompts_(prompts), settings_(settings), settingsHome_(settingsHome)
{
    setObjectName(QStringLiteral("sceneEditor"));
    openExternally = [](const std::filesystem::path& file) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(PathToQString(file)));
    };
    runStyleDialog = [](TfrmStyleEdit& dialog) { return dialog.exec() == QDialog::Accepted; };

    // The order matters. The bars must exist before Reset, which disables btnStartEdit, and the
    // spelling toggle is appended after the format bar is built, so it ends up last on ToolBar2.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    reEdit = new SceneTextEdit(this);
    BuildStyleBar();
    BuildFormatBar();
    layout->addWidget(tbStyles);
    layout->addWidget(ToolBar2);
    layout->addWidget(reEdit, 1);
    // The find bar sits under the edit and works on the same SceneTextEdit.
    findBar_ = new FindBar(*reEdit, this);
    layout->addWidget(findBar_);
    spelling_ = new SceneSpelling(*reEdit, prompts_, settingsHome_, this);
    ToolBar2->addSeparator();
    ToolBar2->addAction(spelling_->ToggleAction());
    connect(spelling_, &SceneSpelling::StatusText, this, &SceneEditor::StatusText);

    // A cursor move refreshes both the caret text and the format controls. A text change also
    // restarts the recovery timer.
    connect(reEdit, &QTextEdit::textChanged, this, &SceneEditor::reEditChange);
    connect(reEdit, &QTextEdit::cursorPositionChanged, this, &SceneEditor::ShowCaretPosition);
    connect(reEdit, &QTextEdit::currentCharFormatChanged, this, &SceneEditor::UpdateFormatControls);
    connect(reEdit, &QTextEdit::cursorPositionChanged, this, &SceneEditor::UpdateFormatControls);
    connect(reEdit, &SceneTextEdit::KeyTyped, this, &SceneEditor::reEditKeyPress);
    connect(reEdit, &SceneTextEdit::MousePressed, this, &SceneEditor::reEditMouseDown);
    connect(reEdit, &SceneTextEdit::ZoomRequested, this, &SceneEditor::StepZoom);

    // Single-shot, and restarted by each change in reEditChange, so a copy is written
    // kRecoveryDelayMs after the last change.
    recoveryTimer_ = new QTimer(this);
    recoveryTimer_->setObjectName(QStringLiteral("tmrSceneRecovery"));
    recoveryTimer_->setSingleShot(true);
    recoveryTimer_->setInterval(kRecoveryDelayMs);
    connect(recoveryTimer_, &QTimer::timeout, this, &SceneEditor::WriteRecoveryCopy);
    // Puts the editor into its empty, unmodified state, with the start-session button disabled.
    Reset();
}

SceneEditor::~SceneEditor() = default;

void SceneEditor::BuildStyleBar()
{
    tbStyles = new QToolBar(this);
    tbStyles->setObjectName(QStringLiteral("tbStyles"));
    tbStyles->setIconSize(QSize(kToolIcon, kToolIcon));

    // Editable without insertion, so a typed family is applied but never added to the list. A pick
    // from the list and Return in the line edit both apply it.
    cboFOnt = new QComboBox(tbStyles);
    cboFOnt->setObjectName(QStringLiteral("cboFOnt"));
    cboFOnt->setEditable(true);
    cboFOnt->setInsertPolicy(QComboBox::NoInsert);
    cboFOnt->setMinimumContentsLength(16);
    cboFOnt->setToolTip(tr("Font"));
    tbStyles->addWidget(cboFOnt);
    connect(cboFOnt, &QComboBox::activated, this, &SceneEditor::cboFontChange);
    connect(cboFOnt->lineEdit(), &QLineEdit::returnPressed, this, &SceneEditor::cboFontChange);

    // Keeps its items sorted. cboSizeChange adds new sizes to it and CollectSettings stores them.
    cboSize = new SortedComboBox(tbStyles);
    cboSize->setObjectName(QStringLiteral("cboSize"));
    cboSize->setEditable(true);
    cboSize->setInsertPolicy(QComboBox::NoInsert);
    // With duplicates allowed, Enter in the box does not pick an item: returnPressed alone handles it.
    cboSize->setDuplicatesEnabled(true);
    cboSize->setMinimumContentsLength(4);
    cboSize->setToolTip(tr("Font size"));
    tbStyles->addWidget(cboSize);
    connect(cboSize, &QComboBox::activated, this, &SceneEditor::cboSizeChange);
    connect(cboSize->lineEdit(), &QLineEdit::returnPressed, this, &SceneEditor::cboSizeChange);

    tbStyles->addSeparator();
    cboStyles = new QComboBox(tbStyles);
    cboStyles->setObjectName(QStringLiteral("cboStyles"));
    cboStyles->setMinimumContentsLength(14);
    cboStyles->setToolTip(tr("Text style"));
    tbStyles->addWidget(cboStyles);
    connect(cboStyles, &QComboBox::activated, this, &SceneEditor::cboStylesChange);

    // Opens the style dialog filled from the caret's format and saves the result as a named style.
    btnEditStyles = new QToolButton(tbStyles);
    btnEditStyles->setObjectName(QStringLiteral("btnEditStyles"));
    btnEditStyles->setIcon(EditorIcons::Make(EditorIcons::Kind::EditStyles));
    btnEditStyles->setToolTip(tr("New style from the selection"));
    btnEditStyles->setAutoRaise(true);
    tbStyles->addWidget(btnEditStyles);
    connect(btnEditStyles, &QToolButton::clicked, this, &SceneEditor::btnEditStylesClick);

    tbStyles->addSeparator();
    // The box reads the editor's document through editorDocument and hands a chosen boilerplate
    // back through showDocument.
    cboBoilerPlates = new BoilerplateBox(prompts_, settingsHome_, tbStyles);
    cboBoilerPlates->setMinimumContentsLength(14);
    cboBoilerPlates->setToolTip(tr("Boilerplates"));
    cboBoilerPlates->setPlaceholderText(tr("Boilerplates"));
    cboBoilerPlates->editorDocument = [this] { return Document(); };
    cboBoilerPlates->showDocument = [this](const RichDocument& document) {
        if (!sessionRunning_)  // the word processor holds the scene
            ShowImportedDocument(document);
    };
    connect(cboBoilerPlates, &BoilerplateBox::StatusText, this, &SceneEditor::StatusText);
    tbStyles->addWidget(cboBoilerPlates);
}

void SceneEditor::BuildFormatBar()
{
    ToolBar2 = new QToolBar(this);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    ToolBar2->setIconSize(QSize(kToolIcon, kToolIcon));
    using EditorIcons::Kind;
    // Creates an action with an icon, object name and check state, and connects its triggered
    // signal to a handler that takes no arguments.
    auto add = [this](const char* name, Kind icon, const QString& tip, void (SceneEditor::*handler)(), bool checkable) {
        QAction* action = ToolBar2->addAction(EditorIcons::Make(icon), tip);
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(checkable);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    tbBold = add("tbBold", Kind::Bold, tr("Bold"), &SceneEditor::tbBoldClick, true);
    tbItalic = add("tbItalic", Kind::Italic, tr("Italic"), &SceneEditor::tbItalicClick, true);
    tbUnderline = add("tbUnderline", Kind::Underline, tr("Underline"), &SceneEditor::tbUnderlineClick, true);
    ToolBar2->addSeparator();
    tbLeftAlign = add("tbLeftAlign", Kind::AlignLeft, tr("Align left"), &SceneEditor::tbLeftAlignClick, true);
    tbCenterAlign = add("tbCenterAlign", Kind::AlignCenter, tr("Centre"), &SceneEditor::tbCenterAlignClick, true);
    tbRightAlign = add("tbRightAlign", Kind::AlignRight, tr("Align right"), &SceneEditor::tbRightAlignClick, true);
    tbJustify = add("tbJustify", Kind::Justify, tr("Justify"), &SceneEditor::tbJustifyClick, true);
    // The group is exclusive, so checking one alignment unchecks the others. UpdateFormatControls
    // relies on this and only ever checks one action.
    alignmentGroup_ = new QActionGroup(this);
    for (QAction* action : {tbLeftAlign, tbCenterAlign, tbRightAlign, tbJustify})
        alignmentGroup_->addAction(action);
    ToolBar2->addSeparator();
    miBullets = add("miBullets", Kind::Bullets, tr("Bullets"), &SceneEditor::miBulletsClick, true);
    ToolBar2->addSeparator();

    // The text is the button's "no colour" choice. ColorChosen delivers an empty optional for it,
    // which clears the foreground.
    cbForeColor = new ColorToolButton(tr("Automatic"), &EditorIcons::TextColor, ToolBar2);
    cbForeColor->setObjectName(QStringLiteral("cbForeColor"));
    cbForeColor->setToolTip(tr("Text colour"));
    ToolBar2->addWidget(cbForeColor);
    connect(cbForeColor, &ColorToolButton::ColorChosen, this, &SceneEditor::cbForeColorColorChanged);
    // Same as the text colour button, but for the background. Its empty choice removes the
    // highlight.
    cbBackColor = new ColorToolButton(tr("No Highlight"), &EditorIcons::BackColor, ToolBar2);
    cbBackColor->setObjectName(QStringLiteral("cbBackColor"));
    cbBackColor->setToolTip(tr("Background colour"));
    ToolBar2->addWidget(cbBackColor);
    connect(cbBackColor, &ColorToolButton::ColorChosen, this, &SceneEditor::cbBackColorColorChanged);
    ToolBar2->addSeparator();

    // The checked state mirrors the panel. ShowPropertyPanel and UpdateFormatControls both set it.
    btnProperties =
        add("btnProperties", Kind::Properties, tr("Scene properties"), &SceneEditor::btnPropertiesClick, true);
    ToolBar2->addSeparator();
    // Checkable to show that a session is running. The stop button is enabled only during a
    // session, and the start button only when a file is loaded and no session runs.
    btnStartEdit = add("btnStartEdit", Kind::StartEdit, tr("Edit in your word processor"),
                       &SceneEditor::btnStartEditingSceneClick, true);
    btnStopEdit = add("btnStopEdit", Kind::StopEdit, tr("Finish editing in your word processor"),
                      &SceneEditor::btnSTopEditingSceneClick, false);
    btnStopEdit->setEnabled(false);
    btnTimer = ToolBar2->addAction(EditorIcons::Make(Kind::Timer), tr("Scene timer"));
    btnTimer->setObjectName(QStringLiteral("btnTimer"));
    btnTimer->setCheckable(true);
    btnTimer->setEnabled(false);
    ToolBar2->addSeparator();
    BuildZoomMenu();
    ToolBar2->addSeparator();
    // Index -1 lets the placeholder show and makes picking any tag fire activated, even the first
    // one.
    cboVars = new QComboBox(ToolBar2);
    cboVars->setObjectName(QStringLiteral("cboVars"));
    cboVars->setMinimumContentsLength(12);
    cboVars->setToolTip(tr("Variables"));
    cboVars->setPlaceholderText(tr("Variables"));
    for (const char* tag : kBuiltInTags)
        cboVars->addItem(QString::fromLatin1(tag));
    cboVars->setCurrentIndex(-1);
    connect(cboVars, &QComboBox::activated, this, &SceneEditor::cboVarsChange);
    ToolBar2->addWidget(cboVars);
}

// Each item carries its percent as data, which MenuItem102Click reads. The group keeps just one
// item checked. A 0 in kZoomMenu becomes a separator.
void SceneEditor::BuildZoomMenu()
{
    popZoom = new QMenu(this);
    popZoom->setObjectName(QStringLiteral("popZoom"));
    zoomGroup_ = new QActionGroup(this);
    for (const int percent : kZoomMenu) {
        if (percent == 0) {
            popZoom->addSeparator();
            continue;
        }
        QAction* item = popZoom->addAction(QStringLiteral("%1%").arg(percent));
        item->setObjectName(QStringLiteral("mnuZoom%1").arg(percent));
        item->setData(percent);
        item->setCheckable(true);
        zoomGroup_->addAction(item);
        connect(item, &QAction::triggered, this, &SceneEditor::MenuItem102Click);
    }
    // ApplyZoom sets this button's text to the current percent.
    ToolButton40 = new QToolButton(ToolBar2);
    ToolButton40->setObjectName(QStringLiteral("ToolButton40"));
    ToolButton40->setIcon(EditorIcons::Make(EditorIcons::Kind::Zoom));
    ToolButton40->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ToolButton40->setPopupMode(QToolButton::InstantPopup);
    ToolButton40->setMenu(popZoom);
    ToolButton40->setToolTip(tr("Zoom"));
    ToolButton40->setAutoRaise(true);
    ToolBar2->addWidget(ToolButton40);
}

// --- Documents

void SceneEditor::Reset()
{
    // Ends any session first, so the editor is re-enabled before it is cleared.
    EndExternalSession();
    // The text was stored, or the author let it go: its recovery copy is not wanted.
    DiscardRecoveryCopy();
    // Clearing while undo is off drops the undo history, so the next document cannot be undone
    // back into the previous one.
    reEdit->document()->setUndoRedoEnabled(false);
    reEdit->clear();
    reEdit->document()->setUndoRedoEnabled(true);
    // New text starts with the default character format.
    reEdit->setCurrentCharFormat(RichTextBridge::ToCharFormat(CharFormat{}));
    documentFile_.clear();
    leaveFileAlone_ = false;
    btnStartEdit->setEnabled(false);  // no document to hand over
    // Clearing marks the document modified, so the flag is reset afterwards.
    SetModified(false);
    UpdateFormatControls();
}

// Resets, keeps the file and enables the session button even when loading fails. An unreadable
// file sets leaveFileAlone_, so SaveDocument will not overwrite it until the author types. A
// missing file starts empty with the Normal style.
SceneEditor::LoadResult SceneEditor::LoadDocument(const std::filesystem::path& file)
{
    Reset();
    documentFile_ = file;
    btnStartEdit->setEnabled(true);
    std::optional<SceneDocument> scene;
    try {
        scene = LoadSceneDocument(file);
    } catch (const std::exception& error) {
        leaveFileAlone_ = true;
        ReportLoad(LoadResult::Unreadable, {}, QString::fromUtf8(error.what()));
        return LoadResult::Unreadable;
    }
    if (!scene) {
        StartWithNormalStyle();
        return LoadResult::Missing;
    }

    LoadResult result = LoadResult::Loaded;
    // The format the reader detected picks the result. Anything other than plain text or damaged
    // RTF counts as Loaded.
    if (scene->format == SceneDocumentFormat::PlainText)
        result = LoadResult::PlainText;
    else if (scene->format == SceneDocumentFormat::DamagedRtf)
        result = LoadResult::Damaged;
    // Without a copy of a damaged document, what could not be read is kept unless the author types.
    leaveFileAlone_ = result == LoadResult::Damaged && scene->backup.empty();
    reEdit->ShowDocument(scene->document);
    // Only a cleanly loaded document is checked against the length limit; the other results
    // already produce a warning of their own.
    if (result == LoadResult::Loaded && reEdit->Length() > SceneTextEdit::kMaxLength)
        result = LoadResult::TooLong;
    // A document without a character keeps no character formats: a scene stored before anything
    // was typed starts again with the Normal style, as a new one does.
    if (result == LoadResult::Loaded && reEdit->document()->isEmpty())
        StartWithNormalStyle();
    // Showing the document marked it modified, so the flag is cleared before the warning is shown.
    SetModified(false);
    UpdateFormatControls();
    ShowCaretPosition();
    ReportLoad(result, scene->backup, {});
    return result;
}

// MatchFixedString makes the lookup case-insensitive. If no "Normal" item exists, the combo box is
// left as it was, but the style is still applied.
void SceneEditor::StartWithNormalStyle()
{
    const int normal = cboStyles->findText(ToQString(kNormalStyle), Qt::MatchFixedString);
    if (normal >= 0)
        cboStyles->setCurrentIndex(normal);
    // The style comes from the settings file. A read failure is reported in a box and the load
    // carries on.
    try {
        ApplyStyle(ToQString(kNormalStyle));
    } catch (const std::exception& error) {
        prompts_.Message(QStringLiteral("Error\n\r") + QString::fromUtf8(error.what()), Prompts::Icon::Error);
    }
    // The style applied to an empty document does not count as an edit.
    SetModified(false);
}

// Loaded and Missing show nothing. Unreadable shows the reader's reason instead of the file name,
// and Damaged adds the backup path when there is one.
void SceneEditor::ReportLoad(LoadResult result, const std::filesystem::path& backup, const QString& reason)
{
    const QString file = FileText(documentFile_);
    QString text;
    switch (result) {
    case LoadResult::Loaded:
    case LoadResult::Missing:
        return;
    case LoadResult::PlainText:
        text = tr("The scene document is not an RTF document:\n%1\n\nIt was opened as plain text and will be "
                  "stored as RTF.")
                   .arg(file);
        break;
    case LoadResult::Damaged:
        text = tr("Part of the scene document could not be read:\n%1\n\nWhat could be read is shown.").arg(file);
        if (!backup.empty())
            text += tr(" The file as it was is kept as\n%1").arg(FileText(backup));
        break;
    case LoadResult::TooLong:
        text = tr("The scene document holds %1 characters, more than the editor's limit of %2:\n%3\n\nAll of it is "
                  "shown, but no text can be added until it is shorter.")
                   .arg(reEdit->Length())
                   .arg(SceneTextEdit::kMaxLength)
                   .arg(file);
        break;
    case LoadResult::Unreadable:
        text = tr("The scene document could not be read:\n%1\n\nIt is left as it is.").arg(reason);
        break;
    }
    prompts_.Message(text, Prompts::Icon::Warning);
}

// Returns whether the file was written. An exception from Save reaches the caller and leaves the
// recovery timer and recovery copy untouched.
bool SceneEditor::SaveDocument(std::string* writtenText)
{
    // The document belongs to the word processor while a session runs; an unreadable document
    // is only replaced by what the author typed.
    if (documentFile_.empty() || sessionRunning_ || (leaveFileAlone_ && !IsModified()))
        return false;
    // Converts the bridge's reading of the edit and writes it to the scene file. writtenText, when
    // given, receives the converter's text of what was stored.
    DocumentConverter converter;
    converter.SetDocument(Document());
    converter.Save(documentFile_);
    if (writtenText)
        *writtenText = converter.Text();
    Q_EMIT DocumentWritten(documentFile_);
    // The written file now holds the author's text, so later saves are allowed even without
    // changes. Any recovery copy is now stale and is removed.
    leaveFileAlone_ = false;
    recoveryTimer_->stop();
    DiscardSceneRecovery(documentFile_);
    recoveryWritten_ = false;
    return true;
}

// Timer handler. It does nothing when copies are off, there is no file, a session runs, or nothing
// has changed since loading or saving. recoveryWritten_ then lets DiscardRecoveryCopy know there
// is a copy to remove.
void SceneEditor::WriteRecoveryCopy()
{
    recoveryTimer_->stop();
    if (!recoveryCopies_ || documentFile_.empty() || sessionRunning_ || !IsModified())
        return;
    try {
        DocumentConverter converter;
        converter.SetDocument(Document());
        WriteSceneRecovery(documentFile_, converter.Serialize());
        recoveryWritten_ = true;
    } catch (const std::exception& error) {
        // Written every few seconds: a note in the status bar, not a box in the author's way.
        Q_EMIT StatusText(tr("Scene Recovery Copy Not Written: %1").arg(QString::fromUtf8(error.what())));
    }
}

// Removes only a copy this editor wrote; a copy left from an earlier run is not touched.
void SceneEditor::DiscardRecoveryCopy()
{
    recoveryTimer_->stop();
    if (recoveryWritten_)
        DiscardSceneRecovery(documentFile_);
    recoveryWritten_ = false;
}

// Offers the copy left for file by an earlier run. Answering No deletes the copy. Yes restores it
// over the scene file and emits DocumentWritten, as a save does. A failed restore keeps the copy
// and names its path.
void SceneEditor::OfferRecoveryCopy(const std::filesystem::path& file)
{
    std::optional<PendingSceneRecovery> pending;
    try {
        pending = FindSceneRecovery(file);
    } catch (const std::exception& error) {
        Q_EMIT StatusText(tr("Scene Recovery Copy Not Read: %1").arg(QString::fromUtf8(error.what())));
        return;
    }
    if (!pending)
        return;
    // "1,234 words, 13/12/2026 09:05": what the author weighs, in the author's formats.
    const auto describe = [](std::size_t words, std::filesystem::file_time_type time) {
        const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::file_clock::to_sys(time).time_since_epoch());
        const QLocale locale = QLocale::system();
        return tr("%1 %2, %3")
            .arg(locale.toString(static_cast<qulonglong>(words)), words == 1 ? tr("word") : tr("words"),
                 locale.toString(QDateTime::fromMSecsSinceEpoch(since.count()), QLocale::ShortFormat));
    };
    const QString saved = pending->documentExists ? describe(pending->documentWords, pending->documentTime)
                                                  : tr("none (the scene was never stored)");
    const QString question =
        tr("Penmoor found text of this scene that was not saved (the program ended before it was stored).\n\n"
           "Unsaved copy: %1\nSaved scene: %2\n\nRestore the unsaved text? No keeps the saved scene and removes "
           "the unsaved copy.")
            .arg(describe(pending->copyWords, pending->copyTime), saved);
    if (!prompts_.Question(question)) {
        DiscardSceneRecovery(file);
        return;
    }
    try {
        RestoreSceneRecovery(file);
        Q_EMIT DocumentWritten(file);
    } catch (const std::exception& error) {
        prompts_.Message(tr("The unsaved text could not be restored; it is kept in\n%1\n\n%2")
                             .arg(FileText(pending->copy), QString::fromUtf8(error.what())),
                         Prompts::Icon::Error);
    }
}

// The QTextDocument's own modified flag, which changes with edits and undo.
bool SceneEditor::IsModified() const
{
    return reEdit->document()->isModified();
}

void SceneEditor::SetModified(bool modified)
{
    reEdit->document()->setModified(modified);
}

// Paragraph breaks come out as "\n" and are turned into CRLF pairs. For example, "a\nb" becomes
// "a\r\nb".
QString SceneEditor::PlainText() const
{
    QString text = reEdit->document()->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

// Reads the whole edit through the bridge, the same way saving and recovery copies do.
RichDocument SceneEditor::Document() const
{
    return RichTextBridge::Read(*reEdit->document());
}

// --- Zoom

std::optional<std::pair<int, int>> SceneEditor::ZoomRatio(int percent)
{
    // Linear search of the nine steps. For example, 150 gives (48, 32).
    for (const ZoomStep& step : kZoomTable)
        if (step.percent == percent)
            return std::pair(step.numerator, step.denominator);
    return std::nullopt;
}

// A percent not in the table leaves the zoom and button text as they were, and every menu item
// ends up unchecked.
void SceneEditor::ApplyZoom()
{
    if (const auto ratio = ZoomRatio(settings_.Zoom)) {
        reEdit->SetZoom(ratio->first, ratio->second);
        ToolButton40->setText(QStringLiteral("%1%").arg(settings_.Zoom));
    }
    for (QAction* item : zoomGroup_->actions())
        item->setChecked(item->data().toInt() == settings_.Zoom);
}

// Stores the percent in the settings first, so ApplyZoom and the next start both use it.
void SceneEditor::SetZoomPercent(int percent)
{
    settings_.Zoom = percent;
    ApplyZoom();
}

// Zero means 100%. A positive step takes the first menu value above the current one; a negative
// step keeps overwriting, so it takes the last value below. At 75, +1 gives 100 and -1 gives 50.
// At 300, +1 finds nothing, so 500 is never reached by stepping.
void SceneEditor::StepZoom(int step)
{
    if (step == 0) {
        SetZoomPercent(100);
        return;
    }
    std::optional<int> next;
    for (const int percent : kZoomMenu) {
        if (percent == 0)
            continue;
        if (step > 0 && percent > settings_.Zoom && !next)
            next = percent;
        if (step < 0 && percent < settings_.Zoom)
            next = percent;
    }
    if (next)
        SetZoomPercent(*next);
}

// The percent comes from the triggering item's data, set in BuildZoomMenu.
void SceneEditor::MenuItem102Click()
{
    if (auto* item = qobject_cast<QAction*>(sender()))
        SetZoomPercent(item->data().toInt());
}

// --- Formatting

void SceneEditor::ChangeCharFormat(const std::function<void(QTextCharFormat&)>& change)
{
    // Without a selection, only the format for the next typed text changes. With one, every
    // fragment that overlaps the selection is clipped to it and gets its own changed copy. For a
    // selection 5..12 over fragments 0..8 (bold) and 8..20, format is set on 5..8 and 8..12
    // separately, so 5..8 stays bold.
    QTextCursor cursor = reEdit->textCursor();
    if (!cursor.hasSelection()) {
        QTextCharFormat format = reEdit->currentCharFormat();
        change(format);
        reEdit->setCurrentCharFormat(format);
        return;
    }
    // Each stretch of one format keeps its other attributes.
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    // The undo step begins where the caret is, so that undoing it brings the caret back there
    // (a step begun at the document's start would take the caret and the view to the top).
    QTextCursor edit = cursor;
    edit.beginEditBlock();
    // Walks from the block holding the start to the last block that begins before the end.
    for (QTextBlock block = reEdit->document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = std::max(start, fragment.position());
            const int to = std::min(end, fragment.position() + fragment.length());
            if (from >= to)
                continue;
            QTextCharFormat format = fragment.charFormat();
            change(format);
            edit.setPosition(from);
            edit.setPosition(to, QTextCursor::KeepAnchor);
            edit.setCharFormat(format);
        }
    }
    edit.endEditBlock();
    UpdateFormatControls();
}

// Without a selection, the caret's format decides. With one, the scan stops at the first
// overlapping fragment that lacks the style. A partly bold selection therefore becomes all bold;
// only a fully bold one is cleared.
void SceneEditor::ToggleCharacterStyle(const std::function<bool(const QTextCharFormat&)>& has,
                                       const std::function<void(QTextCharFormat&, bool)>& set)
{
    // The selection has the style when all of it has it.
    bool all = has(reEdit->currentCharFormat());
    const QTextCursor cursor = reEdit->textCursor();
    if (cursor.hasSelection()) {
        all = true;
        const int start = cursor.selectionStart();
        const int end = cursor.selectionEnd();
        for (QTextBlock block = reEdit->document()->findBlock(start); all && block.isValid() && block.position() < end;
             block = block.next())
            for (auto it = block.begin(); all && !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (fragment.position() < end && fragment.position() + fragment.length() > start)
                    all = has(fragment.charFormat());
            }
    }
    const bool on = !all;
    ChangeCharFormat([&](QTextCharFormat& format) { set(format, on); });
    UpdateFormatControls();
}

void SceneEditor::tbBoldClick()
{
    // Any weight from DemiBold up counts as bold. Setting uses only Bold or Normal.
    ToggleCharacterStyle([](const QTextCharFormat& f) { return f.fontWeight() >= QFont::DemiBold; },
                         [](QTextCharFormat& f, bool on) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
}

void SceneEditor::tbItalicClick()
{
    ToggleCharacterStyle([](const QTextCharFormat& f) { return f.fontItalic(); },
                         [](QTextCharFormat& f, bool on) { f.setFontItalic(on); });
}

void SceneEditor::tbUnderlineClick()
{
    ToggleCharacterStyle([](const QTextCharFormat& f) { return f.fontUnderline(); },
                         [](QTextCharFormat& f, bool on) { f.setFontUnderline(on); });
}

void SceneEditor::tbLeftAlignClick()
{
    // Refreshes the alignment buttons at once, since changing block format fires no char-format
    // signal.
    SetParagraphAlignment(Qt::AlignLeft);
    UpdateFormatControls();
}

void SceneEditor::tbRightAlignClick()
{
    SetParagraphAlignment(Qt::AlignRight);
    UpdateFormatControls();
}

void SceneEditor::tbCenterAlignClick()
{
    SetParagraphAlignment(Qt::AlignHCenter);
    UpdateFormatControls();
}

void SceneEditor::tbJustifyClick()
{
    SetParagraphAlignment(Qt::AlignJustify);
    UpdateFormatControls();
}

// Returns a copy of the caret; the editor's own cursor is not moved.
QTextCursor SceneEditor::ParagraphSelection() const
{
    // A selection that ends at the very start of a paragraph (as a triple click selects) does not
    // take that paragraph in.
    QTextCursor cursor = reEdit->textCursor();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    if (end > start && reEdit->document()->findBlock(end).position() == end) {
        cursor.setPosition(start);
        // end - 1 is the previous paragraph's separator, so that paragraph is still included but
        // the next one is not.
        cursor.setPosition(end - 1, QTextCursor::KeepAnchor);
    }
    return cursor;
}

void SceneEditor::SetParagraphAlignment(Qt::Alignment alignment)
{
    QTextBlockFormat format;
    format.setAlignment(alignment);
    // Merged, so other paragraph attributes such as indents and list membership stay.
    ParagraphSelection().mergeBlockFormat(format);
}

void SceneEditor::miBulletsClick()
{
    QTextCursor cursor = ParagraphSelection();
    // currentList looks at the cursor's position, the selection's last paragraph. If that
    // paragraph is in a list, every selected paragraph becomes plain; otherwise they all get
    // bullets.
    RichTextBridge::SetList(cursor, cursor.currentList() ? ListKind::None : ListKind::Bullet);
    UpdateFormatControls();
}

// An empty colour clears the foreground, so the text takes the automatic colour instead of a
// stored one.
void SceneEditor::cbForeColorColorChanged(std::optional<QColor> color)
{
    ChangeCharFormat([&color](QTextCharFormat& f) {
        if (color)
            f.setForeground(*color);
        else
            f.clearForeground();
    });
}

// An empty colour clears the background, which removes the highlight.
void SceneEditor::cbBackColorColorChanged(std::optional<QColor> color)
{
    ChangeCharFormat([&color](QTextCharFormat& f) {
        if (color)
            f.setBackground(*color);
        else
            f.clearBackground();
    });
}

void SceneEditor::cboFontChange()
{
    // Whitespace-only input is ignored. Focus goes back to the edit so typing can continue.
    const QString family = cboFOnt->currentText().trimmed();
    if (family.isEmpty())
        return;
    ChangeCharFormat([&family](QTextCharFormat& f) { f.setFontFamilies(QStringList{family}); });
    reEdit->setFocus();
}

void SceneEditor::cboSizeChange()
{
    // StyleFontSize parses the size. If it fails, a message is shown and UpdateFormatControls puts
    // the caret's size back in the box.
    const QString text = cboSize->currentText().trimmed();
    const std::optional<int> points = StyleFontSize(ToCoreText(text));
    if (!points) {
        prompts_.Message(QStringLiteral("Invalid number"), Prompts::Icon::Information, QStringLiteral("Format"));
        UpdateFormatControls();
        return;
    }
    ChangeCharFormat([points](QTextCharFormat& f) { f.setFontPointSize(*points); });
    // Sizes the author uses are offered from then on (once each).
    const QString size = QString::number(*points);
    if (!cboSize->Items().contains(size))
        cboSize->AddSorted(size);
    cboSize->setEditText(size);
    reEdit->setFocus();
}

// Mirrors the caret's format into the controls. A format without a family or size takes the
// document's default font.
void SceneEditor::UpdateFormatControls()
{
    const QTextCharFormat qtFormat = reEdit->currentCharFormat();
    const CharFormat format = RichTextBridge::FromCharFormat(qtFormat, reEdit->document()->defaultFont());
    const QTextCursor cursor = reEdit->textCursor();

    if (propertyPanel_)
        btnProperties->setChecked(!propertyPanel_->isHidden());
    const QString family = QString::fromUtf8(format.fontName.c_str());
    // A box that has focus is left alone, so the author's half-typed entry is not replaced under
    // the cursor.
    if (cboFOnt->currentText() != family && !cboFOnt->hasFocus())
        cboFOnt->setEditText(family);
    // Half points to points: 21 shows as "10.5".
    const QString size = SizeText(format.sizeHalfPoints / 2.0);
    if (cboSize->currentText() != size && !cboSize->hasFocus())
        cboSize->setEditText(size);
    cbForeColor->SetColor(format.color ? std::optional(ToQColor(*format.color)) : std::nullopt);
    cbBackColor->SetColor(format.background ? std::optional(ToQColor(*format.background)) : std::nullopt);
    tbBold->setChecked(format.bold);
    tbItalic->setChecked(format.italic);
    tbUnderline->setChecked(format.underline);
    // Only one action is checked here; the exclusive group unchecks the rest.
    switch (RichTextBridge::AlignmentOf(cursor.blockFormat())) {
    case Alignment::Left:
        tbLeftAlign->setChecked(true);
        break;
    case Alignment::Right:
        tbRightAlign->setChecked(true);
        break;
    case Alignment::Center:
        tbCenterAlign->setChecked(true);
        break;
    case Alignment::Justify:
        tbJustify->setChecked(true);
        break;
    }
    miBullets->setChecked(cursor.currentList() != nullptr);
}

// --- Clipboard and selection

void SceneEditor::mnuUndoClick()
{
    reEdit->undo();
}

void SceneEditor::mnuRedoClick()
{
    reEdit->redo();
}

void SceneEditor::mnuCutClick()
{
    reEdit->cut();
}

void SceneEditor::mnuCopyClick()
{
    reEdit->copy();
}

void SceneEditor::mnuPasteClick()
{
    reEdit->paste();
}

void SceneEditor::MenuItem14Click()
{
    reEdit->selectAll();
}

// Drops the selection and leaves the caret at the cursor's position end.
void SceneEditor::MenuItem21Click()
{
    QTextCursor cursor = reEdit->textCursor();
    cursor.clearSelection();
    reEdit->setTextCursor(cursor);
}

// --- Boilerplates and tags

void SceneEditor::btnAddBoilerClick()
{
    cboBoilerPlates->btnAddBoilerClick();
}

void SceneEditor::cboVarsChange()
{
    // Ignored with no tag chosen or during a session. The tag goes in through the clipboard,
    // replacing the selection, and the clipboard still holds the tag afterwards.
    if (cboVars->currentIndex() < 0 || sessionRunning_)
        return;
    QApplication::clipboard()->setText(cboVars->currentText());
    reEdit->paste();
    reEdit->setFocus();
}

// --- Editor events

void SceneEditor::reEditChange()
{
    // The modified flag follows the document by itself.
    UpdateFormatControls();
    // Restarted on every change while there is a file and unsaved changes, so a copy is written
    // only once typing pauses.
    if (recoveryCopies_ && !documentFile_.empty() && IsModified())
        recoveryTimer_->start();  // restarted by each change: written once typing pauses
}

void SceneEditor::reEditKeyPress()
{
    // keyPressCount_ survives the reload at the end of a session.
    ++keyPressCount_;
    Q_EMIT KeyPressed();
}

void SceneEditor::reEditMouseDown()
{
    ShowCaretPosition();
    UpdateFormatControls();
}

void SceneEditor::ShowCaretPosition()
{
    // Paragraph and character in it, both from 1: found without walking the document.
    const QTextCursor cursor = reEdit->textCursor();
    // blockNumber and positionInBlock are zero-based. The caret at the start of the third
    // paragraph shows "3 : 1".
    const QString text = QStringLiteral("%1 : %2").arg(cursor.blockNumber() + 1).arg(cursor.positionInBlock() + 1);
    // Emits only when the text actually changes.
    if (text == shownCaret_)
        return;
    shownCaret_ = text;
    Q_EMIT CaretPositionChanged(text);
}

// --- Property panel

void SceneEditor::SetPropertyPanel(QWidget* panel)
{
    // May be null; the panel calls check for it.
    propertyPanel_ = panel;
}

void SceneEditor::ShowPropertyPanel(bool visible)
{
    if (propertyPanel_)
        propertyPanel_->setVisible(visible);
    btnProperties->setChecked(visible);
    // The stored flag is what btnPropertiesClick toggles and what ApplySettings restores.
    settings_.pnlProp = visible;
}

void SceneEditor::btnPropertiesClick()
{
    // Toggles from the stored flag, not from the button, whose checked state ShowPropertyPanel
    // sets again anyway.
    ShowPropertyPanel(!settings_.pnlProp);
}

void SceneEditor::ShowPosition(int position)
{
    QTextCursor cursor(reEdit->document());
    // The last valid position is characterCount() - 1, because the document's final paragraph
    // separator counts as a character. In an empty document the caret goes to 0; negative
    // positions also go to 0.
    cursor.setPosition(std::clamp(position, 0, reEdit->document()->characterCount() - 1));
    reEdit->setTextCursor(cursor);
    reEdit->ensureCursorVisible();
    reEdit->setFocus();
}

void SceneEditor::ApplySettings()
{
    // Sizes are rebuilt in sorted order, and styles are listed in the settings' order.
    cboSize->clear();
    for (const std::string& size : settings_.FontSizes)
        cboSize->AddSorted(ToQString(size));
    cboStyles->clear();
    for (const std::string& style : settings_.StyeList)
        cboStyles->addItem(ToQString(style));
    // The panel, the zoom, spelling and the default font all follow the settings.
    ShowPropertyPanel(settings_.pnlProp);
    ApplyZoom();
    spelling_->ApplySettings();
    ApplySceneFont();
}

void SceneEditor::ApplySceneFont()
{
    QFont font(ToQString(settings_.SceneFont));
    // The size is clamped: 100 becomes 72 and 0 becomes 6. The font applies where text has no
    // family or size of its own.
    font.setPointSize(std::clamp(settings_.SceneFontSize, 6, 72));
    reEdit->document()->setDefaultFont(font);
}

void SceneEditor::CollectSettings()
{
    // Stores the size list including sizes added by cboSizeChange, so it survives a restart.
    settings_.FontSizes.clear();
    for (const QString& size : cboSize->Items())
        settings_.FontSizes.push_back(ToCoreText(size));
}

void SceneEditor::FillFontList()
{
    // Keeps whatever the box showed across the refill with the system's families.
    const QString current = cboFOnt->currentText();
    cboFOnt->clear();
    cboFOnt->addItems(QFontDatabase::families());
    cboFOnt->setCurrentText(current);
}

void SceneEditor::ShowImportedDocument(const RichDocument& document)
{
    // Fill replaces the contents and clears undo, and the zoom is then applied again to the new
    // contents.
    RichTextBridge::Fill(*reEdit->document(), document);
    ApplyZoom();
    // Marked modified so the imported text gets saved, even over a file loaded with
    // leaveFileAlone_.
    SetModified(true);
}

// --- Menu items

void SceneEditor::SetCommandActions(const QList<QAction*>& actions)
{
    // The actions' shortcuts are passed to the edit through SetMenuKeys, and the actions are
    // enabled or disabled with the editor.
    commandActions_ = actions;
    QList<QKeySequence> keys;
    for (const QAction* action : actions)
        if (!action->shortcut().isEmpty())
            keys.append(action->shortcut());
    reEdit->SetMenuKeys(keys);
    UpdateCommandActions();
}

void SceneEditor::UpdateCommandActions()
{
    // Command actions work only while the editor is visible and no session holds the scene.
    // showEvent and hideEvent re-run this check.
    const bool available = isVisible() && !sessionRunning_;
    for (QAction* action : commandActions_)
        action->setEnabled(available);
}

void SceneEditor::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    UpdateCommandActions();
}

void SceneEditor::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    UpdateCommandActions();
}

// --- External editing session

void SceneEditor::btnStartEditingSceneClick()
{
    // The button is checkable, so a refused click has toggled it; its check state is put back to
    // match the session.
    if (documentFile_.empty() || sessionRunning_) {
        btnStartEdit->setChecked(sessionRunning_);
        return;
    }
    // The word processor gets what the author sees, and finds a file even for a new scene.
    SaveDocument();
    sessionRunning_ = true;
    Q_EMIT ExternalSessionChanged(true);
    btnStopEdit->setEnabled(true);
    // The edit is disabled so nothing typed here can be lost when the file is reloaded afterwards.
    reEdit->setEnabled(false);
    btnStartEdit->setChecked(true);
    btnStartEdit->setEnabled(false);
    UpdateCommandActions();
    openExternally(documentFile_);
}

void SceneEditor::EndExternalSession()
{
    // Does nothing without a session, so Reset can call it every time. The signal is emitted only
    // after the controls are restored.
    if (!sessionRunning_)
        return;
    sessionRunning_ = false;
    btnStopEdit->setEnabled(false);
    btnStartEdit->setEnabled(true);
    btnStartEdit->setChecked(false);
    reEdit->setEnabled(true);
    UpdateCommandActions();
    Q_EMIT ExternalSessionChanged(false);
}

// Ends the session, lets the core clean up after the word processor, and reloads the file. A
// cleanup failure is rethrown only after the reload, so the editor still shows the file.
void SceneEditor::btnSTopEditingSceneClick()
{
    if (!sessionRunning_)
        return;
    EndExternalSession();
    std::exception_ptr failure;
    std::filesystem::path damagedCopy;
    try {
        damagedCopy = CleanUpAfterExternalEditing(documentFile_);
    } catch (...) {
        failure = std::current_exception();
    }
    // LoadDocument resets the editor, and the key count from before the reload is put back
    // afterwards.
    const std::int32_t keys = keyPressCount_;
    // A copy is passed because LoadDocument's Reset clears documentFile_, which would otherwise be
    // the reference it receives.
    LoadDocument(std::filesystem::path(documentFile_));
    // A non-empty path names a damaged copy from the cleanup, which is reported as a damaged load.
    if (!damagedCopy.empty())
        ReportLoad(LoadResult::Damaged, damagedCopy, {});
    keyPressCount_ = keys;
    ApplyZoom();
    UpdateCommandActions();
    if (failure)
        std::rethrow_exception(failure);
}

// --- Styles

std::filesystem::path SceneEditor::SettingsFile() const
{
    return SettingsFileIn(settingsHome_);
}

// Reads the style from the settings file and applies it through StyleTarget as one undo step. An
// exception still closes the undo step and restores the caret before it reaches the caller.
void SceneEditor::ApplyStyle(const QString& name)
{
    const TBigIniFile settings(SettingsFile());
    // With nothing selected a style applies to the caret's paragraph, its characters too, as in
    // word processors; the caret stays where it was. The whole style is one undo step.
    const QTextCursor caret = reEdit->textCursor();
    // An empty paragraph has no characters to select, so only the caret's format and the paragraph
    // attributes change.
    const bool wholeParagraph = !caret.hasSelection() && !caret.block().text().isEmpty();
    if (wholeParagraph) {
        QTextCursor paragraph = caret;
        paragraph.movePosition(QTextCursor::StartOfBlock);
        paragraph.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        reEdit->setTextCursor(paragraph);
    }
    // Begun at the caret, so that undoing the style brings the caret back there.
    QTextCursor undoStep = caret;
    undoStep.clearSelection();
    // The undo step is begun on a collapsed cursor at the caret, so undoing the style brings the
    // caret back there.
    undoStep.beginEditBlock();
    const auto restore = [&] {
        undoStep.endEditBlock();
        if (wholeParagraph)
            reEdit->setTextCursor(caret);
    };
    StyleTarget target(*this);
    try {
        ApplyTextStyle(settings, ToCoreText(name), target);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void SceneEditor::cboStylesChange()
{
    ApplyStyle(cboStyles->currentText());
    reEdit->setFocus();
}

// The dialog starts from the caret's format, alignment, bullet state and the size list.
// runStyleDialog decides acceptance.
void SceneEditor::btnEditStylesClick()
{
    TfrmStyleEdit dialog(this);
    const QTextCharFormat qtFormat = reEdit->currentCharFormat();
    const CharFormat format = RichTextBridge::FromCharFormat(qtFormat, reEdit->document()->defaultFont());
    const QTextCursor cursor = reEdit->textCursor();
    dialog.Fill(format, RichTextBridge::AlignmentOf(cursor.blockFormat()), cursor.currentList() != nullptr,
                cboSize->Items());
    if (!runStyleDialog(dialog))
        return;
    const QString name = dialog.Name();
    const std::filesystem::path file = SettingsFile();
    // The settings folder is created first, since the style is written to a file inside it.
    CreateSettingsHome(settingsHome_);
    TBigIniFile settings(file);
    StringList names;
    for (int i = 0; i < cboStyles->count(); ++i)
        names.push_back(ToCoreText(cboStyles->itemText(i)));
    // The combo box names are passed to SaveTextStyle, and afterwards that list becomes the
    // settings' style list.
    SaveTextStyle(settings, ToCoreText(name), dialog.Style(), names);
    settings.UpdateFile();
    // Case-insensitive, so a style saved again under different casing is not listed twice.
    if (cboStyles->findText(name, Qt::MatchFixedString) < 0)
        cboStyles->addItem(name);
    settings_.StyeList = names;
}

}  // namespace penmoor::ui
