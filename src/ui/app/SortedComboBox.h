#pragma once
// A combo box whose items stay sorted as text (without regard to case); equal items may repeat.
// Add items through AddSorted only.

#include <QComboBox>

namespace penmoor::ui {

class SortedComboBox : public QComboBox {
    Q_OBJECT
  public:
    using QComboBox::QComboBox;

    void AddSorted(const QString& text);
    QStringList Items() const;
};

}  // namespace penmoor::ui
