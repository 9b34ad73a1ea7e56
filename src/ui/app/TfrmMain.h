#pragma once
// The main window. It is made at start, lives until the program ends and owns the program's
// state: the settings read at start, the recent-projects list and the open project.
//
// Its code is split by area:
//   TfrmMain.cpp          window events: create, show, resize, drop, close; the error handler
//   TfrmMainMenus.cpp     the main menu, its handlers and the recent-projects submenu
//   TfrmMainToolArea.cpp  the tool area Panel16 (large buttons, view buttons, help tool bar)
//   TfrmMainPages.cpp     pcEditingTools and its pages, pcSceneChapterPart and its pages, sbar
//   TfrmMainSettings.cpp  the settings file: read into the controls at start, written at close
//   ../publish/TfrmMainPublish.cpp  File > Export and File > Import
//
// Pages and where their content goes. Each page is an empty container with a vertical layout
// until its feature fills it; fill it from the Build function named here.
//   tsScene             BuildScenePage: Splitter2 (vertical) holds the scene editor sceneEditor
//                       (src/ui/editor: its tool bars tbStyles and ToolBar2 and reEdit) above
//                       the property panel pnlProp. pnlProp is an empty container with a
//                       vertical layout: BuildNodePages (src/ui/outline) fills it with the
//                       scene's properties; btnProperties shows and hides it.
//   tsChapter, tsPart   BuildNodePages (src/ui/outline): the Chapter and Part pages
//   tsBlank             the welcome page (finished)
//   tsEditorCharacters  BuildCharactersPage: lvChars, pcChar
//   tsEditorLocations   BuildLocationsPage: lvLocations, pcLoc
//   tsEditorItems       BuildItemsPage: lvItems, pcItems
//   tsEditorNotes       BuildNotesPage: tvNotesMaster, memNoteMaster
//   ToolBar1            the outline's tool bar above tvProject: BuildOutlineToolBar (src/ui/outline)
//
// Menu items and buttons whose feature is not built yet exist and are disabled; their handlers
// are declared below and connected, with empty bodies.

#include "core/outline/ChapterNodeData.h"
#include "core/outline/OutlineEditing.h"
#include "core/outline/PartNodeData.h"
#include "core/outline/SceneNodeData.h"
#include "core/project/ProjectState.h"
#include "core/storage/AppSettings.h"

#include <QMainWindow>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <optional>

class QAction;
class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QSplitter;
class QStackedWidget;
class QToolBar;
class QToolButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace penmoor::ui {

class ChapterPage;
class PanelStatusBar;
class PartPage;
class Prompts;
class SceneEditor;
class ScenePropertyPanel;
class SortedComboBox;
class TfrmNodeSelect;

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
    AppSettings settings;
    std::filesystem::path settingsHome;
    std::filesystem::path templatesFolder;
    // The project named on the command line, if any.
    QString commandLineProject;

    // The open project (opening, saving, new projects: src/ui/storage/TfrmMainProject.cpp).
    ProjectState projectState;
    QTimer* tmrRecovery = nullptr;  // the recovery copy, every 60 s

    // Tool area
    QFrame* Panel16 = nullptr;
    QStackedWidget* pcToolBars = nullptr;
    QWidget* tsFile = nullptr;
    QToolBar* tbFile = nullptr;  // the large buttons of tsFile
    QToolButton* btnNewDocument = nullptr;
    QToolButton* btnOpen = nullptr;
    QToolButton* btnSave = nullptr;
    QToolButton* btnProjProps = nullptr;
    QToolButton* btnViewEditor = nullptr;
    QToolButton* SpeedButton5 = nullptr;  // characters
    QToolButton* btnViewLocations = nullptr;
    QToolButton* btnViewItems = nullptr;
    QToolButton* SpeedButton4 = nullptr;  // notes
    QButtonGroup* viewButtons = nullptr;
    QProgressBar* pbar = nullptr;
    QToolBar* ToolBar3 = nullptr;  // help tool bar
    QToolButton* btnHelp = nullptr;
    QToolButton* btnAbout = nullptr;
    QToolButton* btnInternet = nullptr;
    QMenu* mnuInternet = nullptr;
    QLabel* imgLogo = nullptr;

    // Pages
    QStackedWidget* pcEditingTools = nullptr;
    QWidget* tsEditor = nullptr;
    QWidget* tsEditorCharacters = nullptr;
    QWidget* tsEditorLocations = nullptr;
    QWidget* tsEditorItems = nullptr;
    QWidget* tsEditorNotes = nullptr;
    QSplitter* Splitter1 = nullptr;
    QWidget* pblMainContent = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QTreeWidget* tvProject = nullptr;
    QStackedWidget* pcSceneChapterPart = nullptr;
    QWidget* tsScene = nullptr;
    QWidget* tsChapter = nullptr;
    QWidget* tsPart = nullptr;
    QWidget* tsBlank = nullptr;
    QLabel* imgBlank = nullptr;
    QLabel* lblVersion = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QSplitter* Splitter2 = nullptr;
    SceneEditor* sceneEditor = nullptr;
    QWidget* pnlProp = nullptr;
    // The scene editor's style tool bar and its boxes (owned by sceneEditor).
    QToolBar* tbStyles = nullptr;
    QComboBox* cboFOnt = nullptr;
    SortedComboBox* cboSize = nullptr;
    QComboBox* cboStyles = nullptr;

    // Node pages and outline editing
    PartPage* partPage = nullptr;
    ChapterPage* chapterPage = nullptr;
    ScenePropertyPanel* scenePanel = nullptr;  // the content of pnlProp
    QTimer* tmrUpdate = nullptr;               // command availability, every second
    // Runs the node picker of "move to"; replaceable for tests. True when it closed with OK.
    std::function<bool(TfrmNodeSelect&)> runNodeSelect;

