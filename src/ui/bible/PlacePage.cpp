/*
 * Builds either the Locations page or the Items page from one set of object names and texts picked
 * by kind, then keeps the list rows, editor boxes and Media tab in step with the project's
 * Locations or Items records. Each row stores a slot index into that array. Selecting a row loads
 * that slot's record into the boxes. Apply writes the boxes back into the selected slot, or adds a
 * record when nothing is selected, and Delete clears the slot's name. NewRecord clears the boxes
 * and the selection, so an Apply that follows it adds a new record.
 */
#include "ui/bible/PlacePage.h"

#include "core/project/ProjectState.h"
#include "core/storage/AppSettings.h"
#include "ui/app/Prompts.h"
#include "ui/app/UiText.h"
#include "ui/bible/BibleContext.h"
#include "ui/bible/MediaTab.h"
#include "ui/bible/RecordRows.h"
#include "ui/outline/PageFields.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace penmoor::ui {
namespace {

// The object names and texts of the two pages.
struct PageNames {
    // Object names of the page, list, tab widget, buttons and boxes; icon also names the file,
    // without ".svg", under :/resources/icons that is used for the New button and for every list
    // row.
    const char* page;
    const char* list;
    const char* tabs;
    const char* apply;
    const char* add;
    const char* remove;
    const char* edit;
    const char* detect;
    const char* name;
    const char* tags;
    const char* alt;
    const char* notes;
    const char* icon;
    QString nameLabel;
    QString notesLabel;
    QString noun;
    // Object names of the Media tab's widgets, handed whole to MediaTab.
    MediaTab::Names media;
};

// Any kind other than Location gets the item names, so each kind gets a full set.
PageNames NamesOf(PlacePage::Kind kind)
{
    if (kind == PlacePage::Kind::Location)
        return {"LocationPage",
                "lvLocations",
                "pcLoc",
                "btnLocApply",
                "btnAddLocations",
                "btnDelLocations",
                "btnEditLocation",
                "btnAutoAddLocations",
                "edtLocName",
                "edtLocTags",
                "edtLocAlt",
                "memLocNotes",
                "locations",
                QObject::tr("Location Name"),
                QObject::tr("Location Notes"),
                QObject::tr("location"),
                {"lbLocMedia", "imgLocPic", "btnLoadFile7", "btnClearFile7", "SpeedButton9", "SpeedButton22",
                 "btnOpenMedia2", "chkResizeLoc"}};
    return {"ItemPage",
            "lvItems",
            "pcItems",
            "btnLocApply1",
            "btnAddLocations1",
            "btnDelLocations1",
            "btnEditItem",
            "btnAutoAddItems",
            "edtItemName",
            "edtItemTags",
            "edtItemAlt",
            "memItemNotes",
            "items",
            QObject::tr("Item Name"),
            QObject::tr("Item Notes"),
            QObject::tr("item"),
            {"lbItemsMedia", "imgItemsPic", "btnLoadFile6", "btnClearFile6", "SpeedButton7", "SpeedButton8",
             "btnOpenMedia1", "chkResizeItem"}};
}

QLineEdit* NewBox(const char* name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

}  // namespace

// Lays out the tool bar, the record list, the General and Media tabs and Apply from top to bottom,
// and wires the buttons; the list gets 2 and the tabs 3 shares of the spare height.
PlacePage::PlacePage(BibleContext& context, Kind kind, QWidget* parent)
    : QWidget(parent), context_(context), kind_(kind)
{
    const PageNames names = NamesOf(kind);
    setObjectName(QString::fromLatin1(names.page));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 4, 6, 6);
    column->setSpacing(4);

    auto* bar = new QHBoxLayout;
    bar->setSpacing(2);
    auto* add = NewPageButton(names.add, tr("New"), tr("New %1").arg(names.noun), names.icon, this);
    auto* remove =
        NewPageButton(names.remove, tr("Delete"), tr("Delete the selected %1").arg(names.noun), "outline/delete", this);
    auto* edit =
        NewPageButton(names.edit, tr("Edit"), tr("Edit the selected %1").arg(names.noun), "outline/rename", this);
    auto* detect =
        NewPageButton(names.detect, tr("Auto-Detect"),
                      tr("Add the %1s named in each scene's text to its list").arg(names.noun), nullptr, this);
    auto* rename = NewPageButton(
        kind == Kind::Location ? "btnRenameLocationEverywhere" : "btnRenameItemEverywhere", tr("Rename Everywhere"),
        tr("Rename the selected %1 in every scene's list and text").arg(names.noun), nullptr, this);
    for (QToolButton* button : {add, remove, edit, detect, rename})
        bar->addWidget(button);
    bar->addStretch(1);
    column->addLayout(bar);
    // The slot is read when the button is clicked; with no row selected the signal carries -1.
    connect(rename, &QToolButton::clicked, this, [this] { Q_EMIT RenameEverywhereWanted(SelectedSlot()); });

