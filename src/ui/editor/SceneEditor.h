#pragma once
// The scene editor of the scene page: the style tool bar tbStyles, the formatting tool bar
// ToolBar2 and the text box reEdit, with the handlers of every button and box.
//
// For the node pages (showing and storing a scene):
//   Reset()                 empty editor (Arial 12, no indent) that belongs to no document:
//                           SaveDocument() then writes nothing
//   LoadDocument(file)      shows the scene document; a missing one gives an empty editor with
//                           the style "Normal"; damaged, plain-text or over-long documents show
//                           what could be read, with a message. Clears the modified flag.
//   SaveDocument()          writes the editor into the document it was loaded from (atomic,
//                           canonical RTF). Never writes into any other file. Given a place for
//                           it, also hands back the text written (UTF-8, paragraphs joined with
//                           CR LF), so that the editor is read once.
//   IsModified(), SetModified(), PlainText(), Document()
//   ApplyZoom()             the zoom of the settings (AppSettings::Zoom)
//   KeyPressCount(), SetKeyPressCount()   the scene's keystrokes (stored as KPress)
//   ExternalSessionRunning()
//   SetRecoveryCopies(on)   while on, the modified text is kept in a recovery copy beside the
//                           document a few seconds after typing stops (and at WriteRecoveryCopy());
//                           a successful SaveDocument() removes it, and so does Reset() (the author
//                           let the text go)
//   OfferRecoveryCopy(file) before showing a document: a recovery copy left by a program that
//                           ended is offered for restoring
// Reset() also ends an external editing session (the project was closed).
// Signals: KeyPressed (after each typed key: the scene timer starts here), CaretPositionChanged
// (status panel 0), ExternalSessionChanged (the outline is locked while it runs), StatusText
// (a recovery copy that could not be written), DocumentWritten (for those who keep scene texts).
//
// The property panel pnlProp sits below this widget (Splitter2, built by the main window);
// btnProperties shows and hides it.

#include "core/editor/RichDocument.h"

#include <QTextCursor>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QAction;
class QActionGroup;
class QComboBox;
class QMenu;
class QTimer;
class QTextCharFormat;
class QToolBar;
class QToolButton;

namespace penmoor {
struct AppSettings;
}

namespace penmoor::ui {

class BoilerplateBox;
class FindBar;
class ColorToolButton;
class Prompts;
class SceneSpelling;
class SceneTextEdit;
class SortedComboBox;
class TfrmStyleEdit;

class SceneEditor : public QWidget {
    Q_OBJECT
  public:
    enum class LoadResult {
        Loaded,
        Missing,     // no document yet: empty editor with the style "Normal"
        PlainText,   // not RTF: read as plain text, stored as RTF from now on
        Damaged,     // part of it could not be read; the file as it was is kept beside it
        TooLong,     // longer than the editor takes: shown whole, nothing can be added
        Unreadable,  // the file could not be read: empty editor, the file is left alone
    };

    SceneEditor(Prompts& prompts, AppSettings& settings, const std::filesystem::path& settingsHome,
                QWidget* parent = nullptr);
    ~SceneEditor() override;

    // --- For the node pages (see above)
    void Reset();
    LoadResult LoadDocument(const std::filesystem::path& file);
    bool SaveDocument(std::string* writtenText = nullptr);
    const std::filesystem::path& DocumentFile() const { return documentFile_; }
    bool IsModified() const;
    void SetModified(bool modified);
    // The text, paragraphs joined with CR LF.
    QString PlainText() const;
    RichDocument Document() const;
    void ApplyZoom();
    std::int32_t KeyPressCount() const { return keyPressCount_; }
    void SetKeyPressCount(std::int32_t count) { keyPressCount_ = count; }
    bool ExternalSessionRunning() const { return sessionRunning_; }
    // The text box, for the statistics that count its document and follow its keys.
    SceneTextEdit* TextBox() const { return reEdit; }
    // The find bar under the text box (Edit > Find, Edit > Replace).
    FindBar* FindPanel() const { return findBar_; }
    // Spell checking of the text box.
    SceneSpelling* Spelling() const { return spelling_; }
    // Puts the caret at a position of the text and scrolls it into view.
    void ShowPosition(int position);
    void SetRecoveryCopies(bool on) { recoveryCopies_ = on; }
    void OfferRecoveryCopy(const std::filesystem::path& file);
    // The pause in typing after which the recovery copy is written.
    static constexpr int kRecoveryDelayMs = 3000;

    // --- For the main window
    // The panel btnProperties shows and hides.
    void SetPropertyPanel(QWidget* panel);
    // Menu items that act on the editor: enabled while it is in view and editable.
    void SetCommandActions(const QList<QAction*>& actions);
    // Applies the settings read at start: the font sizes and style names of the style tool bar,
    // the property panel's visibility and the zoom.
    void ApplySettings();
    // The font a scene without formatting of its own is shown in (Options, Editor page).
    void ApplySceneFont();
    // Puts the font sizes offered back into the settings, to be written at close.
    void CollectSettings();
    // Offers every font family of the system, keeping the font shown.
    void FillFontList();
    // Shows a document read from elsewhere in place of the text; it counts as a change.
    void ShowImportedDocument(const RichDocument& document);
    // Opens the scene document with the registered application; replaceable for tests.
    std::function<void(const std::filesystem::path&)> openExternally;
    // Runs the style dialog; replaceable for tests. True when it closed with OK.
    std::function<bool(TfrmStyleEdit&)> runStyleDialog;

