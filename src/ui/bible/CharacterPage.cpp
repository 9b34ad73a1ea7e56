/*
 * Shows the project's characters as a sortable list above a tabbed editor (General, Description,
 * Media and four memo tabs) with an Apply button. Selecting a row fills the editor from the record
 * at that slot. Apply collects the editor into a record, overwrites the selected slot or adds a
 * new one, marks the project changed and emits NamesChanged. Line edits and combo boxes are
 * registered in textBoxes_ and choiceBoxes_ with member pointers to the TCharRec fields they show,
 * so Fill, Collect, ClearCharacterPage and ShowField all work through these tables. List changes
 * made by code run under a QSignalBlocker, so they do not re-enter lvCharsClick.
 */
#include "ui/bible/CharacterPage.h"

#include "core/project/ProjectState.h"
#include "core/search/NotesAndBibleSearch.h"
#include "core/storage/AppSettings.h"
#include "core/text/IntegerText.h"
#include "ui/app/Prompts.h"
#include "ui/app/UiText.h"
#include "ui/bible/BibleContext.h"
#include "ui/bible/MediaTab.h"
#include "ui/bible/RecordRows.h"
#include "ui/outline/PageFields.h"
#include "ui/outline/RadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace penmoor::ui {
namespace {

// First and last names are joined by one space, so "Ann" with an empty last name shows as "Ann "
// with a trailing space.
QString FullName(const TCharRec& record)
{
    return ToQString(record.FirstName + " " + record.LastName);
}

// Any text can be typed; NoInsert keeps typed text out of the choice list, and the record stores
// the edit text itself.
QComboBox* NewChoiceBox(const char* name, const QStringList& choices, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    box->addItems(choices);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

// The content follows the scroll area's width, and scroll bars appear only when the tab is smaller
// than its fields.
QWidget* Scrolled(QWidget* content)
{
    auto* scroll = new QScrollArea;
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    return scroll;
}

}  // namespace

// The order matters: each builder appends to the column layout made here, and ClearCharacterPage
// needs the editor's widgets to exist.
CharacterPage::CharacterPage(BibleContext& context, QWidget* parent) : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("CharacterPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 4, 6, 6);
    column->setSpacing(4);
    BuildToolBar();
    BuildList();
    BuildEditor();
    ClearCharacterPage();
}

void CharacterPage::BuildToolBar()
{
    auto* bar = new QHBoxLayout;
    bar->setSpacing(2);
    // The Auto-Detect and Rename Everywhere buttons below get no icon.
    auto* add = NewPageButton("ToolButton7", tr("New"), tr("New character"), "characters", this);
    auto* remove =
        NewPageButton("ToolButton15", tr("Delete"), tr("Delete the selected character"), "outline/delete", this);
    auto* edit = NewPageButton("ToolButton16", tr("Edit"), tr("Edit the selected character"), "outline/rename", this);
    btnAutoAddChars = NewPageButton("btnAutoAddChars", tr("Auto-Detect"),
                                    tr("Add the characters named in each scene's text to its cast"), nullptr, this);
    auto* rename =
        NewPageButton("btnRenameCharEverywhere", tr("Rename Everywhere"),
                      tr("Rename the selected character in every scene's cast, viewpoint and text"), nullptr, this);
    for (QToolButton* button : {add, remove, edit, btnAutoAddChars, rename})
        bar->addWidget(button);
    bar->addStretch(1);
    // layout() is the QVBoxLayout made in the constructor; the cast depends on that.
    static_cast<QVBoxLayout*>(layout())->addLayout(bar);
    connect(add, &QToolButton::clicked, this, &CharacterPage::ToolButton7Click);
    connect(remove, &QToolButton::clicked, this, &CharacterPage::ToolButton15Click);
    // Edit reloads the selected record, as a selection change does.
    connect(edit, &QToolButton::clicked, this, &CharacterPage::lvCharsClick);
    connect(btnAutoAddChars, &QToolButton::clicked, this, &CharacterPage::AutoDetectWanted);
    // SelectedSlot gives -1 when no row is selected, and that value is passed on as is.
    connect(rename, &QToolButton::clicked, this, [this] { Q_EMIT RenameEverywhereWanted(SelectedSlot()); });
}

void CharacterPage::BuildList()
{
    lvChars = NewRecordList("lvChars",
                            {tr("Shortname"), tr("Fullname"), tr("Used In"), tr("Viewpoint Scenes"),
                             tr("VP Word Count"), tr("Used In WC"), tr("Use %")},
                            this);
    lvChars->setColumnWidth(ShortNameColumn, 140);
    lvChars->setColumnWidth(FullNameColumn, 200);
    // The usage columns are numbered consecutively from UsedIn to UsePercent, which this loop
    // relies on.
    for (int column = UsedIn; column <= UsePercent; ++column)
        lvChars->setColumnWidth(column, 115);
    lvChars->header()->setStretchLastSection(false);
    // The list and the editor share the page's height 2 to 3.
    static_cast<QVBoxLayout*>(layout())->addWidget(lvChars, 2);
    // A selection change loads the record into the editor.
    connect(lvChars, &QTreeWidget::itemSelectionChanged, this, &CharacterPage::lvCharsClick);
    connect(lvChars->header(), &QHeaderView::sectionClicked, this, &CharacterPage::lvCharsColumnClick);
}

void CharacterPage::BuildEditor()
{
    pcChar = new QTabWidget(this);
    pcChar->setObjectName(QStringLiteral("pcChar"));
    pcChar->addTab(Scrolled(BuildGeneralTab()), tr("General"));
    pcChar->addTab(Scrolled(BuildDescriptionTab()), tr("Description"));
    // The MediaTab gets the object names for its widgets and starts from the Resize choice
    // remembered in the settings.
    media_ = new MediaTab(context_,
                          {"lbMedia", "imgPicture", "btnLoadFile", "btnClearFile", "SpeedButton1", "SpeedButton6",
                           "btnOpenMedia", "chkResizeChar"},
                          MediaTab::Kind::Character, context_.settings.ResizeChar, pcChar);
    pcChar->addTab(media_, tr("Media"));
    // The memo tabs follow Media, so the tab order is General, Description, Media, Goals,
    // Biography, Personality, Notes.
    memGoals = AddMemoTab("memGoals", tr("Goals"));
    memBiography = AddMemoTab("memBiography", tr("Biography"));
    memPersonality = AddMemoTab("memPersonality", tr("Personality"));
    memNotes = AddMemoTab("memNotes", tr("Notes"));
    static_cast<QVBoxLayout*>(layout())->addWidget(pcChar, 3);
    // Switching tabs re-applies the remembered Resize choice to the media picture.
    connect(pcChar, &QTabWidget::currentChanged, this, &CharacterPage::pcCharChange);

    auto* apply = new QPushButton(tr("&Apply"), this);
    apply->setObjectName(QStringLiteral("btnCharApply"));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(apply);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    connect(apply, &QPushButton::clicked, this, &CharacterPage::btnCharApplyClick);
}

QWidget* CharacterPage::BuildGeneralTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("tsCharGeneral"));
    auto* grid = new QGridLayout(tab);
    grid->setHorizontalSpacing(18);

    auto* names = new QFormLayout;
    // Each entry gives a box's object name, its label and the TCharRec string it edits; the
    // table's order is the form's row order.
    const struct {
        const char* name;
        QString label;
        std::string TCharRec::*field;
    } boxes[] = {
        {"edtShortName", tr("Short Name"), &TCharRec::ShortName},
        {"edtFirstName", tr("First Name"), &TCharRec::FirstName},
        {"edtLastName", tr("Last Name"), &TCharRec::LastName},
        {"edtNickName", tr("Nickname"), &TCharRec::NickName},
        {"edtAlternates", tr("Alternates (Seperate with ';')"), &TCharRec::AlternatesName},
        {"edtTitle", tr("Titles"), &TCharRec::Title},
        {"edtOrigins", tr("Origins (I.e. Hometown etc)"), &TCharRec::Origins},
        {"edtGoalInStory", tr("Goal in Story"), &TCharRec::GoalInStory},
        {"edtTags", tr("Tags"), &TCharRec::Tags},
    };
    for (const auto& [name, label, field] : boxes) {
        auto* box = new QLineEdit(tab);
        box->setObjectName(QString::fromLatin1(name));
        names->addRow(label, box);
        // Registering the box with its field lets Fill, Collect, Clear and ShowField handle it
        // without naming it again.
        textBoxes_.push_back({box, field});
    }
    auto* left = new QVBoxLayout;
    left->addLayout(names);
    grid->addLayout(left, 0, 0);

    auto* kinds = new QVBoxLayout;
    rgType = new RadioGroup(tr("Type"), {tr("Major"), tr("Minor")}, tab);
    rgType->setObjectName(QStringLiteral("rgType"));
    kinds->addWidget(rgType);
    auto* subTypes = new QGroupBox(tr("Sub-Type"), tab);
    subTypes->setObjectName(QStringLiteral("cgSubType"));
    auto* subGrid = new QGridLayout(subTypes);
    chkProtagonist = new QCheckBox(tr("Protagonist"), subTypes);
    chkAntagonist = new QCheckBox(tr("Antagonist"), subTypes);
    chkLoveInterest = new QCheckBox(tr("Love Interest"), subTypes);
    chkFiller = new QCheckBox(tr("Filler"), subTypes);
    const char* subNames[] = {"chkProtagonist", "chkAntagonist", "chkLoveInterest", "chkFiller"};
    QCheckBox* subBoxes[] = {chkProtagonist, chkAntagonist, chkLoveInterest, chkFiller};
    // Row i/2 and column i%2 put the boxes two by two: Protagonist and Antagonist in the first
    // row, Love Interest and Filler in the second.
    for (int i = 0; i < 4; ++i) {
        subBoxes[i]->setObjectName(QString::fromLatin1(subNames[i]));
        subGrid->addWidget(subBoxes[i], i / 2, i % 2);
    }
    kinds->addWidget(subTypes);
    rgGender = new RadioGroup(tr("Gender"), {tr("Male"), tr("Female"), tr("Neutral"), tr("Both")}, tab);
    rgGender->setObjectName(QStringLiteral("rgGender"));
    // Gender starts as the first choice, Male.
    rgGender->SetItemIndex(0);
    kinds->addWidget(rgGender);

    auto* status = new QGroupBox(tr("Status"), tab);
    auto* statusForm = new QFormLayout(status);
    cbMarital = NewChoiceBox("cbMarital", {tr("Single"), tr("Married"), tr("Widowed"), tr("Divorced"), tr("Seperated")},
                             status);
    cbChildren = NewChoiceBox("cbChildren",
                              {tr("No Children"), tr("One Child"), tr("Two Children"), tr("Three Children"),
                               tr("Four Children"), tr("More Than Four Children")},
                              status);
    cbEducation = NewChoiceBox(
        "cbEducation", {tr("None"), tr("Highschool"), tr("Some College"), tr("College"), tr("University"), tr("Other")},
        status);
    statusForm->addRow(tr("Marital"), cbMarital);
    statusForm->addRow(tr("Children"), cbChildren);
    statusForm->addRow(tr("Education"), cbEducation);
    // The status choices are filled and collected as edit text, so a typed value that is not in
    // the list is kept.
    choiceBoxes_.push_back({cbMarital, &TCharRec::StatusMarital});
    choiceBoxes_.push_back({cbChildren, &TCharRec::STatusChildren});
    choiceBoxes_.push_back({cbEducation, &TCharRec::StatusEducation});
    left->addWidget(status);
    left->addStretch(1);
    kinds->addStretch(1);
    grid->addLayout(kinds, 0, 1);
    // The names column gets three parts of the spare width to the type column's two.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setRowStretch(1, 1);
    return tab;
}

