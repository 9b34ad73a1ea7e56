/*
 * Builds a titled row of radio buttons held in a QButtonGroup whose button IDs equal the item
 * indexes. ItemIndex and SetItemIndex work directly on those IDs.
 */
#include "ui/outline/RadioGroup.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

namespace penmoor::ui {

RadioGroup::RadioGroup(const QString& title, const QStringList& items, QWidget* parent) : QGroupBox(title, parent)
{
    buttons_ = new QButtonGroup(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, 10, 6);
    row->setSpacing(16);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        button->setObjectName(QStringLiteral("item%1").arg(i));
        // ID i for item i, so checkedId gives the item index with no mapping.
        buttons_->addButton(button, i);
        row->addWidget(button);
    }
    row->addStretch(1);
}

int RadioGroup::ItemIndex() const
{
    return buttons_->checkedId();
}

void RadioGroup::SetItemIndex(int index)
{
    if (QAbstractButton* button = buttons_->button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group cannot uncheck its last button directly.
    buttons_->setExclusive(false);
    for (QAbstractButton* button : buttons_->buttons())
        button->setChecked(false);
    buttons_->setExclusive(true);
}

int RadioGroup::Count() const
{
    return static_cast<int>(buttons_->buttons().size());
}

}  // namespace penmoor::ui
