// The main menu: its items, their keys and handlers, and the recent-projects submenu.
#include "ui/app/TfrmMain.h"

#include "ui/app/UiText.h"
#include "ui/editor/SceneEditor.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>

#include <initializer_list>

namespace penmoor::ui {
namespace {

using Handler = void (TfrmMain::*)();

// One menu entry. An entry without a name is a separator; a disabled entry belongs to a feature
// that is not built yet.
struct Item {
    const char* name;
    const char* caption;
    const char* keys;
    Handler handler;
    bool enabled;
};

constexpr Item kSeparator{nullptr, nullptr, nullptr, nullptr, false};

}  // namespace

namespace {

QAction* AddItem(TfrmMain* window, QMenu* menu, const Item& item)
{
    if (!item.name) {
        menu->addSeparator();
        return nullptr;
    }
    QAction* action = menu->addAction(QString::fromUtf8(item.caption));
    action->setObjectName(QString::fromLatin1(item.name));
    if (item.keys)
        action->setShortcut(QKeySequence(QString::fromLatin1(item.keys)));
    action->setEnabled(item.enabled);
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
    submenu->menuAction()->setObjectName(QString::fromLatin1(name) + QStringLiteral("Action"));
    AddItems(window, submenu, items);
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
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

}  // namespace

void TfrmMain::BuildMainMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    QMenu* file = AddMenu(bar, "mnuFile", "&File");
    AddSubmenu(this, file, "mnuNew", "&New",
               {{"MenuItem9", "&New...", "Ctrl+N", &TfrmMain::MenuItem9Click, true},
                {"mnuNewFromTemplate", "From &Template...", "Shift+Ctrl+N", &TfrmMain::mnuNewFromTemplateClick, true}});
    AddItem(this, file, {"MenuItem10", "&Open...", "Ctrl+O", &TfrmMain::MenuItem10Click, true});
    AddSubmenu(this, file, "mnuSave", "&Save",
               {{"MenuItem12", "&Save", "Ctrl+S", &TfrmMain::MenuItem12Click, true},
                {"mnuSaveAsTemplate", "Save As &Template...", nullptr, &TfrmMain::mnuSaveAsTemplateClick, true}});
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
    AddItems(this, exportMenu,
             {kSeparator,
              {"mnuTemplatePower", "Via &Template System", "Ctrl+F12", &TfrmMain::mnuTemplatePowerClick, true},
              {"mnuCalibrePub", "Export For Calibre &ePub", nullptr, &TfrmMain::mnuCalibrePubClick, true}});
    AddItems(this, file, {kSeparator, {"MenuItem45", "E&xit", "Alt+F4", &TfrmMain::MenuItem45Click, true}});

    QMenu* edit = AddMenu(bar, "mnuEdit", "&Edit");
    AddItems(this, edit,
             {{"mnuCut", "Cu&t", "Ctrl+X", &TfrmMain::mnuCutClick, false},
              {"mnuCopy", "&Copy", "Ctrl+C", &TfrmMain::mnuCopyClick, false},
              {"mnuPaste", "&Paste", "Ctrl+V", &TfrmMain::mnuPasteClick, false},
              kSeparator,
              {"MenuItem14", "Select &All", "Ctrl+A", &TfrmMain::MenuItem14Click, false},
              {"MenuItem21", "Select &None", "Shift+Ctrl+A", &TfrmMain::MenuItem21Click, false},
              kSeparator,
              {"MenuItem16", "&Word Count", "Ctrl+W", &TfrmMain::MenuItem16Click, false},
              {"mnuAddBoiler", "Add Current Editor To &Boiler Plates", nullptr, &TfrmMain::btnAddBoilerClick, false},
              {"mnuFixCase", "&Fix Case", nullptr, nullptr, false}});

    QMenu* formating = AddMenu(bar, "mnuFormating", "F&ormating");
    AddItems(this, formating,
             {{"mnuBold", "&Bold", "Ctrl+B", &TfrmMain::tbBoldClick, false},
              {"mnuItalic", "&Italic", "Ctrl+I", &TfrmMain::tbItalicClick, false},
              {"mnuUnderline", "&Underline", "Ctrl+U", &TfrmMain::tbUnderlineClick, false},
              kSeparator});
    AddSubmenu(this, formating, "mnuAlign", "&Align",
               {{"mnuAlignLeft", "&Left", "Ctrl+L", &TfrmMain::tbLeftAlignClick, false},
                {"mnuAlignRight", "&Right", "Ctrl+R", &TfrmMain::tbRightAlignClick, false},
                {"mnuAlignCenter", "&Center", "Ctrl+E", &TfrmMain::tbCenterAlignClick, false},
                {"mnuAlignJustify", "&Justify", "Ctrl+J", &TfrmMain::tbJustifyClick, false}});
    AddItems(this, formating, {{"mnuBulleted", "Bu&lleted", nullptr, &TfrmMain::miBulletsClick, false}});

