#pragma once
// The content of the scene's property panel pnlProp, below the scene editor: a small navigator (TreeView1) beside
// the detail pages (pgScene): General with Basic, Threads, Timeline and Rating; Description;
// Characters, Locations and Items; Notes; Goals. It shows a SceneNodeData and collects it back.

#include "core/outline/SceneNodeData.h"

#include <QDate>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QScrollBar;
class QStackedWidget;
class QToolButton;
class QTreeWidget;

namespace penmoor::ui {

class CastListEditor;
class RadioGroup;

class ScenePropertyPanel : public QWidget {
    Q_OBJECT
  public:
    explicit ScenePropertyPanel(QWidget* parent = nullptr);

    // Empties every field (the first step of showing a scene).
    void ClearFields();
    // Fills the fields from the stored page; the thread list gives the items of chkThreads.
    void ShowScene(const SceneNodeData& stored, const StringList& threads);
    // The fields as stored; WordCOunt and KPress are left at 0 for the caller to set.
    SceneNodeData Collect() const;
    // The navigator and the detail pages go back to their first page.
    void ShowFirstPages();

    // The choices offered: viewpoints and available names (slot order, deleted slots empty).
    void SetNameLists(const StringList& characters, const StringList& locations, const StringList& items);
    void SetThreads(const StringList& threads);
    void SetRatingCaptions(const std::array<QString, 4>& captions);

    // The calendar the date buttons open; replaceable so tests need no modal dialog.
    std::function<std::optional<QDate>(const QDate& initial)> datePicker;

    // Empties the viewpoint box's text.
    void ClearViewpoint();

  public Q_SLOTS:
    void TreeView1Click();
    void tsDetails_GeneralShow();
    void btnGetDateStartClick();
    void btnGetDateEndClick();

  private:
    void BuildNavigator();
    void BuildGeneral();
    void BuildThreads();
    void BuildTimeline();
    void BuildRatings();
    void BuildCastPages();
    void BuildTextPages();
    void PickDate(QLineEdit* box);

    QTreeWidget* TreeView1 = nullptr;
    QStackedWidget* pgScene = nullptr;
    QWidget* tsDetails = nullptr;
    QStackedWidget* PageControl4 = nullptr;
    QWidget* tsDetails_General = nullptr;
    QWidget* tsDetails_Threads = nullptr;
    QWidget* tsDetails_Timeline = nullptr;
    QWidget* tsDetails_Ratings = nullptr;
    QWidget* tsDescription = nullptr;
    QWidget* tsCharacters = nullptr;
    QWidget* tsLocations = nullptr;
    QWidget* tsItems = nullptr;
    QWidget* tsSceneNotes = nullptr;
    QWidget* tsGoals = nullptr;

    RadioGroup* rdoSceneType = nullptr;
    RadioGroup* rdoImportance = nullptr;
    QComboBox* cboSceneStatus = nullptr;
    QComboBox* cboViewpoint = nullptr;
    QListWidget* chkThreads = nullptr;
    QLineEdit* txtStartDate = nullptr;
    QLineEdit* txtEndDate = nullptr;
    QLineEdit* txtStartTime = nullptr;
    QLineEdit* txtEndTime = nullptr;
    QToolButton* btnGetDateStart = nullptr;
    QToolButton* btnGetDateEnd = nullptr;
    std::array<QLabel*, 4> lbRating{};      // lbRatingOne ... lbRatingFour
    std::array<QScrollBar*, 4> sbRating{};  // sbRating01 ... sbRating04
    QPlainTextEdit* memDescription = nullptr;
    CastListEditor* characters = nullptr;  // lbCharactersInScene, lbCharOut
    CastListEditor* locations = nullptr;   // lbLocationsInScenes, lbLocationsOut
    CastListEditor* items = nullptr;       // lbItemsInScene, lbItemsOut
    QPlainTextEdit* memSceneNotes = nullptr;
    QLineEdit* txtGoalOne = nullptr;
    QLineEdit* txtGoalTwo = nullptr;
    QLineEdit* txtGoalThree = nullptr;
    // Hidden: the time spent on the scene, kept up to date by the scene timer.
    QLineEdit* txtTimerDays = nullptr;
    QLineEdit* txtTimerHours = nullptr;
    QLineEdit* txtTimerMinutes = nullptr;
    QLineEdit* txtTimerSeconds = nullptr;
};

}  // namespace penmoor::ui
