#pragma once
// The main window: a frame that holds the menus, the tool area, the page stacks and the status
// bar, reads the settings at start and writes them at close, and owns the open project's state.
// The work of each area is done by the area's class, which owns its widgets; the window's
// handlers forward to them:
//   ui/outline/OutlinePane    the outline pane beside the node pages (tvProject, ToolBar1)
//   ui/outline/NodePages      the Part and Chapter pages and the scene's property panel
//   ui/editor/SceneEditor     the scene editor above the property panel (Edit and Format)
//   ui/storage/ProjectStorage opening, saving and new projects (File > New, Open, Save, ...)
//   ui/publish/Publishing     File > Export and File > Import
//   ui/bible/BiblePages       the Characters, Locations and Items pages, cast detection
//   ui/app/WelcomePage        the page shown while no node is
//   ui/stats/WritingSession   the scene timer, hcScene, the status bar's figures and targets
//   ui/notes/NotesPage        the Notes Master page; ui/notes/ThreadEditing the Thread Editor
//   ui/search/BookSearchPanel find and replace across the book, in the dock dckBookSearch
//   ui/dialogs/DialogLauncher Options, project settings, the About box and the web look-ups
//
// Its code is split by area:
//   TfrmMain.cpp          window events: create, show, resize, drop, close; the error handler
//   TfrmMainMenus.cpp     the main menu, its handlers and the recent-projects submenu
//   TfrmMainToolArea.cpp  the tool area Panel16 (large buttons, view buttons, help tool bar)
//   TfrmMainPages.cpp     the page stacks pcEditingTools and pcSceneChapterPart, the areas in them,
//                         and the status bar sbar
//   TfrmMainSettings.cpp  the settings file: read into the controls at start, written at close
//   TfrmMainStats.cpp     word counts, boilerplates, variables, writing targets and history
//   TfrmMainDialogs.cpp   settings dialogs, About, web look-ups and links
//
// A menu item or button whose feature is not built yet is disabled in the menu table and has
// no handler.

#include "core/project/ProjectState.h"
#include "core/storage/AppSettings.h"

#include <QMainWindow>
#include <QStringList>

#include <filesystem>
#include <functional>

class QDialog;
class QMenu;
class QProgressBar;
class QSplitter;
class QStackedWidget;
class QToolButton;
class QTimer;

namespace penmoor::ui {

class BiblePages;
class BookSearchPanel;
class DialogLauncher;
class FocusMode;
class NodePages;
class NotesPage;
class OutlinePane;
class PanelStatusBar;
class Prompts;
class ProjectStorage;
class Publishing;
class SceneEditor;
class WelcomePage;
class WritingSession;

class TfrmMain : public QMainWindow {
    Q_OBJECT
  public:
    // The arguments are the command line after the program name; the first names a project to
    // open once the window is up.
    explicit TfrmMain(Prompts& prompts, const QStringList& arguments = {}, QWidget* parent = nullptr);
    ~TfrmMain() override;

    Prompts& UserPrompts() const { return prompts_; }
    // A menu item or button action by its object name; nullptr when there is none.
    QAction* Action(const QString& objectName) const;

    // Settings read at start and written at close; other windows change them in memory.
    AppSettings& Settings() { return settings_; }
    const std::filesystem::path& SettingsHome() const { return settingsHome_; }
    const std::filesystem::path& TemplatesFolder() const { return templatesFolder_; }
    // The project named on the command line, if any.
    const QString& CommandLineProject() const { return commandLineProject_; }
    // The open project.
    ProjectState& Project() { return projectState_; }
    WritingSession& Statistics() const { return *writingSession_; }
    // Runs a modal dialog of the window; true when it closed with OK. Replaceable for tests.
    std::function<bool(QDialog&)> runDialog;

  public Q_SLOTS:
    // Shows a message in the status bar's message panel.
    void ShowStatus(const QString& text);
    // Every error that no operation handles ends here; the program then carries on.
    void ApplicationProperties1Exception(const QString& message);

    // Projects (ProjectStorage).
    virtual void LoadProject(const QString& fileName);
    [[nodiscard]] bool SaveFirstPrompt();
    void NewBlankProject();
    void tmrRecoveryTimer();
    // Rebuilds the lists of names other pages offer.
    void RefreshNameLists();
    // Tools > Spelling Report.
    void ShowSpellingReport();
    // Whether the page shown (the scene text included) holds changes not stored yet.
    bool EditorModified() const;

    // Outline editing (OutlinePane).
    void ToolButton1Click();   // add Part
    void ToolButton5Click();   // add Chapter
    void ToolButton9Click();   // add Scene
    void ToolButton31Click();  // rename
    void ToolButton2Click();   // delete
    void ToolButton44Click();  // move up
    void ToolButton35Click();  // move down
    void ToolButton36Click();  // move to
    void lvChaptersDblClick();
    void lvScenesDblClick();
    // Command availability, every second.
    void tmrUpdateTimer();

    void FormShow();
    void FormResize();
    void FormDropFiles(const QStringList& fileNames);

