#pragma once
// A strip of figure sections above a report list, such as "Total: 12,345 | Count: 8 | ...".

#include <QFrame>
#include <QList>

class QLabel;

namespace penmoor::ui {

class HeaderStrip : public QFrame {
    Q_OBJECT
  public:
    explicit HeaderStrip(int sections, QWidget* parent = nullptr);

    int SectionCount() const { return static_cast<int>(sections_.size()); }
    QString SectionText(int index) const;
    void SetSectionText(int index, const QString& text);

  private:
    QList<QLabel*> sections_;
};

}  // namespace penmoor::ui
