// The main menu: its items, their keys and handlers, and the recent-projects submenu.
#include "ui/app/TfrmMain.h"

#include "ui/app/UiText.h"
#include "ui/app/WelcomePage.h"
#include "ui/bible/BiblePages.h"
#include "ui/editor/SceneEditor.h"
#include "ui/notes/ThreadEditing.h"
#include "ui/outline/NodePages.h"
#include "ui/outline/OutlinePane.h"
#include "ui/publish/Publishing.h"
#include "ui/search/BookSearchPanel.h"
#include "ui/search/FindBar.h"
#include "ui/storage/ProjectStorage.h"

#include <QAction>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QToolButton>

#include <exception>
#include <initializer_list>

namespace penmoor::ui {
namespace {

using Handler = void (TfrmMain::*)();

// One menu entry. An entry without a name is a separator; a disabled entry belongs to a feature
// that is not built yet.
struct Item {
    // Object name that Action() and findChild use to find the item later; nullptr marks a
    // separator.
    const char* name;
    // Text shown in the menu; & marks the mnemonic letter.
    const char* caption;
    // Shortcut in QKeySequence's portable text form, or nullptr for none.
    const char* keys;
    // Slot connected to triggered, or nullptr when BuildDialogs connects the item later or the
    // item has no handler.
    Handler handler;
    // Starting enabled state; items disabled here are enabled later by the code that can act on
    // them.
    bool enabled;
};

// All fields null or false; AddItem tells a separator apart only by its null name.
constexpr Item kSeparator{nullptr, nullptr, nullptr, nullptr, false};

}  // namespace

namespace {

// Returns nullptr for a separator; the callers in this file ignore the result and find items later
// by object name.
QAction* AddItem(TfrmMain* window, QMenu* menu, const Item& item)
{
    if (!item.name) {
        menu->addSeparator();
        return nullptr;
    }
    // Captions may hold non-ASCII text and so are read as UTF-8; object names are plain ASCII.
    QAction* action = menu->addAction(QString::fromUtf8(item.caption));
    action->setObjectName(QString::fromLatin1(item.name));
    if (item.keys)
        action->setShortcut(QKeySequence(QString::fromLatin1(item.keys)));
    action->setEnabled(item.enabled);
    // With no handler the action still exists and keeps its object name, so another file can find
    // and connect it.
    if (item.handler)
        QObject::connect(action, &QAction::triggered, window, item.handler);
    return action;
}

void AddItems(TfrmMain* window, QMenu* menu, std::initializer_list<Item> items)
{
    for (const Item& item : items)
        AddItem(window, menu, item);
}

// A submenu, enabled when any of its items is.
QMenu* AddSubmenu(TfrmMain* window, QMenu* menu, const char* name, const char* caption,
                  std::initializer_list<Item> items)
{
    QMenu* submenu = menu->addMenu(QString::fromUtf8(caption));
    submenu->setObjectName(QString::fromLatin1(name));
    // The submenu's own action gets the name plus "Action", so it can be found apart from the
    // QMenu; mnuNew's action becomes mnuNewAction.
    submenu->menuAction()->setObjectName(QString::fromLatin1(name) + QStringLiteral("Action"));
    AddItems(window, submenu, items);
    // Looks only at this table and skips separators. Items enabled later do not re-enable the
    // submenu on their own, which is why EnableWithMenus walks up. On The Web has three disabled
    // items, so it starts disabled.
    bool anyEnabled = false;
    for (const Item& item : items)
        anyEnabled = anyEnabled || (item.name && item.enabled);
    submenu->menuAction()->setEnabled(anyEnabled);
    return submenu;
}

QMenu* AddMenu(QMenuBar* bar, const char* name, const char* caption)
{
    QMenu* menu = bar->addMenu(QString::fromUtf8(caption));
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

// The file name part of a stored path, written by either kind of system.
QString FileNamePart(const QString& path)
{
    // lastIndexOf gives -1 when a separator is absent, so a bare name yields mid(0), the whole
    // path. For "C:\Books\Saga.penmoorProj" the last slash is at 8, giving "Saga.penmoorProj";
    // with mixed separators, max picks the later one.
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

}  // namespace

void TfrmMain::BuildMainMenu()
{
    QMenuBar* bar = menuBar();
    // The menu bar gets an object name like every other item, so it too can be found with
    // findChild.
    bar->setObjectName(QStringLiteral("MainMenu1"));

    QMenu* file = AddMenu(bar, "mnuFile", "&File");
    // Both items are enabled in the table, so the New submenu starts enabled; Save is built the
    // same way below.
    AddSubmenu(this, file, "mnuNew", "&New",
               {{"MenuItem9", "&New...", "Ctrl+N", &TfrmMain::MenuItem9Click, true},
                {"mnuNewFromTemplate", "From &Template...", "Shift+Ctrl+N", &TfrmMain::mnuNewFromTemplateClick, true}});
    AddItem(this, file, {"MenuItem10", "&Open...", "Ctrl+O", &TfrmMain::MenuItem10Click, true});
    AddSubmenu(this, file, "mnuSave", "&Save",
               {{"MenuItem12", "&Save", "Ctrl+S", &TfrmMain::MenuItem12Click, true},
                {"mnuSaveAsTemplate", "Save As &Template...", nullptr, &TfrmMain::mnuSaveAsTemplateClick, true}});
    // Filled each time it is about to open, from settings_.MRU, so it shows the list as it stands
    // at that moment.
    mnuRecent = file->addMenu(QStringLiteral("&Recent Projects"));
    mnuRecent->setObjectName(QStringLiteral("mnuRecent"));
    connect(mnuRecent, &QMenu::aboutToShow, this, &TfrmMain::mnuRecentClick);
    file->addSeparator();
    QMenu* import = file->addMenu(QStringLiteral("&Import"));
    import->setObjectName(QStringLiteral("mnuImport"));
    AddSubmenu(this, import, "mnuImportScene", "&Scene",
               {{"MenuItem8", "&RTF...", nullptr, &TfrmMain::MenuItem8Click, true}});
    AddSubmenu(this, import, "mnuImportChapter", "&Chapter",
               {{"MenuItem49", "&RTF...", nullptr, &TfrmMain::MenuItem49Click, true}});
    QMenu* exportMenu = file->addMenu(QStringLiteral("&Export"));
    exportMenu->setObjectName(QStringLiteral("mnuExport"));
    AddSubmenu(this, exportMenu, "mnuExportScene", "&Scene",
               {{"MenuItem72", "&RTF", nullptr, &TfrmMain::MenuItem72Click, true},
                {"MenuItem75", "&TXT", nullptr, &TfrmMain::MenuItem75Click, true}});
    AddSubmenu(this, exportMenu, "mnuExportChapter", "&Chapter",
               {{"MenuItem73", "&RTF", nullptr, &TfrmMain::MenuItem73Click, true},
                {"MenuItem78", "&TXT", nullptr, &TfrmMain::MenuItem78Click, true}});
    AddSubmenu(this, exportMenu, "mnuExportPart", "&Part",
               {{"MenuItem74", "&RTF", nullptr, &TfrmMain::MenuItem74Click, true},
                {"MenuItem80", "&TXT", nullptr, &TfrmMain::MenuItem80Click, true}});
    // The separator sets the template and Calibre exports apart from the per-unit submenus above.
    AddItems(this, exportMenu,
             {kSeparator,
              {"mnuTemplatePower", "Via &Template System", "Ctrl+F12", &TfrmMain::mnuTemplatePowerClick, true},
              {"mnuCalibrePub", "Export For Calibre &ePub", nullptr, &TfrmMain::mnuCalibrePubClick, true}});
    AddItems(this, file, {kSeparator, {"MenuItem45", "E&xit", "Alt+F4", &TfrmMain::MenuItem45Click, true}});

    QMenu* edit = AddMenu(bar, "mnuEdit", "&Edit");
    // Every scene-editing item starts disabled; Find in Book, Word Count and Add Boiler Plates
    // start enabled because they do not need the scene editor in view. Fix Case has no handler.
    AddItems(this, edit,
             {{"mnuUndo", "&Undo", "Ctrl+Z", &TfrmMain::mnuUndoClick, false},
              {"mnuRedo", "&Redo", "Ctrl+Y", &TfrmMain::mnuRedoClick, false},
              kSeparator,
              {"mnuCut", "Cu&t", "Ctrl+X", &TfrmMain::mnuCutClick, false},
              {"mnuCopy", "&Copy", "Ctrl+C", &TfrmMain::mnuCopyClick, false},
              {"mnuPaste", "&Paste", "Ctrl+V", &TfrmMain::mnuPasteClick, false},
              kSeparator,
              {"MenuItem14", "Select &All", "Ctrl+A", &TfrmMain::MenuItem14Click, false},
              {"MenuItem21", "Select &None", "Shift+Ctrl+A", &TfrmMain::MenuItem21Click, false},
              kSeparator,
              {"mnuFind", "&Find...", "Ctrl+F", &TfrmMain::mnuFindClick, false},
              {"mnuReplace", "R&eplace...", "Ctrl+H", &TfrmMain::mnuReplaceClick, false},
              {"mnuFindInBook", "Find in B&ook...", "Shift+Ctrl+F", &TfrmMain::mnuFindInBookClick, true},
              {"mnuUndoReplaceInBook", "Undo Replace in Boo&k", nullptr, &TfrmMain::mnuUndoReplaceInBookClick, false},
              kSeparator,
              {"MenuItem16", "&Word Count", "Ctrl+W", &TfrmMain::MenuItem16Click, true},
              {"mnuAddBoiler", "Add Current Editor To &Boiler Plates", nullptr, &TfrmMain::mnuAddBoilerClick, true},
              {"mnuFixCase", "&Fix Case", nullptr, nullptr, false}});

    QMenu* formatMenu = AddMenu(bar, "mnuFormat", "F&ormat");
    AddItems(this, formatMenu,
             {{"mnuBold", "&Bold", "Ctrl+B", &TfrmMain::tbBoldClick, false},
              {"mnuItalic", "&Italic", "Ctrl+I", &TfrmMain::tbItalicClick, false},
              {"mnuUnderline", "&Underline", "Ctrl+U", &TfrmMain::tbUnderlineClick, false},
              kSeparator});
    // All four items start disabled, so AddSubmenu disables the Align submenu too.
    AddSubmenu(this, formatMenu, "mnuAlign", "&Align",
               {{"mnuAlignLeft", "&Left", "Ctrl+L", &TfrmMain::tbLeftAlignClick, false},
                {"mnuAlignRight", "&Right", "Ctrl+R", &TfrmMain::tbRightAlignClick, false},
                {"mnuAlignCenter", "&Center", "Ctrl+E", &TfrmMain::tbCenterAlignClick, false},
                {"mnuAlignJustify", "&Justify", "Ctrl+J", &TfrmMain::tbJustifyClick, false}});
    AddItems(this, formatMenu, {{"mnuBulleted", "Bu&lleted", nullptr, &TfrmMain::miBulletsClick, false}});

    QMenu* project = AddMenu(bar, "mnuProject", "&Project");
    AddSubmenu(this, project, "mnuProjectTools", "&Tools",
               {{"mnuAutoAll", "Add &Char/Location/Items", nullptr, &TfrmMain::mnuAutoAllClick, true}});
    // Properties is disabled with no handler. BuildDialogs connects it, moves its key to
    // Shift+F11, and lets EnableProjectSettings follow whether a project is open.
    AddItems(this, project,
             {{"mnuThreadEditor", "&Thread Editor...", nullptr, &TfrmMain::mnuThreadEditorClick, true},
              {"MenuItem20", "&Variables...", "Ctrl+F8", &TfrmMain::MenuItem20Click, true},
              {"mnuWritingTargets", "Writing &Targets...", nullptr, &TfrmMain::mnuWritingTargetsClick, true},
              kSeparator,
              {"mnuSettings", "&Properties...", "F11", nullptr, false}});

    QMenu* reports = AddMenu(bar, "mnuReports", "&Reports");
    AddItems(this, reports,
             {{"mnuWordCountParts", "Word Count Report (&Parts)", nullptr, nullptr, false},
              {"mnuWordCountChapter", "Word Count Report (&Chapter)", nullptr, nullptr, false},
              kSeparator,
              {"mnuWritingHistory", "Writing &History...", nullptr, &TfrmMain::mnuWritingHistoryClick, true}});

    QMenu* tools = AddMenu(bar, "mnuTools", "&Tools");
    AddSubmenu(this, tools, "mnuUtilities", "&Utilities",
               {{"mnuQuickCastList", "&Quick Cast List", nullptr, &TfrmMain::mnuQuickCastListClick, true}});
    // F2 to F6 switch the page shown in pcEditingTools. Scene Prompter and Options get their
    // handlers and are enabled in BuildDialogs.
    AddItems(this, tools,
             {kSeparator,
              {"mnuProjectEditor", "&Project Editor", "F2", &TfrmMain::btnViewEditorClick, true},
              {"mnuCharacterOrganiser", "&Character Organiser", "F3", &TfrmMain::SpeedButton5Click, true},
              {"mnuLocationOrganiser", "&Location Organiser", "F4", &TfrmMain::btnViewLocationsClick, true},
              {"mnuItemOrganiser", "&Item Organiser", "F5", &TfrmMain::btnViewItemsClick, true},
              {"mnuNotesMaster", "&Notes Master", "F6", &TfrmMain::SpeedButton4Click, true},
              kSeparator,
              {"mnuScenePrompter", "&Scene Prompter", "F7", nullptr, false},
              {"MenuItem25", "&Variables...", "F8", &TfrmMain::MenuItem25Click, true},
              kSeparator,
              {"MenuItem47", "&Options...", "F12", nullptr, false}});

    QMenu* help = AddMenu(bar, "mnuHelp", "&Help");
    // Contents has no handler and stays disabled. The web items and About are connected and
    // enabled in BuildDialogs, which also enables the On The Web submenu.
    AddItems(this, help, {{"mnuContents", "&Contents", "F1", nullptr, false}});
    AddSubmenu(this, help, "mnuOnTheWeb", "On The &Web",
               {{"MenuItem36", "Penmoor &Home Page", nullptr, nullptr, false},
                {"MenuItem38", "&Wikipedia", nullptr, nullptr, false},
                {"MenuItem37", "&Google", nullptr, nullptr, false}});
    AddItems(this, help, {kSeparator, {"mnuAbout", "&About Penmoor...", "Ctrl+F1", nullptr, false}});

    // The internet menu of the help tool bar.
    mnuInternet = new QMenu(this);
    // Parented to the window but not added to the menu bar, so it appears only where the tool area
    // shows it. Its items are enabled in BuildDialogs.
    mnuInternet->setObjectName(QStringLiteral("mnuInternet"));
    AddItems(this, mnuInternet,
             {{"MenuItem57", "Penmoor &Home Page", nullptr, nullptr, false},
              {"MenuItem60", "Penmoor &Online", nullptr, nullptr, false},
              kSeparator,
              {"MenuItem95", "&Google", nullptr, nullptr, false},
              {"MenuItem58", "&Wikipedia", nullptr, nullptr, false},
              {"MenuItem96", "&NaNoWrimo", nullptr, nullptr, false},
              kSeparator});
    AddSubmenu(this, mnuInternet, "mnuPunctuation", "&Punctuation",
               {{"MenuItem87", "How to Use English Punctuation Correctly", nullptr, nullptr, false}});
    AddSubmenu(this, mnuInternet, "mnuGrammar", "G&rammar",
               {{"MenuItem88", "HyperGrammar", nullptr, nullptr, false},
                {"MenuItem94", "WikiHow - English Grammar", nullptr, nullptr, false}});
    AddSubmenu(this, mnuInternet, "mnuOtherResources", "&Other Resources",
               {{"MenuItem89", "Writing Tips", nullptr, nullptr, false},
                {"MenuItem90", "Every Writer", nullptr, nullptr, false},
                {"MenuItem91", "Writers Digest", nullptr, nullptr, false},
                {"MenuItem92", "The Writers Bureau", nullptr, nullptr, false},
                {"MenuItem93", "Writers Online", nullptr, nullptr, false}});
}

void TfrmMain::mnuRecentClick()
{
    // clear() deletes the actions it made last time, so entries do not pile up when the menu is
    // opened again.
    mnuRecent->clear();
    for (const std::string& entry : settings_.MRU) {
        const QString path = ToQString(entry);
        QString caption = FileNamePart(path);
        // A lone & would be read as a mnemonic marker and disappear; doubling it shows "Tom &
        // Jerry.penmoorProj" as written.
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* action = mnuRecent->addAction(caption);
        // The full path travels in the action's data for mnuMRUClick. The tooltip shows it because
        // two projects with the same file name in different folders look alike in the caption.
        action->setData(path);
        action->setToolTip(path);
        connect(action, &QAction::triggered, this, &TfrmMain::mnuMRUClick);
    }
    // A disabled placeholder, so an empty list still opens as a visible menu rather than nothing.
    if (settings_.MRU.empty())
        mnuRecent->addAction(QStringLiteral("(none)"))->setEnabled(false);
}

void TfrmMain::mnuMRUClick()
{
    // sender() is the recent-project action that was triggered; the null check covers a call made
    // without a sender.
    auto* action = qobject_cast<QAction*>(sender());
    // Unsaved work is offered a save before another project replaces it.
    if (action && SaveFirstPrompt())
        LoadProject(action->data().toString());
}

void TfrmMain::MenuItem45Click()
{
    // close() goes through closeEvent and FormClose, so the save prompt, the lock deletion and the
    // settings write all run, as with the window's close button.
    close();
}

void TfrmMain::btnViewEditorClick()
{
    pcEditingTools->setCurrentWidget(tsEditor);
}

void TfrmMain::SpeedButton5Click()
{
    pcEditingTools->setCurrentWidget(tsEditorCharacters);
}

void TfrmMain::btnViewLocationsClick()
{
    pcEditingTools->setCurrentWidget(tsEditorLocations);
}

void TfrmMain::btnViewItemsClick()
{
    pcEditingTools->setCurrentWidget(tsEditorItems);
}

void TfrmMain::SpeedButton4Click()
{
    pcEditingTools->setCurrentWidget(tsEditorNotes);
}

void TfrmMain::mnuThreadEditorClick()
{
    // An error from the Thread Editor is shown through the window's error handler here and goes no
    // further.
    try {
        EditThreads(projectState_, prompts_, *nodePages_, this);
    } catch (const std::exception& error) {
        ApplicationProperties1Exception(QString::fromUtf8(error.what()));
    }
}

// Edit and Formating act on the scene editor, which enables them while it is in view.
void TfrmMain::mnuUndoClick()
{
    sceneEditor_->mnuUndoClick();
}

void TfrmMain::mnuRedoClick()
{
    sceneEditor_->mnuRedoClick();
}

void TfrmMain::mnuCutClick()
{
    sceneEditor_->mnuCutClick();
}

void TfrmMain::mnuCopyClick()
{
    sceneEditor_->mnuCopyClick();
}

void TfrmMain::mnuPasteClick()
{
    sceneEditor_->mnuPasteClick();
}

void TfrmMain::MenuItem14Click()
{
    sceneEditor_->MenuItem14Click();
}

void TfrmMain::MenuItem21Click()
{
    sceneEditor_->MenuItem21Click();
}

void TfrmMain::mnuFindClick()
{
    sceneEditor_->FindPanel()->OpenFind();
}

void TfrmMain::mnuReplaceClick()
{
    sceneEditor_->FindPanel()->OpenReplace();
}

void TfrmMain::mnuFindInBookClick()
{
    // Only a hidden dock is shown and sized, to the larger of 360 pixels and a third of the window
    // width (1200 wide gives 400). An open dock keeps its width, and focus moves to the search
    // either way.
    if (auto* dock = findChild<QDockWidget*>(QStringLiteral("dckBookSearch")); dock && !dock->isVisible()) {
        dock->show();
        resizeDocks({dock}, {qMax(360, width() / 3)}, Qt::Horizontal);
    }
    bookSearch_->Focus();
}

void TfrmMain::mnuUndoReplaceInBookClick()
{
    bookSearch_->UndoReplace();
}

void TfrmMain::tbBoldClick()
{
    sceneEditor_->tbBoldClick();
}

void TfrmMain::tbItalicClick()
{
    sceneEditor_->tbItalicClick();
}

void TfrmMain::tbUnderlineClick()
{
    sceneEditor_->tbUnderlineClick();
}

void TfrmMain::tbLeftAlignClick()
{
    sceneEditor_->tbLeftAlignClick();
}

void TfrmMain::tbRightAlignClick()
{
    sceneEditor_->tbRightAlignClick();
}

void TfrmMain::tbCenterAlignClick()
{
    sceneEditor_->tbCenterAlignClick();
}

void TfrmMain::tbJustifyClick()
{
    sceneEditor_->tbJustifyClick();
}

void TfrmMain::miBulletsClick()
{
    sceneEditor_->miBulletsClick();
}

void TfrmMain::ConnectOutlineCommands()
{
    // The outline tool buttons' actions are found by name. The constructor calls this after
    // BuildAreas, so the outline pane has created them.
    const std::pair<const char*, Handler> commands[] = {
        {"ToolButton1", &TfrmMain::ToolButton1Click},   {"ToolButton5", &TfrmMain::ToolButton5Click},
        {"ToolButton9", &TfrmMain::ToolButton9Click},   {"ToolButton31", &TfrmMain::ToolButton31Click},
        {"ToolButton2", &TfrmMain::ToolButton2Click},   {"ToolButton44", &TfrmMain::ToolButton44Click},
        {"ToolButton35", &TfrmMain::ToolButton35Click}, {"ToolButton36", &TfrmMain::ToolButton36Click},
    };
    for (const auto& [name, handler] : commands)
        connect(Action(QString::fromLatin1(name)), &QAction::triggered, this, handler);
}

void TfrmMain::ToolButton1Click()
{
    outline_->AddPart();
}

void TfrmMain::ToolButton5Click()
{
    outline_->AddChapter();
}

void TfrmMain::ToolButton9Click()
{
    outline_->AddScene();
}

void TfrmMain::ToolButton31Click()
{
    outline_->RenameSelected();
}

void TfrmMain::ToolButton2Click()
{
    outline_->DeleteSelected();
}

void TfrmMain::ToolButton44Click()
{
    outline_->MoveSelectedUp();
}

void TfrmMain::ToolButton35Click()
{
    outline_->MoveSelectedDown();
}

void TfrmMain::ToolButton36Click()
{
    outline_->MoveSelectedTo();
}

void TfrmMain::lvChaptersDblClick()
{
    // The row chosen in the chapter list on the node page picks the outline node to jump to;
    // lvScenesDblClick does the same for scenes.
    outline_->JumpToNode(nodePages_->ChosenChapterRow());
}

void TfrmMain::lvScenesDblClick()
{
    outline_->JumpToNode(nodePages_->ChosenSceneRow());
}

void TfrmMain::tmrUpdateTimer()
{
    // Called every second, so the commands keep up with whether a project is open without each
    // operation updating them itself.
    const bool open = projectState_.IsOpen();
    // While the scene is out in a word processor, no other node can be chosen or changed.
    outline_->SetCommandsEnabled(open && !sceneEditor_->ExternalSessionRunning());
    // The same open flag drives the view buttons and Save, which are all useless without a
    // project.
    QWidget* const controls[] = {btnViewEditor, btnSave, SpeedButton5, btnViewLocations, btnViewItems, SpeedButton4};
    for (QWidget* control : controls)
        control->setEnabled(open);
    EnableProjectSettings(open);
    // With no project, the node page stack goes back to the blank welcome page.
    if (!open)
        pcSceneChapterPart->setCurrentWidget(tsBlank);
}

void TfrmMain::MenuItem9Click()
{
    storage_->NewProject();
}

void TfrmMain::mnuNewFromTemplateClick()
{
    storage_->NewFromTemplate();
}

void TfrmMain::MenuItem10Click()
{
    storage_->Open();
}

void TfrmMain::MenuItem12Click()
{
    storage_->Save();
}

void TfrmMain::mnuSaveAsTemplateClick()
{
    storage_->SaveAsTemplate();
}

void TfrmMain::MenuItem8Click()
{
    publishing_->ImportScene();
}

void TfrmMain::MenuItem49Click()
{
    // Publishing is told whether the Project Editor page is the one shown.
    publishing_->ImportChapter(pcEditingTools->currentWidget() == tsEditor);
}

void TfrmMain::MenuItem72Click()
{
    publishing_->ExportSelected(ExportUnit::Scene, ExportFormat::Rtf);
}

void TfrmMain::MenuItem75Click()
{
    publishing_->ExportSelected(ExportUnit::Scene, ExportFormat::Txt);
}

void TfrmMain::MenuItem73Click()
{
    publishing_->ExportSelected(ExportUnit::Chapter, ExportFormat::Rtf);
}

void TfrmMain::MenuItem78Click()
{
    publishing_->ExportSelected(ExportUnit::Chapter, ExportFormat::Txt);
}

void TfrmMain::MenuItem74Click()
{
    publishing_->ExportSelected(ExportUnit::Part, ExportFormat::Rtf);
}

void TfrmMain::MenuItem80Click()
{
    publishing_->ExportSelected(ExportUnit::Part, ExportFormat::Txt);
}

void TfrmMain::mnuTemplatePowerClick()
{
    publishing_->ExportViaTemplates();
}

void TfrmMain::mnuCalibrePubClick()
{
    publishing_->ExportBook();
}

void TfrmMain::mnuAutoAllClick()
{
    // Detects every cast kind in kCastKinds in one pass for the combined menu item.
    bible_->DetectCast(kCastKinds);
}

void TfrmMain::mnuQuickCastListClick()
{
    bible_->QuickCastListToClipboard();
}

}  // namespace penmoor::ui
