#pragma once
// The welcome page tsBlank, shown while no node's page is: the logo, the version and a short
// introduction (Memo1) in a readable measure.

#include <QWidget>

class QPlainTextEdit;

namespace penmoor::ui {

class WelcomePage : public QWidget {
    Q_OBJECT
  public:
    explicit WelcomePage(QWidget* parent = nullptr);

    // Re-wraps the introduction at the page's width.
    void Rewrap();

  private:
    QPlainTextEdit* Memo1 = nullptr;
};

}  // namespace penmoor::ui
