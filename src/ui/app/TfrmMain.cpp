#include "ui/app/TfrmMain.h"

#include "core/project/ProjectFileCheck.h"
#include "ui/app/PanelStatusBar.h"
#include "ui/app/PenmoorApplication.h"
#include "ui/app/Prompts.h"
#include "ui/app/UiText.h"
#include "ui/app/WelcomePage.h"
#include "ui/editor/SceneEditor.h"
#include "ui/outline/NodePages.h"
#include "ui/storage/ProjectStorage.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QStackedWidget>
#include <QUrl>

#include <exception>

namespace penmoor::ui {
namespace {

constexpr const char* kCloseWithoutSavingQuestion =
    "The project could not be saved. Close anyway and lose the changes made since the last save?";

QStringList LocalFiles(const QMimeData* data)
{
    QStringList files;
    if (!data)
        return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    return files;
}

}  // namespace

TfrmMain::TfrmMain(Prompts& prompts, const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent), prompts_(prompts), commandLineProject_(arguments.value(0))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Penmoor"));
    setAcceptDrops(true);
    resize(settings_.Width, settings_.Height);

    BuildMainMenu();
    BuildToolArea();
    BuildEditingPages();
    BuildStatusBar();
    BuildAreas();
    ConnectOutlineCommands();
    BuildDialogs();

    if (auto* application = PenmoorApplication::Instance())
        application->SetErrorHandler(this,
                                     [this](const QString& message) { ApplicationProperties1Exception(message); });

    FormCreate();
}

TfrmMain::~TfrmMain()
{
    if (auto* application = PenmoorApplication::Instance())
        application->ClearErrorHandler(this);
}

QAction* TfrmMain::Action(const QString& objectName) const
{
    return findChild<QAction*>(objectName);
}

void TfrmMain::FormCreate()
{
    ReadSettings();
    ApplyDialogSettings();
    pcToolBars->setCurrentWidget(tsFile);
    pcEditingTools->setCurrentWidget(tsEditor);
    pcSceneChapterPart->setCurrentWidget(tsBlank);
    // Opened once the window is up, so that its messages have a window to belong to.
    if (!commandLineProject_.isEmpty())
        QMetaObject::invokeMethod(
            this, [this] { LoadProject(commandLineProject_); }, Qt::QueuedConnection);
}

void TfrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    FormShow();
}

void TfrmMain::FormShow()
{
    if (!firstShow_)
        return;
    firstShow_ = false;
    sceneEditor_->FillFontList();
}

void TfrmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TfrmMain::FormResize()
{
    tsBlank->Rewrap();
}

void TfrmMain::dragEnterEvent(QDragEnterEvent* event)
{
    if (!LocalFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TfrmMain::dropEvent(QDropEvent* event)
{
    const QStringList files = LocalFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    FormDropFiles(files);
}

void TfrmMain::FormDropFiles(const QStringList& fileNames)
{
    if (fileNames.isEmpty())
        return;
    // Only a project is opened: a scene document dropped here and saved over would be lost.
    if (!LooksLikeProjectFile(QStringToPath(fileNames.first()))) {
        prompts_.Message(fileNames.first() + QStringLiteral("\n\nis not a Penmoor project file, so it was not opened."),
                         Prompts::Icon::Warning);
        return;
    }
    if (SaveFirstPrompt())  // unsaved work is offered a save before another project replaces it
        LoadProject(fileNames.first());
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    if (FormClose())
        event->accept();
    else
        event->ignore();
}

bool TfrmMain::FormClose()
{
    // Each step's error is shown and the next step still runs. The one exception is a save the
    // author asked for that failed: closing then would throw away the words it was meant to keep,
    // so the author decides whether to close anyway.
    auto step = [this](auto&& action) {
        try {
            action();
        } catch (const std::exception& error) {
            ApplicationProperties1Exception(QString::fromUtf8(error.what()));
        }
    };
    if (ProjectIsOpen()) {
        try {
            if (!SaveFirstPrompt())
                return false;  // cancelled: the window and the project stay open
        } catch (const std::exception& error) {
            ApplicationProperties1Exception(QString::fromUtf8(error.what()));
            if (!prompts_.Question(QString::fromLatin1(kCloseWithoutSavingQuestion)))
                return false;
        }
        step([this] { DeleteProjectLock(); });
    }
    step([this] { WriteSettings(); });
    return true;
}

void TfrmMain::ShowStatus(const QString& text)
{
    sbar->SetPanelText(4, text);
}

void TfrmMain::ApplicationProperties1Exception(const QString& message)
{
    prompts_.Message(QStringLiteral("Error\n\r") + message, Prompts::Icon::Error);
}

bool TfrmMain::ProjectIsOpen() const
{
    return projectState_.IsOpen();
}

void TfrmMain::DeleteProjectLock()
{
    // Closing the project deletes its lock; the window is closing, so nothing else is shown.
    projectState_.NewBlankProject();
}

void TfrmMain::LoadProject(const QString& fileName)
{
    storage_->LoadProject(fileName);
}

bool TfrmMain::SaveFirstPrompt()
{
    return storage_->SaveFirstPrompt();
}

void TfrmMain::NewBlankProject()
{
    storage_->NewBlankProject();
}

void TfrmMain::tmrRecoveryTimer()
{
    storage_->tmrRecoveryTimer();
}

bool TfrmMain::EditorModified() const
{
    return nodePages_->IsModified();
}

}  // namespace penmoor::ui
