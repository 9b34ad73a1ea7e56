/*
 * Builds the Project Settings dialog: five pages stacked behind page buttons, filled from a
 * project header by SetHeader and read back by CopyInto, with no header field written to a file by
 * the dialog itself. The constructor builds every page first, then FormCreate fills the pick
 * lists: the fixed rating list, plus the disclaimer names and categories read from the settings
 * file. Because the lists exist before SetHeader runs, it can choose positions in them. Categories
 * and the rating travel as list positions, not as text. Picking a disclaimer name reads that
 * disclaimer's text from the settings file into the memo, and only the memo's text goes back into
 * the header.
 */
#include "ui/dialogs/TfrmProject.h"

#include "core/publish/TemplateTags.h"
#include "core/storage/OptionLists.h"
#include "ui/app/Prompts.h"
#include "ui/app/UiText.h"
#include "ui/dialogs/MemoLines.h"
#include "ui/dialogs/PageButtons.h"
#include "ui/dialogs/WebPages.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <exception>

namespace penmoor::ui {
namespace {

// Page positions in the stack; they follow the order in which the constructor hands the pages to
// PageButtons, General at 0 and Settings at 4.
enum PageIndex { kGeneral, kOverview, kAuthorsNotes, kRatings, kSettings };

// The four captions that Reset to Defaults puts back, paired by index with txtRatings.
const std::array<std::string, 4> kDefaultRatingNames = {"Relevance", "Tension", "Humor", "Quality"};

QLineEdit* NamedEdit(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

QPlainTextEdit* NamedMemo(const char* name, QWidget* parent)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QString::fromLatin1(name));
    return memo;
}

// A pick-only list shown in capitals.
QComboBox* PickList(const char* name, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(false);
    // The box is sized for about 16 characters rather than for its longest entry, so long category
    // names do not widen the grid.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(16);
    return box;
}

// Names are shown in capitals, which changes only the display, since the header stores positions.
// The index is reset to -1 so the box starts with no choice until SetHeader picks one.
void FillPickList(QComboBox* box, const QStringList& names)
{
    box->clear();
    for (const QString& name : names)
        box->addItem(name.toUpper());
    box->setCurrentIndex(-1);
}

// A stored position outside the list leaves the box without a choice.
void ChoosePosition(QComboBox* box, std::int32_t position)
{
    // With five categories, a stored 2 chooses the third entry, while a stored 7 or -1 leaves the
    // box empty. CopyInto then writes -1 back for it.
    box->setCurrentIndex(position >= 0 && position < box->count() ? position : -1);
}

// Each core string is converted with ToQString, keeping the list's order so that positions stay
// the same.
QStringList QNames(const StringList& names)
{
    QStringList shown;
    for (const std::string& name : names)
        shown << ToQString(name);
    return shown;
}

}  // namespace

TfrmProject::TfrmProject(Prompts& prompts, std::filesystem::path settingsFile, QWidget* parent)
    : QDialog(parent), prompts_(prompts), settingsFile_(std::move(settingsFile))
{
    setObjectName(QStringLiteral("frmProject"));
    setWindowTitle(tr("Project Settings"));
    resize(740, 520);

    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    layout->addLayout(body, 1);
    pcProject = new QStackedWidget(this);
    pcProject->setObjectName(QStringLiteral("pcProject"));
    // The Build calls run while this argument list is formed, so every page and its controls exist
    // before PageButtons is made. The list order has to match PageIndex for Show to reach the
    // right page.
    pageButtons_ = new PageButtons(pcProject,
                                   {{"btnGeneral", tr("General"), BuildGeneralPage()},
                                    {"btnOverview", tr("Overview"), BuildOverviewPage()},
                                    {"btnAuthorsNotes", tr("Authors Notes"), BuildAuthorsNotesPage()},
                                    {"btnRatings", tr("Ratings"), BuildRatingsPage()},
                                    {"btnSettings", tr("Settings"), BuildSettingsPage()}},
                                   this);
    body->addWidget(pageButtons_);
    body->addWidget(pcProject, 1);

    auto* buttons = new QDialogButtonBox(this);
    auto* btnOk = buttons->addButton(tr("Ok"), QDialogButtonBox::AcceptRole);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    auto* btnCancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* btnApply = buttons->addButton(tr("Apply"), QDialogButtonBox::ApplyRole);
    btnApply->setObjectName(QStringLiteral("btnApply"));
    btnApply->hide();
    // Ok and Cancel only close the dialog with accept or reject; no values are copied here.
    connect(btnOk, &QPushButton::clicked, this, &TfrmProject::accept);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmProject::reject);
    layout->addWidget(buttons);

    // FormCreate comes last because it fills controls that the page builders create.
    FormCreate();
}

