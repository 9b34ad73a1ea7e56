#pragma once
// The template picker: the templates of the templates folder as large icons, and the name of the
// new project file.

#include <QDialog>

#include <filesystem>

class QListWidget;

namespace penmoor::ui {

class ProjectFileBox;

class TfrmNewFromTemplate : public QDialog {
    Q_OBJECT
  public:
    TfrmNewFromTemplate(const std::filesystem::path& templatesFolder, QWidget* parent);

    // The template clicked last; empty until one is.
    std::filesystem::path SelectedTemplate() const { return selected_; }
    // The new project file's name as entered; empty until one is.
    QString NewFileName() const;

  public Q_SLOTS:
    void lvTemplatesClick();

  private:
    void FormCreate();

    QListWidget* lvTemplates = nullptr;
    ProjectFileBox* feNewFilename = nullptr;
    std::filesystem::path templatesFolder_;
    std::filesystem::path selected_;
};

}  // namespace penmoor::ui
