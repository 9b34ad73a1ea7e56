#pragma once
// The Locations page (tsEditorLocations) and the Items page (tsEditorItems): a tool bar, the list
// (lvLocations, lvItems) in the order records were added with a "Used In" column, the tabbed
// editor (pcLoc, pcItems: General and Media) and "&Apply" (btnLocApply, btnLocApply1).
//
// The two differ where the records' use differs: a location needs a name to be applied, while an
// item may be applied with an empty name (it then counts as deleted and the next save drops it).

#include "core/bible/CastMatcher.h"
#include "core/storage/tLocRec.h"

#include <QWidget>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace penmoor::ui {

struct BibleContext;
class MediaTab;

class PlacePage : public QWidget {
    Q_OBJECT
  public:
    enum class Kind { Location, Item };

    PlacePage(BibleContext& context, Kind kind, QWidget* parent = nullptr);

    Kind PageKind() const { return kind_; }
    // Rebuilds the rows from the project's records (an open, a new project).
    void ShowRecords();
    // Fills the "Used In" cells, by slot.
    void SetUsedIn(const std::vector<std::int32_t>& usedIn);
    // The slot of the selected row; -1 when none is selected.
    int SelectedSlot() const;
    // Selects the record in the slot and gives the box that shows its field of the key (a key of
    // PlaceTextFields()); null when there is no such record or field.
    QWidget* ShowField(int slot, std::string_view key);
    // The free-text memo (the record's notes).
    QPlainTextEdit* Memo() const { return notes_; }

  public Q_SLOTS:
    void ShowSelected();  // lvLocationsClick, lvItemsClick
    void NewRecord();     // btnAddLocationsClick, btnAddLocations1Click
    void DeleteRecord();  // btnDelLocationsClick, btnDelLocations1Click
    void ApplyRecord();   // btnLocApplyClick, btnLocApply1Click
    void TabChanged();    // pcLocChange, pcItemsChange

  Q_SIGNALS:
    void AutoDetectWanted();
    // "Rename Everywhere" for the record in the slot (-1: none selected).
    void RenameEverywhereWanted(int slot);

  private:
    CastKind RecordKind() const;
    std::int32_t LastIndex() const;
    tLocRec& Record(std::int32_t slot);
    std::optional<std::int32_t> Add(const tLocRec& record);
    QTreeWidgetItem* NewRow(int slot, const QString& name);

    BibleContext& context_;
    Kind kind_;

    QTreeWidget* list_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* tags_ = nullptr;
    QLineEdit* alt_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    MediaTab* media_ = nullptr;
};

}  // namespace penmoor::ui
