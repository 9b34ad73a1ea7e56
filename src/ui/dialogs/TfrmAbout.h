#pragma once
// "About Penmoor": a tree of page titles beside the pages (the program, thanks, links,
// donations, updates). The updates page compares this build's version with the version file on
// the product's site; "Get Update" opens the download page in the browser, nothing is
// downloaded or run.

#include "core/storage/AppSettings.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;

namespace penmoor::ui {

class Prompts;
class UpdateChecker;
struct UpdateAnswer;

class TfrmAbout : public QDialog {
    Q_OBJECT
  public:
    TfrmAbout(Prompts& prompts, const AppSettings& settings, QWidget* parent = nullptr);

    UpdateChecker& Checker() const { return *checker_; }
    static QString LocalVersion();

  public Q_SLOTS:
    void tvAboutClick();
    void BitBtn2Click();  // "&Check Update"
    void btnGetUpdateClick();

  private:
    QWidget* BuildTextPage(const char* name, const QString& html);
    QWidget* BuildUpdatesPage();
    void UpdateAnswered(const UpdateAnswer& answer);
    void ShowOnlineVersion(const QString& version, const QColor& colour);

    Prompts& prompts_;
    QString versionFile_;
    QString downloadPage_;
    UpdateChecker* checker_;

    QTreeWidget* tvAbout = nullptr;
    QStackedWidget* pcAbout = nullptr;
    QLineEdit* txtLocalVersion = nullptr;
    QLineEdit* txtOnlineVersion = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* btnGetUpdate = nullptr;
    QPlainTextEdit* memUpdate = nullptr;
};

}  // namespace penmoor::ui
