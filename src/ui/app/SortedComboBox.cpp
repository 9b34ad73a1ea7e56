/*
 * AddSorted inserts each text before the first item that compares greater, ignoring case, so it
 * lands after any equal ones; adding "b" to [A, B, c] gives index 2.
 */
#include "ui/app/SortedComboBox.h"

namespace penmoor::ui {

void SortedComboBox::AddSorted(const QString& text)
{
    int index = count();
    for (int i = 0; i < count(); ++i) {
        if (QString::compare(text, itemText(i), Qt::CaseInsensitive) < 0) {
            index = i;
            break;
        }
    }
    insertItem(index, text);
}

QStringList SortedComboBox::Items() const
{
    QStringList items;
    items.reserve(count());
    for (int i = 0; i < count(); ++i)
        items.append(itemText(i));
    return items;
}

}  // namespace penmoor::ui
