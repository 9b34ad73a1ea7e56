/*
 * Options dialog: five titled pages in a stack, switched by a PageButtons column, hold the author
 * defaults, disclaimers, categories, calibre folder, theme, scene font, spelling and the
 * update-check address. The constructor builds every page first, storing its widgets in members,
 * and only then calls FormCreate. FormCreate fills the disclaimer names, categories and spelling
 * choices straight from the settings file; SetValues fills the other fields from an AppSettings,
 * and CopyValuesInto copies them back. Ok writes the category and disclaimer lists and the
 * spelling choices to the file and closes the dialog only when that succeeds, while the disclaimer
 * + button stores a disclaimer's text at once.
 */
#include "ui/dialogs/TfrmOptions.h"

#include "core/publish/TemplateTags.h"
#include "core/spelling/SpellDictionary.h"
#include "core/storage/OptionLists.h"
#include "core/storage/SettingsHome.h"
#include "core/storage/TBigIniFile.h"
#include "ui/app/Prompts.h"
#include "ui/app/UiText.h"
#include "ui/dialogs/MemoLines.h"
#include "ui/dialogs/PageButtons.h"
#include "ui/dialogs/WebPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace penmoor::ui {
namespace {

// Stack positions of the pages in the order the constructor hands them to PageButtons; the two
// must stay in step, since Show takes these numbers as stack indices.
enum PageIndex { kGeneral, kEditor, kProject, kReports, kTools };

// The theme names as the settings file stores them, with their captions.
constexpr std::pair<const char*, const char*> kThemes[] = {
    {"Light", "Light"}, {"Dark", "Dark"}, {"System", "Follow the system"}};

QPushButton* NamedButton(const char* name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QLineEdit* NamedEdit(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

}  // namespace

TfrmOptions::TfrmOptions(Prompts& prompts, std::filesystem::path settingsFile, QWidget* parent)
    : QDialog(parent), prompts_(prompts), settingsFile_(std::move(settingsFile))
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(tr("Options"));
    resize(720, 480);

    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    layout->addLayout(body, 1);

    pcOptions = new QStackedWidget(this);
    pcOptions->setObjectName(QStringLiteral("pcOptions"));
    auto empty = [this](const char* name, const QString& title) {
        return BuildTitledPage(name, title, new QWidget(this));
    };
    // The entries follow PageIndex. Every Build call runs before PageButtons exists, and the Tools
    // page is built by a lambda called on the spot so that txtVersionFile is set while the list is
    // made. All these member widgets must exist before FormCreate and SetValues use them.
    pageButtons_ = new PageButtons(pcOptions,
                                   {{"btnGeneral", tr("General"), BuildGeneralPage()},
                                    {"btnEditor", tr("Editor"), BuildEditorPage()},
                                    {"btnProject", tr("Project"), BuildProjectPage()},
                                    {"btnReports", tr("Reports"), empty("tsReports", tr("Report Options"))},
                                    {"btnTools", tr("Tools"),
                                     BuildTitledPage("tsTools", tr("Tool Options"),
                                                     [this] {
                                                         auto* page = new QWidget(this);
                                                         auto* form = new QFormLayout(page);
                                                         txtVersionFile = NamedEdit("txtVersionFile", page);
                                                         form->addRow(tr("Update check reads"), txtVersionFile);
                                                         return page;
                                                     }())}},
                                   this);
    body->addWidget(pageButtons_);
    body->addWidget(pcOptions, 1);

    auto* buttons = new QDialogButtonBox(this);
    auto* Button1 = NamedButton("Button1", tr("Ok"), this);
    auto* Button2 = NamedButton("Button2", tr("Cancel"), this);
    auto* Button3 = NamedButton("Button3", tr("Apply"), this);
    Button1->setDefault(true);
    buttons->addButton(Button1, QDialogButtonBox::AcceptRole);
    buttons->addButton(Button2, QDialogButtonBox::RejectRole);
    buttons->addButton(Button3, QDialogButtonBox::ApplyRole);
    Button3->hide();  // everything applies with Ok
    // Ok does not close the dialog by itself; Button1Click accepts only after the settings file
    // was written.
    connect(Button1, &QPushButton::clicked, this, &TfrmOptions::Button1Click);
    // Cancel closes without running Button1Click, but a disclaimer already stored with the +
    // button stays in the file.
    connect(Button2, &QPushButton::clicked, this, &TfrmOptions::reject);
    layout->addWidget(buttons);

    FormCreate();
}

// Puts a page body under a bold heading sized 1.4 times the label's font, for example 10 pt to 14
// pt. The body takes the stretch and fills the rest of the page.
QWidget* TfrmOptions::BuildTitledPage(const char* name, const QString& title, QWidget* body)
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
    column->addWidget(body, 1);
    return page;
}