QWidget* CharacterPage::BuildDescriptionTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("tsCharDescription"));
    auto* grid = new QGridLayout(tab);
    grid->setHorizontalSpacing(18);
    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    // Builds and registers a box like the General tab's table does, but into the form of either
    // column.
    const auto addBox = [&](QFormLayout* form, const char* name, const QString& label, std::string TCharRec::*field) {
        auto* box = new QLineEdit(tab);
        box->setObjectName(QString::fromLatin1(name));
        form->addRow(label, box);
        textBoxes_.push_back({box, field});
        return box;
    };
    addBox(left, "edtEyeColor", tr("Eye Color"), &TCharRec::EyeColor);
    addBox(left, "edtHairColor", tr("Hair Color"), &TCharRec::HairColor);
    addBox(left, "edtHairStyle", tr("Hair Style"), &TCharRec::HairStyle);
    addBox(left, "edtFace", tr("Facial Shape"), &TCharRec::Face);
    edtComplexion = new QLineEdit(tab);
    edtComplexion->setObjectName(QStringLiteral("edtComplexion"));
    left->addRow(tr("Complexion"), edtComplexion);
    cbEyeWear = NewChoiceBox(
        "cbEyeWear", {tr("Nothing"), tr("Glasses"), tr("Monocle"), tr("Contacts"), tr("Colored Contacts")}, tab);
    left->addRow(tr("Eye Wear"), cbEyeWear);
    choiceBoxes_.push_back({cbEyeWear, &TCharRec::EyeWear});
    addBox(left, "edtWeight", tr("Weight"), &TCharRec::Weight);
    addBox(left, "edtHeight", tr("Height"), &TCharRec::Height);

    addBox(right, "edtGeneralA", tr("General Appearance (i.e. Scruffy)"), &TCharRec::GeneralA);
    addBox(right, "edtFeatures", tr("Prominient Features"), &TCharRec::Features);
    addBox(right, "edtScars", tr("Bodily/Facial Scaring"), &TCharRec::Scars);
    addBox(right, "edtTattoo", tr("Tattoo's (Does the character have any?)"), &TCharRec::Tattoo);
    // The piercings check box maps to HasPiece and is handled by hand; the "If so Where?" box is
    // an ordinary registered field.
    chkPiercings = new QCheckBox(tr("Piecings"), tab);
    chkPiercings->setObjectName(QStringLiteral("chkPiercings"));
    right->addRow(QString(), chkPiercings);
    edtPiercingWhere = addBox(right, "edtPiercingWhere", tr("If so Where?"), &TCharRec::Peice);
    addBox(right, "edtActor", tr("Visualisation Actor/Actress"), &TCharRec::Actor);

    grid->addLayout(left, 0, 0);
    grid->addLayout(right, 0, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    return tab;
}