    // File
    void MenuItem9Click();  // New
    void mnuNewFromTemplateClick();
    void MenuItem10Click();  // Open
    void MenuItem12Click();  // Save
    void mnuSaveAsTemplateClick();
    void mnuRecentClick();
    void mnuMRUClick();
    void MenuItem8Click();   // Import Scene RTF
    void MenuItem49Click();  // Import Chapter RTF
    void MenuItem72Click();  // Export Scene RTF
    void MenuItem75Click();  // Export Scene TXT
    void MenuItem73Click();  // Export Chapter RTF
    void MenuItem78Click();  // Export Chapter TXT
    void MenuItem74Click();  // Export Part RTF
    void MenuItem80Click();  // Export Part TXT
    void mnuTemplatePowerClick();
    void mnuCalibrePubClick();
    void MenuItem45Click();  // Exit
    // Edit and Format act on the scene editor, which enables them while it is in view.
    void mnuUndoClick();
    void mnuRedoClick();
    void mnuCutClick();
    void mnuCopyClick();
    void mnuPasteClick();
    void MenuItem14Click();  // Select All
    void MenuItem21Click();  // Select None
    // Find and replace in the scene (the editor's find bar).
    void mnuFindClick();
    void mnuReplaceClick();
    // Find and replace across the book (the book search panel).
    void mnuFindInBookClick();
    void mnuUndoReplaceInBookClick();
    void MenuItem16Click();  // Word Count
    void mnuAddBoilerClick();
    // Variables of the project (Ctrl+F8) and of every project (F8).
    void MenuItem20Click();
    void MenuItem25Click();
    void mnuWritingTargetsClick();
    void mnuWritingHistoryClick();
    void tbBoldClick();
    void tbItalicClick();
    void tbUnderlineClick();
    void tbLeftAlignClick();
    void tbRightAlignClick();
    void tbCenterAlignClick();
    void tbJustifyClick();
    void miBulletsClick();

    // View buttons and the Tools organisers: each shows its page.
    void btnViewEditorClick();
    void SpeedButton5Click();
    void btnViewLocationsClick();
    void btnViewItemsClick();
    void SpeedButton4Click();
    // Project > Thread Editor.
    void mnuThreadEditorClick();
    // The shown page of pcEditingTools changed.
    void pcEditingToolsChange();

    // Story bible (BiblePages).
    void mnuAutoAllClick();
    void mnuQuickCastListClick();

    // Settings dialogs, About and the web (DialogLauncher).
    void MenuItem47Click();   // Options
    void mnuSettingsClick();  // project settings
    void btnAboutClick();
    void MenuItem95Click();  // search the web for a phrase
    void MenuItem58Click();  // look a phrase up in the encyclopedia
    void mnuScenePrompterClick();
    void btnGoogleItClick();  // search the web for the character's actor
    // Enters distraction-free writing (F11), or leaves it (F11, Esc).
    void mnuFocusModeClick();

  protected:
    // Whether a project is open.
    virtual bool ProjectIsOpen() const;
    // Deletes the open project's lock file.
    virtual void DeleteProjectLock();

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void FormCreate();
    // False when the author chose to keep the window open after a failed save.
    bool FormClose();

    void BuildMainMenu();
    void BuildToolArea();
    void BuildEditingPages();
    void BuildEditorPage();
    // Returns the holder of the scene's property panel, below the scene editor.
    QWidget* BuildScenePage();
    void BuildOrganiserPages();
    void BuildStatusBar();
    void BuildAreas();
    void BuildStatistics();
    void BuildBookSearch();
    // The notes memo and the story bible's memos are checked with the scene's spelling.
    void CheckMemoSpelling();
    void BuildDialogs();
    void BuildFocusMode();
    void EnableProjectSettings(bool open);
    // Shows what the Options dialog changed.
    void ApplyDialogSettings();
    void ConnectOutlineCommands();
    // The views of the project: reset when it closes, filled when it opens.
    void ShowClosedProject();
    void ShowOpenedProject();
    void ShowPageOfLevel(int level);

    void ReadSettings();
    void ApplySettings();
    void CollectSettings();
    void WriteSettings();
    void RestoreGeometry();

    Prompts& prompts_;
    AppSettings settings_;
    std::filesystem::path settingsHome_;
    std::filesystem::path templatesFolder_;
    QString commandLineProject_;
    ProjectState projectState_;
    bool firstShow_ = true;

    // Tool area
    QStackedWidget* pcToolBars = nullptr;
    QWidget* tsFile = nullptr;
    QToolButton* btnSave = nullptr;
    QToolButton* btnViewEditor = nullptr;
    QToolButton* SpeedButton5 = nullptr;  // characters
    QToolButton* btnViewLocations = nullptr;
    QToolButton* btnViewItems = nullptr;
    QToolButton* SpeedButton4 = nullptr;  // notes
    QProgressBar* pbar = nullptr;
    QMenu* mnuInternet = nullptr;
    QMenu* mnuRecent = nullptr;

    // Page stacks and their pages
    QStackedWidget* pcEditingTools = nullptr;
    QWidget* tsEditor = nullptr;
    QWidget* tsEditorCharacters = nullptr;
    QWidget* tsEditorLocations = nullptr;
    QWidget* tsEditorItems = nullptr;
    QWidget* tsEditorNotes = nullptr;
    QSplitter* Splitter1 = nullptr;
    QStackedWidget* pcSceneChapterPart = nullptr;
    QWidget* tsScene = nullptr;
    QWidget* tsChapter = nullptr;
    QWidget* tsPart = nullptr;
    WelcomePage* tsBlank = nullptr;
    PanelStatusBar* sbar = nullptr;
    QTimer* tmrUpdate = nullptr;

    // Areas
    SceneEditor* sceneEditor_ = nullptr;
    NodePages* nodePages_ = nullptr;
    NotesPage* notesPage_ = nullptr;
    OutlinePane* outline_ = nullptr;
    ProjectStorage* storage_ = nullptr;
    Publishing* publishing_ = nullptr;
    BiblePages* bible_ = nullptr;
    WritingSession* writingSession_ = nullptr;
    BookSearchPanel* bookSearch_ = nullptr;
    DialogLauncher* dialogs_ = nullptr;
    FocusMode* focusMode_ = nullptr;
};

}  // namespace penmoor::ui