    QMenu* project = AddMenu(bar, "mnuProject", "&Project");
    AddSubmenu(this, project, "mnuProjectTools", "&Tools",
               {{"mnuAutoAll", "Add &Char/Location/Items", nullptr, &TfrmMain::mnuAutoAllClick, false}});
    AddItems(this, project,
             {{"mnuThreadEditor", "&Thread Editor...", nullptr, &TfrmMain::mnuThreadEditorClick, false},
              {"MenuItem20", "&Variables...", "Ctrl+F8", &TfrmMain::MenuItem20Click, false},
              kSeparator,
              {"mnuSettings", "&Properties...", "F11", &TfrmMain::mnuSettingsClick, false}});

    QMenu* reports = AddMenu(bar, "mnuReports", "&Reports");
    AddItems(this, reports,
             {{"mnuWordCountParts", "Word Count Report (&Parts)", nullptr, nullptr, false},
              {"mnuWordCountChapter", "Word Count Report (&Chapter)", nullptr, nullptr, false}});
    reports->menuAction()->setVisible(false);

    QMenu* tools = AddMenu(bar, "mnuTools", "&Tools");
    AddSubmenu(this, tools, "mnuUtilities", "&Utilities",
               {{"mnuQuickCastList", "&Quick Cast List", nullptr, &TfrmMain::mnuQuickCastListClick, false}});
    AddItems(this, tools,
             {kSeparator,
              {"mnuProjectEditor", "&Project Editor", "F2", &TfrmMain::btnViewEditorClick, true},
              {"mnuCharacterOrganiser", "&Character Organiser", "F3", &TfrmMain::SpeedButton5Click, true},
              {"mnuLocationOrganiser", "&Location Organiser", "F4", &TfrmMain::btnViewLocationsClick, true},
              {"mnuItemOrganiser", "&Item Organiser", "F5", &TfrmMain::btnViewItemsClick, true},
              {"mnuNotesMaster", "&Notes Master", "F6", &TfrmMain::SpeedButton4Click, true},
              kSeparator,
              {"mnuScenePrompter", "&Scene Prompter", "F7", &TfrmMain::mnuScenePrompterClick, false},
              {"MenuItem25", "&Variables...", "F8", &TfrmMain::MenuItem25Click, false},
              kSeparator,
              {"MenuItem47", "&Options...", "F12", &TfrmMain::MenuItem47Click, false}});

    QMenu* help = AddMenu(bar, "mnuHelp", "&Help");
    AddItems(this, help, {{"mnuContents", "&Contents", "F1", nullptr, false}});
    AddSubmenu(this, help, "mnuOnTheWeb", "On The &Web",
               {{"MenuItem36", "Penmoor &Home Page", nullptr, &TfrmMain::MenuItem36Click, false},
                {"MenuItem38", "&Wikipedia", nullptr, &TfrmMain::MenuItem38Click, false},
                {"MenuItem37", "&Google", nullptr, &TfrmMain::MenuItem37Click, false}});
    AddItems(this, help, {kSeparator, {"mnuAbout", "&About Penmoor...", "Ctrl+F1", &TfrmMain::btnAboutClick, false}});

