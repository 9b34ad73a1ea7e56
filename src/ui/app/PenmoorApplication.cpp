/*
 * Sets up the Qt application object and runs the program. The constructor loads the compiled
 * resources and sets the names and icon the desktop uses. notify() turns any exception thrown
 * during event delivery into a ReportError call. ReportError passes the message to the one
 * registered handler, or prints it to standard error. RunPenmoor builds the application, the
 * prompts and the window in that order, then enters the event loop.
 */
#include "ui/app/PenmoorApplication.h"

#include "ui/app/DialogPrompts.h"
#include "ui/app/TfrmMain.h"

#include <QIcon>

#include <cstdio>
#include <exception>

static void InitResources()
{
    // Q_INIT_RESOURCE has to be called from the global namespace, so this wrapper sits outside
    // penmoor::ui.
    Q_INIT_RESOURCE(penmoor_ui_resources);
}

namespace penmoor::ui {

PenmoorApplication::PenmoorApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    InitResources();
    setApplicationName(QStringLiteral("Penmoor"));
    // No display name is set: window systems would append it to every title, which already starts
    // with the program's name ("Penmoor - [Book.penmoorProj]").
    setApplicationVersion(QStringLiteral(PENMOOR_VERSION));
    setOrganizationDomain(QStringLiteral("penmoor.org"));
    setDesktopFileName(QStringLiteral("org.penmoor.Penmoor"));
    setWindowIcon(QIcon(QStringLiteral(":/resources/icons/penmoor.svg")));
}

PenmoorApplication* PenmoorApplication::Instance()
{
    return qobject_cast<PenmoorApplication*>(QCoreApplication::instance());
}

bool PenmoorApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ReportError(QString::fromUtf8(error.what()));
    } catch (...) {
        ReportError(QStringLiteral("Unknown error"));
    }
    // Reached only after an exception was reported; false tells Qt the event went unhandled, and
    // the event loop keeps running.
    return false;
}

void PenmoorApplication::SetErrorHandler(const QObject* owner, ErrorHandler handler)
{
    errorHandlerOwner_ = owner;
    errorHandler_ = std::move(handler);
}

void PenmoorApplication::ClearErrorHandler(const QObject* owner)
{
    // Only the object that registered the handler can clear it, so an older owner being destroyed
    // leaves a newer owner's handler in place.
    if (owner != errorHandlerOwner_)
        return;
    errorHandlerOwner_ = nullptr;
    errorHandler_ = {};
}

void PenmoorApplication::ReportError(const QString& message)
{
    // An error raised while the last one is still on screen (a timer, say) is logged, not stacked.
    if (reporting_ || !errorHandler_) {
        std::fprintf(stderr, "Penmoor: %s\n", qUtf8Printable(message));
        return;
    }
    // Set for the handler's whole call, so an error raised while its message box runs its own
    // events goes to standard error instead of re-entering the handler.
    reporting_ = true;
    try {
        errorHandler_(message);
    } catch (...) {
        std::fprintf(stderr, "Penmoor: %s\n", qUtf8Printable(message));
    }
    reporting_ = false;
}

int RunPenmoor(int argc, char** argv)
{
    // Built first, so it is destroyed after the window and the prompts; arguments() then holds the
    // command line, and mid(1) drops the program's own name.
    PenmoorApplication application(argc, argv);
    DialogPrompts prompts;
    TfrmMain window(prompts, QApplication::arguments().mid(1));
    window.show();
    return QApplication::exec();
}

}  // namespace penmoor::ui