    // There are three columns: the name, the "Used In" count that SetUsedIn fills, and an empty
    // last column that takes the stretch.
    list_ = NewRecordList(names.list, {tr("Name"), tr("Used In"), QString()}, this);
    list_->setColumnWidth(0, 260);
    list_->setColumnWidth(1, 90);
    column->addWidget(list_, 2);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QString::fromLatin1(names.tabs));
    // Made without a parent; addTab hands it to the tab widget.
    auto* general = new QWidget;
    auto* form = new QFormLayout(general);
    name_ = NewBox(names.name, general);
    tags_ = NewBox(names.tags, general);
    alt_ = NewBox(names.alt, general);
    notes_ = new QPlainTextEdit(general);
    notes_->setObjectName(QString::fromLatin1(names.notes));
    form->addRow(names.nameLabel, name_);
    form->addRow(tr("Tags"), tags_);
    form->addRow(tr("Alternates (Seperate with ';')"), alt_);
    form->addRow(names.notesLabel, notes_);
    tabs_->addTab(general, tr("General"));
    // The Media tab keeps a reference to this kind's settings flag, so locations and items
    // remember their Resize choice separately, and context_.settings must outlive the tab.
    bool& resize = kind == Kind::Location ? context_.settings.ResizeLoc : context_.settings.ResizeItem;
    media_ = new MediaTab(context_, names.media, MediaTab::Kind::Place, resize, tabs_);
    tabs_->addTab(media_, tr("Media"));
    column->addWidget(tabs_, 3);

    auto* apply = new QPushButton(tr("&Apply"), this);
    apply->setObjectName(QString::fromLatin1(names.apply));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(apply);
    column->addLayout(row);

    connect(add, &QToolButton::clicked, this, &PlacePage::NewRecord);
    connect(remove, &QToolButton::clicked, this, &PlacePage::DeleteRecord);
    // The items page's edit button has no action of its own: a click on a row shows the item.
    if (kind == Kind::Location)
        connect(edit, &QToolButton::clicked, this, &PlacePage::ShowSelected);
    else
        edit->setEnabled(false);
    connect(detect, &QToolButton::clicked, this, &PlacePage::AutoDetectWanted);
    // Every selection change, by a click or by setCurrentItem, reloads the editor; the steps that
    // must not reload it block the list's signals.
    connect(list_, &QTreeWidget::itemSelectionChanged, this, &PlacePage::ShowSelected);
    connect(apply, &QPushButton::clicked, this, &PlacePage::ApplyRecord);
    // Switching tabs reapplies the remembered Resize choice to the Media tab.
    connect(tabs_, &QTabWidget::currentChanged, this, &PlacePage::TabChanged);
}

CastKind PlacePage::RecordKind() const
{
    return kind_ == Kind::Location ? CastKind::Location : CastKind::Item;
}

std::int32_t PlacePage::LastIndex() const
{
    return kind_ == Kind::Location ? context_.project.Locations.LastIndex() : context_.project.Items.LastIndex();
}

tLocRec& PlacePage::Record(std::int32_t slot)
{
    if (kind_ == Kind::Location)
        return context_.project.Locations[slot];
    return context_.project.Items[slot];
}

// For items, the location fields are copied into the base part of a fresh item record, and its
// other fields stay as a new item has them; the result is empty when the array has no room.
std::optional<std::int32_t> PlacePage::Add(const tLocRec& record)
{
    if (kind_ == Kind::Location)
        return context_.project.Locations.Add(record);
    tItemsRec item;
    static_cast<tLocRec&>(item) = record;
    return context_.project.Items.Add(std::move(item));
}

// Appends the row at the end, so rows follow the order they were made in, not the order of their
// names.
QTreeWidgetItem* PlacePage::NewRow(int slot, const QString& name)
{
    auto* row = new RecordRow(slot, list_->columnCount());
    row->setText(0, name);
    row->setIcon(0, QIcon(QStringLiteral(":/resources/icons/%1.svg").arg(QLatin1String(NamesOf(kind_).icon))));
    list_->addTopLevelItem(row);
    return row;
}

// Fills the list in slot order and skips slots whose name is empty (deleted records). Signals are
// blocked, so ShowSelected does not run midway; NewRecord then leaves the editor empty and nothing
// selected.
void PlacePage::ShowRecords()
{
    {
        const QSignalBlocker blocker(list_);
        list_->clear();
        for (std::int32_t slot = 0; slot <= LastIndex(); ++slot)
            if (!Record(slot).Name.empty())
                NewRow(slot, ToQString(Record(slot).Name));
    }
    NewRecord();
}

// Rows hold slots, not positions, so each count is looked up by the row's slot. A slot past the
// vector's end shows 0: with three counts, a row of slot 5 shows 0.
void PlacePage::SetUsedIn(const std::vector<std::int32_t>& usedIn)
{
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        auto* row = static_cast<RecordRow*>(list_->topLevelItem(i));
        const std::size_t slot = static_cast<std::size_t>(row->Slot());
        const std::int32_t count = slot < usedIn.size() ? usedIn[slot] : 0;
        row->SetNumber(1, count, QString::number(count));
    }
}

