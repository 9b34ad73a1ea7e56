#pragma once
// "Options": the program-wide defaults. The three defaults for new projects, the converter
// folder, the two switches and the Editor page's choices are copied in and out by the window
// that opens the dialog (they reach the settings file when the program closes); the disclaimer
// library, the category list and the spelling choices (language, words in capitals) are written
// into the settings file by the dialog itself on Ok, and the window's spell checker rereads them.

#include "core/spelling/SpellingSettings.h"
#include "core/storage/AppSettings.h"

#include <QDialog>

#include <filesystem>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;
class QStackedWidget;
class QTabWidget;

namespace penmoor {
class TBigIniFile;
}

namespace penmoor::ui {

class PageButtons;
class Prompts;

class TfrmOptions : public QDialog {
    Q_OBJECT
  public:
    TfrmOptions(Prompts& prompts, std::filesystem::path settingsFile, QWidget* parent = nullptr);

    // The values the window keeps, into the controls and back.
    void SetValues(const AppSettings& settings);
    void CopyValuesInto(AppSettings& settings) const;
    // The spelling choices in effect (the language the checker uses, not only a stored one).
    void SetSpelling(const spelling::SpellingSettings& spelling);

  public Q_SLOTS:
    void btnGeneralClick();
    void btnEditorClick();
    void btnProjectClick();
    void btnReportsClick();
    void btnToolsClick();
    void cboDiscChange();
    void Button4Click();  // "+": store the disclaimer
    void Button6Click();  // add a category
    void Button7Click();  // delete the selected category
    void Button8Click();  // edit the selected category
    void Button1Click();  // Ok
    void feCalibreAcceptFileName(const QString& fileName);
    void feCalibreChange();
    void Label7Click();

  private:
    void FormCreate();
    QWidget* BuildGeneralPage();
    QWidget* BuildDisclaimerTab();
    QWidget* BuildCategoryTab();
    QWidget* BuildDirectoryTab();
    QWidget* BuildEditorPage();
    QWidget* BuildProjectPage();
    QWidget* BuildTitledPage(const char* name, const QString& title, QWidget* body);
    void BrowseForConverter();
    void FillSpellingLanguages();
    // The settings file's spelling section with the Editor page's choices.
    void WriteSpelling(TBigIniFile& settings) const;

    Prompts& prompts_;
    std::filesystem::path settingsFile_;

    QStackedWidget* pcOptions = nullptr;
    PageButtons* pageButtons_ = nullptr;
    QLineEdit* txtDefaultAuthor = nullptr;
    QLineEdit* txtDefaultWWW = nullptr;
    QLineEdit* txtDefaultEMail = nullptr;
    QTabWidget* pcGeneral = nullptr;
    QComboBox* cboDisc = nullptr;
    QPlainTextEdit* memDisc = nullptr;
    QListWidget* cboCat = nullptr;
    QLineEdit* feCalibre = nullptr;
    QLabel* Label7 = nullptr;
    QComboBox* cboTheme = nullptr;
    QFontComboBox* cboSceneFont = nullptr;
    QSpinBox* spnSceneFontSize = nullptr;
    QComboBox* cboSpellLanguage = nullptr;
    QCheckBox* chkSkipCapitals = nullptr;
    QCheckBox* chkWarnTags = nullptr;
    QCheckBox* chkAutoAuto = nullptr;
    QLineEdit* txtVersionFile = nullptr;
};

}  // namespace penmoor::ui
