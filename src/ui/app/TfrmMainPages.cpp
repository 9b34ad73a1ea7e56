// The main window's page stacks (pcEditingTools, pcSceneChapterPart), the areas in them, and the
// status bar sbar.
#include "ui/app/TfrmMain.h"

#include "ui/app/PanelStatusBar.h"
#include "ui/app/UiText.h"
#include "ui/app/WelcomePage.h"
#include "ui/bible/BiblePages.h"
#include "ui/editor/MemoSpelling.h"
#include "ui/editor/SceneEditor.h"
#include "ui/editor/SceneSpelling.h"
#include "ui/editor/SpellingReportDialog.h"
#include "ui/notes/NotesPage.h"
#include "ui/outline/NodePages.h"
#include "ui/outline/OutlinePane.h"
#include "ui/outline/OutlineView.h"
#include "ui/publish/Publishing.h"
#include "ui/search/BookSearchPanel.h"
#include "ui/search/RenameEverywhereCommand.h"
#include "ui/storage/ProjectStorage.h"

#include <QAction>
#include <QDockWidget>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace penmoor::ui {
namespace {

// A page of a page control: an empty container with a vertical layout.
QWidget* AddPage(QStackedWidget* pages, const char* name)
{
    // Each page is parented to the stack and has no margins or spacing, so whatever is later added
    // to its layout fills the page; pages are appended, so their indexes follow the order of the
    // calls.
    auto* page = new QWidget(pages);
    page->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pages->addWidget(page);
    return page;
}

}  // namespace

// Builds the central column: the Panel16 frame, a sunken rule, then the pcEditingTools stack
// taking the rest. Its five pages are tsEditor, tsEditorCharacters, tsEditorLocations,
// tsEditorItems and tsEditorNotes, at indexes 0 to 4. It then builds the editor page and the notes
// page, which create sceneEditor_, nodePages_, outline_ and notesPage_ that BuildAreas and
// BuildStatusBar dereference, so this must run before them.
void TfrmMain::BuildEditingPages()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Panel16 is looked up by name, so it must already exist as a child of this window.
    column->addWidget(findChild<QFrame*>(QStringLiteral("Panel16")));
    auto* rule = new QFrame(central);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    column->addWidget(rule);

    pcEditingTools = new QStackedWidget(central);
    pcEditingTools->setObjectName(QStringLiteral("pcEditingTools"));
    // Stretch 1 gives the stack all the height the frame and the rule leave over.
    column->addWidget(pcEditingTools, 1);
    setCentralWidget(central);

    tsEditor = AddPage(pcEditingTools, "tsEditor");
    tsEditorCharacters = AddPage(pcEditingTools, "tsEditorCharacters");
    tsEditorLocations = AddPage(pcEditingTools, "tsEditorLocations");
    tsEditorItems = AddPage(pcEditingTools, "tsEditorItems");
    tsEditorNotes = AddPage(pcEditingTools, "tsEditorNotes");
    // Connected only after the pages exist, so the currentChanged emitted when the first page is
    // added to the empty stack does not reach pcEditingToolsChange.
    connect(pcEditingTools, &QStackedWidget::currentChanged, this, &TfrmMain::pcEditingToolsChange);

    BuildEditorPage();
    BuildOrganiserPages();
}

void TfrmMain::BuildEditorPage()
{
    // The horizontal splitter puts the outline on the left and the scene, chapter and part pages
    // on the right; collapsing is off, so neither side can be dragged to nothing.
    Splitter1 = new QSplitter(Qt::Horizontal, tsEditor);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setChildrenCollapsible(false);
    tsEditor->layout()->addWidget(Splitter1);

    pcSceneChapterPart = new QStackedWidget(Splitter1);
    pcSceneChapterPart->setObjectName(QStringLiteral("pcSceneChapterPart"));
    tsScene = AddPage(pcSceneChapterPart, "tsScene");
    tsChapter = AddPage(pcSceneChapterPart, "tsChapter");
    tsPart = AddPage(pcSceneChapterPart, "tsPart");
    tsBlank = new WelcomePage(pcSceneChapterPart);
    pcSceneChapterPart->addWidget(tsBlank);
    // The scene page must be built before NodePages, which takes the scene editor it creates and
    // the property panel it returns.
    QWidget* propertyHolder = BuildScenePage();

    nodePages_ = new NodePages(projectState_, *sceneEditor_, tsPart, tsChapter, propertyHolder, this);
    outline_ = new OutlinePane(projectState_, prompts_, *nodePages_, Splitter1);
    // Adding both widgets fixes their order: the outline at index 0 and the page stack at index 1,
    // which the stretch factors below refer to.
    Splitter1->addWidget(outline_);
    Splitter1->addWidget(pcSceneChapterPart);
    // With factors 0 and 1, resizing the window widens or narrows only the page stack, and the
    // outline keeps its width.
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    // Only a drag of the handle records the outline's width in the settings; resizing the window
    // does not.
    connect(Splitter1, &QSplitter::splitterMoved, this, [this] { settings_.pblMainContent = outline_->width(); });
}

