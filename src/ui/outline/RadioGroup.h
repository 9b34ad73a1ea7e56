#pragma once
// A titled group of radio buttons with an item index (-1 when none is checked).

#include <QGroupBox>

class QButtonGroup;

namespace penmoor::ui {

class RadioGroup : public QGroupBox {
    Q_OBJECT
  public:
    RadioGroup(const QString& title, const QStringList& items, QWidget* parent = nullptr);

    int ItemIndex() const;
    // An index outside the items checks none.
    void SetItemIndex(int index);
    int Count() const;

  private:
    QButtonGroup* buttons_ = nullptr;
};

}  // namespace penmoor::ui
