// Options, Project Settings and the About box from the window: what reaches the settings file
// and the project file, the update check against a small HTTP server on this machine, and the
// web look-ups.
#include "core/publish/TemplateTags.h"
#include "core/spelling/SpellDictionary.h"
#include "core/spelling/SpellingSettings.h"
#include "core/storage/AppSettings.h"
#include "core/storage/OptionLists.h"
#include "core/storage/SettingsHome.h"
#include "core/storage/TBigIniFile.h"
#include "core/storage/TProjectFile.h"
#include "support/SampleWindow.h"
#include "ui/app/AppTheme.h"
#include "ui/app/UiText.h"
#include "ui/dialogs/TfrmAbout.h"
#include "ui/dialogs/TfrmOptions.h"
#include "ui/dialogs/TfrmProject.h"
#include "ui/dialogs/UpdateChecker.h"
#include "ui/dialogs/WebPages.h"
#include "ui/editor/SceneEditor.h"
#include "ui/editor/SceneSpelling.h"
#include "ui/editor/SceneTextEdit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTreeWidget>

#include <memory>

using namespace penmoor;
using penmoor::test::Child;
using penmoor::test::SampleWindow;
using penmoor::ui::TfrmMain;

namespace {

// Answers every GET with the same response, or never answers at all.
class VersionServer : public QObject {
  public:
    // Listens on the loopback address on a port the system picks; Address() builds its URL from
    // that port.
    explicit VersionServer(QByteArray response) : response_(std::move(response))
    {
        server_.listen(QHostAddress::LocalHost);
        // Each new connection gets a read handler. The loop takes every connection queued since
        // the last signal.
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                    // Request bytes build up across reads, and from every socket. The reply waits
                    // for the blank line that ends the headers, since a request may arrive in
                    // pieces.
                    request_ += socket->readAll();
                    // An empty response means the server never replies, so the client must run
                    // into its own timeout.
                    if (response_.isEmpty() || !request_.contains("\r\n\r\n"))
                        return;
                    socket->write(response_);
                    // Closing after the write matches the "Connection: close" header that Ok puts
                    // in.
                    socket->disconnectFromHost();
                });
            }
        });
    }
    // The path is the one updateCheck expects to see in the GET line.
    QString Address() const { return QStringLiteral("http://127.0.0.1:%1/Penmoor.version").arg(server_.serverPort()); }
    const QByteArray& Request() const { return request_; }

    // Content-Length is taken from the body's size. For example, the "huge" row's body is 10 bytes
    // of version line plus 2,000,000, giving 2000010.
    static QByteArray Ok(const QByteArray& body)
    {
        return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

  private:
    QTcpServer server_;
    // The canned reply; when it is empty, nothing is ever sent.
    QByteArray response_;
    // Everything received, kept so the test can check the request line.
    QByteArray request_;
};

}  // namespace

// Drives the main window's dialogs through its runDialog hook, and drives the About box directly.
// The web opener is swapped so that every URL is recorded instead of opened.
class TestDialogs : public QObject {
    Q_OBJECT

    std::unique_ptr<SampleWindow> sample;
    // Points into sample, and is set again by each init.
    TfrmMain* window = nullptr;
    // URLs handed to the web opener; init clears them.
    QList<QUrl> opened;

    // The settings file inside the window's own settings home.
    std::filesystem::path SettingsFile() const { return SettingsFileIn(window->SettingsHome()); }
    void WriteSettings(const std::string& bytes) const
    {
        // The settings home is created first so that the file can be written into it.
        CreateSettingsHome(window->SettingsHome());
        TBigIniFile ini(SettingsFile(), bytes);
        ini.WriteString("Touched", "x", "1");  // makes the image count as changed
        ini.EraseSection("Touched");
        // Only this call puts the ini image on disk.
        ini.UpdateFile();
    }
    // Shorthand for Child on a dialog.
    template <class T> static T* In(QDialog& dialog, const char* name) { return Child<T>(dialog, name); }