QWidget* TfrmMain::BuildScenePage()
{
    // A vertical splitter holds the scene editor above the property panel.
    auto* Splitter2 = new QSplitter(Qt::Vertical, tsScene);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    Splitter2->setChildrenCollapsible(false);
    sceneEditor_ = new SceneEditor(prompts_, settings_, settingsHome_, Splitter2);
    Splitter2->addWidget(sceneEditor_);
    // Gives the editor's spelling access to the shared project state.
    sceneEditor_->Spelling()->SetProject(&projectState_);
    // Tools: the spelling switch and language, above Options.
    if (auto* tools = menuBar()->findChild<QMenu*>(QStringLiteral("mnuTools"))) {
        // Inserting before MenuItem47 places the spelling items above Options; if the Tools menu
        // is not found, none of them are added.
        QAction* options = tools->findChild<QAction*>(QStringLiteral("MenuItem47"));
        tools->insertAction(options, sceneEditor_->Spelling()->ToggleAction());
        tools->insertMenu(options, sceneEditor_->Spelling()->LanguageMenu());
        QAction* report = new QAction(QStringLiteral("Spelling &Report..."), tools);
        report->setObjectName(QStringLiteral("mnuSpellingReport"));
        connect(report, &QAction::triggered, this, &TfrmMain::ShowSpellingReport);
        tools->insertAction(options, report);
        // The separator ends up between the spelling items and Options.
        tools->insertSeparator(options);
    }
    auto* pnlProp = new QWidget(Splitter2);
    pnlProp->setObjectName(QStringLiteral("pnlProp"));
    auto* properties = new QVBoxLayout(pnlProp);
    properties->setContentsMargins(0, 0, 0, 0);
    properties->setSpacing(0);
    Splitter2->addWidget(pnlProp);
    // With factors 3 and 1, extra height is shared three to one: 400 more pixels give the editor
    // 300 and the property panel 100.
    Splitter2->setStretchFactor(0, 3);
    Splitter2->setStretchFactor(1, 1);
    tsScene->layout()->addWidget(Splitter2);

    sceneEditor_->SetPropertyPanel(pnlProp);
    QList<QAction*> editorCommands;
    // These menu actions are looked up by name and handed to the scene editor as one list.
    for (const char* name : {"mnuUndo", "mnuRedo", "mnuCut", "mnuCopy", "mnuPaste", "MenuItem14", "MenuItem21",
                             "mnuFind", "mnuReplace", "mnuBold", "mnuItalic", "mnuUnderline", "mnuAlignAction",
                             "mnuAlignLeft", "mnuAlignRight", "mnuAlignCenter", "mnuAlignJustify", "mnuBulleted"})
        editorCommands.append(Action(QString::fromLatin1(name)));
    // Redo answers the keys of both families of programs.
    Action(QStringLiteral("mnuRedo"))
        ->setShortcuts({QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))});
    sceneEditor_->SetCommandActions(editorCommands);
    // The returned panel becomes NodePages' property holder.
    return pnlProp;
}

// Only the notes page is built here; the three record pages are filled by BiblePages in
// BuildAreas.
void TfrmMain::BuildOrganiserPages()
{
    notesPage_ = new NotesPage(projectState_, prompts_, tsEditorNotes);
    tsEditorNotes->layout()->addWidget(notesPage_);
}