QPlainTextEdit* CharacterPage::AddMemoTab(const char* name, const QString& title)
{
    // The memo is created under pcChar, and addTab then makes it a tab page.
    auto* memo = new QPlainTextEdit(pcChar);
    memo->setObjectName(QString::fromLatin1(name));
    pcChar->addTab(memo, title);
    return memo;
}

QTreeWidgetItem* CharacterPage::NewRow(int slot)
{
    // A RecordRow keeps its record's slot, so a row still maps back to its record after any sort.
    auto* row = new RecordRow(slot, lvChars->columnCount());
    row->setIcon(0, QIcon(QStringLiteral(":/resources/icons/characters.svg")));
    lvChars->addTopLevelItem(row);
    return row;
}

void CharacterPage::Sort()
{
    // The list is always sorted in ascending order by sortColumn_.
    lvChars->sortItems(sortColumn_, Qt::AscendingOrder);
}

void CharacterPage::ShowCharacters()
{
    {
        // Blocked so that clearing and refilling the list does not fire lvCharsClick.
        const QSignalBlocker blocker(lvChars);
        lvChars->clear();
        const TCharsList& characters = context_.project.Chars;
        // Slots run up to LastIndex inclusive; a slot with an empty ShortName holds no character
        // and is skipped.
        for (int slot = 0; slot <= characters.LastIndex(); ++slot) {
            const TCharRec& record = characters[slot];
            if (record.ShortName.empty())
                continue;
            QTreeWidgetItem* row = NewRow(slot);
            row->setText(ShortNameColumn, ToQString(record.ShortName));
            row->setText(FullNameColumn, FullName(record));
        }
        Sort();
    }
    // After the rebuild no row is selected, so the editor is emptied to match.
    ClearCharacterPage();
}