  private Q_SLOTS:
    void init()
    {
        sample = std::make_unique<SampleWindow>();
        window = &sample->Window();
        opened.clear();
        // Replaces the web opener with one that only records the URL, so no browser starts.
        ui::WebOpener() = [this](const QUrl& url) { opened << url; };
    }
    void cleanup()
    {
        sample.reset();
        // The theme applies to the whole application, so it is set back to light after each test
        // for the ones that follow.
        ui::ApplyTheme("Light");
    }

    void optionsPageButtonsStayInStepWithThePages()
    {
        // The hook runs instead of the dialog's own loop. Its return value is taken as whether the
        // dialog was accepted; false here means cancel.
        window->runDialog = [](QDialog& dialog) {
            auto* pages = In<QStackedWidget>(dialog, "pcOptions");
            const char* const buttons[] = {"btnGeneral", "btnEditor", "btnProject", "btnReports", "btnTools"};
            // QCOMPARE and QVERIFY return from the enclosing function on failure. Since the hook
            // returns bool, each check sits in an immediately called lambda that returns void.
            [&] { QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("tsGeneral")); }();
            // Buttons are clicked from the last to the first, so every click has to move the page.
            for (int i = 4; i >= 0; --i) {
                In<QPushButton>(dialog, buttons[i])->click();
                [&] {
                    QCOMPARE(pages->currentIndex(), i);
                    QVERIFY(In<QPushButton>(dialog, buttons[i])->isChecked());
                }();
            }
            // Changing the page without its button must still check the matching button.
            pages->setCurrentIndex(2);  // shown another way, the buttons follow
            [&] { QVERIFY(In<QPushButton>(dialog, "btnProject")->isChecked()); }();
            return false;
        };
        window->Action(QStringLiteral("MenuItem47"))->trigger();
    }

    void optionsOkWritesTheListsAndTheWindowWritesTheRest()
    {
        // Three categories, in this order.
        WriteSettings("[Category]\r\nCount=3\r\n1=Drama\r\n2=Humour\r\n3=Romance\r\n");
        // Three prompt answers, taken in order: Add, an Add cancelled by the empty optional, and
        // Edit.
        for (std::optional<QString> answer : {std::optional(QStringLiteral("Mystery")), std::optional<QString>(),
                                              std::optional(QStringLiteral("Comedy"))})
            sample->Prompts().inputAnswers.enqueue(answer);
        window->runDialog = [](QDialog& dialog) {
            In<QLineEdit>(dialog, "txtDefaultAuthor")->setText(QStringLiteral("Ann Écrivain"));
            In<QCheckBox>(dialog, "chkAutoAuto")->setChecked(false);
            In<QComboBox>(dialog, "cboTheme")->setCurrentIndex(1);
            auto* categories = In<QListWidget>(dialog, "cboCat");
            In<QPushButton>(dialog, "Button6")->click();  // Add: Mystery
            In<QPushButton>(dialog, "Button6")->click();  // Add, cancelled
            categories->setCurrentRow(1);                 // Humour
            In<QPushButton>(dialog, "Button8")->click();  // Edit: Comedy
            categories->setCurrentRow(0);
            // Trace of the list: Mystery is appended, Humour is edited to Comedy, and Drama is
            // deleted from row 0. That leaves Comedy, Romance, Mystery.
            In<QPushButton>(dialog, "Button7")->click();  // Delete Drama: the rest move up
            In<QPushButton>(dialog, "Button1")->click();
            // Accepted only if the OK click above closed the dialog as accepted.
            return dialog.result() == QDialog::Accepted;
        };
        window->Action(QStringLiteral("MenuItem47"))->trigger();
        const auto& inputs = sample->Prompts().records;
        // One prompt is recorded per answer, the cancelled one included.
        QCOMPARE(inputs.size(), 3);
        QCOMPARE(inputs[0].caption, QStringLiteral("Enter Category Name"));
        // The Edit prompt starts out with the text of the chosen row.
        QCOMPARE(inputs[2].defaultText, QStringLiteral("Humour"));
        // The category list reaches the settings file once Options is accepted, while the window
        // is still open.
        QCOMPARE(ReadCategories(TBigIniFile(SettingsFile())), (StringList{"Comedy", "Romance", "Mystery"}));
        QCOMPARE(window->Settings().Theme, std::string("Dark"));

        // Closing the window writes its other settings. The category list read afterwards must
        // still have three entries.
        window->close();
        const AppSettings stored = [&] {
            AppSettings read;
            read.Read(TBigIniFile(SettingsFile()));
            return read;
        }();
        QCOMPARE(ui::ToQString(stored.DefaultAuthor), QStringLiteral("Ann Écrivain"));
        QVERIFY(!stored.AutoAuto);
        QCOMPARE(stored.Theme, std::string("Dark"));
        QCOMPARE(ReadCategories(TBigIniFile(SettingsFile())).size(), std::size_t{3});
    }

    void optionsEditorPageChoosesTheSpellingAndTheCheckerFollows()
    {
        const auto installed = spelling::SpellDictionary::InstalledLanguages(spelling::kSystemDictionaryFolder);
        // Choosing between dictionaries needs two of them installed.
        if (installed.size() < 2)
            QSKIP("two dictionaries are needed to choose between");
        ui::SceneSpelling& checking = *sample->Editor()->Spelling();
        const QString other = QString::fromStdString(
            installed.front() == checking.Settings().language ? installed.back() : installed.front());
        QVERIFY(checking.Checker().SkipAllCaps());
        window->runDialog = [&](QDialog& dialog) {
            auto* language = In<QComboBox>(dialog, "cboSpellLanguage");
            [&] {
                // The combo lists every installed dictionary and starts on the one in use.
                QCOMPARE(language->count(), int(installed.size()));
                QCOMPARE(language->currentText(), QString::fromStdString(checking.Settings().language));
                QVERIFY(In<QCheckBox>(dialog, "chkSkipCapitals")->isChecked());
            }();
            language->setCurrentIndex(language->findText(other));
            In<QCheckBox>(dialog, "chkSkipCapitals")->setChecked(false);
            In<QPushButton>(dialog, "Button1")->click();
            return dialog.result() == QDialog::Accepted;
        };
        window->Action(QStringLiteral("MenuItem47"))->trigger();
        // The stored spelling settings are read right after OK, with the window still open.
        const auto stored = spelling::SpellingSettings::Read(TBigIniFile(SettingsFile()));
        QCOMPARE(QString::fromStdString(stored.language), other);
        QVERIFY(!stored.skipCapitals);
        QVERIFY(stored.check);
        // The editor's checker takes the new language and the new capitals rule at once, and
        // checking stays on.
        QCOMPARE(checking.Language(), other);
        QCOMPARE(QString::fromStdString(checking.Checker().Dictionary().Language()), other);
        QVERIFY(!checking.Checker().SkipAllCaps());
        QVERIFY(checking.IsOn());
    }

    void optionsCancelKeepsCategoriesButNotStoredDisclaimers()
    {
        // One category, and one disclaimer, "Standard", whose one-line text is in section Disc0.
        WriteSettings("[Category]\r\nCount=1\r\n1=Drama\r\n[Disclaimers]\r\nCount=1\r\n1=Standard\r\n"
                      "[Disc0]\r\nCount=1\r\n1=All mine.\r\n");
        window->runDialog = [](QDialog& dialog) {
            In<QListWidget>(dialog, "cboCat")->setCurrentRow(0);
            // Deletes the only category; the dialog is cancelled later.
            In<QPushButton>(dialog, "Button7")->click();
            auto* names = In<QComboBox>(dialog, "cboDisc");
            names->setEditText(QStringLiteral("Fan Work"));
            In<QPlainTextEdit>(dialog, "memDisc")->setPlainText(QStringLiteral("Not mine.\nThanks."));
            // Button4 stores the typed text under the name in the edit box. A new name is appended
            // to the names.
            In<QPushButton>(dialog, "Button4")->click();
            names->setEditText(QStringLiteral("standard"));  // an existing name, in other case
            // Typing an existing name in another case brings up its stored text, so names are
            // matched without regard to case.
            [&] { QCOMPARE(In<QPlainTextEdit>(dialog, "memDisc")->toPlainText(), QStringLiteral("All mine.")); }();
            In<QPlainTextEdit>(dialog, "memDisc")->setPlainText(QStringLiteral("Still mine."));
            // This overwrites Standard's text, and the name keeps its stored case.
            In<QPushButton>(dialog, "Button4")->click();
            return false;
        };
        window->Action(QStringLiteral("MenuItem47"))->trigger();
        const TBigIniFile settings(SettingsFile());
        // Cancelling drops the category deletion, while disclaimers already stored through Button4
        // stay in the file.
        QCOMPARE(ReadCategories(settings), StringList{"Drama"});
        QCOMPARE(ReadDisclaimerNames(settings), (StringList{"Standard", "Fan Work"}));
        QCOMPARE(ReadDisclaimerText(settings, 0), StringList{"Still mine."});
        // Each line of the memo is stored as its own list entry.
        QCOMPARE(ReadDisclaimerText(settings, 1), (StringList{"Not mine.", "Thanks."}));

        // Reopened, choosing the name shows its text.
        window->runDialog = [](QDialog& dialog) {
            auto* names = In<QComboBox>(dialog, "cboDisc");
            names->setCurrentIndex(names->findText(QStringLiteral("Fan Work")));
            [&] {
                QCOMPARE(In<QPlainTextEdit>(dialog, "memDisc")->toPlainText(), QStringLiteral("Not mine.\nThanks."));
            }();
            return false;
        };
        window->Action(QStringLiteral("MenuItem47"))->trigger();
    }

    void converterBoxKeepsTheFolderOfTheChosenFile()
    {
        // Built directly rather than through the window, so its handlers can be called by hand.
        ui::TfrmOptions dialog(sample->Prompts(), SettingsFile());
        auto* box = In<QLineEdit>(dialog, "feCalibre");
        // The chosen file's name is dropped, and its folder is kept with a trailing slash.
        dialog.feCalibreAcceptFileName(QStringLiteral("/opt/calibre/ebook-convert.exe"));
        QCOMPARE(box->text(), QStringLiteral("/opt/calibre/"));
        box->setText(sample->Folder().path());  // a folder that exists gets its separator
        dialog.feCalibreChange();
        QCOMPARE(box->text(), sample->Folder().path() + QLatin1Char('/'));
        // A path that does not exist is treated as a file: its last part is dropped.
        box->setText(QStringLiteral("/nowhere/calibre/ebook-convert"));
        dialog.feCalibreChange();
        QCOMPARE(box->text(), QStringLiteral("/nowhere/calibre/"));

        // Emits the label's link signal directly, with an empty link; the label opens its fixed
        // site through the opener.
        In<QLabel>(dialog, "Label7")->linkActivated(QString());
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0].host(), QStringLiteral("calibre-ebook.com"));
    }

    void projectSettingsReachTheProjectFileAtTheNextSave()
    {
        WriteSettings("[Category]\r\nCount=3\r\n1=Drama\r\n2=Humour\r\n3=Romance\r\n"
                      "[Disclaimers]\r\nCount=1\r\n1=Standard\r\n[Disc0]\r\nCount=2\r\n1=All mine.\r\n2=Really.\r\n");
        // Header fields are set directly, which does not mark the project as changed.
        window->Project().Header.CatOne = 2;
        window->Project().Header.CatTwo = 5;  // beyond the list
        window->Project().Header.CatThree = -5;
        window->Project().Header.RateNameOne = "Pace";
        QVERIFY(!window->Project().Changed());
        window->runDialog = [](QDialog& dialog) {
            [&] {
                // Zero-based index 2 of Drama, Humour, Romance is Romance, shown in upper case.
                QCOMPARE(In<QComboBox>(dialog, "cboCat01")->currentText(), QStringLiteral("ROMANCE"));
                // Indices outside the list, whether 5 or -5, leave the combo with no selection.
                QCOMPARE(In<QComboBox>(dialog, "cboCat02")->currentIndex(), -1);
                QCOMPARE(In<QComboBox>(dialog, "cboCat03")->currentIndex(), -1);
                QCOMPARE(In<QComboBox>(dialog, "cboCat4")->count(), 5);
            }();
            In<QLineEdit>(dialog, "txtTitle")->setText(QStringLiteral("Gull Point Revisited"));
            auto* disclaimer = In<QPlainTextEdit>(dialog, "memDisclaimer");
            disclaimer->setPlainText(QStringLiteral("typed"));
            auto* choice = In<QComboBox>(dialog, "cboDisclaimerType");
            choice->setCurrentIndex(0);
            // setCurrentIndex does not emit activated, since that signal is only sent for user
            // choices, so it is emitted by hand.
            choice->activated(0);
            // Choosing the stored disclaimer replaces the typed text with its lines, joined by
            // line breaks.
            [&] { QCOMPARE(disclaimer->toPlainText(), QStringLiteral("All mine.\nReally.")); }();
            In<QComboBox>(dialog, "cboCat4")->setCurrentIndex(3);
            // Reset to Defaults sets the rating names back (Pace becomes Relevance) but keeps
            // rating index 3, as the stored values below show.
            In<QPushButton>(dialog, "Button4")->click();  // Reset to Defaults
            In<QComboBox>(dialog, "cboDefaultVP")->setEditText(QStringLiteral("Nobody Yet"));
            // Returning true counts as accepted without any OK click.
            return true;
        };
        window->Action(QStringLiteral("mnuSettings"))->trigger();
        QVERIFY(window->Project().Changed());
        // The window's rating label shows the new name before anything is saved.
        QCOMPARE(Child<QLabel>(*window, "lbRatingOne")->text(), QStringLiteral("Relevance"));

        window->MenuItem12Click();
        // The header is read back from disk after the save.
        const TProjectFile stored = ReadProjectHeader(TBigIniFile(sample->ProjectFile()), sample->ProjectFile());
        QCOMPARE(stored.Title, std::string("Gull Point Revisited"));
        QCOMPARE(stored.CatOne, 2);
        // Out-of-range category indices are stored as -1.
        QCOMPARE(stored.CatTwo, -1);
        QCOMPARE(stored.CatThree, -1);
        QCOMPARE(stored.Rating, 3);
        QCOMPARE(stored.RateNameOne, std::string("Relevance"));
        QCOMPARE(stored.Disclaimer, (StringList{"All mine.", "Really."}));
        QCOMPARE(stored.DefaultVP, std::string("Nobody Yet"));
    }

    void projectSettingsCancelChangesNothing()
    {
        const TProjectFile before = window->Project().Header;
        window->runDialog = [](QDialog& dialog) {
            In<QLineEdit>(dialog, "txtTitle")->setText(QStringLiteral("Lost"));
            return false;
        };
        window->Action(QStringLiteral("mnuSettings"))->trigger();
        // The header must be unchanged after cancelling, and the project not marked as changed.
        QVERIFY(window->Project().Header == before);
        QVERIFY(!window->Project().Changed());
    }

    void updateCheck_data()
    {
        QTest::addColumn<QByteArray>("response");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("online");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("message");
        // The running program's version, the baseline for each row.
        const QString local = ui::TfrmAbout::LocalVersion();
        const QString upToDate = QStringLiteral("You're all up to date!");
        // Same version: green, no message, and the Get Update button stays off.
        QTest::newRow("same") << VersionServer::Ok(local.toLatin1() + "\r\n") << upToDate << local
                              << QColor(0x00, 0x80, 0x00) << false;
        // The memo shows the body's lines joined by "\n", and the online box shows the first line.
        QTest::newRow("newer") << VersionServer::Ok("99.0.0.1\r\nNew pages.\r\n")
                               << QStringLiteral("99.0.0.1\nNew pages.") << QStringLiteral("99.0.0.1")
                               << QColor(0xFF, 0x00, 0x00) << true;
        // Any version that differs counts as an update, an older one too: red, with a message.
        QTest::newRow("older") << VersionServer::Ok("0.0.0.1") << QStringLiteral("0.0.0.1") << QStringLiteral("0.0.0.1")
                               << QColor(0xFF, 0x00, 0x00) << true;
        // An empty body is taken as up to date, with the local version shown online.
        QTest::newRow("empty") << VersionServer::Ok("") << upToDate << local << QColor(0x00, 0x80, 0x00) << false;
        // The memo is not checked for this row, because an empty memo value skips that check. The
        // version still comes from the first line.
        QTest::newRow("huge") << VersionServer::Ok("99.0.0.1\r\n" + QByteArray(2'000'000, 'x')) << QString()
                              << QStringLiteral("99.0.0.1") << QColor(0xFF, 0x00, 0x00) << true;
        // The explicit length of 10 keeps the embedded zero bytes in the body.
        QTest::newRow("binary") << VersionServer::Ok(QByteArray("\x89PNG\r\n\x1a\n\0\0", 10))
                                << QStringLiteral("not a version file") << QString() << QColor() << false;
        QTest::newRow("404") << QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n"
                                           "Connection: close\r\n\r\nNot Found")
                             << QStringLiteral("could not be reached") << QString() << QColor() << false;
        // An empty response makes the server stay silent, so the check ends by timing out.
        QTest::newRow("never answers") << QByteArray() << QStringLiteral("did not answer") << QString() << QColor()
                                       << false;
    }

    void updateCheck()
    {
        QFETCH(QByteArray, response);
        QFETCH(QString, memo);
        QFETCH(QString, online);
        QFETCH(QColor, colour);
        QFETCH(bool, message);
        VersionServer server(response);
        AppSettings settings;
        settings.VersionFile = ui::ToCoreText(server.Address());
        ui::TfrmAbout about(sample->Prompts(), settings);
        // A 500 ms timeout lets the silent row finish well within the 5000 ms wait below.
        about.Checker().SetTimeout(std::chrono::milliseconds(500));
        auto* check = In<QPushButton>(about, "BitBtn2");
        auto* getUpdate = In<QPushButton>(about, "btnGetUpdate");
        auto* memUpdate = In<QPlainTextEdit>(about, "memUpdate");
        QCOMPARE(memUpdate->toPlainText(), QStringLiteral("Click \"Check Update\""));
        QCOMPARE(In<QLineEdit>(about, "txtLocalVersion")->text(), ui::TfrmAbout::LocalVersion());

        check->click();
        // The click returns while the check is still waiting, and the button stays off until the
        // answer comes or the time runs out.
        QVERIFY(!check->isEnabled());  // the window goes on while the check waits
        QTRY_VERIFY_WITH_TIMEOUT(check->isEnabled(), 5000);
        QVERIFY(server.Request().startsWith("GET /Penmoor.version "));
        // An empty memo value skips this check.
        if (!memo.isEmpty())
            QVERIFY2(memUpdate->toPlainText().contains(memo), qPrintable(memUpdate->toPlainText().left(200)));
        auto* onlineBox = In<QLineEdit>(about, "txtOnlineVersion");
        QCOMPARE(onlineBox->text(), online);
        // An invalid colour means the text colour is not checked.
        if (colour.isValid())
            QCOMPARE(onlineBox->palette().color(QPalette::Text), colour);
        QCOMPARE(getUpdate->isEnabled(), message);
        const QStringList messages = sample->Prompts().Messages();
        // A message box appears only when the versions differ.
        QCOMPARE(messages.size(), message ? 1 : 0);
        if (message)
            QCOMPARE(messages[0], QStringLiteral("Version Update\n\rLocal Version: ") + ui::TfrmAbout::LocalVersion() +
                                      QStringLiteral("\n\rSite Version: ") + online);
    }

    void getUpdateOpensTheDownloadPageAndABadAddressAsksNothing()
    {
        AppSettings settings;
        // An address that is not a URL ends the check at once: the button is enabled again right
        // after the click.
        settings.VersionFile = "not a url";
        settings.DownloadPage = "https://example.org/download";
        ui::TfrmAbout about(sample->Prompts(), settings);
        In<QPushButton>(about, "BitBtn2")->click();
        QVERIFY(In<QPushButton>(about, "BitBtn2")->isEnabled());
        QVERIFY(In<QPlainTextEdit>(about, "memUpdate")->toPlainText().contains(QStringLiteral("not a web address")));
        // Get Update opens the download page taken from the settings.
        about.btnGetUpdateClick();
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/download"))});
    }

    void aboutTreeShowsThePageOfTheChosenTitle()
    {
        window->runDialog = [](QDialog& dialog) {
            auto* tree = In<QTreeWidget>(dialog, "tvAbout");
            auto* pages = In<QStackedWidget>(dialog, "pcAbout");
            [&] {
                QCOMPARE(dialog.windowTitle(), QStringLiteral("About Penmoor"));
                QCOMPARE(tree->topLevelItemCount(), 5);
                // The fifth title shows the updates page, and having no current item shows the
                // first page.
                tree->setCurrentItem(tree->topLevelItem(4));
                QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("tsUpdates"));
                tree->setCurrentItem(nullptr);
                QCOMPARE(pages->currentIndex(), 0);
            }();
            return false;
        };
        window->Action(QStringLiteral("mnuAbout"))->trigger();
    }

    void lookUpsEncodeThePhraseForEverySite()
    {
        // Four answers: the same phrase twice, one cancel, and one empty string.
        for (std::optional<QString> answer :
             {std::optional(QStringLiteral("a b&c")), std::optional(QStringLiteral("a b&c")), std::optional<QString>(),
              std::optional(QString())})
            sample->Prompts().inputAnswers.enqueue(answer);
        window->Action(QStringLiteral("MenuItem95"))->trigger();
        window->Action(QStringLiteral("MenuItem58"))->trigger();
        window->Action(QStringLiteral("MenuItem95"))->trigger();  // cancelled
        window->Action(QStringLiteral("MenuItem58"))->trigger();  // empty
        QCOMPARE(sample->Prompts().records[0].text, QStringLiteral("Enter Phrase To Search For..."));
        // Only two URLs: the cancelled prompt and the empty answer open nothing.
        QCOMPARE(opened.size(), 2);
        // In the query, a space becomes '+' and '&' becomes %26.
        QCOMPARE(opened[0].toString(QUrl::FullyEncoded), QStringLiteral("https://www.google.com/search?q=a+b%26c"));
        QCOMPARE(opened[1].toString(QUrl::FullyEncoded),
                 QStringLiteral("https://en.wikipedia.org/w/index.php?search=a+b%26c"));

        // This look-up takes its phrase from the actor field rather than from a prompt.
        Child<QLineEdit>(*window, "edtActor")->setText(QStringLiteral("Tilda Swinton"));
        window->Action(QStringLiteral("btnGoogleIt"))->trigger();
        QCOMPARE(opened.last().toString(QUrl::FullyEncoded),
                 QStringLiteral("https://www.google.com/search?q=Tilda+Swinton"));

        window->Action(QStringLiteral("MenuItem88"))->trigger();
        QCOMPARE(opened.last().path(), QStringLiteral("/writingcentre/en/hypergrammar"));
        // This action only shows a message, so the last message is checked.
        window->Action(QStringLiteral("mnuScenePrompter"))->trigger();
        QCOMPARE(sample->Prompts().Messages().last(), QStringLiteral("What was this for again?"));
    }
    void darkThemeAppliesAtOnceAndKeepsTheScenePageLight()
    {
        // The light palette's window colour, kept to compare after switching back.
        const QColor lightWindow = QApplication::palette().color(QPalette::Window);
        window->runDialog = [](QDialog& dialog) {
            auto* theme = In<QComboBox>(dialog, "cboTheme");
            // The theme is chosen by its item data rather than by position.
            theme->setCurrentIndex(theme->findData(QStringLiteral("Dark")));
            In<QPushButton>(dialog, "Button1")->click();
            return true;
        };
        window->Action(QStringLiteral("MenuItem47"))->trigger();
        QVERIFY(ui::DarkThemeShown());
        // A lightness below 80 of 255 means a dark window.
        QVERIFY(QApplication::palette().color(QPalette::Window).lightness() < 80);
        const QPalette page = sample->Editor()->TextBox()->palette();
        // The editor's page keeps a light base and dark text under the dark theme.
        QVERIFY(page.color(QPalette::Base).lightness() > 200);
        QVERIFY(page.color(QPalette::Text).lightness() < 60);

        window->runDialog = [](QDialog& dialog) {
            // No OK click here; the hook returning true stands for acceptance.
            In<QComboBox>(dialog, "cboTheme")->setCurrentIndex(0);
            return true;
        };
        window->Action(QStringLiteral("MenuItem47"))->trigger();
        QVERIFY(!ui::DarkThemeShown());
        QCOMPARE(QApplication::palette().color(QPalette::Window), lightWindow);
    }

    void distractionFreeShowsOnlyTheTextAndLeavingRestoresTheWindow()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The first scene, reached as the first child of the first child of the first top-level
        // item.
        QTreeWidgetItem* scene = sample->Outline()->topLevelItem(0)->child(0)->child(0);
        sample->Outline()->setCurrentItem(scene);
        QTRY_COMPARE(sample->ShownNodePage(), QStringLiteral("tsScene"));
        ui::SceneTextEdit* text = sample->Editor()->TextBox();
        QVERIFY(text->isVisible());
        // The window's geometry, to compare after leaving focus mode.
        const QRect before = window->geometry();
        QWidget* outline = Child<QWidget>(*window, "tvProject");
        QVERIFY(outline->isVisible());

        window->Action(QStringLiteral("mnuFocusMode"))->trigger();
        QTRY_VERIFY(window->isFullScreen());
        QVERIFY(!window->menuBar()->isVisible());
        QVERIFY(!window->statusBar()->isVisible());
        QVERIFY(!outline->isVisible());
        QVERIFY(!Child<QWidget>(*window, "Panel16")->isVisible());
        QVERIFY(text->isVisible());
        auto* info = Child<QLabel>(*window, "lblFocusInfo");
        QVERIFY(info->isVisible());
        QVERIFY2(info->text().contains(QStringLiteral("word")), qPrintable(info->text()));
        // A viewport more than 100 pixels narrower than the widget means margins keep the text in
        // a column.
        QTRY_VERIFY(text->viewport()->width() < text->width() - 100);  // a column, not the whole screen

        // Escape pressed in the text box leaves focus mode.
        QTest::keyClick(text, Qt::Key_Escape);
        QTRY_VERIFY(!window->isFullScreen());
        QVERIFY(window->menuBar()->isVisible());
        QVERIFY(window->statusBar()->isVisible());
        QVERIFY(outline->isVisible());
        QVERIFY(!info->isVisible());
        QTRY_COMPARE(window->geometry(), before);
        // The viewport fills the widget less one frame width on each side, so the column margins
        // are gone.
        QCOMPARE(text->viewport()->width(), text->width() - 2 * text->frameWidth());
    }

    void distractionFreeNeedsASceneInView()
    {
        window->show();
        // No scene has been chosen first, so focus mode must not start.
        window->Action(QStringLiteral("mnuFocusMode"))->trigger();
        QVERIFY(!window->isFullScreen());
        QVERIFY(window->menuBar()->isVisible());
    }
};

// Supplies the test program's main for this class.
PENMOOR_UI_TEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