QWidget* TfrmOptions::BuildGeneralPage()
{
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    auto* form = new QFormLayout;
    txtDefaultAuthor = NamedEdit("txtDefaultAuthor", body);
    txtDefaultWWW = NamedEdit("txtDefaultWWW", body);
    txtDefaultEMail = NamedEdit("txtDefaultEMail", body);
    form->addRow(tr("Default Author"), txtDefaultAuthor);
    form->addRow(tr("Default Website"), txtDefaultWWW);
    form->addRow(tr("Default eMail"), txtDefaultEMail);
    column->addLayout(form);

    pcGeneral = new QTabWidget(body);
    pcGeneral->setObjectName(QStringLiteral("pcGeneral"));
    pcGeneral->addTab(BuildDisclaimerTab(), tr("Disclaimers"));
    pcGeneral->addTab(BuildCategoryTab(), tr("Categories"));
    pcGeneral->addTab(BuildDirectoryTab(), tr("Directories"));
    column->addWidget(pcGeneral, 1);
    return BuildTitledPage("tsGeneral", tr("General Options"), body);
}

QWidget* TfrmOptions::BuildDisclaimerTab()
{
    auto* tab = new QWidget(this);
    auto* column = new QVBoxLayout(tab);
    auto* row = new QHBoxLayout;
    cboDisc = new QComboBox(tab);
    cboDisc->setObjectName(QStringLiteral("cboDisc"));
    cboDisc->setEditable(true);
    // NoInsert keeps Enter from adding a typed name to the list; Button4Click adds a name only
    // after the disclaimer was stored.
    cboDisc->setInsertPolicy(QComboBox::NoInsert);
    auto* Button4 = NamedButton("Button4", QStringLiteral("+"), tab);
    Button4->setToolTip(tr("Store this disclaimer"));
    Button4->setFixedWidth(40);
    row->addWidget(cboDisc, 1);
    row->addWidget(Button4);
    column->addLayout(row);
    memDisc = new QPlainTextEdit(tab);
    memDisc->setObjectName(QStringLiteral("memDisc"));
    column->addWidget(memDisc, 1);
    auto* note = new QLabel(tr("Note: You can only update, or add (Directly To Settings File)"), tab);
    note->setObjectName(QStringLiteral("lblDiscNote"));
    column->addWidget(note);
    // In the editable combo, currentTextChanged fires on every keystroke, so the memo reloads as
    // soon as the typed text matches a stored name.
    connect(cboDisc, &QComboBox::currentTextChanged, this, &TfrmOptions::cboDiscChange);
    connect(Button4, &QPushButton::clicked, this, &TfrmOptions::Button4Click);
    return tab;
}

QWidget* TfrmOptions::BuildCategoryTab()
{
    auto* tab = new QWidget(this);
    auto* row = new QHBoxLayout(tab);
    cboCat = new QListWidget(tab);
    cboCat->setObjectName(QStringLiteral("cboCat"));
    cboCat->setUniformItemSizes(true);  // stays quick with thousands of entries
    row->addWidget(cboCat, 1);
    auto* buttons = new QVBoxLayout;
    auto* Button6 = NamedButton("Button6", tr("Add"), tab);
    auto* Button7 = NamedButton("Button7", tr("Delete"), tab);
    auto* Button8 = NamedButton("Button8", tr("Edit"), tab);
    for (QPushButton* button : {Button6, Button7, Button8})
        buttons->addWidget(button);
    buttons->addStretch(1);
    row->addLayout(buttons);
    connect(Button6, &QPushButton::clicked, this, &TfrmOptions::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TfrmOptions::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &TfrmOptions::Button8Click);
    // A double-click edits the item just as the Edit button does.
    connect(cboCat, &QListWidget::itemDoubleClicked, this, &TfrmOptions::Button8Click);
    return tab;
}