void CharacterPage::SetUsage(const std::vector<CharacterUsage>& usage)
{
    for (int i = 0; i < lvChars->topLevelItemCount(); ++i) {
        auto* row = static_cast<RecordRow*>(lvChars->topLevelItem(i));
        const std::size_t slot = static_cast<std::size_t>(row->Slot());
        // A slot beyond the usage vector gets all-zero counts.
        const CharacterUsage counts = slot < usage.size() ? usage[slot] : CharacterUsage{};
        row->SetNumber(UsedIn, counts.usedIn, QString::number(counts.usedIn));
        row->SetNumber(ViewpointScenes, counts.viewpointScenes, QString::number(counts.viewpointScenes));
        // Word counts are shown with thousands grouped, while the raw number is kept for sorting.
        row->SetNumber(VpWordCount, counts.viewpointWords, ToQString(text::GroupThousands(counts.viewpointWords)));
        row->SetNumber(UsedInWc, counts.usedInWords, ToQString(text::GroupThousands(counts.usedInWords)));
        row->SetNumber(UsePercent, counts.usePercent, QString::number(counts.usePercent));
    }
    // The list is re-sorted after the numbers change, since the sort column may be one of the
    // usage columns.
    const QSignalBlocker blocker(lvChars);
    Sort();
}