int PlacePage::SelectedSlot() const
{
    return ui::SelectedSlot(list_);
}

QWidget* PlacePage::ShowField(int slot, std::string_view key)
{
    // Selecting the row is not blocked here, so itemSelectionChanged runs ShowSelected and the
    // boxes show that record before a box is returned.
    QTreeWidgetItem* row = RowOfSlot(list_, slot);
    if (!row)
        return nullptr;
    list_->setCurrentItem(row);
    const std::pair<std::string_view, QWidget*> boxes[] = {
        {"Name", name_}, {"Tags", tags_}, {"Alt", alt_}, {"Notes", notes_}};
    for (const auto& [name, box] : boxes)
        if (name == key)
            return box;
    return nullptr;
}

void PlacePage::ShowSelected()
{
    const int slot = SelectedSlot();
    // Guards against no selection and against a slot past the array's end.
    if (slot < 0 || slot > LastIndex())
        return;
    const tLocRec& record = Record(slot);
    name_->setText(ToQString(record.Name));
    tags_->setText(ToQString(record.Tags));
    alt_->setText(ToQString(record.Alt));
    SetMemoLines(notes_, record.Notes);
    media_->SetOwner({RecordKind(), slot});
    media_->ShowPaths(record.Media);  // a picture that cannot be shown leaves the picture empty, quietly
    // Only the locations page reapplies the remembered Resize choice on each selection; both pages
    // reapply it on a tab change.
    if (kind_ == Kind::Location)
        media_->ApplyRememberedResize();
}

// Clears every box and the Media tab, whose owner becomes slot -1, meaning no stored record.
// Clearing the selection and the current row makes SelectedSlot return -1, so the next Apply adds
// a record. Signals are blocked so ShowSelected does not run, and the General tab comes to the
// front.
void PlacePage::NewRecord()
{
    for (QLineEdit* box : {name_, tags_, alt_})
        box->clear();
    notes_->clear();
    media_->Clear();
    media_->SetOwner({RecordKind(), -1});
    {
        const QSignalBlocker blocker(list_);
        list_->clearSelection();
        list_->setCurrentItem(nullptr);
    }
    tabs_->setCurrentIndex(0);
}

// The record stays in its slot with an empty name, so the other rows' slots keep their meaning,
// and ShowRecords skips it later; the row is deleted with signals blocked, then NewRecord empties
// the editor.
void PlacePage::DeleteRecord()
{
    const int slot = SelectedSlot();
    if (slot < 0)
        return;
    {
        const QSignalBlocker blocker(list_);
        delete RowOfSlot(list_, slot);
    }
    Record(slot).Name.clear();
    context_.project.MarkChanged();
    NewRecord();
}

void PlacePage::ApplyRecord()
{
    // The record starts from defaults and only these five fields come from the boxes, so
    // overwriting a slot resets any other location field it had.
    tLocRec record;
    record.Name = ToCoreText(name_->text());
    record.Tags = ToCoreText(tags_->text());
    record.Alt = ToCoreText(alt_->text());
    record.Notes = MemoLines(notes_);
    record.Media = media_->Paths();
    if (kind_ == Kind::Location && record.Name.empty()) {
        context_.prompts.Message(QStringLiteral("You must at least supply a Location Name"));
        return;
    }
    // With a row selected the record is overwritten in place; with none, a new slot is taken.
    int slot = SelectedSlot();
    QTreeWidgetItem* row = nullptr;
    if (slot >= 0) {
        Record(slot) = record;
        row = RowOfSlot(list_, slot);
    } else {
        const std::optional<std::int32_t> added = Add(record);
        if (!added) {
            context_.prompts.Message(tr("A project holds at most 251 %1s. Delete one and save the project "
                                        "before adding another.")
                                         .arg(NamesOf(kind_).noun),
                                     Prompts::Icon::Warning);
            return;
        }
        slot = *added;
        // The blocker lasts to the end of this branch, so neither the new row nor selecting it
        // runs ShowSelected, and the editor is not reloaded over what was typed.
        const QSignalBlocker blocker(list_);
        // The row starts blank and is named below, the same way an overwritten row is.
        row = NewRow(slot, QString());
        // The new record stays selected, so a second Apply stores into it instead of adding it again.
        list_->setCurrentItem(row);
        // From here on the Media tab treats the new slot as its own record.
        media_->SetOwner({RecordKind(), slot});
    }
    // Both branches rename the row, so an edited name shows at once.
    row->setText(0, ToQString(record.Name));
    context_.project.MarkChanged();
}

void PlacePage::TabChanged()
{
    media_->ApplyRememberedResize();
}

}  // namespace penmoor::ui
