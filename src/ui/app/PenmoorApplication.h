#pragma once
// Program start: the application object and the main window's life.
//
// Qt must never see an exception leave an event handler. PenmoorApplication catches, in notify(),
// every exception that escapes a handler, a timer or a queued call, and hands its message to one
// error handler (the main window's); the program then carries on.

#include <QApplication>

#include <functional>

namespace penmoor::ui {

class PenmoorApplication : public QApplication {
    Q_OBJECT
  public:
    using ErrorHandler = std::function<void(const QString& message)>;

    PenmoorApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The owner's handler takes every error until the owner clears it; without a handler,
    // errors go to standard error.
    void SetErrorHandler(const QObject* owner, ErrorHandler handler);
    void ClearErrorHandler(const QObject* owner);
    void ReportError(const QString& message);

    static PenmoorApplication* Instance();

  private:
    const QObject* errorHandlerOwner_ = nullptr;
    ErrorHandler errorHandler_;
    bool reporting_ = false;
};

int RunPenmoor(int argc, char** argv);

}  // namespace penmoor::ui