QWidget* TfrmOptions::BuildDirectoryTab()
{
    auto* tab = new QWidget(this);
    auto* column = new QVBoxLayout(tab);
    Label7 = new QLabel(
        QStringLiteral("<a href=\"%1\">%2</a>").arg(QLatin1String(links::kCalibre), tr("Calibre Directory")), tab);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setToolTip(tr("Opens calibre's web site"));
    Label7->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The label does not open its link itself; Label7Click opens the web site.
    connect(Label7, &QLabel::linkActivated, this, &TfrmOptions::Label7Click);
    column->addWidget(Label7);
    auto* row = new QHBoxLayout;
    feCalibre = NamedEdit("feCalibre", tab);
    feCalibre->setPlaceholderText(tr("The folder that holds ebook-convert"));
    auto* browse = new QToolButton(tab);
    browse->setObjectName(QStringLiteral("btnBrowseCalibre"));
    browse->setText(QStringLiteral("..."));
    browse->setToolTip(tr("Choose the ebook-convert program"));
    row->addWidget(feCalibre, 1);
    row->addWidget(browse);
    column->addLayout(row);
    column->addStretch(1);
    connect(browse, &QToolButton::clicked, this, &TfrmOptions::BrowseForConverter);
    // editingFinished fires on Enter or when focus leaves, and feCalibreChange then turns the
    // typed path into a folder.
    connect(feCalibre, &QLineEdit::editingFinished, this, &TfrmOptions::feCalibreChange);
    return tab;
}

QWidget* TfrmOptions::BuildEditorPage()
{
    auto* body = new QWidget(this);
    auto* form = new QFormLayout(body);
    cboTheme = new QComboBox(body);
    cboTheme->setObjectName(QStringLiteral("cboTheme"));
    // Each item keeps the name stored in the settings file as its data, beside a translated
    // caption; SetValues and CopyValuesInto match on the data, so a caption never reaches the
    // file.
    for (const auto& [name, caption] : kThemes)
        cboTheme->addItem(tr(caption), QString::fromLatin1(name));
    form->addRow(tr("Theme"), cboTheme);
    auto* fontRow = new QHBoxLayout;
    cboSceneFont = new QFontComboBox(body);
    cboSceneFont->setObjectName(QStringLiteral("cboSceneFont"));
    spnSceneFontSize = new QSpinBox(body);
    spnSceneFontSize->setObjectName(QStringLiteral("spnSceneFontSize"));
    // A stored size outside 6 to 72 is clamped by the spin box to the nearer bound, for example
    // 100 becomes 72.
    spnSceneFontSize->setRange(6, 72);
    spnSceneFontSize->setSuffix(tr(" pt"));
    fontRow->addWidget(cboSceneFont, 1);
    fontRow->addWidget(spnSceneFontSize);
    form->addRow(tr("Font for new scenes"), fontRow);
    cboSpellLanguage = new QComboBox(body);
    cboSpellLanguage->setObjectName(QStringLiteral("cboSpellLanguage"));
    form->addRow(tr("Spelling language"), cboSpellLanguage);
    chkSkipCapitals = new QCheckBox(tr("Skip words in all capitals when checking spelling"), body);
    chkSkipCapitals->setObjectName(QStringLiteral("chkSkipCapitals"));
    form->addRow(QString(), chkSkipCapitals);
    return BuildTitledPage("tsEditor", tr("Editor Options"), body);
}

QWidget* TfrmOptions::BuildProjectPage()
{
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    chkWarnTags = new QCheckBox(tr("When Exporting, Add Warnings Tags to Chapters"), body);
    chkWarnTags->setObjectName(QStringLiteral("chkWarnTags"));
    chkAutoAuto = new QCheckBox(tr("Auto Add Char's/Locations/Items, when switching Scene"), body);
    chkAutoAuto->setObjectName(QStringLiteral("chkAutoAuto"));
    column->addWidget(chkWarnTags);
    column->addWidget(chkAutoAuto);
    column->addStretch(1);
    return BuildTitledPage("tsProject", tr("Project Options"), body);
}