// Creates the storage, publishing and record areas and wires their signals to this window. It
// needs the objects made by BuildEditingPages and pbar. Setting bible_ here is what lets
// pcEditingToolsChange start forwarding page changes.
void TfrmMain::BuildAreas()
{
    storage_ = new ProjectStorage(projectState_, prompts_, settings_, templatesFolder_, *nodePages_, this);
    publishing_ = new Publishing(projectState_, prompts_, settings_, settingsHome_,
                                 {*outline_, *nodePages_, *sceneEditor_, pbar}, this);
    // The three record pages go in as characters, locations, items, the same order BuildBookSearch
    // indexes by BibleKind.
    bible_ = new BiblePages(projectState_, prompts_, settings_, {tsEditorCharacters, tsEditorLocations, tsEditorItems},
                            pbar, this);
    bible_->setObjectName(QStringLiteral("BiblePages"));
    // Storing a scene's page finds the cast of every scene while the option is on.
    nodePages_->SetSceneStoreHook([this](TBigIniFile& projectFile) {
        // AutoAuto is read at each store, so turning the option on or off takes effect on the next
        // scene stored.
        if (settings_.AutoAuto)
            bible_->DetectInto(projectFile);
    });
    connect(bible_, &BiblePages::NameListsChanged, this, &TfrmMain::RefreshNameLists);
    connect(bible_, &BiblePages::StatusText, this, &TfrmMain::ShowStatus);
    // Memo spelling needs both bible_ and notesPage_, so it comes after both exist.
    CheckMemoSpelling();

    connect(nodePages_, &NodePages::StatusText, this, &TfrmMain::ShowStatus);
    connect(outline_, &OutlinePane::StatusText, this, &TfrmMain::ShowStatus);
    connect(storage_, &ProjectStorage::StatusText, this, &TfrmMain::ShowStatus);
    connect(publishing_, &Publishing::StatusText, this, &TfrmMain::ShowStatus);
    connect(sceneEditor_, &SceneEditor::StatusText, this, &TfrmMain::ShowStatus);
    connect(outline_, &OutlinePane::CommandFailed, this, &TfrmMain::ApplicationProperties1Exception);
    connect(notesPage_, &NotesPage::CommandFailed, this, &TfrmMain::ApplicationProperties1Exception);
    // The note being edited is stored before storage saves.
    storage_->SetBeforeSave([this] { notesPage_->StoreNoteBeingEdited(); });
    connect(publishing_, &Publishing::CommandFailed, this, &TfrmMain::ApplicationProperties1Exception);
    connect(outline_, &OutlinePane::PageShown, this, &TfrmMain::ShowPageOfLevel);
    // The welcome page is shown whenever the outline asks for a blank page.
    connect(outline_, &OutlinePane::BlankPageWanted, this, [this] { pcSceneChapterPart->setCurrentWidget(tsBlank); });
    connect(nodePages_, &NodePages::ChapterRowActivated, this, &TfrmMain::lvChaptersDblClick);
    connect(nodePages_, &NodePages::SceneRowActivated, this, &TfrmMain::lvScenesDblClick);
    connect(storage_, &ProjectStorage::ProjectClosed, this, &TfrmMain::ShowClosedProject);
    connect(storage_, &ProjectStorage::ProjectOpened, this, &TfrmMain::ShowOpenedProject);
    connect(publishing_, &Publishing::ScenePageWanted, this, [this] {
        // Both stacks switch, so the scene editor is visible whatever tool page was showing.
        pcEditingTools->setCurrentWidget(tsEditor);
        pcSceneChapterPart->setCurrentWidget(tsScene);
    });
    // No other node can be chosen while the scene is out in a word processor.
    connect(sceneEditor_, &SceneEditor::ExternalSessionChanged, this, [this](bool running) {
        // The shared SceneEditing flag and the outline's commands follow the external session:
        // disabled when it starts, enabled again when it ends.
        projectState_.SceneEditing = running;
        outline_->SetCommandsEnabled(!running);
    });

    BuildBookSearch();

    // Fires tmrUpdateTimer once a second from now on; nothing here stops it.
    tmrUpdate = new QTimer(this);
    tmrUpdate->setObjectName(QStringLiteral("tmrUpdate"));
    tmrUpdate->setInterval(1000);
    connect(tmrUpdate, &QTimer::timeout, this, &TfrmMain::tmrUpdateTimer);
    tmrUpdate->start();
    BuildStatistics();
}