int CharacterPage::SelectedSlot() const
{
    return ui::SelectedSlot(lvChars);
}

void CharacterPage::lvCharsClick()
{
    const int slot = SelectedSlot();
    // Nothing happens when no row is selected or the slot lies beyond the list.
    if (slot < 0 || slot > context_.project.Chars.LastIndex())
        return;
    ClearCharacterPage();
    Fill(context_.project.Chars[slot]);
    // Media added from now on belongs to this character.
    media_->SetOwner({CastKind::Character, slot});
}

QWidget* CharacterPage::ShowField(int slot, std::string_view key)
{
    // A slot with no row in the list (free, or not listed) yields null.
    QTreeWidgetItem* row = RowOfSlot(lvChars, slot);
    if (!row)
        return nullptr;
    // The row is made current with signals open, so a resulting selection change loads the record
    // through lvCharsClick.
    lvChars->setCurrentItem(row);
    const auto fields = CharacterTextFields();
    // The key is looked up among the character's text fields. Each entry points either to a string
    // field (line edits and combo boxes) or to a lines field (memos).
    const auto field = std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.key == key; });
    if (field == fields.end())
        return nullptr;
    // Line edits are searched first, then combo boxes, then the four memos; null when no box shows
    // the field.
    for (const TextBox& text : textBoxes_)
        if (text.field == field->text)
            return text.box;
    for (const ChoiceBox& choice : choiceBoxes_)
        if (choice.field == field->text)
            return choice.box;
    const std::pair<StringList TCharRec::*, QPlainTextEdit*> memos[] = {{&TCharRec::Goals, memGoals},
                                                                        {&TCharRec::Biography, memBiography},
                                                                        {&TCharRec::Pesonality, memPersonality},
                                                                        {&TCharRec::Notes, memNotes}};
    for (const auto& memo : memos)
        if (memo.first == field->lines)
            return memo.second;
    return nullptr;
}

void CharacterPage::Fill(const TCharRec& record)
{
    // Each registered box shows the record field its member pointer names.
    for (const auto& [box, field] : textBoxes_)
        box->setText(ToQString(record.*field));
    for (const auto& [box, field] : choiceBoxes_)
        box->setEditText(ToQString(record.*field));
    rgType->SetItemIndex(record.CharType);
    rgGender->SetItemIndex(record.Gender);
    chkProtagonist->setChecked(record.SubTypeProtagonist);
    chkAntagonist->setChecked(record.SubTypeAntagonist);
    chkLoveInterest->setChecked(record.SubTypeLoveInterest);
    chkFiller->setChecked(record.SubTypeFiller);
    chkPiercings->setChecked(record.HasPiece);
    SetMemoLines(memGoals, record.Goals);
    SetMemoLines(memBiography, record.Biography);
    SetMemoLines(memPersonality, record.Pesonality);
    SetMemoLines(memNotes, record.Notes);
    // If the media paths cannot be shown, a warning appears, and the rest of the page stays
    // filled.
    if (!media_->ShowPaths(record.Media))
        context_.prompts.Message(media_->LastError(), Prompts::Icon::Warning);
}

void CharacterPage::ClearCharacterPage()
{
    // The editor reopens on the General tab.
    pcChar->setCurrentIndex(0);
    for (const auto& [box, field] : textBoxes_)
        box->clear();
    edtComplexion->clear();
    cbEyeWear->setEditText(QString());
    // A cleared page defaults to Minor (index 1), with no sub-types checked.
    rgType->SetItemIndex(1);
    for (QCheckBox* box : {chkProtagonist, chkAntagonist, chkLoveInterest, chkFiller, chkPiercings})
        box->setChecked(false);
    // The status boxes show their first choices instead of staying empty.
    cbMarital->setEditText(tr("Single"));
    cbChildren->setEditText(tr("No Children"));
    cbEducation->setEditText(tr("None"));
    for (QPlainTextEdit* memo : {memGoals, memBiography, memPersonality, memNotes})
        memo->clear();
    media_->Clear();
    // Owner slot -1: no character owns the media tab until one is selected or added.
    media_->SetOwner({CastKind::Character, -1});
}

