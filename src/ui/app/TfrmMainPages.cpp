// The main window's pages (pcEditingTools, pcSceneChapterPart) and its status bar sbar.
#include "ui/app/TfrmMain.h"

#include "ui/app/PanelStatusBar.h"
#include "ui/app/SortedComboBox.h"
#include "ui/editor/SceneEditor.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace penmoor::ui {
namespace {

const char* const kWelcomeText =
    "Welcome to Penmoor, a writing desk for long fiction.\n"
    "\n"
    "Start a new project from File > New, or open one you have been working on from File > Open "
    "or File > Recent Projects. You can also drop a project file onto this window.\n"
    "\n"
    "Your book takes shape in the outline on the left: Parts hold Chapters, and Chapters hold "
    "Scenes. Select a Scene to write it; select a Chapter or a Part to see its notes and figures.\n"
    "\n"
    "The buttons along the top switch between the Project Editor (F2), the Character, Location "
    "and Item organisers of your story bible (F3 to F5) and the Notes Master (F6).\n"
    "\n"
    "Everything Penmoor keeps is plain files in your project's folder, and it never leaves a "
    "file half-written.\n"
    "\n"
    "Happy writing!";

// A page of a page control: an empty container with a vertical layout.
QWidget* AddPage(QStackedWidget* pages, const char* name)
{
    auto* page = new QWidget(pages);
    page->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pages->addWidget(page);
    return page;
}

// The heading an organiser page shows until its lists are built.
void AddPageTitle(QWidget* page, const QString& title)
{
    auto* label = new QLabel(title, page);
    label->setObjectName(page->objectName() + QStringLiteral("Title"));
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 1.4);
    font.setBold(true);
    label->setFont(font);
    label->setContentsMargins(16, 14, 16, 14);
    page->layout()->addWidget(label);
    static_cast<QVBoxLayout*>(page->layout())->addStretch(1);
}

}  // namespace

void TfrmMain::BuildEditingPages()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Panel16);
    auto* rule = new QFrame(central);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    column->addWidget(rule);

    pcEditingTools = new QStackedWidget(central);
    pcEditingTools->setObjectName(QStringLiteral("pcEditingTools"));
    column->addWidget(pcEditingTools, 1);
    setCentralWidget(central);

    tsEditor = AddPage(pcEditingTools, "tsEditor");
    tsEditorCharacters = AddPage(pcEditingTools, "tsEditorCharacters");
    tsEditorLocations = AddPage(pcEditingTools, "tsEditorLocations");
    tsEditorItems = AddPage(pcEditingTools, "tsEditorItems");
    tsEditorNotes = AddPage(pcEditingTools, "tsEditorNotes");
    connect(pcEditingTools, &QStackedWidget::currentChanged, this, &TfrmMain::pcEditingToolsChange);

    BuildEditorPage();
    BuildCharactersPage();
    BuildLocationsPage();
    BuildItemsPage();
    BuildNotesPage();
}

void TfrmMain::BuildEditorPage()
{
    Splitter1 = new QSplitter(Qt::Horizontal, tsEditor);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setChildrenCollapsible(false);
    tsEditor->layout()->addWidget(Splitter1);

    pblMainContent = new QWidget(Splitter1);
    pblMainContent->setObjectName(QStringLiteral("pblMainContent"));
    pblMainContent->setMinimumWidth(120);
    auto* outline = new QVBoxLayout(pblMainContent);
    outline->setContentsMargins(4, 4, 0, 4);
    outline->setSpacing(2);
    ToolBar1 = new QToolBar(pblMainContent);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(20, 20));
    outline->addWidget(ToolBar1);
    tvProject = new QTreeWidget(pblMainContent);
    tvProject->setObjectName(QStringLiteral("tvProject"));
    tvProject->setHeaderHidden(true);
    tvProject->setColumnCount(1);
    tvProject->setEditTriggers(QAbstractItemView::NoEditTriggers);
    outline->addWidget(tvProject, 1);
    Splitter1->addWidget(pblMainContent);

    pcSceneChapterPart = new QStackedWidget(Splitter1);
    pcSceneChapterPart->setObjectName(QStringLiteral("pcSceneChapterPart"));
    Splitter1->addWidget(pcSceneChapterPart);
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    connect(Splitter1, &QSplitter::splitterMoved, this, [this] { settings.pblMainContent = pblMainContent->width(); });

    tsScene = AddPage(pcSceneChapterPart, "tsScene");
    tsChapter = AddPage(pcSceneChapterPart, "tsChapter");
    tsPart = AddPage(pcSceneChapterPart, "tsPart");
    tsBlank = AddPage(pcSceneChapterPart, "tsBlank");
    BuildScenePage();
    BuildChapterPage();
    BuildPartPage();
    BuildBlankPage();
}