// Gives the notes memo and each record memo its own MemoSpelling, all sharing the scene editor's
// spelling. Only the notes one is told when its memo's document is replaced.
void TfrmMain::CheckMemoSpelling()
{
    SceneSpelling& spelling = *sceneEditor_->Spelling();
    auto* notes = new MemoSpelling(spelling, notesPage_->Memo());
    connect(notesPage_, &NotesPage::MemoDocumentReplaced, notes, &MemoSpelling::DocumentReplaced);
    for (QPlainTextEdit* memo : bible_->Memos())
        new MemoSpelling(spelling, *memo);
}

// Builds the Find in Book panel in a left dock that starts hidden, and the rename-everywhere
// command that can show it. The panel forgets its project on both open and close, so no results
// carry over between projects. Its memo views switch to the right tool page before delegating to
// the notes page or the record pages.
void TfrmMain::BuildBookSearch()
{
    auto* dock = new QDockWidget(tr("Find in Book"), this);
    dock->setObjectName(QStringLiteral("dckBookSearch"));
    dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    bookSearch_ = new BookSearchPanel(projectState_, prompts_, *sceneEditor_, *nodePages_, *outline_, dock);
    dock->setWidget(bookSearch_);
    addDockWidget(Qt::LeftDockWidgetArea, dock);
    dock->hide();
    connect(bookSearch_, &BookSearchPanel::StatusText, this, &TfrmMain::ShowStatus);
    connect(bookSearch_, &BookSearchPanel::ScenePageWanted, this,
            [this] { pcEditingTools->setCurrentWidget(tsEditor); });
    connect(bookSearch_, &BookSearchPanel::UndoChanged, Action(QStringLiteral("mnuUndoReplaceInBook")),
            &QAction::setEnabled);
    connect(storage_, &ProjectStorage::ProjectClosed, bookSearch_, &BookSearchPanel::ForgetProject);
    connect(storage_, &ProjectStorage::ProjectOpened, bookSearch_, &BookSearchPanel::ForgetProject);
    BookSearchPanel::MemoViews views;
    views.editedNote = [this] { return notesPage_->EditedNote(); };
    views.showNote = [this](std::int32_t noteId) -> QWidget* {
        pcEditingTools->setCurrentWidget(tsEditorNotes);
        return notesPage_->ShowNote(noteId);
    };
    views.showRecordField = [this](BibleKind kind, int slot, std::string_view key) {
        QWidget* const pages[] = {tsEditorCharacters, tsEditorLocations, tsEditorItems};
        // The kind's integer value picks the page: 0 characters, 1 locations, 2 items, so kind
        // must be one of those three.
        pcEditingTools->setCurrentWidget(pages[static_cast<int>(kind)]);
        return bible_->ShowRecordField(kind, slot, key);
    };
    bookSearch_->SetMemoViews(std::move(views));

    auto* rename = new RenameEverywhereCommand(projectState_, prompts_, *nodePages_, *outline_, *bookSearch_, this);
    connect(bible_, &BiblePages::RenameEverywhereWanted, rename, &RenameEverywhereCommand::Run);
    connect(rename, &RenameEverywhereCommand::Renamed, this, [this] {
        // After a rename the record pages reload and every name list is refreshed.
        bible_->ShowProject();
        RefreshNameLists();
    });
    connect(rename, &RenameEverywhereCommand::BookSearchWanted, dock, &QDockWidget::show);
    connect(rename, &RenameEverywhereCommand::StatusText, this, &TfrmMain::ShowStatus);
}

// Level 0 shows the part page, 1 the chapter page and 2 the scene page; any other level is outside
// the array.
void TfrmMain::ShowPageOfLevel(int level)
{
    QWidget* const pages[] = {tsPart, tsChapter, tsScene};
    pcSceneChapterPart->setVisible(true);
    pcSceneChapterPart->setCurrentWidget(pages[level]);
}

// Returns the window to its empty state: editor tab, cleared outline, plain title, blank status
// path and the welcome page, then reloads the record and notes pages and the name lists from the
// project state.
void TfrmMain::ShowClosedProject()
{
    pcEditingTools->setCurrentWidget(tsEditor);
    outline_->Clear();
    setWindowTitle(QStringLiteral("Penmoor"));
    sbar->SetPanelText(5, QString());
    pcSceneChapterPart->setVisible(true);
    pcSceneChapterPart->setCurrentWidget(tsBlank);
    bible_->ShowProject();
    notesPage_->ShowProject();
    RefreshNameLists();
}

