#pragma once
// The new-project wizard: the project file, the story's name and author, its details; Finish
// makes the project's folders, saves the blank project there and opens it.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace penmoor::ui {

class ProjectFileBox;
class ProjectStorage;

class TfrmNewProjectWizard : public QDialog {
    Q_OBJECT
  public:
    // Finish saves and opens the new project through `storage`, which also gives the defaults.
    TfrmNewProjectWizard(ProjectStorage& storage, QWidget* parent);

  public Q_SLOTS:
    void btnNextClick();
    void btnBackClick();
    void feProjectChange();
    void btnFinishClick();

  private:
    void FormCreate();
    void UpdateButtons();

    ProjectStorage& storage_;
    QStackedWidget* PageControl1 = nullptr;
    QWidget* tsNPIntro = nullptr;
    QWidget* tsDetailsOne = nullptr;
    QWidget* tsFinal = nullptr;
    ProjectFileBox* feProject = nullptr;
    QLabel* txtProjFolder = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtAuthor = nullptr;
    QPlainTextEdit* memDetails = nullptr;
    QPushButton* btnHelp = nullptr;
    QPushButton* btnBack = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnFinish = nullptr;
};

}  // namespace penmoor::ui
