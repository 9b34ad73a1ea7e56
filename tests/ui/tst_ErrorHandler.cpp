// Errors that escape any handler reach the main window's error box once, with the exact text,
// and the program carries on.
#include "core/storage/IoError.h"
#include "support/ScriptedPrompts.h"
#include "support/UiTest.h"
#include "ui/app/TfrmMain.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

#include <memory>
#include <stdexcept>

using penmoor::test::ScriptedPrompts;
using penmoor::test::TemporarySettingsHome;
using penmoor::ui::Prompts;
using penmoor::ui::TfrmMain;

// Each test gets a fresh settings home, fresh scripted prompts and a shown main window; the error
// box arrives as a Message record, so the tests read records instead of watching for a window.
class TestErrorHandler : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init()
    {
        home = std::make_unique<TemporarySettingsHome>();
        prompts = std::make_unique<ScriptedPrompts>();
        window = std::make_unique<TfrmMain>(*prompts);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup()
    {
        // The window, built on *prompts, is destroyed before those prompts; the settings home goes
        // last.
        window.reset();
        prompts.reset();
        home.reset();
    }

    void errorInAClickHandlerIsShownAndTheWindowCarriesOn()
    {
        // The button is placed on the window's tsBlank page, so its click is delivered within the
        // window.
        auto* button = new QPushButton(QStringLiteral("Fail"), penmoor::test::Child<QWidget>(*window, "tsBlank"));
        button->show();
        connect(button, &QPushButton::clicked, this, [] { throw std::runtime_error("The disk is full"); });
        // The failed handler leaves its mouse release unaccepted.
        const char* unaccepted = "Mouse event \"MouseRelease\" not accepted by receiving widget";
        QTest::ignoreMessage(QtWarningMsg, unaccepted);
        QTest::mouseClick(button, Qt::LeftButton);

        QCOMPARE(prompts->records.size(), 1);
        // The expected text is the heading "Error", a newline, a carriage return, then the
        // exception's what() text.
        QCOMPARE(prompts->records.first().text, QStringLiteral("Error\n\rThe disk is full"));
        QCOMPARE(prompts->records.first().caption, QStringLiteral("Penmoor"));
        QCOMPARE(prompts->records.first().icon, Prompts::Icon::Error);

        QVERIFY(window->isVisible());
        // Switching the editing tools page by a tool button shows the window still handles input
        // after the error.
        QTest::mouseClick(penmoor::test::Child<QToolButton>(*window, "SpeedButton4"), Qt::LeftButton);
        QCOMPARE(penmoor::test::ShownPage(*window, "pcEditingTools"), QStringLiteral("tsEditorNotes"));
        QTest::ignoreMessage(QtWarningMsg, unaccepted);
        // A second failure gives a second message, so the first did not turn the handler off.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(prompts->Messages().size(), 2);
    }

    void errorsFromTimersAndQueuedCallsAreShown()
    {
        // For the IoError the expected text puts its message before the path, e.g. "Cannot open
        // file: /books/a.penmoorProj".
        QTimer::singleShot(0, window.get(), [] { throw penmoor::IoError("/books/a.penmoorProj", "Cannot open file"); });
        QMetaObject::invokeMethod(
            window.get(), [] { throw std::logic_error("queued"); }, Qt::QueuedConnection);
        // QTRY_COMPARE runs the event loop until both the timer and the queued call have run and
        // failed, or the timeout passes.
        QTRY_COMPARE(prompts->Messages().size(), 2);
        QVERIFY(prompts->Messages().contains(QStringLiteral("Error\n\rCannot open file: /books/a.penmoorProj")));
        QVERIFY(prompts->Messages().contains(QStringLiteral("Error\n\rqueued")));
    }

    void errorOfUnknownTypeIsShownToo()
    {
        // An int has no what(), so the box gets the fixed text Unknown error.
        QMetaObject::invokeMethod(
            window.get(), [] { throw 42; }, Qt::QueuedConnection);
        QTRY_COMPARE(prompts->Messages(), QStringList{QStringLiteral("Error\n\rUnknown error")});
    }

    void errorWhileTheErrorBoxIsShownIsNotStacked()
    {
        // A timer that fails again while the first error box is open must not open a second box.
        class ModalPrompts : public ScriptedPrompts {
          public:
            // Records the box, then queues a new failure and runs the event loop as a modal box
            // would, so the second error is raised while the first box is still open.
            void Message(const QString& text, Icon icon, const QString& caption) override
            {
                ScriptedPrompts::Message(text, icon, caption);
                QMetaObject::invokeMethod(
                    qApp, [] { throw std::runtime_error("again"); }, Qt::QueuedConnection);
                QCoreApplication::processEvents();  // the box's own event loop
            }
        } modal;
        // A window of its own, so its errors go through these prompts and not the fixture's.
        TfrmMain modalWindow(modal);
        QMetaObject::invokeMethod(
            &modalWindow, [] { throw std::runtime_error("first"); }, Qt::QueuedConnection);
        QTRY_COMPARE(modal.Messages(), QStringList{QStringLiteral("Error\n\rfirst")});
        QCoreApplication::processEvents();
        // Still one message: the failure raised while the box was open opened no second box, and
        // the later event processing brings none either.
        QCOMPARE(modal.Messages().size(), 1);
    }

  private:
    std::unique_ptr<TemporarySettingsHome> home;
    std::unique_ptr<ScriptedPrompts> prompts;
    std::unique_ptr<TfrmMain> window;
};

// Expands to main: XDG folders redirected, the application built, then every private slot of the
// class run.
PENMOOR_UI_TEST_MAIN(TestErrorHandler)
#include "tst_ErrorHandler.moc"