// Shows the General page and reloads the lists from one read of the settings file. An exception at
// any step is shown to the user, and the lists after that step stay empty: a throw while reading
// spelling leaves both disclaimers and categories unloaded.
void TfrmOptions::FormCreate()
{
    pageButtons_->Show(kGeneral);
    cboDisc->clear();
    cboCat->clear();
    // The installed languages must be listed before SetSpelling looks for the stored one among
    // them.
    FillSpellingLanguages();
    try {
        const TBigIniFile settings(settingsFile_);
        SetSpelling(spelling::SpellingSettings::Read(settings));
        // Signals stay blocked until the end of the try block, so loading the names does not run
        // cboDiscChange and read the file once per item.
        const QSignalBlocker quiet(cboDisc);
        for (const std::string& name : ReadDisclaimerNames(settings))
            cboDisc->addItem(ToQString(name));
        // No disclaimer is selected, so the memo starts empty.
        cboDisc->setCurrentIndex(-1);
        for (const std::string& name : ReadCategories(settings))
            cboCat->addItem(ToQString(name));
    } catch (const std::exception& error) {
        prompts_.Message(tr("The settings file could not be read:\n%1").arg(QString::fromUtf8(error.what())),
                         Prompts::Icon::Error);
    }
}

void TfrmOptions::FillSpellingLanguages()
{
    // Installed languages carry their name as data and the placeholder carries none. Item 0's data
    // is therefore null exactly when nothing is installed, and only then is the combo disabled.
    cboSpellLanguage->clear();
    for (const std::string& language :
         spelling::SpellDictionary::InstalledLanguages(spelling::kSystemDictionaryFolder)) {
        const QString name = QString::fromStdString(language);
        cboSpellLanguage->addItem(name, name);
    }
    if (cboSpellLanguage->count() == 0)
        cboSpellLanguage->addItem(tr("(no dictionaries installed)"));
    cboSpellLanguage->setEnabled(!cboSpellLanguage->itemData(0).isNull());
}

// Picks the stored language by its data. If the language is stored but not installed, for example
// de_DE with only en_GB and en_US present, a third item "de_DE (not installed)" is added and
// chosen, and the combo is enabled even if it held only the placeholder.
void TfrmOptions::SetSpelling(const spelling::SpellingSettings& choices)
{
    const QString language = QString::fromStdString(choices.language);
    int index = cboSpellLanguage->findData(language);
    if (index < 0 && !language.isEmpty()) {
        // A chosen dictionary that went missing stays chosen until the author picks another.
        cboSpellLanguage->addItem(tr("%1 (not installed)").arg(language), language);
        cboSpellLanguage->setEnabled(true);
        index = cboSpellLanguage->count() - 1;
    }
    // An empty stored language finds no item, and -1 is raised to 0, so the first entry is shown.
    cboSpellLanguage->setCurrentIndex(std::max(index, 0));
    chkSkipCapitals->setChecked(choices.skipCapitals);
}

void TfrmOptions::WriteSpelling(TBigIniFile& settings) const
{
    // Existing spelling settings are read first, so fields this dialog does not show keep their
    // values. The placeholder's null data leaves the stored language unchanged.
    spelling::SpellingSettings choices = spelling::SpellingSettings::Read(settings);
    const QVariant language = cboSpellLanguage->currentData();
    if (!language.isNull())
        choices.language = language.toString().toStdString();
    choices.skipCapitals = chkSkipCapitals->isChecked();
    choices.Write(settings);
}

// Fills the fields that live in AppSettings. An unknown theme name finds no item and falls back to
// the first theme.
void TfrmOptions::SetValues(const AppSettings& settings)
{
    txtDefaultAuthor->setText(ToQString(settings.DefaultAuthor));
    txtDefaultWWW->setText(ToQString(settings.DefaultWWW));
    txtDefaultEMail->setText(ToQString(settings.DefaultEMail));
    feCalibre->setText(ToQString(settings.ToCalibre));
    chkWarnTags->setChecked(settings.IncludeWarnTag);
    chkAutoAuto->setChecked(settings.AutoAuto);
    const int theme = cboTheme->findData(ToQString(settings.Theme));
    cboTheme->setCurrentIndex(theme < 0 ? 0 : theme);
    cboSceneFont->setCurrentFont(QFont(ToQString(settings.SceneFont)));
    spnSceneFontSize->setValue(settings.SceneFontSize);
    txtVersionFile->setText(ToQString(settings.VersionFile));
}

