/*
 * Builds the About dialog: a tree of five titles beside a stack of pages, where each tree item
 * stores its page's stack index and tvAboutClick shows it. Four pages are HTML in QTextBrowsers
 * whose links go to OpenWebPage. On the updates page, BitBtn2Click checks the configured
 * version-file address and starts the UpdateChecker. Its Finished signal reaches UpdateAnswered,
 * which judges the downloaded body against LocalVersion and colours and fills the online version.
 * Get Update is enabled only when the site reports a newer version, and it only opens the download
 * page.
 */
#include "ui/dialogs/TfrmAbout.h"

#include "core/periphery/VersionCheck.h"
#include "ui/app/Prompts.h"
#include "ui/app/UiText.h"
#include "ui/dialogs/UpdateChecker.h"
#include "ui/dialogs/WebPages.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace penmoor::ui {
namespace {

// Text colours for the online version box: kNewVersion when the site is ahead, kSameVersion when
// it matches this build.
const QColor kNewVersion(0xFF, 0x00, 0x00);
const QColor kSameVersion(0x00, 0x80, 0x00);

// arg runs after tr, so the translated text keeps the %1 placeholder and the version is put in
// afterwards.
QString FrontPage()
{
    return TfrmAbout::tr("<h1>Penmoor</h1><p><b>Version %1</b></p>"
                         "<p>Penmoor is a home for long fiction. A story lives in a project: its outline of "
                         "parts, chapters and scenes, the text of every scene, a story bible of characters, "
                         "locations and items, notes and story threads.</p>"
                         "<p>It keeps count of what you write each day, exports scenes, chapters and parts as "
                         "RTF or plain text, and makes an e-book of the whole book.</p>"
                         "<p>Everything is kept in plain files in the project's folder, yours to copy, back up "
                         "and read with other programs.</p>")
        .arg(TfrmAbout::LocalVersion());
}

QString ThanksPage()
{
    return TfrmAbout::tr(
        "<h2>Thanks</h2><p>Penmoor is built on the work of others, with thanks:</p><ul>"
        "<li><a href=\"https://www.qt.io/\">Qt</a> 6 (Widgets, Network, Charts, SVG), under the GNU LGPL 3 "
        "and, for Qt Charts, the GNU GPL 3.</li>"
        "<li><a href=\"https://libzip.org/\">libzip</a>, for the e-book container, under the 3-clause BSD "
        "licence.</li>"
        "<li><a href=\"https://google.github.io/googletest/\">GoogleTest</a> and "
        "<a href=\"https://github.com/google/benchmark\">Google Benchmark</a>, which check and measure it, "
        "under the 3-clause BSD and Apache 2.0 licences.</li>"
        "<li><a href=\"https://calibre-ebook.com/\">calibre</a>, whose ebook-convert Penmoor hands books to "
        "when you ask it to, under the GNU GPL 3.</li></ul>"
        "<p>And to every writer who told us what a writing program should do.</p>");
}

QString LinksPage()
{
    // Addresses come from the links constants and are not translated; only the captions go through
    // tr.
    auto link = [](const char* address, const QString& caption) {
        return QStringLiteral("<li><a href=\"%1\">%2</a></li>").arg(QLatin1String(address), caption);
    };
    return TfrmAbout::tr("<h2>Useful Links</h2><ul>") + link(links::kHome, TfrmAbout::tr("Penmoor's home page")) +
           link(links::kNaNoWriMo, TfrmAbout::tr("National Novel Writing Month")) +
           link(links::kHyperGrammar, TfrmAbout::tr("HyperGrammar")) +
           link(links::kWritersDigest, TfrmAbout::tr("Writer's Digest")) +
           link(links::kWritingTips, TfrmAbout::tr("Writing tips")) + QStringLiteral("</ul>");
}

QString DonationsPage()
{
    // The home address is filled in after translation, so translators see only %1 and cannot
    // change the link.
    return TfrmAbout::tr("<h2>Donations</h2><p>Penmoor is free. If it helps you finish your book and you would "
                         "like to give something back, the <a href=\"%1\">home page</a> says how; telling another "
                         "writer about it helps just as much.</p>")
        .arg(QLatin1String(links::kHome));
}

}  // namespace