// Every page starts as a vertical column with a bold heading at 1.4 times the label's font size.
// The other builders cast page->layout() to QVBoxLayout, so they rely on this layout being set
// here.
QWidget* TfrmProject::BuildPage(const char* name, const QString& title)
{
    auto* page = new QWidget(this);
    page->setObjectName(QString::fromLatin1(name));
    auto* column = new QVBoxLayout(page);
    auto* heading = new QLabel(title, page);
    QFont font = heading->font();
    font.setPointSizeF(font.pointSizeF() * 1.4);
    font.setBold(true);
    heading->setFont(font);
    column->addWidget(heading);
    return page;
}

QWidget* TfrmProject::BuildGeneralPage()
{
    QWidget* page = BuildPage("tsGeneral", tr("General"));
    auto* form = new QFormLayout;
    txtTitle = NamedEdit("txtTitle", page);
    txtAuthor = NamedEdit("txtAuthor", page);
    memProjectDesc = NamedMemo("memProjectDesc", page);
    memAuthorBio = NamedMemo("memAuthorBio", page);
    form->addRow(tr("Project Title"), txtTitle);
    form->addRow(tr("Project Author"), txtAuthor);
    form->addRow(tr("Project Description"), memProjectDesc);
    form->addRow(tr("Author Biography"), memAuthorBio);
    static_cast<QVBoxLayout*>(page->layout())->addLayout(form, 1);
    return page;
}

QWidget* TfrmProject::BuildOverviewPage()
{
    QWidget* page = BuildPage("tsOverview", tr("Overview"));
    auto* grid = new QGridLayout;
    txtDistribution = NamedEdit("txtDistribution", page);
    txtWebsite = NamedEdit("txtWebsite", page);
    txtEMail = NamedEdit("txtEMail", page);
    txtWarnings = NamedEdit("txtWarnings", page);
    const std::pair<QString, QLineEdit*> texts[] = {{tr("Distribution"), txtDistribution},
                                                    {tr("Website"), txtWebsite},
                                                    {tr("E-Mail Address"), txtEMail},
                                                    {tr("Warnings"), txtWarnings}};
    // Grid placement, traced: the four text rows take rows 0 to 3, leaving row at 4. Category i
    // goes to row 4 + i/2, at columns (i%2)*2 and the one after, so categories one and two sit
    // side by side in row 4 and category three takes row 5, columns 0 and 1.
    int row = 0;
    for (const auto& [label, edit] : texts) {
        grid->addWidget(new QLabel(label, page), row, 0);
        grid->addWidget(edit, row++, 1, 1, 3);
    }
    const char* const catNames[] = {"cboCat01", "cboCat02", "cboCat03"};
    const QString catLabels[] = {tr("Category One"), tr("Category Two"), tr("Category Three")};
    for (int i = 0; i < 3; ++i) {
        cboCats[i] = PickList(catNames[i], page);
        grid->addWidget(new QLabel(catLabels[i], page), row + i / 2, (i % 2) * 2);
        grid->addWidget(cboCats[i], row + i / 2, (i % 2) * 2 + 1);
    }
    Label6 = new QLabel(
        QStringLiteral("<a href=\"%1\">%2</a>").arg(QLatin1String(links::kRatings), tr("Rating (FictionRatings)")),
        page);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setToolTip(tr("Opens the rating scheme's web site"));
    Label6->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(Label6, &QLabel::linkActivated, this, &TfrmProject::Label6Click);
    cboCat4 = PickList("cboCat4", page);
    // The rating link and its box fill row 5's right half, beside category three. Row then moves
    // to 6 for the disclaimer choice and 7 for its memo.
    grid->addWidget(Label6, row + 1, 2);
    grid->addWidget(cboCat4, row + 1, 3);
    row += 2;
    grid->addWidget(new QLabel(tr("Disclaimer:"), page), row, 0);
    cboDisclaimerType = PickList("cboDisclaimerType", page);
    grid->addWidget(cboDisclaimerType, row++, 1, 1, 3);
    memDisclaimer = NamedMemo("memDisclaimer", page);
    grid->addWidget(memDisclaimer, row, 0, 1, 4);
    // Only the memo's row and the two box columns stretch, so extra space goes to the disclaimer
    // text and the pick boxes.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // activated fires only when the user picks an entry, not when FormCreate or SetHeader set the
    // index, so loading never overwrites the memo.
    connect(cboDisclaimerType, &QComboBox::activated, this, &TfrmProject::cboDisclaimerTypeClick);
    static_cast<QVBoxLayout*>(page->layout())->addLayout(grid, 1);
    return page;
}