    // The internet menu of the help tool bar.
    mnuInternet = new QMenu(this);
    mnuInternet->setObjectName(QStringLiteral("mnuInternet"));
    AddItems(this, mnuInternet,
             {{"MenuItem57", "Penmoor &Home Page", nullptr, &TfrmMain::MenuItem57Click, false},
              {"MenuItem60", "Penmoor &Online", nullptr, &TfrmMain::MenuItem60Click, false},
              kSeparator,
              {"MenuItem95", "&Google", nullptr, &TfrmMain::MenuItem95Click, false},
              {"MenuItem58", "&Wikipedia", nullptr, &TfrmMain::MenuItem58Click, false},
              {"MenuItem96", "&NaNoWrimo", nullptr, &TfrmMain::MenuItem96Click, false},
              kSeparator});
    AddSubmenu(
        this, mnuInternet, "mnuPunctuation", "&Punctuation",
        {{"MenuItem87", "How to Use English Punctuation Correctly", nullptr, &TfrmMain::MenuItem87Click, false}});
    AddSubmenu(this, mnuInternet, "mnuGrammar", "G&rammar",
               {{"MenuItem88", "HyperGrammar", nullptr, &TfrmMain::MenuItem88Click, false},
                {"MenuItem94", "WikiHow - English Grammar", nullptr, &TfrmMain::MenuItem94Click, false}});
    AddSubmenu(this, mnuInternet, "mnuOtherResources", "&Other Resources",
               {{"MenuItem89", "Writing Tips", nullptr, &TfrmMain::MenuItem89Click, false},
                {"MenuItem90", "Every Writer", nullptr, &TfrmMain::MenuItem90Click, false},
                {"MenuItem91", "Writers Digest", nullptr, &TfrmMain::MenuItem91Click, false},
                {"MenuItem92", "The Writers Bureau", nullptr, &TfrmMain::MenuItem92Click, false},
                {"MenuItem93", "Writers Online", nullptr, &TfrmMain::MenuItem93Click, false}});
}

void TfrmMain::mnuRecentClick()
{
    mnuRecent->clear();
    for (const std::string& entry : settings.MRU) {
        const QString path = ToQString(entry);
        QString caption = FileNamePart(path);
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* action = mnuRecent->addAction(caption);
        action->setData(path);
        action->setToolTip(path);
        connect(action, &QAction::triggered, this, &TfrmMain::mnuMRUClick);
    }
    if (settings.MRU.empty())
        mnuRecent->addAction(QStringLiteral("(none)"))->setEnabled(false);
}

void TfrmMain::mnuMRUClick()
{
    if (auto* action = qobject_cast<QAction*>(sender())) {
        SaveFirstPrompt();  // unsaved work is offered a save before another project replaces it
        LoadProject(action->data().toString());
    }
}

void TfrmMain::MenuItem45Click()
{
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

// Edit and Formating act on the scene editor, which enables them while it is in view.
void TfrmMain::mnuCutClick()
{
    sceneEditor->mnuCutClick();
}

void TfrmMain::mnuCopyClick()
{
    sceneEditor->mnuCopyClick();
}

void TfrmMain::mnuPasteClick()
{
    sceneEditor->mnuPasteClick();
}

void TfrmMain::MenuItem14Click()
{
    sceneEditor->MenuItem14Click();
}

void TfrmMain::MenuItem21Click()
{
    sceneEditor->MenuItem21Click();
}

void TfrmMain::tbBoldClick()
{
    sceneEditor->tbBoldClick();
}

void TfrmMain::tbItalicClick()
{
    sceneEditor->tbItalicClick();
}

void TfrmMain::tbUnderlineClick()
{
    sceneEditor->tbUnderlineClick();
}

void TfrmMain::tbLeftAlignClick()
{
    sceneEditor->tbLeftAlignClick();
}

void TfrmMain::tbRightAlignClick()
{
    sceneEditor->tbRightAlignClick();
}

void TfrmMain::tbCenterAlignClick()
{
    sceneEditor->tbCenterAlignClick();
}

void TfrmMain::tbJustifyClick()
{
    sceneEditor->tbJustifyClick();
}

void TfrmMain::miBulletsClick()
{
    sceneEditor->miBulletsClick();
}

// Handlers of features still to come: their items are disabled.
void TfrmMain::MenuItem16Click() {}
void TfrmMain::btnAddBoilerClick() {}
void TfrmMain::mnuAutoAllClick() {}
void TfrmMain::mnuThreadEditorClick() {}
void TfrmMain::MenuItem20Click() {}
void TfrmMain::mnuSettingsClick() {}
void TfrmMain::mnuQuickCastListClick() {}
void TfrmMain::mnuScenePrompterClick() {}
void TfrmMain::MenuItem47Click() {}
void TfrmMain::MenuItem25Click() {}
void TfrmMain::btnAboutClick() {}
void TfrmMain::MenuItem36Click() {}
void TfrmMain::MenuItem37Click() {}
void TfrmMain::MenuItem38Click() {}
void TfrmMain::MenuItem57Click() {}
void TfrmMain::MenuItem60Click() {}
void TfrmMain::MenuItem95Click() {}
void TfrmMain::MenuItem58Click() {}
void TfrmMain::MenuItem96Click() {}
void TfrmMain::MenuItem87Click() {}
void TfrmMain::MenuItem88Click() {}
void TfrmMain::MenuItem94Click() {}
void TfrmMain::MenuItem89Click() {}
void TfrmMain::MenuItem90Click() {}
void TfrmMain::MenuItem91Click() {}
void TfrmMain::MenuItem92Click() {}
void TfrmMain::MenuItem93Click() {}

}  // namespace penmoor::ui
