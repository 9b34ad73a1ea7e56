/*
 * A three-page dialog that collects a project file name, the story's title and author, and
 * free-text details, then creates and opens the new project. A QStackedWidget holds the pages in
 * the order intro, details, final. Back and Next step its index between 0 and 2, and UpdateButtons
 * keeps the enabled and default buttons in line with that index. Choosing a file refreshes the
 * shown project folder. Finish checks the name, the lock and the folder through ProjectStorage,
 * then replaces the open project with a blank one, makes the folders, saves a header built from
 * the answers and loads the saved file.
 */
#include "ui/storage/TfrmNewProjectWizard.h"

#include "core/project/ProjectTemplates.h"
#include "core/storage/AppSettings.h"
#include "core/storage/ProjectFiles.h"
#include "core/storage/ProjectLock.h"
#include "ui/app/Prompts.h"
#include "ui/app/UiText.h"
#include "ui/storage/ProjectFileBox.h"
#include "ui/storage/ProjectStorage.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace penmoor::ui {
namespace {

// Builds one page with a bold heading at 1.4 times the default font size and a word-wrapped body,
// then appends the page to the stack and returns it. Its layout is a QVBoxLayout, and callers rely
// on that when they cast page->layout() back to add their own widgets.
QWidget* AddPage(QStackedWidget* pages, const char* name, const QString& heading, const QString& text)
{
    auto* page = new QWidget(pages);
    page->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(page);
    auto* title = new QLabel(heading, page);
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * 1.4);
    font.setBold(true);
    title->setFont(font);
    layout->addWidget(title);
    auto* body = new QLabel(text, page);
    body->setWordWrap(true);
    layout->addWidget(body);
    layout->addSpacing(8);
    pages->addWidget(page);
    return page;
}

}  // namespace

TfrmNewProjectWizard::TfrmNewProjectWizard(ProjectStorage& storage, QWidget* parent)
    : QDialog(parent), storage_(storage)
{
    setObjectName(QStringLiteral("frmNewProjectWizard"));
    setWindowTitle(QStringLiteral("New Project Wizard"));

    auto* outer = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    outer->addLayout(row, 1);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgWizard"));
    picture->setPixmap(QIcon(QStringLiteral(":/resources/icons/penmoor.svg")).pixmap(QSize(128, 128)));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    picture->setMinimumWidth(150);
    row->addWidget(picture);

    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    row->addWidget(PageControl1, 1);

    // Pages are appended in call order, so tsNPIntro is index 0, tsDetailsOne 1 and tsFinal 2.
    // UpdateButtons and the Next and Back handlers use those fixed indices.
    tsNPIntro = AddPage(
        PageControl1, "tsNPIntro", QStringLiteral("Penmoor New Project Wizard"),
        QStringLiteral("Welcome to the New Project Wizard.\n\nTo begin please select a filename for your project to "
                       "be saved to the directory in which the project file is created will then be populated "
                       "with Penmoor directories. \n It is important to note that if you move the project file "
                       "you must move the contents of the directory as well. All folders created by Penmoor are "
                       "required for the project file to work."));
    // This cast only holds because AddPage gave the page a QVBoxLayout.
    auto* intro = static_cast<QVBoxLayout*>(tsNPIntro->layout());
    intro->addWidget(new QLabel(QStringLiteral("Project Filename:"), tsNPIntro));
    feProject = new ProjectFileBox(QStringLiteral("Create New Project File"), true, tsNPIntro);
    feProject->setObjectName(QStringLiteral("feProject"));
    intro->addWidget(feProject);
    // Shows empty parentheses until feProjectChange fills in the folder.
    txtProjFolder = new QLabel(QStringLiteral("Project Folder: ()"), tsNPIntro);
    txtProjFolder->setObjectName(QStringLiteral("txtProjFolder"));
    txtProjFolder->setWordWrap(true);
    intro->addWidget(txtProjFolder);
    intro->addStretch(1);

    tsDetailsOne = AddPage(PageControl1, "tsDetailsOne", QStringLiteral("Story Details"),
                           QStringLiteral("Please enter some details about the story below.\n\nThese details will be "
                                          "saved to the project settings and used on export."));
    auto* form = new QFormLayout;
    txtName = new QLineEdit(tsDetailsOne);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtAuthor = new QLineEdit(tsDetailsOne);
    txtAuthor->setObjectName(QStringLiteral("txtAuthor"));
    form->addRow(QStringLiteral("Story Name"), txtName);
    form->addRow(QStringLiteral("Story Author"), txtAuthor);
    static_cast<QVBoxLayout*>(tsDetailsOne->layout())->addLayout(form);
    static_cast<QVBoxLayout*>(tsDetailsOne->layout())->addStretch(1);

    tsFinal = AddPage(PageControl1, "tsFinal", QStringLiteral("Finalization"),
                      QStringLiteral("Just a few more details until the New Project will be created and then press "
                                     "the \"Finish\" button."));
    auto* final = static_cast<QVBoxLayout*>(tsFinal->layout());
    final->addWidget(new QLabel(QStringLiteral("Project Details"), tsFinal));
    memDetails = new QPlainTextEdit(tsFinal);
    memDetails->setObjectName(QStringLiteral("memDetails"));
    final->addWidget(memDetails, 1);
    btnFinish = new QPushButton(QStringLiteral("Finish"), tsFinal);
    btnFinish->setObjectName(QStringLiteral("btnFinish"));
    final->addWidget(btnFinish, 0, Qt::AlignRight);

    auto* buttons = new QHBoxLayout;
    outer->addLayout(buttons);
    btnHelp = new QPushButton(QStringLiteral("Help"), this);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    btnHelp->setEnabled(false);
    btnBack = new QPushButton(QStringLiteral("<< Back"), this);
    btnBack->setObjectName(QStringLiteral("btnBack"));
    btnNext = new QPushButton(QStringLiteral("Next >>"), this);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);  // Enter never cancels, even with the focus on Cancel
    buttons->addWidget(btnHelp);
    buttons->addStretch(1);
    buttons->addWidget(btnBack);
    buttons->addWidget(btnNext);
    buttons->addWidget(btnCancel);

    connect(btnNext, &QPushButton::clicked, this, &TfrmNewProjectWizard::btnNextClick);
    connect(btnBack, &QPushButton::clicked, this, &TfrmNewProjectWizard::btnBackClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnFinish, &QPushButton::clicked, this, &TfrmNewProjectWizard::btnFinishClick);
    // Each change of the chosen file name refreshes the folder label on the intro page.
    connect(feProject, &ProjectFileBox::FileNameChanged, this, &TfrmNewProjectWizard::feProjectChange);

    setFixedSize(640, 420);
    // Centred on the primary screen's available area rather than on the parent; without a primary
    // screen the position is left as is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Runs after every widget exists, because it sets the page, the author field and the buttons.
    FormCreate();
}

