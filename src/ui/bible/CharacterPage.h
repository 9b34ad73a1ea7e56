#pragma once
// The Characters page (tsEditorCharacters): a tool bar, the list lvChars, the tabbed editor pcChar
// (General, Description, Media, Goals, Biography, Personality, Notes) and "&Apply".
//
// Each row of lvChars carries its record's slot index, the record's identity while the project is
// open; rows are sorted by the sort column ignoring case, the usage columns by number. Apply stores
// the editor into the selected row's slot, or adds a character when no row is selected. Deleting
// empties the slot's short name; the save leaves the slot out.

#include "core/bible/UsageColumns.h"
#include "core/storage/TCharRec.h"

#include <QWidget>

#include <string_view>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace penmoor::ui {

struct BibleContext;
class MediaTab;
class RadioGroup;

class CharacterPage : public QWidget {
    Q_OBJECT
  public:
    enum Column { ShortNameColumn, FullNameColumn, UsedIn, ViewpointScenes, VpWordCount, UsedInWc, UsePercent };

    explicit CharacterPage(BibleContext& context, QWidget* parent = nullptr);

    // Rebuilds the rows from the project's characters (an open, a new project).
    void ShowCharacters();
    // Fills the usage cells, by slot.
    void SetUsage(const std::vector<CharacterUsage>& usage);
    // The slot of the selected row; -1 when none is selected.
    int SelectedSlot() const;
    // The editor's content as a record.
    TCharRec Collect() const;
    // Selects the character in the slot and gives the box that shows its field of the key (a key of
    // CharacterTextFields()); null when there is no such character or field.
    QWidget* ShowField(int slot, std::string_view key);
    // The free-text memos (goals, biography, personality, notes).
    QList<QPlainTextEdit*> Memos() const { return {memGoals, memBiography, memPersonality, memNotes}; }

  public Q_SLOTS:
    void lvCharsClick();
    void ToolButton7Click();   // new character
    void ToolButton15Click();  // delete character
    void btnCharApplyClick();
    void lvCharsColumnClick(int column);
    void pcCharChange();
    void ClearCharacterPage();

  Q_SIGNALS:
    // A character was added or renamed: the name lists other pages offer are out of date.
    void NamesChanged();
    void AutoDetectWanted();
    // "Rename Everywhere" for the character in the slot (-1: none selected).
    void RenameEverywhereWanted(int slot);

  private:
    void BuildToolBar();
    void BuildList();
    void BuildEditor();
    QWidget* BuildGeneralTab();
    QWidget* BuildDescriptionTab();
    QPlainTextEdit* AddMemoTab(const char* name, const QString& title);
    void Fill(const TCharRec& record);
    QTreeWidgetItem* NewRow(int slot);
    void Sort();

    BibleContext& context_;
    int sortColumn_ = ShortNameColumn;

    QTreeWidget* lvChars = nullptr;
    QTabWidget* pcChar = nullptr;
    MediaTab* media_ = nullptr;
    QToolButton* btnAutoAddChars = nullptr;

    struct TextBox {
        QLineEdit* box;
        std::string TCharRec::*field;
    };
    struct ChoiceBox {
        QComboBox* box;
        std::string TCharRec::*field;
    };
    std::vector<TextBox> textBoxes_;
    std::vector<ChoiceBox> choiceBoxes_;
    RadioGroup* rgType = nullptr;
    RadioGroup* rgGender = nullptr;
    QCheckBox* chkProtagonist = nullptr;
    QCheckBox* chkAntagonist = nullptr;
    QCheckBox* chkLoveInterest = nullptr;
    QCheckBox* chkFiller = nullptr;
    QCheckBox* chkPiercings = nullptr;
    QLineEdit* edtPiercingWhere = nullptr;
    QLineEdit* edtComplexion = nullptr;
    QComboBox* cbMarital = nullptr;
    QComboBox* cbChildren = nullptr;
    QComboBox* cbEducation = nullptr;
    QComboBox* cbEyeWear = nullptr;
    QPlainTextEdit* memGoals = nullptr;
    QPlainTextEdit* memBiography = nullptr;
    QPlainTextEdit* memPersonality = nullptr;
    QPlainTextEdit* memNotes = nullptr;
};

}  // namespace penmoor::ui
