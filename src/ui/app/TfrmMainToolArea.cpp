// The tool area at the top of the main window: Panel16 with the page control pcToolBars.
#include "ui/app/TfrmMain.h"

#include <QAction>
#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace penmoor::ui {
namespace {

// Icon sizes in pixels: 32 for the large file and view buttons, 20 for the small buttons of
// ToolBar3.
constexpr int kLargeIcon = 32;
constexpr int kSmallIcon = 20;

// Icons come from the Qt resources; for example, "open" becomes ":/resources/icons/open.svg".
QIcon Icon(const char* name)
{
    return QIcon(QStringLiteral(":/resources/icons/%1.svg").arg(QLatin1String(name)));
}

// A flat button that shows its border only on hover, with a 32x32 icon and its caption underneath.
// It is at least 64 pixels wide, so buttons with short captions keep a common width.
QToolButton* LargeButton(QWidget* parent, const char* name, const QString& caption, const char* icon,
                         const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setToolTip(tip);
    button->setIcon(Icon(icon));
    button->setIconSize(QSize(kLargeIcon, kLargeIcon));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setMinimumWidth(64);
    return button;
}

}  // namespace

// Builds Panel16, which holds pcToolBars. Its page tsFile holds one row: tbFile with the file and
// view buttons and the progress bar, then ToolBar3 with the small buttons, then the logo. btnSave,
// the view buttons and pbar are kept as members for other code to use. mnuInternet must already be
// built, because a button takes it as its menu.
void TfrmMain::BuildToolArea()
{
    auto* Panel16 = new QFrame(this);
    Panel16->setObjectName(QStringLiteral("Panel16"));
    Panel16->setFrameShape(QFrame::NoFrame);
    auto* panelLayout = new QVBoxLayout(Panel16);
    panelLayout->setContentsMargins(0, 0, 0, 0);

    pcToolBars = new QStackedWidget(Panel16);
    pcToolBars->setObjectName(QStringLiteral("pcToolBars"));
    panelLayout->addWidget(pcToolBars);

    tsFile = new QWidget(pcToolBars);
    tsFile->setObjectName(QStringLiteral("tsFile"));
    pcToolBars->addWidget(tsFile);
    auto* row = new QHBoxLayout(tsFile);
    row->setContentsMargins(4, 2, 8, 2);
    row->setSpacing(4);

    // The large buttons sit in a tool bar, which folds what does not fit into its extension menu.
    auto* tbFile = new QToolBar(tsFile);
    tbFile->setObjectName(QStringLiteral("tbFile"));
    tbFile->setIconSize(QSize(kLargeIcon, kLargeIcon));
    tbFile->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Stretch factor 1 gives tbFile all of the row's spare width, so its extension menu appears
    // only when the window is too narrow for every button.
    row->addWidget(tbFile, 1);

    auto* btnNewDocument = LargeButton(tbFile, "btnNewDocument", tr("New"), "new", tr("New project (Ctrl+N)"));
    auto* btnOpen = LargeButton(tbFile, "btnOpen", tr("Open"), "open", tr("Open a project (Ctrl+O)"));
    btnSave = LargeButton(tbFile, "btnSave", tr("Save"), "save", tr("Save the project (Ctrl+S)"));
    auto* btnProjProps =
        LargeButton(tbFile, "btnProjProps", tr("Properties"), "properties", tr("Project properties (F11)"));
    // New, Open and Save call the same handlers as the matching menu items.
    connect(btnNewDocument, &QToolButton::clicked, this, &TfrmMain::MenuItem9Click);
    connect(btnOpen, &QToolButton::clicked, this, &TfrmMain::MenuItem10Click);
    connect(btnSave, &QToolButton::clicked, this, &TfrmMain::MenuItem12Click);
    for (QToolButton* button : {btnNewDocument, btnOpen, btnSave, btnProjProps})
        tbFile->addWidget(button);
    btnProjProps->setEnabled(false);  // until a project is open
    tbFile->addSeparator();

    btnViewEditor = LargeButton(tbFile, "btnViewEditor", tr("Editor"), "editor", tr("Project Editor (F2)"));
    SpeedButton5 = LargeButton(tbFile, "SpeedButton5", tr("Characters"), "characters", tr("Character Organiser (F3)"));
    btnViewLocations =
        LargeButton(tbFile, "btnViewLocations", tr("Locations"), "locations", tr("Location Organiser (F4)"));
    btnViewItems = LargeButton(tbFile, "btnViewItems", tr("Items"), "items", tr("Item Organiser (F5)"));
    SpeedButton4 = LargeButton(tbFile, "SpeedButton4", tr("Notes"), "notes", tr("Notes Master (F6)"));
    // In an exclusive group, checking one view button unchecks the others, so exactly one view
    // shows as active; the editor starts checked.
    auto* viewButtons = new QButtonGroup(this);
    viewButtons->setObjectName(QStringLiteral("viewButtons"));
    viewButtons->setExclusive(true);
    // Each view button is paired with its handler, so one loop makes it checkable, adds it to the
    // group, connects it and places it in the tool bar, in this order.
    const std::pair<QToolButton*, void (TfrmMain::*)()> views[] = {
        {btnViewEditor, &TfrmMain::btnViewEditorClick},       {SpeedButton5, &TfrmMain::SpeedButton5Click},
        {btnViewLocations, &TfrmMain::btnViewLocationsClick}, {btnViewItems, &TfrmMain::btnViewItemsClick},
        {SpeedButton4, &TfrmMain::SpeedButton4Click},
    };
    for (const auto& [button, handler] : views) {
        button->setCheckable(true);
        viewButtons->addButton(button);
        connect(button, &QToolButton::clicked, this, handler);
        tbFile->addWidget(button);
    }
    btnViewEditor->setChecked(true);
    tbFile->addSeparator();

    // The progress bar, centred in a holder as tall as the buttons.
    auto* progressHolder = new QWidget(tbFile);
    auto* progressLayout = new QHBoxLayout(progressHolder);
    progressLayout->setContentsMargins(8, 0, 8, 0);
    pbar = new QProgressBar(progressHolder);
    pbar->setObjectName(QStringLiteral("pbar"));
    // The bar starts empty on a 0..100 scale with no percentage text.
    pbar->setRange(0, 100);
    pbar->setValue(0);
    pbar->setTextVisible(false);
    // A fixed 160x14 size keeps the bar slim whatever the tool bar's height.
    pbar->setFixedSize(160, 14);
    progressLayout->addWidget(pbar, 0, Qt::AlignVCenter);
    tbFile->addWidget(progressHolder);

    auto* ToolBar3 = new QToolBar(tsFile);
    ToolBar3->setObjectName(QStringLiteral("ToolBar3"));
    ToolBar3->setIconSize(QSize(kSmallIcon, kSmallIcon));
    // Small buttons show only an icon, at ToolBar3's 20-pixel size, and are added to ToolBar3 as
    // they are made.
    auto smallButton = [ToolBar3](const char* name, const char* icon, const QString& tip) {
        auto* button = new QToolButton(ToolBar3);
        button->setObjectName(QString::fromLatin1(name));
        button->setIcon(Icon(icon));
        button->setToolTip(tip);
        button->setAutoRaise(true);
        ToolBar3->addWidget(button);
        return button;
    };
    QToolButton* btnHelp = smallButton("btnHelp", "help", tr("Help"));
    btnHelp->setEnabled(false);  // there is no help file to show
    smallButton("btnAbout", "about", tr("About Penmoor"));
    QToolButton* btnInternet = smallButton("btnInternet", "web", tr("Writing resources on the web"));
    // InstantPopup opens the web menu on any click, instead of only from an arrow.
    btnInternet->setMenu(mnuInternet);
    btnInternet->setPopupMode(QToolButton::InstantPopup);
    btnInternet->setEnabled(false);
    // The small tool bar is centred vertically in a row whose height the large buttons set.
    row->addWidget(ToolBar3, 0, Qt::AlignVCenter);
    row->addSpacing(8);

    auto* imgLogo = new QLabel(tsFile);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    // The logo is drawn from the same SVG resource at 44x44 pixels.
    imgLogo->setPixmap(Icon("penmoor").pixmap(QSize(44, 44)));
    imgLogo->setToolTip(QStringLiteral("Penmoor"));
    row->addWidget(imgLogo, 0, Qt::AlignVCenter);
}

}  // namespace penmoor::ui
