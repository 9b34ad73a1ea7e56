#pragma once
// hcScene, the header bar under the scene editor: eight sections of fixed width that show the
// scene's speed, words, time, the modified mark and the key states. A click on a section says
// which one.

#include <QFrame>

#include <vector>

class QLabel;

namespace penmoor::ui {

class SceneHeaderBar : public QFrame {
    Q_OBJECT
  public:
    explicit SceneHeaderBar(QWidget* parent = nullptr);

    static constexpr int kSectionCount = 8;
    QString SectionText(int index) const;
    void SetSectionText(int index, const QString& text);
    QLabel* Section(int index) const { return sections_.at(static_cast<std::size_t>(index)); }

  Q_SIGNALS:
    void SectionClicked(int index);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::vector<QLabel*> sections_;
};

}  // namespace penmoor::ui
