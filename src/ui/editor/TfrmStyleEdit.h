#pragma once
// The style dialog "Add Style": a new text style from the attributes of the editor's selection.

#include "core/editor/RichDocument.h"
#include "core/editor/TextStyle.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace penmoor::ui {

class TfrmStyleEdit : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmStyleEdit(QWidget* parent = nullptr);

    // Fills the boxes from the selection's attributes; sizes is the editor's size list.
    void Fill(const CharFormat& format, Alignment alignment, bool bullets, const QStringList& sizes);

    QString Name() const;
    // The style as the boxes give it.
    TextStyle Style() const;

  private:
    static QComboBox* ColorBox(QWidget* parent, const char* name);
    static void SelectColor(QComboBox* box, const QColor& color);
    static QColor ColorOf(const QComboBox* box);

    QLineEdit* txtName = nullptr;
    QComboBox* cboFontName = nullptr;
    QComboBox* cboFontSize = nullptr;
    QComboBox* cboBackColor = nullptr;
    QComboBox* cboForeColor = nullptr;
    QCheckBox* chkBold = nullptr;
    QCheckBox* chkItalic = nullptr;
    QCheckBox* chkUnderline = nullptr;
    QCheckBox* chkBullets = nullptr;
    QComboBox* cboAlign = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnClose = nullptr;
};

}  // namespace penmoor::ui
