#pragma once
// A file name box with a "..." button that opens a save box for project files: the wizard's
// feProject and the template picker's feNewFilename.

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace penmoor::ui {

// The filter every box that picks a project file offers: "Penmoor Project (*.penmoorProj)".
QString ProjectFileQtFilter();

class ProjectFileBox : public QWidget {
    Q_OBJECT
  public:
    // title: the save box's title; confirmOverwrite: ask before choosing an existing file.
    ProjectFileBox(const QString& title, bool confirmOverwrite, QWidget* parent = nullptr);

    QString FileName() const;
    // Sets the name as if chosen (".penmoorProj" is added when it has no extension).
    void SetFileName(const QString& fileName);

  Q_SIGNALS:
    void FileNameChanged(const QString& fileName);

  private:
    void Browse();

    QLineEdit* edit = nullptr;
    QToolButton* button = nullptr;

    QString title_;
    bool confirmOverwrite_;
};

}  // namespace penmoor::ui