TCharRec CharacterPage::Collect() const
{
    // The record starts fresh, so any TCharRec field without a control on the page takes its
    // default value.
    TCharRec record;
    for (const auto& [box, field] : textBoxes_)
        record.*field = ToCoreText(box->text());
    for (const auto& [box, field] : choiceBoxes_)
        record.*field = ToCoreText(box->currentText());
    record.CharType = rgType->ItemIndex();
    record.Gender = rgGender->ItemIndex();
    record.SubTypeProtagonist = chkProtagonist->isChecked();
    record.SubTypeAntagonist = chkAntagonist->isChecked();
    record.SubTypeLoveInterest = chkLoveInterest->isChecked();
    record.SubTypeFiller = chkFiller->isChecked();
    record.HasPiece = chkPiercings->isChecked();
    record.Goals = MemoLines(memGoals);
    record.Biography = MemoLines(memBiography);
    record.Pesonality = MemoLines(memPersonality);
    record.Notes = MemoLines(memNotes);
    // Media paths come from the media tab's list.
    record.Media = media_->Paths();
    return record;
}

void CharacterPage::ToolButton7Click()
{
    // New empties the editor and drops the selection without firing lvCharsClick, so the next
    // Apply adds a record.
    ClearCharacterPage();
    const QSignalBlocker blocker(lvChars);
    lvChars->clearSelection();
    lvChars->setCurrentItem(nullptr);
}

void CharacterPage::ToolButton15Click()
{
    const int slot = SelectedSlot();
    if (slot < 0)
        return;
    {
        const QSignalBlocker blocker(lvChars);
        // Deleting the item removes its row from the tree.
        delete RowOfSlot(lvChars, slot);
        lvChars->clearSelection();
        lvChars->setCurrentItem(nullptr);
    }
    // The slot is freed in the project's list only after the row is gone, and the project is
    // marked changed.
    context_.project.Chars.Delete(slot);
    context_.project.MarkChanged();
    ClearCharacterPage();
    Q_EMIT NamesChanged();
}

void CharacterPage::btnCharApplyClick()
{
    TCharRec record = Collect();
    // A Short Name is required: ShowCharacters treats a slot with an empty ShortName as free and
    // would not list it.
    if (record.ShortName.empty()) {
        context_.prompts.Message(QStringLiteral("You must at least supply a Short Name"));
        return;
    }
    TCharsList& characters = context_.project.Chars;
    int slot = SelectedSlot();
    QTreeWidgetItem* row = nullptr;
    // With a row selected, the record in that slot is overwritten in place.
    if (slot >= 0) {
        characters[slot] = std::move(record);
        row = RowOfSlot(lvChars, slot);
    } else {
        // Add returns no slot when all kSlots slots are taken.
        const std::optional<std::int32_t> added = characters.Add(std::move(record));
        if (!added) {
            context_.prompts.Message(tr("A project holds at most %1 characters. Delete one and save the project "
                                        "before adding another.")
                                         .arg(TCharsList::kSlots),
                                     Prompts::Icon::Warning);
            return;
        }
        slot = *added;
        // Blocked so that adding and selecting the new row does not reload the editor through
        // lvCharsClick.
        const QSignalBlocker blocker(lvChars);
        row = NewRow(slot);
        // The new character stays selected, so a second Apply stores into it instead of adding it again.
        lvChars->setCurrentItem(row);
        media_->SetOwner({CastKind::Character, slot});
    }
    // The row's texts are taken from the record as stored in the list.
    const TCharRec& stored = characters[slot];
    row->setText(ShortNameColumn, ToQString(stored.ShortName));
    row->setText(FullNameColumn, FullName(stored));
    {
        const QSignalBlocker blocker(lvChars);
        Sort();
    }
    context_.project.MarkChanged();
    Q_EMIT NamesChanged();
}

void CharacterPage::lvCharsColumnClick(int column)
{
    // The clicked column becomes the sort key; the order stays ascending, and a second click does
    // not reverse it.
    sortColumn_ = column;
    const QSignalBlocker blocker(lvChars);
    Sort();
}

void CharacterPage::pcCharChange()
{
    // Re-applies the remembered Resize choice whenever the tab changes.
    media_->ApplyRememberedResize();
}

}  // namespace penmoor::ui
