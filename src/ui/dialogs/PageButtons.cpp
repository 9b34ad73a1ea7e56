/*
 * Turns a list of pages into a column of exclusive, checkable buttons that switch a
 * QStackedWidget. Each entry's button gets the id of its position and its page is appended to the
 * stack, so on a stack that starts empty button id i and page i match. Clicks go straight to
 * setCurrentIndex, and the stack's currentChanged comes back to PagesChanged, so a page shown by
 * Show or by any other caller also presses its button.
 */
#include "ui/dialogs/PageButtons.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace penmoor::ui {

PageButtons::PageButtons(QStackedWidget* pages, const std::vector<Page>& entries, QWidget* parent)
    : QWidget(parent), pages_(pages), group_(new QButtonGroup(this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    group_->setExclusive(true);
    int index = 0;
    for (const Page& entry : entries) {
        auto* button = new QPushButton(entry.caption, this);
        button->setObjectName(QString::fromLatin1(entry.buttonName));
        button->setCheckable(true);
        button->setMinimumSize(110, 34);
        // The shown page's button reads in bold too: a pressed button alone is faint in some styles.
        button->setStyleSheet(QStringLiteral("QPushButton:checked { font-weight: bold; }"));
        group_->addButton(button, index++);
        column->addWidget(button);
        pages_->addWidget(entry.page);
    }
    column->addStretch(1);
    connect(group_, &QButtonGroup::idClicked, pages_, &QStackedWidget::setCurrentIndex);
    connect(pages_, &QStackedWidget::currentChanged, this, &PageButtons::PagesChanged);
    // The first addWidget on an empty stack makes page 0 current before currentChanged is
    // connected, so the starting page's button is pressed here by hand.
    PagesChanged(pages_->currentIndex());
}

QPushButton* PageButtons::Button(int index) const
{
    return qobject_cast<QPushButton*>(group_->button(index));
}

void PageButtons::Show(int index)
{
    pages_->setCurrentIndex(index);
}

void PageButtons::PagesChanged(int index)
{
    // An index with no button, such as -1 from an emptied stack, finds nothing and leaves the
    // column as it is.
    if (QAbstractButton* button = group_->button(index))
        button->setChecked(true);
}

}  // namespace penmoor::ui