void TfrmNewProjectWizard::FormCreate()
{
    // Opens on the intro page and pre-fills the author from the default in the settings, which the
    // user may overwrite.
    PageControl1->setCurrentWidget(tsNPIntro);
    txtAuthor->setText(ToQString(storage_.Settings().DefaultAuthor));
    UpdateButtons();
}

void TfrmNewProjectWizard::UpdateButtons()
{
    const int page = PageControl1->currentIndex();
    // On page 0 Back is off and Next is the default. On page 1 both are on. On page 2 Next is off
    // and Finish becomes the default, so Enter finishes.
    btnBack->setEnabled(page > 0);
    btnNext->setEnabled(page < 2);
    // Enter moves on, and on the last page finishes.
    btnNext->setDefault(page < 2);
    btnFinish->setDefault(page == 2);
}

void TfrmNewProjectWizard::btnNextClick()
{
    // The guard keeps the index inside the three pages even if Next is clicked while it should be
    // disabled.
    if (PageControl1->currentIndex() < 2)
        PageControl1->setCurrentIndex(PageControl1->currentIndex() + 1);
    UpdateButtons();
}

void TfrmNewProjectWizard::btnBackClick()
{
    if (PageControl1->currentIndex() > 0)
        PageControl1->setCurrentIndex(PageControl1->currentIndex() - 1);
    UpdateButtons();
}

void TfrmNewProjectWizard::feProjectChange()
{
    // A relative name resolves against the current directory. For example,
    // /home/u/Book/Book.penmoorProj gives /home/u/Book, shown on Linux as "Project Folder:
    // (/home/u/Book/)".
    const QString folder = QDir::toNativeSeparators(QFileInfo(feProject->FileName()).absolutePath());
    txtProjFolder->setText(QStringLiteral("Project Folder: (") + folder + QDir::separator() + QLatin1Char(')'));
}

void TfrmNewProjectWizard::btnFinishClick()
{
    if (feProject->FileName().isEmpty()) {
        // Without a file there is nowhere to make the project: ask for one first.
        storage_.UserPrompts().Message(
            QStringLiteral("Please choose a filename for the project on the first page of the wizard."),
            Prompts::Icon::Warning);
        // Jumps back to the page that holds the file box and sets the buttons for that page.
        PageControl1->setCurrentWidget(tsNPIntro);
        UpdateButtons();
        return;
    }
    const std::filesystem::path file = QStringToPath(feProject->FileName());
    if (InspectLock(file).state != LockState::Free) {
        // Another editor has that project open: writing over it would pull it from under them.
        storage_.UserPrompts().Message(QStringLiteral("That file is open in another editor and cannot be opened twice"),
                                       Prompts::Icon::Warning);
        return;
    }
    // Gets the absolute path; when it returns true the wizard stays open and nothing has been
    // written.
    if (storage_.RefuseTakenFolder(std::filesystem::absolute(file)))
        return;
    WizardAnswers answers;
    answers.title = ToCoreText(txtName->text());
    answers.author = ToCoreText(txtAuthor->text());
    // Each line of the details becomes one description entry. Splitting an empty text still yields
    // one empty line, and the check below clears it, so no details means an empty description.
    for (const QString& line : memDetails->toPlainText().split(QLatin1Char('\n')))
        answers.description.push_back(ToCoreText(line));
    if (memDetails->toPlainText().isEmpty())
        answers.description.clear();
    // The saved header also carries the author, website and email defaults from the settings.
    answers.defaultAuthor = storage_.Settings().DefaultAuthor;
    answers.defaultWebsite = storage_.Settings().DefaultWWW;
    answers.defaultEmail = storage_.Settings().DefaultEMail;

    // The project open until now is closed here, and the blank one saved as the new file.
    storage_.NewBlankProject();
    // The blank project replaces the current one before anything is written, the folders are made
    // before the save, and LoadProject then opens the file that was just saved.
    CreateProjectFolders(ProjectFolder(file));
    storage_.SaveProject(file, WizardHeader(answers, file));
    storage_.LoadProject(PathToQString(file));
    // Reached only when every check passed; each earlier return leaves the dialog open for another
    // try.
    accept();
}

}  // namespace penmoor::ui
