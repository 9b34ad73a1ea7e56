#include "ui/outline/TfrmNodeSelect.h"

#include "ui/app/UiText.h"
#include "ui/outline/OutlineTexts.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace penmoor::ui {
namespace {

// A right-click selects the row under the mouse as well.
class PickerTree : public QTreeWidget {
  public:
    using QTreeWidget::QTreeWidget;

  protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::RightButton)
            if (QTreeWidgetItem* item = itemAt(event->position().toPoint()))
                setCurrentItem(item);
        QTreeWidget::mousePressEvent(event);
    }
};

}  // namespace

TfrmNodeSelect::TfrmNodeSelect(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmNodeSelect"));
    setWindowTitle(ToQString(outline_text::kNodeSelectCaption));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(false);
    auto* layout = new QVBoxLayout(this);
    tvProject = new PickerTree(this);
    tvProject->setObjectName(QStringLiteral("tvProject"));
    tvProject->setHeaderHidden(true);
    tvProject->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvProject->setSelectionMode(QAbstractItemView::SingleSelection);
    tvProject->setExpandsOnDoubleClick(true);
    tvProject->setAutoExpandDelay(400);
    layout->addWidget(tvProject);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Wide enough for the whole title beside the window's own buttons, which the title bar's
    // slightly larger bold font and the frame take room for.
    const int titleRoom = QFontMetrics(font()).horizontalAdvance(windowTitle()) * 5 / 4 + 160;
    setFixedSize(std::max(420, titleRoom), 480);
}

}  // namespace penmoor::ui
