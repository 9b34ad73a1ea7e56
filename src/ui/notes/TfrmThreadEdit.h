#pragma once
// The Thread Editor: the project's story threads in a list (cboThread) with Add, Delete and Edit.
// It edits a ThreadListEdit, which remembers where each thread stood, so that the scenes' marks can
// follow their threads when the edit is applied.

#include "core/notes/ThreadListEdit.h"

#include <QDialog>

class QListWidget;

namespace penmoor::ui {

class Prompts;

class TfrmThreadEdit : public QDialog {
    Q_OBJECT
  public:
    TfrmThreadEdit(ThreadListEdit& edit, Prompts& prompts, QWidget* parent = nullptr);

  public Q_SLOTS:
    void Button6Click();  // Add
    void Button7Click();  // Delete
    void Button8Click();  // Edit

  private:
    void FillList(int selectRow);

    ThreadListEdit& edit_;
    Prompts& prompts_;
    QListWidget* cboThread = nullptr;
};

}  // namespace penmoor::ui
