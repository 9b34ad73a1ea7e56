/*
 * Builds a sunken panel holding a row of mouse-selectable labels, with a vertical rule between
 * neighbours, and lets callers read or set each label's text by its index. An index outside the
 * list reads as an empty string and is ignored when set.
 */
#include "ui/outline/HeaderStrip.h"

#include <QHBoxLayout>
#include <QLabel>

namespace penmoor::ui {

HeaderStrip::HeaderStrip(int sections, QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(0);
    // With zero or fewer sections the loop adds nothing and the row holds only its stretch; a rule
    // precedes every label but the first.
    for (int i = 0; i < sections; ++i) {
        if (i > 0) {
            auto* rule = new QFrame(this);
            rule->setFrameShape(QFrame::VLine);
            rule->setFrameShadow(QFrame::Sunken);
            row->addWidget(rule);
        }
        auto* section = new QLabel(this);
        section->setObjectName(QStringLiteral("section%1").arg(i));
        section->setContentsMargins(10, 3, 10, 3);
        section->setTextInteractionFlags(Qt::TextSelectableByMouse);
        section->setMinimumWidth(8);  // a narrow window clips the figures rather than growing
        row->addWidget(section);
        sections_.append(section);
    }
    // The trailing stretch keeps the labels packed at the left instead of spreading them over the
    // width.
    row->addStretch(1);
}

QString HeaderStrip::SectionText(int index) const
{
    // QList::value yields a null pointer for an out-of-range index, so a bad index returns an
    // empty QString instead of dereferencing.
    return sections_.value(index) ? sections_.value(index)->text() : QString();
}

void HeaderStrip::SetSectionText(int index, const QString& text)
{
    if (QLabel* section = sections_.value(index))
        section->setText(text);
}

}  // namespace penmoor::ui
