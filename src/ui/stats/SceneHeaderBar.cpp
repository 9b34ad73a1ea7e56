/*
 * Builds the header bar's eight labels in one row from the kSections table; a label's index in the
 * table is its section index. The bar installs itself as event filter on each label and turns a
 * mouse press on a label into SectionClicked with that label's index.
 */
#include "ui/stats/SceneHeaderBar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>
#include <array>

namespace penmoor::ui {
namespace {

// A section's least width in pixels, whether its text is centred, and the text it starts with.
struct SectionLayout {
    int width;
    bool centred;
    const char* initialText;
};

// The order here fixes the indices that SetSectionText, SectionText and SectionClicked use.
constexpr std::array<SectionLayout, SceneHeaderBar::kSectionCount> kSections = {{
    {80, false, "WPM:"},
    {100, false, "KPH:"},
    {125, true, "Words:"},
    {85, true, "00-00:00:00"},
    {60, false, "Modified"},
    {35, false, "Ins"},
    {35, false, "Caps"},
    {35, false, "Num"},
}};

}  // namespace

SceneHeaderBar::SceneHeaderBar(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("hcScene"));
    setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (std::size_t i = 0; i < kSections.size(); ++i) {
        auto* section = new QLabel(QString::fromLatin1(kSections[i].initialText), this);
        // Named hcSceneSection0 to hcSceneSection7 in table order.
        section->setObjectName(QStringLiteral("hcSceneSection%1").arg(i));
        section->setTextFormat(Qt::PlainText);
        section->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
        section->setContentsMargins(4, 1, 4, 1);
        // The classic widths, widened where the system font would clip the section's own word.
        section->setFixedWidth(std::max(kSections[i].width, section->sizeHint().width()));
        section->setAlignment((kSections[i].centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
        section->installEventFilter(this);
        row->addWidget(section);
        sections_.push_back(section);
    }
    // The stretch keeps the fixed-width sections packed to the left.
    row->addStretch(1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QString SceneHeaderBar::SectionText(int index) const
{
    // Section uses at(), so an index outside 0 to 7 throws std::out_of_range.
    return Section(index)->text();
}

void SceneHeaderBar::SetSectionText(int index, const QString& text)
{
    QLabel* section = Section(index);
    // Callers set these texts on every timer tick; an unchanged text leaves the label alone.
    if (section->text() != text)
        section->setText(text);
}

bool SceneHeaderBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // Presses on objects other than the labels pass by; the press itself is never consumed,
        // since the base filter's answer is returned.
        const auto found = std::find(sections_.begin(), sections_.end(), watched);
        if (found != sections_.end())
            Q_EMIT SectionClicked(static_cast<int>(found - sections_.begin()));
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace penmoor::ui