// Copies the same fields back into settings. Only the version-file address is trimmed; every other
// text is stored as typed.
void TfrmOptions::CopyValuesInto(AppSettings& settings) const
{
    settings.DefaultAuthor = ToCoreText(txtDefaultAuthor->text());
    settings.DefaultWWW = ToCoreText(txtDefaultWWW->text());
    settings.DefaultEMail = ToCoreText(txtDefaultEMail->text());
    settings.ToCalibre = ToCoreText(feCalibre->text());
    settings.IncludeWarnTag = chkWarnTags->isChecked();
    settings.AutoAuto = chkAutoAuto->isChecked();
    settings.Theme = ToCoreText(cboTheme->currentData().toString());
    settings.SceneFont = ToCoreText(cboSceneFont->currentFont().family());
    settings.SceneFontSize = spnSceneFontSize->value();
    settings.VersionFile = ToCoreText(txtVersionFile->text().trimmed());
}

// These handlers only change the stack page; PageButtons then presses the matching button itself.
void TfrmOptions::btnGeneralClick()
{
    pageButtons_->Show(kGeneral);
}

void TfrmOptions::btnEditorClick()
{
    pageButtons_->Show(kEditor);
}

void TfrmOptions::btnProjectClick()
{
    pageButtons_->Show(kProject);
}

void TfrmOptions::btnReportsClick()
{
    pageButtons_->Show(kReports);
}

void TfrmOptions::btnToolsClick()
{
    pageButtons_->Show(kTools);
}

void TfrmOptions::cboDiscChange()
{
    // MatchFixedString compares without case, so typing "legal" finds a stored "Legal". The row
    // found is passed to ReadDisclaimerText as the disclaimer's position, which holds because
    // FormCreate and Button4Click fill the combo in the file's order. The memo is cleared first,
    // so text that matches no stored name leaves it empty.
    const int index = cboDisc->findText(cboDisc->currentText(), Qt::MatchFixedString);
    memDisc->clear();
    if (index < 0)
        return;
    try {
        // The file is read again on each change, so a disclaimer stored moments ago by
        // Button4Click is found.
        ShowMemoLines(*memDisc, ReadDisclaimerText(TBigIniFile(settingsFile_), index));
    } catch (const std::exception& error) {
        prompts_.Message(tr("The settings file could not be read:\n%1").arg(QString::fromUtf8(error.what())),
                         Prompts::Icon::Error);
    }
}

void TfrmOptions::Button4Click()
{
    const QString name = cboDisc->currentText();
    // A name of only spaces counts as empty and stores nothing.
    if (name.trimmed().isEmpty()) {
        prompts_.Message(tr("Type a name for the disclaimer first."), Prompts::Icon::Information);
        return;
    }
    // StoreDisclaimer gets every name in the combo's order along with the typed name and the
    // memo's lines.
    StringList names;
    for (int i = 0; i < cboDisc->count(); ++i)
        names.push_back(ToCoreText(cboDisc->itemText(i)));
    try {
        // The settings folder is created first, so the very first store has somewhere to write.
        CreateSettingsHome(settingsFile_.parent_path());
        TBigIniFile settings(settingsFile_);
        StoreDisclaimer(settings, names, ToCoreText(name), MemoLines(*memDisc));
        settings.UpdateFile();
    } catch (const std::exception& error) {
        prompts_.Message(tr("The disclaimer could not be stored:\n%1").arg(QString::fromUtf8(error.what())),
                         Prompts::Icon::Error);
        return;
    }
    // The name is added only after storing succeeded and only when no entry matches it without
    // case; storing "legal" beside "Legal" adds no second entry.
    if (cboDisc->findText(name, Qt::MatchFixedString) < 0) {
        // Blocked so that choosing the new entry does not run cboDiscChange, which would clear and
        // reload the memo just typed.
        const QSignalBlocker quiet(cboDisc);
        cboDisc->addItem(name);
        cboDisc->setCurrentIndex(cboDisc->count() - 1);
    }
}