// Both addresses are copied from the settings once, so settings changed while the dialog is open
// do not reach it. checker_ has the dialog as its parent and is destroyed with it.
TfrmAbout::TfrmAbout(Prompts& prompts, const AppSettings& settings, QWidget* parent)
    : QDialog(parent), prompts_(prompts), versionFile_(ToQString(settings.VersionFile)),
      downloadPage_(ToQString(settings.DownloadPage)), checker_(new UpdateChecker(this))
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("About Penmoor"));
    resize(700, 440);

    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    layout->addLayout(body, 1);
    tvAbout = new QTreeWidget(this);
    tvAbout->setObjectName(QStringLiteral("tvAbout"));
    tvAbout->header()->hide();
    tvAbout->setFixedWidth(160);
    tvAbout->setRootIsDecorated(false);
    pcAbout = new QStackedWidget(this);
    pcAbout->setObjectName(QStringLiteral("pcAbout"));
    body->addWidget(tvAbout);
    body->addWidget(pcAbout, 1);

    // The order of this array is the page order: each item's UserRole holds its position, and the
    // pages enter the stack in the same order, so position n in the tree shows stack page n.
    const std::pair<QString, QWidget*> pages[] = {
        {tr("Penmoor"), BuildTextPage("tsFront", FrontPage())},
        {tr("Thanks"), BuildTextPage("tsThanks", ThanksPage())},
        {tr("Useful Links"), BuildTextPage("tsLinks", LinksPage())},
        {tr("Donations"), BuildTextPage("tsDonations", DonationsPage())},
        {tr("Updates"), BuildUpdatesPage()},
    };
    int index = 0;
    for (const auto& [title, page] : pages) {
        auto* item = new QTreeWidgetItem(tvAbout, {title});
        item->setData(0, Qt::UserRole, index++);
        pcAbout->addWidget(page);
    }
    // The first item is selected before the selection signal is connected, so tvAboutClick does
    // not run here; page 0, the first one added, is already current.
    tvAbout->setCurrentItem(tvAbout->topLevelItem(0));
    connect(tvAbout, &QTreeWidget::itemSelectionChanged, this, &TfrmAbout::tvAboutClick);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &TfrmAbout::reject);
    layout->addWidget(buttons);
    // Answers from every checker_->Start arrive in UpdateAnswered.
    connect(checker_, &UpdateChecker::Finished, this, &TfrmAbout::UpdateAnswered);
}

// Static, so the front page and the updates page can both call it; the text comes from the build's
// PENMOOR_VERSION through LocalVersionText.
QString TfrmAbout::LocalVersion()
{
    return QString::fromStdString(LocalVersionText(PENMOOR_VERSION));
}

// setOpenLinks(false) stops the browser from loading a clicked link as its own document;
// anchorClicked hands the address to OpenWebPage instead, and a false result from OpenWebPage is
// ignored here.
QWidget* TfrmAbout::BuildTextPage(const char* name, const QString& html)
{
    auto* page = new QTextBrowser(this);
    page->setObjectName(QString::fromLatin1(name));
    page->setOpenLinks(false);
    page->setHtml(html);
    connect(page, &QTextBrowser::anchorClicked, this, [](const QUrl& url) { OpenWebPage(url.toString()); });
    return page;
}

QWidget* TfrmAbout::BuildUpdatesPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsUpdates"));
    auto* column = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    txtLocalVersion = new QLineEdit(LocalVersion(), page);
    txtLocalVersion->setObjectName(QStringLiteral("txtLocalVersion"));
    txtLocalVersion->setReadOnly(true);
    txtOnlineVersion = new QLineEdit(page);
    txtOnlineVersion->setObjectName(QStringLiteral("txtOnlineVersion"));
    txtOnlineVersion->setReadOnly(true);
    form->addRow(tr("Your Version:"), txtLocalVersion);
    form->addRow(tr("Online Version:"), txtOnlineVersion);
    column->addLayout(form);
    auto* row = new QHBoxLayout;
    BitBtn2 = new QPushButton(tr("&Check Update"), page);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    btnGetUpdate = new QPushButton(tr("Get Update"), page);
    btnGetUpdate->setObjectName(QStringLiteral("btnGetUpdate"));
    btnGetUpdate->setToolTip(tr("Opens the download page in your browser"));
    // Stays disabled until UpdateAnswered sees a newer version on the site.
    btnGetUpdate->setEnabled(false);
    row->addWidget(BitBtn2);
    row->addWidget(btnGetUpdate);
    row->addStretch(1);
    column->addLayout(row);
    memUpdate = new QPlainTextEdit(page);
    memUpdate->setObjectName(QStringLiteral("memUpdate"));
    memUpdate->setReadOnly(true);
    // The mnemonic ampersand is removed from the button text, so "&Check Update" gives the hint
    // Click "Check Update".
    memUpdate->setPlainText(QStringLiteral("Click \"%1\"").arg(BitBtn2->text().remove(QLatin1Char('&'))));
    column->addWidget(memUpdate, 1);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmAbout::BitBtn2Click);
    connect(btnGetUpdate, &QPushButton::clicked, this, &TfrmAbout::btnGetUpdateClick);
    return page;
}