QWidget* TfrmProject::BuildAuthorsNotesPage()
{
    QWidget* page = BuildPage("tsAuthorsNotes", tr("Authors Notes"));
    auto* column = static_cast<QVBoxLayout*>(page->layout());
    column->addWidget(new QLabel(tr("Enter Any Authors Notes Here"), page));
    memAuthorsNotes = NamedMemo("memAuthorsNotes", page);
    column->addWidget(memAuthorsNotes, 1);
    return page;
}

QWidget* TfrmProject::BuildRatingsPage()
{
    QWidget* page = BuildPage("tsRatings", tr("Ratings"));
    auto* column = static_cast<QVBoxLayout*>(page->layout());
    auto* note = new QLabel(tr("Use these ratings project wide to rate your scenes, if you are consistantly scoring "
                               "low then you may want to edit.  You can see a chapter breakdown of ratings on the "
                               "tools menu"),
                            page);
    note->setWordWrap(true);
    column->addWidget(note);
    auto* form = new QFormLayout;
    const char* const names[] = {"txtRatingOne", "txtRatingTwo", "txtRatingThree", "txtRatingFour"};
    const QString labels[] = {tr("Rating One"), tr("Rating Two"), tr("Rating Three"), tr("Rating Four")};
    for (int i = 0; i < 4; ++i) {
        txtRatings[i] = NamedEdit(names[i], page);
        form->addRow(labels[i], txtRatings[i]);
    }
    column->addLayout(form);
    auto* Button4 = new QPushButton(tr("Reset to Defaults"), page);
    Button4->setObjectName(QStringLiteral("Button4"));
    connect(Button4, &QPushButton::clicked, this, &TfrmProject::Button4Click);
    column->addWidget(Button4, 0, Qt::AlignLeft);
    column->addStretch(1);
    return page;
}

QWidget* TfrmProject::BuildSettingsPage()
{
    QWidget* page = BuildPage("tsSettings", tr("Settings"));
    auto* form = new QFormLayout;
    cboDefaultVP = new QComboBox(page);
    cboDefaultVP->setObjectName(QStringLiteral("cboDefaultVP"));
    // Editable so any name can be typed, but NoInsert keeps typed text out of the list. CopyInto
    // reads currentText, which is the typed or chosen name.
    cboDefaultVP->setEditable(true);
    cboDefaultVP->setInsertPolicy(QComboBox::NoInsert);
    form->addRow(tr("Default VP Character"), cboDefaultVP);
    auto* column = static_cast<QVBoxLayout*>(page->layout());
    column->addLayout(form);
    column->addStretch(1);
    return page;
}

// header.Rating holds a position in this list, so reordering it changes what a stored position
// means.
QStringList TfrmProject::RatingNames()
{
    return {QStringLiteral("K (Kids)"), QStringLiteral("K+ (Older Kids)"), QStringLiteral("T (Teen)"),
            QStringLiteral("M (Mature)"), QStringLiteral("MA (Mature Adults)")};
}

void TfrmProject::FormCreate()
{
    // The dialog opens on the General page.
    pageButtons_->Show(kGeneral);
    // The rating list does not depend on the file and is filled before the read, so it is present
    // even when the settings file fails to load.
    FillPickList(cboCat4, RatingNames());
    StringList disclaimers;
    StringList categories;
    // If reading fails the message is shown and both lists stay empty, so the category boxes offer
    // nothing and SetHeader turns every stored category position into -1.
    try {
        const TBigIniFile settings(settingsFile_);
        disclaimers = ReadDisclaimerNames(settings);
        categories = ReadCategories(settings);
    } catch (const std::exception& error) {
        prompts_.Message(tr("The settings file could not be read:\n%1").arg(QString::fromUtf8(error.what())),
                         Prompts::Icon::Error);
    }
    FillPickList(cboDisclaimerType, QNames(disclaimers));
    for (QComboBox* box : cboCats)
        FillPickList(box, QNames(categories));
}