    // The zoom table: a percentage as numerator and denominator; nothing for other percentages.
    static std::optional<std::pair<int, int>> ZoomRatio(int percent);

  public Q_SLOTS:
    void tbBoldClick();
    void tbItalicClick();
    void tbUnderlineClick();
    void tbLeftAlignClick();
    void tbRightAlignClick();
    void tbCenterAlignClick();
    void tbJustifyClick();
    void miBulletsClick();
    void cbForeColorColorChanged(std::optional<QColor> color);
    void cbBackColorColorChanged(std::optional<QColor> color);
    void cboFontChange();
    void cboSizeChange();
    void mnuUndoClick();
    void mnuRedoClick();
    void mnuCutClick();
    void mnuCopyClick();
    void mnuPasteClick();
    void MenuItem14Click();   // Select All
    void MenuItem21Click();   // Select None
    void MenuItem102Click();  // an item of the zoom menu
    void SetZoomPercent(int percent);
    // One step of the zoom menu larger (+1) or smaller (-1), or back to 100 % (0).
    void StepZoom(int step);
    void btnPropertiesClick();
    void btnStartEditingSceneClick();
    void btnSTopEditingSceneClick();
    void btnEditStylesClick();
    void cboStylesChange();
    // Applies the named style of the settings file to the selection.
    void ApplyStyle(const QString& name);
    void UpdateFormatControls();
    // Writes the recovery copy of the shown document when its text changed since it was stored.
    void WriteRecoveryCopy();
    // The author let the unsaved text go: its recovery copy is removed, not offered next time.
    void DiscardRecoveryCopy();
    // Edit > "Add Current Editor To Boiler Plates".
    void btnAddBoilerClick();
    // A built-in tag chosen in cboVars goes to the clipboard and in at the caret.
    void cboVarsChange();

  Q_SIGNALS:
    void KeyPressed();
    void CaretPositionChanged(const QString& text);
    void ExternalSessionChanged(bool running);
    void StatusText(const QString& text);
    // The document was written: stored, or its recovery copy restored into it.
    void DocumentWritten(const std::filesystem::path& file);

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    class StyleTarget;
    // An empty scene's start: the Normal style chosen and applied, the editor unmodified.
    void StartWithNormalStyle();
    // The editor's selection for paragraph formats, and the alignment set through it.
    QTextCursor ParagraphSelection() const;
    void SetParagraphAlignment(Qt::Alignment alignment);

    void BuildStyleBar();
    void BuildFormatBar();
    void BuildZoomMenu();
    void reEditChange();
    void reEditKeyPress();
    void reEditMouseDown();
    void ShowCaretPosition();
    void UpdateCommandActions();
    void ShowPropertyPanel(bool visible);
    void ToggleCharacterStyle(const std::function<bool(const QTextCharFormat&)>& has,
                              const std::function<void(QTextCharFormat&, bool)>& set);
    void ChangeCharFormat(const std::function<void(QTextCharFormat&)>& change);
    void EndExternalSession();
    void ReportLoad(LoadResult result, const std::filesystem::path& backup, const QString& reason);
    std::filesystem::path SettingsFile() const;

    // Controls, by their object names.
    QToolBar* tbStyles = nullptr;
    QComboBox* cboFOnt = nullptr;
    SortedComboBox* cboSize = nullptr;
    QComboBox* cboStyles = nullptr;
    QToolButton* btnEditStyles = nullptr;
    BoilerplateBox* cboBoilerPlates = nullptr;
    QToolBar* ToolBar2 = nullptr;
    QAction* tbBold = nullptr;
    QAction* tbItalic = nullptr;
    QAction* tbUnderline = nullptr;
    QAction* tbLeftAlign = nullptr;
    QAction* tbCenterAlign = nullptr;
    QAction* tbRightAlign = nullptr;
    QAction* tbJustify = nullptr;
    QAction* miBullets = nullptr;
    ColorToolButton* cbForeColor = nullptr;
    ColorToolButton* cbBackColor = nullptr;
    QAction* btnProperties = nullptr;
    QAction* btnStartEdit = nullptr;
    QAction* btnStopEdit = nullptr;
    QAction* btnTimer = nullptr;  // the scene timer drives it
    QToolButton* ToolButton40 = nullptr;
    QMenu* popZoom = nullptr;
    QComboBox* cboVars = nullptr;  // the built-in tags
    SceneTextEdit* reEdit = nullptr;
    FindBar* findBar_ = nullptr;
    SceneSpelling* spelling_ = nullptr;

    Prompts& prompts_;
    AppSettings& settings_;
    const std::filesystem::path& settingsHome_;
    QWidget* propertyPanel_ = nullptr;
    QList<QAction*> commandActions_;
    QActionGroup* alignmentGroup_ = nullptr;
    QActionGroup* zoomGroup_ = nullptr;
    std::filesystem::path documentFile_;
    // The document could not be read (or is damaged and no copy of it could be kept): keep it
    // unless the author types.
    bool leaveFileAlone_ = false;
    bool sessionRunning_ = false;
    bool recoveryCopies_ = false;
    bool recoveryWritten_ = false;  // a recovery copy of documentFile_ was written
    QTimer* recoveryTimer_ = nullptr;
    std::int32_t keyPressCount_ = 0;
    QString shownCaret_;
};

}  // namespace penmoor::ui