void TfrmOptions::Button6Click()
{
    // A cancelled prompt gives no answer and an empty one adds nothing. The new category exists
    // only in the list until Ok writes it.
    const auto answer = prompts_.Input(QStringLiteral("Penmoor"), {}, tr("Enter Category Name"));
    if (answer && !answer->isEmpty())
        cboCat->addItem(*answer);
}

void TfrmOptions::Button7Click()
{
    // Only the first selected row is removed: takeItem hands the item back out of the list, and
    // delete frees it.
    const auto chosen = cboCat->selectedItems();
    if (!chosen.isEmpty())
        delete cboCat->takeItem(cboCat->row(chosen.first()));
}

void TfrmOptions::Button8Click()
{
    // An empty answer keeps the old text, so a category cannot be renamed to nothing.
    const auto chosen = cboCat->selectedItems();
    if (chosen.isEmpty())
        return;
    QListWidgetItem* item = chosen.first();
    const auto answer = prompts_.Input(QStringLiteral("Penmoor"), item->text(), tr("Enter Category Name"));
    if (answer && !answer->isEmpty())
        item->setText(*answer);
}

void TfrmOptions::Button1Click()
{
    // Both lists are written in their display order. The fields handled by CopyValuesInto are not
    // written here.
    StringList categories;
    for (int i = 0; i < cboCat->count(); ++i)
        categories.push_back(ToCoreText(cboCat->item(i)->text()));
    StringList disclaimers;
    for (int i = 0; i < cboDisc->count(); ++i)
        disclaimers.push_back(ToCoreText(cboDisc->itemText(i)));
    try {
        CreateSettingsHome(settingsFile_.parent_path());
        TBigIniFile settings(settingsFile_);
        WriteOptionLists(settings, categories, disclaimers);
        WriteSpelling(settings);
        settings.UpdateFile();
    } catch (const std::exception& error) {
        // The dialog stays open, so nothing typed is lost.
        prompts_.Message(tr("The options could not be stored:\n%1").arg(QString::fromUtf8(error.what())),
                         Prompts::Icon::Error);
        return;
    }
    // Reached only when the file was written; on an exception the dialog stays open, so nothing
    // typed is lost.
    accept();
}

void TfrmOptions::feCalibreAcceptFileName(const QString& fileName)
{
    // The chosen file's path is put in native separators before its folder part is taken. For
    // example, "C:/Tools/conv/ebook-convert.exe" on Windows is turned into backslashes and then
    // cut to its folder.
    feCalibre->setText(ToQString(FolderPart(ToCoreText(QDir::toNativeSeparators(fileName)))));
}

void TfrmOptions::feCalibreChange()
{
    // A folder that exists stays as it is; a path to the converter itself gives its folder.
    const QString text = feCalibre->text();
    // An empty field stays empty instead of being turned into a folder.
    if (text.isEmpty())
        return;
    if (QFileInfo(text).isDir()) {
        // An existing folder only gains a trailing separator, for example "/opt/calibre" becomes
        // "/opt/calibre/". Both '/' and the native separator count, so a Windows path ending in
        // either is left alone.
        if (!text.endsWith(QLatin1Char('/')) && !text.endsWith(QDir::separator()))
            feCalibre->setText(text + QDir::separator());
        return;
    }
    // Any text that is not an existing folder is cut to its folder part, even when the path does
    // not exist.
    feCalibre->setText(ToQString(FolderPart(ToCoreText(text))));
}

void TfrmOptions::Label7Click()
{
    // The link text from the signal is not used; links::kCalibre is opened every time.
    OpenWebPage(QLatin1String(links::kCalibre));
}

void TfrmOptions::BrowseForConverter()
{
    // The file dialog starts at the current folder text. A cancelled dialog returns an empty
    // string and leaves the field unchanged.
    const QString chosen = QFileDialog::getOpenFileName(this, tr("Choose ebook-convert"), feCalibre->text());
    if (!chosen.isEmpty())
        feCalibreAcceptFileName(chosen);
}

}  // namespace penmoor::ui
