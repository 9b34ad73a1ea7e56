#pragma once
// "Project Settings": the open project's header. The window copies the header in, and on OK
// copies the dialog's values back; the project file gets them at the next save.

#include "core/storage/TBigIniFile.h"
#include "core/storage/TProjectFile.h"

#include <QDialog>

#include <array>
#include <filesystem>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;

namespace penmoor::ui {

class PageButtons;
class Prompts;

class TfrmProject : public QDialog {
    Q_OBJECT
  public:
    TfrmProject(Prompts& prompts, std::filesystem::path settingsFile, QWidget* parent = nullptr);

    // characterNames: the short name of every character slot, deleted ones as empty names.
    void SetHeader(const TProjectFile& header, const StringList& characterNames);
    void CopyInto(TProjectFile& header) const;

    // The rating scheme's list, in stored order.
    static QStringList RatingNames();

  public Q_SLOTS:
    void btnGeneralClick();
    void btnOverviewClick();
    void btnAuthorsNotesClick();
    void btnRatingsClick();
    void btnSettingsClick();
    void cboDisclaimerTypeClick();
    void Button4Click();  // "Reset to Defaults"
    void Label6Click();

  private:
    void FormCreate();
    QWidget* BuildPage(const char* name, const QString& title);
    QWidget* BuildGeneralPage();
    QWidget* BuildOverviewPage();
    QWidget* BuildAuthorsNotesPage();
    QWidget* BuildRatingsPage();
    QWidget* BuildSettingsPage();

    Prompts& prompts_;
    std::filesystem::path settingsFile_;

    QStackedWidget* pcProject = nullptr;
    PageButtons* pageButtons_ = nullptr;
    QLineEdit* txtTitle = nullptr;
    QLineEdit* txtAuthor = nullptr;
    QPlainTextEdit* memProjectDesc = nullptr;
    QPlainTextEdit* memAuthorBio = nullptr;
    QLineEdit* txtDistribution = nullptr;
    QLineEdit* txtWebsite = nullptr;
    QLineEdit* txtEMail = nullptr;
    QLineEdit* txtWarnings = nullptr;
    std::array<QComboBox*, 3> cboCats{};  // cboCat01, cboCat02, cboCat03
    QComboBox* cboCat4 = nullptr;         // the rating
    QLabel* Label6 = nullptr;
    QComboBox* cboDisclaimerType = nullptr;
    QPlainTextEdit* memDisclaimer = nullptr;
    QPlainTextEdit* memAuthorsNotes = nullptr;
    std::array<QLineEdit*, 4> txtRatings{};  // txtRatingOne ... txtRatingFour
    QComboBox* cboDefaultVP = nullptr;
};

}  // namespace penmoor::ui