void TfrmMain::ShowOpenedProject()
{
    outline_->ShowOutline();
    bible_->ShowProject();
    notesPage_->ShowProject();
    RefreshNameLists();
    const QString file = PathToQString(projectState_.ProjectFileName);
    // Only the file name goes into the title while panel 5 shows the full path: "/books/Tale.pmp"
    // gives "Penmoor - [Tale.pmp]".
    setWindowTitle(QStringLiteral("Penmoor - [") + QFileInfo(file).fileName() + QLatin1Char(']'));
    sbar->SetPanelText(5, file);
}

// Runs on each switch of tool page; it also re-checks the view button that matches the new page.
void TfrmMain::pcEditingToolsChange()
{
    RefreshNameLists();
    if (bible_)  // not while the pages are being built
        bible_->PageShown(pcEditingTools->currentWidget());
}

void TfrmMain::ShowSpellingReport()
{
    std::optional<std::pair<std::int32_t, RichDocument>> edited;
    // The editor's live document is passed only when the scene page is showing and a node is
    // current (id 0 or more), so the report includes unsaved text; otherwise the dialog gets no
    // document.
    if (pcSceneChapterPart->currentWidget() == tsScene && projectState_.CurrentNodeId >= 0)
        edited.emplace(projectState_.CurrentNodeId, sceneEditor_->Document());
    SpellingReportDialog dialog(*sceneEditor_->Spelling(), projectState_, std::move(edited), this);
    // Selects the scene's item in tvProject, shows the editor tab, moves the caret to the position
    // and closes the dialog. The dialog is captured by reference, so this must only run during
    // exec.
    dialog.openScene = [this, &dialog](std::int32_t sceneId, int position) {
        auto* tree = findChild<QTreeWidget*>(QStringLiteral("tvProject"));
        tree->setCurrentItem(FindOutlineItem(tree, projectState_.Outline.FindNodeById(sceneId)));
        pcEditingTools->setCurrentWidget(tsEditor);
        sceneEditor_->ShowPosition(position);
        dialog.accept();
    };
    dialog.exec();
}

// Refreshes the node lists and report, tells spelling that the project's words may have changed,
// then updates the view buttons.
void TfrmMain::RefreshNameLists()
{
    nodePages_->RefreshLists();
    nodePages_->RefreshReport();
    sceneEditor_->Spelling()->ProjectWordsChanged();
    // The view buttons follow the page shown.
    const std::pair<QWidget*, QToolButton*> buttonOfPage[] = {
        {tsEditor, btnViewEditor},     {tsEditorCharacters, SpeedButton5}, {tsEditorLocations, btnViewLocations},
        {tsEditorItems, btnViewItems}, {tsEditorNotes, SpeedButton4},
    };
    // At most one page matches the current one, so at most one button is set checked; the others
    // are not unchecked here.
    for (const auto& [page, button] : buttonOfPage)
        if (pcEditingTools->currentWidget() == page)
            button->setChecked(true);
}

void TfrmMain::BuildStatusBar()
{
    // Six panels, indexes 0 to 5: 0 shows the caret position, 3 the word label, 4 status texts and
    // 5 the project's path.
    sbar = new PanelStatusBar({80, 80, 100, 200, 450, 150}, this);
    sbar->setObjectName(QStringLiteral("sbar"));
    sbar->SetPanelText(3, QStringLiteral("Words"));
    sbar->SetPanelAlignment(3, Qt::AlignHCenter);
    sbar->SetPanelText(5, QStringLiteral("Welcome"));
    // The status texts (an export's file) and the project's path keep both ends when shortened.
    sbar->SetPanelElideMode(4, Qt::ElideMiddle);
    sbar->SetPanelElideMode(5, Qt::ElideMiddle);
    // In a narrow window the status text gives up room before the project's path does.
    sbar->SetPanelGivesWay(4);
    setStatusBar(sbar);
    // Needs sceneEditor_, so the status bar must be built after the editing pages.
    connect(sceneEditor_, &SceneEditor::CaretPositionChanged, sbar,
            [this](const QString& position) { sbar->SetPanelText(0, position); });
}

}  // namespace penmoor::ui
