// The settings dialogs, the About box, the web look-ups and the fixed links of the Help menu and
// the internet menu.
#include "ui/app/TfrmMain.h"

#include "ui/app/AppTheme.h"
#include "ui/app/FocusMode.h"
#include "ui/app/Prompts.h"
#include "ui/dialogs/DialogLauncher.h"
#include "ui/dialogs/WebPages.h"
#include "ui/editor/SceneEditor.h"
#include "ui/editor/SceneSpelling.h"
#include "ui/editor/SceneTextEdit.h"
#include "ui/storage/ProjectStorage.h"

#include <QAction>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QToolButton>

namespace penmoor::ui {
namespace {

// The fixed links: a menu item's object name and the page it opens.
constexpr std::pair<const char*, const char*> kFixedLinks[] = {
    {"MenuItem36", links::kHome},
    {"MenuItem57", links::kHome},
    {"MenuItem60", links::kOnline},
    {"MenuItem38", links::kEncyclopedia},
    {"MenuItem37", links::kSearchEngine},
    {"MenuItem96", links::kNaNoWriMo},
    {"MenuItem87", links::kPunctuation},
    {"MenuItem88", links::kHyperGrammar},
    {"MenuItem94", links::kGrammarCategory},
    {"MenuItem89", links::kWritingTips},
    {"MenuItem90", links::kEveryWriter},
    {"MenuItem91", links::kWritersDigest},
    {"MenuItem92", links::kWritersBureau},
    {"MenuItem93", links::kWritersOnline},
};

// Enables an item and every menu above it.
void EnableWithMenus(QAction* action)
{
    // Walks upward through each menu that holds the action; the check against the action itself
    // keeps a menu's own action from recursing into itself.
    action->setEnabled(true);
    for (QObject* holder : action->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(holder))
            if (menu->menuAction() && menu->menuAction() != action)
                EnableWithMenus(menu->menuAction());
}

}  // namespace

void TfrmMain::BuildDialogs()
{
    // Built after the menu and the areas exist, since the code below finds menu actions by object
    // name and listens to storage_'s signals.
    dialogs_ = new DialogLauncher(prompts_, settings_, settingsHome_, projectState_, runDialog, this);
    // The menu table left these items disabled and without handlers; here each gets its handler
    // and is enabled together with the menus above it.
    const std::pair<const char*, void (TfrmMain::*)()> handlers[] = {
        {"MenuItem47", &TfrmMain::MenuItem47Click}, {"mnuSettings", &TfrmMain::mnuSettingsClick},
        {"mnuAbout", &TfrmMain::btnAboutClick},     {"MenuItem95", &TfrmMain::MenuItem95Click},
        {"MenuItem58", &TfrmMain::MenuItem58Click}, {"mnuScenePrompter", &TfrmMain::mnuScenePrompterClick},
    };
    for (const auto& [name, handler] : handlers) {
        QAction* action = Action(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
        // Also enables a submenu the table left disabled because none of its items were enabled;
        // MenuItem38, for example, enables the On The Web submenu.
        EnableWithMenus(action);
    }
    for (const auto& [name, address] : kFixedLinks) {
        QAction* action = Action(QString::fromLatin1(name));
        const QString page = QString::fromLatin1(address);
        // page is captured by value, so each lambda keeps its own address after the loop moves on.
        connect(action, &QAction::triggered, this, [page] { OpenWebPage(page); });
        EnableWithMenus(action);
    }
    // Starts disabled, then follows storage_'s opened and closed signals; tmrUpdateTimer also sets
    // the same state every tick.
    EnableProjectSettings(false);  // until a project is open
    connect(storage_, &ProjectStorage::ProjectOpened, this, [this] { EnableProjectSettings(true); });
    connect(storage_, &ProjectStorage::ProjectClosed, this, [this] { EnableProjectSettings(false); });
    // The tool buttons are looked up by name and must exist by now; BuildToolArea runs earlier in
    // the constructor.
    for (const char* name : {"btnAbout", "btnInternet"})
        findChild<QToolButton*>(QString::fromLatin1(name))->setEnabled(true);
    connect(findChild<QToolButton*>(QStringLiteral("btnAbout")), &QToolButton::clicked, this, &TfrmMain::btnAboutClick);
    connect(findChild<QToolButton*>(QStringLiteral("btnProjProps")), &QToolButton::clicked, this,
            &TfrmMain::mnuSettingsClick);
    // Runs after mnuSettings, mnuTools and sceneEditor_ exist, because it changes the first two
    // and wraps the editor's text box.
    BuildFocusMode();
    // The web search for a character's actor sits at the end of the actor's box.
    if (auto* actor = findChild<QLineEdit*>(QStringLiteral("edtActor"))) {
        QAction* btnGoogleIt =
            actor->addAction(QIcon(QStringLiteral(":/resources/icons/web.svg")), QLineEdit::TrailingPosition);
        btnGoogleIt->setObjectName(QStringLiteral("btnGoogleIt"));
        btnGoogleIt->setToolTip(tr("Search the web for this actor or actress"));
        connect(btnGoogleIt, &QAction::triggered, this, &TfrmMain::btnGoogleItClick);
    }
}

void TfrmMain::btnGoogleItClick()
{
    // Reached only through the button added beside edtActor, so the box is there whenever this
    // runs.
    dialogs_->SearchActor(findChild<QLineEdit*>(QStringLiteral("edtActor"))->text());
}

void TfrmMain::BuildFocusMode()
{
    focusMode_ = new FocusMode(*this, *sceneEditor_->TextBox());
    // F11 is full-screen writing, as in most programs; the project's properties move beside it.
    Action(QStringLiteral("mnuSettings"))->setShortcut(QKeySequence(QStringLiteral("Shift+F11")));
    findChild<QToolButton*>(QStringLiteral("btnProjProps"))->setToolTip(tr("Project properties (Shift+F11)"));
    auto* tools = findChild<QMenu*>(QStringLiteral("mnuTools"));
    tools->addSeparator();
    QAction* enter = tools->addAction(tr("&Distraction-Free Writing"));
    enter->setObjectName(QStringLiteral("mnuFocusMode"));
    enter->setShortcut(QKeySequence(Qt::Key_F11));
    connect(enter, &QAction::triggered, this, &TfrmMain::mnuFocusModeClick);
    // Added to the window rather than to a menu, so Escape still fires while focus mode hides the
    // menu bar. It stays disabled outside focus mode so Escape keeps its usual meaning elsewhere.
    auto* leave = new QAction(this);
    leave->setObjectName(QStringLiteral("mnuLeaveFocusMode"));
    leave->setShortcuts({QKeySequence(Qt::Key_Escape)});
    leave->setEnabled(false);
    addAction(leave);  // works while the menu bar is hidden
    connect(leave, &QAction::triggered, this, &TfrmMain::mnuFocusModeClick);
}

void TfrmMain::mnuFocusModeClick()
{
    // One command toggles focus mode; Enter() returning false means focus mode was not entered,
    // and only a status message is shown.
    if (focusMode_->Active())
        focusMode_->Leave();
    else if (!focusMode_->Enter())
        ShowStatus(tr("Distraction-free writing needs a scene open in the editor"));
    // Keeps the Escape action enabled exactly while focus mode is active, whichever branch ran.
    Action(QStringLiteral("mnuLeaveFocusMode"))->setEnabled(focusMode_->Active());
}

void TfrmMain::EnableProjectSettings(bool open)
{
    findChild<QToolButton*>(QStringLiteral("btnProjProps"))->setEnabled(open);
    Action(QStringLiteral("mnuSettings"))->setEnabled(open);
}

void TfrmMain::MenuItem47Click()
{
    // Only after OK are the theme, the editor palette and the spelling reapplied; a cancelled
    // dialog reapplies nothing.
    SceneSpelling& spelling = *sceneEditor_->Spelling();
    if (!dialogs_->RunOptions(spelling.Settings()))
        return;
    ApplyDialogSettings();
    spelling.ApplySettings();  // the language and the capitals choice the dialog stored
}

void TfrmMain::mnuSettingsClick()
{
    // Names stored in the project settings feed the name lists other pages offer, so these are
    // rebuilt after OK.
    if (dialogs_->RunProjectSettings())
        RefreshNameLists();
}

void TfrmMain::btnAboutClick()
{
    dialogs_->RunAbout();
}

void TfrmMain::MenuItem95Click()
{
    // selectedText() marks paragraph breaks with U+2029 rather than newlines.
    dialogs_->SearchPhrase(sceneEditor_->TextBox()->textCursor().selectedText());
}

void TfrmMain::MenuItem58Click()
{
    dialogs_->LookUpInEncyclopedia(sceneEditor_->TextBox()->textCursor().selectedText());
}

void TfrmMain::mnuScenePrompterClick()
{
    prompts_.Message(QStringLiteral("What was this for again?"));
}

void TfrmMain::ApplyDialogSettings()
{
    // Applied first, so DarkThemeShown() and palette() below reflect the chosen theme.
    ApplyTheme(settings_.Theme);
    // In the dark theme the scene stays a light page, so text coloured for paper reads as meant.
    QPalette paper;
    if (DarkThemeShown()) {
        paper = palette();
        paper.setColor(QPalette::Base, QColor(0xf4, 0xf1, 0xea));
        paper.setColor(QPalette::Text, QColor(0x1e, 0x1e, 0x1e));
    }
    sceneEditor_->TextBox()->setPalette(paper);
    // Called after setPalette, since the scene font is set on the same text box.
    sceneEditor_->ApplySceneFont();
}

}  // namespace penmoor::ui
