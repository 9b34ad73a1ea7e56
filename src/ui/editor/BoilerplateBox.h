#pragma once
// cboBoilerPlates, the boilerplate box of the style tool bar: lists the passages of the settings
// home's Boilerplates folder each time it opens, and puts the chosen one into the editor with its
// prompt markers answered; SaveEditor keeps the editor's content as a new passage.

#include "core/editor/RichDocument.h"

#include <QComboBox>

#include <filesystem>
#include <functional>

namespace penmoor::ui {

class Prompts;

class BoilerplateBox : public QComboBox {
    Q_OBJECT
  public:
    BoilerplateBox(Prompts& prompts, const std::filesystem::path& settingsHome, QWidget* parent = nullptr);

    // The editor's content, and putting a document in its place.
    std::function<RichDocument()> editorDocument;
    std::function<void(const RichDocument&)> showDocument;

    std::filesystem::path Folder() const;

  public Q_SLOTS:
    // Edit > "Add Current Editor To Boiler Plates".
    void btnAddBoilerClick();
    void cboBoilerPlatesDropDown();
    void cboBoilerPlatesChange();

  Q_SIGNALS:
    void StatusText(const QString& text);

  protected:
    void showPopup() override;

  private:
    Prompts& prompts_;
    const std::filesystem::path& settingsHome_;
};

}  // namespace penmoor::ui