void TfrmProject::SetHeader(const TProjectFile& header, const StringList& characterNames)
{
    txtTitle->setText(ToQString(header.Title));
    txtAuthor->setText(ToQString(header.Author));
    ShowMemoLines(*memProjectDesc, header.Description);
    ShowMemoLines(*memAuthorBio, header.AuthorBio);
    txtDistribution->setText(ToQString(header.Distro));
    txtWebsite->setText(ToQString(header.Website));
    txtEMail->setText(ToQString(header.Email));
    txtWarnings->setText(ToQString(header.Warnings));
    ShowMemoLines(*memAuthorsNotes, header.ANotes);
    // The character list is rebuilt on each call. setEditText after addItems shows the stored name
    // even when it matches no character.
    cboDefaultVP->clear();
    cboDefaultVP->addItems(QNames(characterNames));
    cboDefaultVP->setEditText(ToQString(header.DefaultVP));
    // These positions rely on FormCreate having filled the lists; see ChoosePosition for
    // out-of-range values.
    ChoosePosition(cboCats[0], header.CatOne);
    ChoosePosition(cboCats[1], header.CatTwo);
    ChoosePosition(cboCats[2], header.CatThree);
    ChoosePosition(cboCat4, header.Rating);
    // cboDisclaimerType is left as FormCreate set it, with no choice, because the header keeps
    // only the disclaimer's text.
    ShowMemoLines(*memDisclaimer, header.Disclaimer);
    // Pointers to the four separate rating-name fields let one loop pair them with txtRatings by
    // index.
    const std::string* names[] = {&header.RateNameOne, &header.RateNameTwo, &header.RateNameThree,
                                  &header.RateNameFour};
    for (int i = 0; i < 4; ++i)
        txtRatings[i]->setText(ToQString(*names[i]));
}

// Writes back every field that SetHeader reads, with the same pairings. A pick box with no choice
// gives -1 for its category or rating.
void TfrmProject::CopyInto(TProjectFile& header) const
{
    header.Title = ToCoreText(txtTitle->text());
    header.Author = ToCoreText(txtAuthor->text());
    header.Description = MemoLines(*memProjectDesc);
    header.AuthorBio = MemoLines(*memAuthorBio);
    header.Distro = ToCoreText(txtDistribution->text());
    header.Website = ToCoreText(txtWebsite->text());
    header.Email = ToCoreText(txtEMail->text());
    header.Warnings = ToCoreText(txtWarnings->text());
    header.ANotes = MemoLines(*memAuthorsNotes);
    header.DefaultVP = ToCoreText(cboDefaultVP->currentText());
    header.CatOne = cboCats[0]->currentIndex();
    header.CatTwo = cboCats[1]->currentIndex();
    header.CatThree = cboCats[2]->currentIndex();
    header.Rating = cboCat4->currentIndex();
    header.Disclaimer = MemoLines(*memDisclaimer);
    std::string* names[] = {&header.RateNameOne, &header.RateNameTwo, &header.RateNameThree, &header.RateNameFour};
    for (int i = 0; i < 4; ++i)
        *names[i] = ToCoreText(txtRatings[i]->text());
}

void TfrmProject::btnGeneralClick()
{
    pageButtons_->Show(kGeneral);
}

void TfrmProject::btnOverviewClick()
{
    pageButtons_->Show(kOverview);
}

void TfrmProject::btnAuthorsNotesClick()
{
    pageButtons_->Show(kAuthorsNotes);
}

void TfrmProject::btnRatingsClick()
{
    pageButtons_->Show(kRatings);
}

void TfrmProject::btnSettingsClick()
{
    pageButtons_->Show(kSettings);
}

void TfrmProject::cboDisclaimerTypeClick()
{
    // -1 means nothing is chosen, so there is no disclaimer to read.
    const int position = cboDisclaimerType->currentIndex();
    if (position < 0)
        return;
    // Cleared first, so if reading fails the memo is left empty rather than keeping the previous
    // disclaimer.
    memDisclaimer->clear();
    try {
        // The settings file is opened afresh on each pick. The box position is taken as the
        // disclaimer's position in the file, matching the order ReadDisclaimerNames gave in
        // FormCreate.
        ShowMemoLines(*memDisclaimer, ReadDisclaimerText(TBigIniFile(settingsFile_), position));
    } catch (const std::exception& error) {
        prompts_.Message(tr("The settings file could not be read:\n%1").arg(QString::fromUtf8(error.what())),
                         Prompts::Icon::Error);
    }
}

void TfrmProject::Button4Click()
{
    // Only the four rating boxes change; the header gets the names only when CopyInto runs.
    for (int i = 0; i < 4; ++i)
        txtRatings[i]->setText(ToQString(kDefaultRatingNames[i]));
}

void TfrmProject::Label6Click()
{
    // Opens the same address that the link label shows.
    OpenWebPage(QLatin1String(links::kRatings));
}

}  // namespace penmoor::ui
