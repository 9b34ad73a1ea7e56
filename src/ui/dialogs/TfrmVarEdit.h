#pragma once
// The variables dialog "Variables": the list of named values that the exports put in place of
// $name$, for the project (its project file) or for every project (the settings file).
// The list is read from the file each time the dialog opens and written back only on OK.

#include "core/publish/TemplateTags.h"

#include <QDialog>

#include <filesystem>
#include <functional>
#include <vector>

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace penmoor::ui {

class Prompts;

class TfrmVarEdit : public QDialog {
    Q_OBJECT
  public:
    TfrmVarEdit(Prompts& prompts, QWidget* parent = nullptr);

    void SetVariables(const std::vector<TemplateVariable>& variables);
    std::vector<TemplateVariable> Variables() const;

    // Reads the file's variables, runs the dialog (run returns true for OK) and on OK writes the
    // list back. With no file (no project open) nothing is read or written. Throws IoError.
    static void EditFile(const std::filesystem::path& file, Prompts& prompts, QWidget* parent,
                         const std::function<bool(TfrmVarEdit&)>& run);

  public Q_SLOTS:
    void lvVArsClick();
    void BitBtn1Click();  // &Add
    void BitBtn2Click();  // &Delete
    void BitBtn3Click();  // &Apply/Save

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Prompts& prompts_;
    QLineEdit* txtVarName = nullptr;
    QLineEdit* txtVarValue = nullptr;
    QTreeWidget* lvVArs = nullptr;
};

}  // namespace penmoor::ui
