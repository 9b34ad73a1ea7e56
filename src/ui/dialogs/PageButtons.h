#pragma once
// A column of page buttons beside a page stack without tabs: a click shows its page, and the
// button of the page shown is down whatever showed it.

#include <QString>
#include <QWidget>

#include <vector>

class QButtonGroup;
class QPushButton;
class QStackedWidget;

namespace penmoor::ui {

class PageButtons : public QWidget {
    Q_OBJECT
  public:
    struct Page {
        const char* buttonName;
        QString caption;
        QWidget* page;
    };

    PageButtons(QStackedWidget* pages, const std::vector<Page>& entries, QWidget* parent);

    QPushButton* Button(int index) const;
    void Show(int index);

  private:
    // Puts the button of the shown page down.
    void PagesChanged(int index);

    QStackedWidget* pages_;
    QButtonGroup* group_;
};

}  // namespace penmoor::ui