// With no current item the first page is shown; otherwise the index stored in the item's UserRole
// chooses the stack page.
void TfrmAbout::tvAboutClick()
{
    const QTreeWidgetItem* item = tvAbout->currentItem();
    pcAbout->setCurrentIndex(item ? item->data(0, Qt::UserRole).toInt() : 0);
}

void TfrmAbout::BitBtn2Click()
{
    const QUrl url(versionFile_, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")) ||
        url.host().isEmpty()) {
        memUpdate->setPlainText(
            tr("The update check's address in the settings is not a web address:\n%1").arg(versionFile_));
        return;
    }
    // Check stays disabled until UpdateAnswered re-enables it, so only one request is under way at
    // a time. Get Update and the old online version are cleared, so a failed or unreadable answer
    // leaves neither in place.
    BitBtn2->setEnabled(false);
    btnGetUpdate->setEnabled(false);
    txtOnlineVersion->clear();
    memUpdate->setPlainText(tr("Asking %1 ...").arg(url.toDisplayString()));
    checker_->Start(url);
}

void TfrmAbout::UpdateAnswered(const UpdateAnswer& answer)
{
    // Check is re-enabled first, so every answer, including a failure, allows a new try.
    BitBtn2->setEnabled(true);
    if (!answer.received) {
        memUpdate->setPlainText(tr("The update site could not be reached:\n%1").arg(answer.error));
        return;
    }
    const QString local = LocalVersion();
    const VersionFileVerdict verdict =
        JudgeVersionFile(std::string_view(answer.body.constData(), answer.body.size()), local.toStdString());
    const QString site = QString::fromUtf8(verdict.siteVersion);
    switch (verdict.verdict) {
    case VersionVerdict::UpToDate:
        memUpdate->setPlainText(QStringLiteral("You're all up to date!"));
        ShowOnlineVersion(site, kSameVersion);
        break;
    // Only this case shows the site's own text, tells the user through a message box and enables
    // Get Update.
    case VersionVerdict::UpdateAvailable:
        memUpdate->setPlainText(QString::fromUtf8(verdict.receivedText));
        prompts_.Message(QStringLiteral("Version Update\n\rLocal Version: ") + local + QStringLiteral("\n\r") +
                         QStringLiteral("Site Version: ") + site);
        ShowOnlineVersion(site, kNewVersion);
        btnGetUpdate->setEnabled(true);
        break;
    // The online box stays empty here, because BitBtn2Click cleared it before the request.
    case VersionVerdict::NotAVersionFile:
        memUpdate->setPlainText(tr("The update site's answer is not a version file, so no version could be read."));
        break;
    }
}

// Sets the palette's Text role, so only the version's text colour changes and not the box's
// background.
void TfrmAbout::ShowOnlineVersion(const QString& version, const QColor& colour)
{
    QPalette palette = txtOnlineVersion->palette();
    palette.setColor(QPalette::Text, colour);
    txtOnlineVersion->setPalette(palette);
    txtOnlineVersion->setText(version);
}

void TfrmAbout::btnGetUpdateClick()
{
    // OpenWebPage reports false for an address it will not open, and the user is then warned with
    // the configured text.
    if (!OpenWebPage(downloadPage_))
        prompts_.Message(tr("The download page's address in the settings is not a web address:\n%1").arg(downloadPage_),
                         Prompts::Icon::Warning);
}

}  // namespace penmoor::ui