    // Status bar: 0 caret, 1 time, 2 date, 3 word counts, 4 messages (ShowStatus), 5 project file
    PanelStatusBar* sbar = nullptr;

    // Menus
    QMenu* mnuRecent = nullptr;

  public Q_SLOTS:
    // Shows a message in the status bar's message panel.
    void ShowStatus(const QString& text);
    // Every error that no operation handles ends here; the program then carries on.
    void ApplicationProperties1Exception(const QString& message);

    // Projects (src/ui/storage/TfrmMainProject.cpp).
    // Opens the project file, closing the open one first.
    virtual void LoadProject(const QString& fileName);
    // Offers to save the open project before it is closed, when anything in it changed.
    virtual void SaveFirstPrompt();
    // Writes the project to the file with the given header, which become the open project's.
    void SaveProject(const std::filesystem::path& fileName, const TProjectFile& header);
    // Closes the open project and resets every view of it.
    void NewBlankProject();
    // Rebuilds the lists of names other pages offer.
    void RefreshNameLists();
    void tmrRecoveryTimer();
    // Today as the day counters store it: the user's short date format.
    static std::string TodayText();

    // Node pages (src/ui/outline/TfrmMainNodePages.cpp): stores the page shown, then fills the
    // page of the node; stores the page shown into the project file a save is about to write.
    void ShowNodePage(std::int32_t nodeId, std::int32_t level);
    void StoreNodePage(TBigIniFile& projectFile);
    // Writes the shown page into the project file, when it is the page of that node.
    void StoreNodePage(std::int32_t nodeId, std::int32_t level);
    // Whether the page shown (the scene text included) holds changes not stored yet.
    bool EditorModified() const;

    // Outline editing (src/ui/outline/TfrmMainOutline.cpp).
    void ToolButton1Click();   // add Part
    void ToolButton5Click();   // add Chapter
    void ToolButton9Click();   // add Scene
    void ToolButton31Click();  // rename
    void ToolButton2Click();   // delete
    void ToolButton44Click();  // move up
    void ToolButton35Click();  // move down
    void ToolButton36Click();  // move to
    void tvProjectClick();
    void lvChaptersDblClick();
    void lvScenesDblClick();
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
    // Edit
    void mnuCutClick();
    void mnuCopyClick();
    void mnuPasteClick();
    void MenuItem14Click();  // Select All
    void MenuItem21Click();  // Select None
    void MenuItem16Click();  // Word Count
    void btnAddBoilerClick();
    // Formating
    void tbBoldClick();
    void tbItalicClick();
    void tbUnderlineClick();
    void tbLeftAlignClick();
    void tbRightAlignClick();
    void tbCenterAlignClick();
    void tbJustifyClick();
    void miBulletsClick();
    // Project
    void mnuAutoAllClick();
    void mnuThreadEditorClick();
    void MenuItem20Click();  // project variables
    void mnuSettingsClick();
    // Tools
    void mnuQuickCastListClick();
    void mnuScenePrompterClick();
    void MenuItem47Click();  // Options
    void MenuItem25Click();  // installation variables
    // Help and the internet menu
    void btnAboutClick();
    void MenuItem36Click();
    void MenuItem37Click();
    void MenuItem38Click();
    void MenuItem57Click();
    void MenuItem60Click();
    void MenuItem95Click();
    void MenuItem58Click();
    void MenuItem96Click();
    void MenuItem87Click();
    void MenuItem88Click();
    void MenuItem94Click();
    void MenuItem89Click();
    void MenuItem90Click();
    void MenuItem91Click();
    void MenuItem92Click();
    void MenuItem93Click();

    // View buttons and the Tools organisers: each shows its page.
    void btnViewEditorClick();
    void SpeedButton5Click();
    void btnViewLocationsClick();
    void btnViewItemsClick();
    void SpeedButton4Click();
    // The shown page of pcEditingTools changed.
    void pcEditingToolsChange();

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
    void BuildScenePage();
    void BuildChapterPage();
    void BuildPartPage();
    void BuildBlankPage();
    void BuildCharactersPage();
    void BuildLocationsPage();
    void BuildItemsPage();
    void BuildNotesPage();
    void BuildStatusBar();
    void BuildProjectStorage();
    // Shows a project the core has just opened: outline, lists, title, recent projects.
    void ShowOpenedProject(const LoadOutcome& outcome);

    void BuildOutlineToolBar();
    void BuildNodePages();
    void RefreshNodePageLists();
    void RunGuarded(const std::function<void()>& command);
    OutlineTree::Handle SelectedOutlineNode() const;
    void SelectOutlineItemQuietly(QTreeWidgetItem* item);
    void AddNodeCommand(const AddPlacement& placement, std::string_view question);
    void AddOutlineNodeAndShow(const AddPlacement& placement, const QString& name);
    void MoveOutlineItem(OutlineTree::Handle handle);
    void JumpToReportRow(int nodeId);
    bool ShowScenePage(std::int32_t nodeId);
    void StorePageInto(TBigIniFile& projectFile);
    void ForgetShownPage();

    void ReadSettings();
    void ApplySettings();
    void CollectSettings();
    void WriteSettings();
    void RestoreGeometry();

    Prompts& prompts_;
    bool firstShow_ = true;

    bool outlineQuiet_ = false;      // the outline's selection is being changed by a command
    bool showingFromPress_ = false;  // a mouse press already showed the page its click would show
    OutlineTree::Handle shownNode_ = OutlineTree::kNone;
    // The page as filled, to tell whether the author changed it.
    std::optional<PartNodeData> shownPart_;
    std::optional<ChapterNodeData> shownChapter_;
    std::optional<SceneNodeData> shownScene_;
};

}  // namespace penmoor::ui