void TfrmMain::BuildScenePage()
{
    Splitter2 = new QSplitter(Qt::Vertical, tsScene);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    Splitter2->setChildrenCollapsible(false);
    sceneEditor = new SceneEditor(prompts_, settings, settingsHome, Splitter2);
    tbStyles = sceneEditor->tbStyles;
    cboFOnt = sceneEditor->cboFOnt;
    cboSize = sceneEditor->cboSize;
    cboStyles = sceneEditor->cboStyles;
    Splitter2->addWidget(sceneEditor);
    pnlProp = new QWidget(Splitter2);
    pnlProp->setObjectName(QStringLiteral("pnlProp"));
    auto* properties = new QVBoxLayout(pnlProp);
    properties->setContentsMargins(0, 0, 0, 0);
    properties->setSpacing(0);
    Splitter2->addWidget(pnlProp);
    Splitter2->setStretchFactor(0, 3);
    Splitter2->setStretchFactor(1, 1);
    tsScene->layout()->addWidget(Splitter2);

    sceneEditor->SetPropertyPanel(pnlProp);
    QList<QAction*> editorCommands;
    for (const char* name :
         {"mnuCut", "mnuCopy", "mnuPaste", "MenuItem14", "MenuItem21", "mnuBold", "mnuItalic", "mnuUnderline",
          "mnuAlignAction", "mnuAlignLeft", "mnuAlignRight", "mnuAlignCenter", "mnuAlignJustify", "mnuBulleted"})
        editorCommands.append(Action(QString::fromLatin1(name)));
    sceneEditor->SetCommandActions(editorCommands);
    // No other node can be chosen while the scene is out in a word processor.
    connect(sceneEditor, &SceneEditor::ExternalSessionChanged, this, [this](bool running) {
        projectState.SceneEditing = running;
        tvProject->setEnabled(!running);
    });
}

void TfrmMain::BuildChapterPage() {}

void TfrmMain::BuildPartPage() {}

void TfrmMain::BuildBlankPage()
{
    auto* layout = static_cast<QVBoxLayout*>(tsBlank->layout());
    layout->setContentsMargins(24, 28, 24, 16);
    layout->setSpacing(10);

    imgBlank = new QLabel(tsBlank);
    imgBlank->setObjectName(QStringLiteral("imgBlank"));
    imgBlank->setPixmap(QIcon(QStringLiteral(":/resources/icons/penmoor.svg")).pixmap(QSize(112, 112)));
    imgBlank->setAlignment(Qt::AlignCenter);
    layout->addWidget(imgBlank);

    lblVersion = new QLabel(QStringLiteral("Penmoor v1.0"), tsBlank);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    QFont title = lblVersion->font();
    title.setPointSizeF(title.pointSizeF() * 2.0);
    title.setBold(true);
    lblVersion->setFont(title);
    lblVersion->setAlignment(Qt::AlignCenter);
    layout->addWidget(lblVersion);

    Memo1 = new QPlainTextEdit(tsBlank);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setPlainText(QString::fromUtf8(kWelcomeText));
    Memo1->setMaximumWidth(620);
    Memo1->viewport()->setAutoFillBackground(false);
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    QFont text = Memo1->font();
    text.setPointSizeF(text.pointSizeF() * 1.1);
    Memo1->setFont(text);
    // Centred in a readable measure; the stretches take what the measure leaves.
    auto* measure = new QHBoxLayout;
    measure->addStretch(1);
    measure->addWidget(Memo1, 100);
    measure->addStretch(1);
    layout->addLayout(measure, 1);
}

void TfrmMain::BuildCharactersPage()
{
    AddPageTitle(tsEditorCharacters, tr("Character Organiser"));
}

void TfrmMain::BuildLocationsPage()
{
    AddPageTitle(tsEditorLocations, tr("Location Organiser"));
}

void TfrmMain::BuildItemsPage()
{
    AddPageTitle(tsEditorItems, tr("Item Organiser"));
}

void TfrmMain::BuildNotesPage()
{
    AddPageTitle(tsEditorNotes, tr("Notes Master"));
}

void TfrmMain::pcEditingToolsChange()
{
    RefreshNameLists();
    const std::pair<QWidget*, QToolButton*> buttonOfPage[] = {
        {tsEditor, btnViewEditor},     {tsEditorCharacters, SpeedButton5}, {tsEditorLocations, btnViewLocations},
        {tsEditorItems, btnViewItems}, {tsEditorNotes, SpeedButton4},
    };
    for (const auto& [page, button] : buttonOfPage)
        if (pcEditingTools->currentWidget() == page)
            button->setChecked(true);
}

void TfrmMain::BuildStatusBar()
{
    sbar = new PanelStatusBar({80, 80, 100, 200, 450, 150}, this);
    sbar->setObjectName(QStringLiteral("sbar"));
    sbar->SetPanelText(3, QStringLiteral("Words"));
    sbar->SetPanelAlignment(3, Qt::AlignHCenter);
    sbar->SetPanelText(5, QStringLiteral("Welcome"));
    setStatusBar(sbar);
    connect(sceneEditor, &SceneEditor::CaretPositionChanged, sbar,
            [this](const QString& position) { sbar->SetPanelText(0, position); });
}

}  // namespace penmoor::ui
