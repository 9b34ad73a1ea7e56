/*
 * A dialog that shows the templates ListTemplates finds in the templates folder as a 64-pixel icon
 * list and takes a file name for the new project. The constructor builds the widgets, then
 * FormCreate fills the list, and each item keeps its template's file path as user data. Clicking
 * an item or moving the current item runs lvTemplatesClick, which copies that path into selected_.
 * The caller reads SelectedTemplate and NewFileName after the dialog closes.
 */
#include "ui/storage/TfrmNewFromTemplate.h"

#include "core/project/ProjectTemplates.h"
#include "ui/app/UiText.h"
#include "ui/storage/ProjectFileBox.h"

#include <QDialogButtonBox>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace penmoor::ui {

TfrmNewFromTemplate::TfrmNewFromTemplate(const std::filesystem::path& templatesFolder, QWidget* parent)
    : QDialog(parent), templatesFolder_(templatesFolder)
{
    setObjectName(QStringLiteral("frmNewFromTemplate"));
    setWindowTitle(QStringLiteral("New From Template"));
    auto* layout = new QVBoxLayout(this);

    lvTemplates = new QListWidget(this);
    lvTemplates->setObjectName(QStringLiteral("lvTemplates"));
    lvTemplates->setViewMode(QListView::IconMode);
    lvTemplates->setIconSize(QSize(64, 64));
    lvTemplates->setGridSize(QSize(120, 100));
    lvTemplates->setResizeMode(QListView::Adjust);
    lvTemplates->setMovement(QListView::Static);
    lvTemplates->setWordWrap(true);
    layout->addWidget(lvTemplates, 1);

    layout->addWidget(new QLabel(QStringLiteral("Filename"), this));
    feNewFilename = new ProjectFileBox(QStringLiteral("New From Template"), true, this);
    feNewFilename->setObjectName(QStringLiteral("feNewFilename"));
    layout->addWidget(feNewFilename);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(lvTemplates, &QListWidget::itemClicked, this, &TfrmNewFromTemplate::lvTemplatesClick);
    // Both signals are wired because keyboard moves change the current item without a click, and
    // either one should update the choice.
    connect(lvTemplates, &QListWidget::currentItemChanged, this, &TfrmNewFromTemplate::lvTemplatesClick);

    setFixedSize(520, 400);
    // Centred over the parent's top-level window; with no parent the window keeps the position the
    // window system gives it.
    if (parent)
        move(parent->window()->geometry().center() - rect().center());
    // FormCreate runs last because it adds items to lvTemplates, which must already exist.
    FormCreate();
}

void TfrmNewFromTemplate::FormCreate()
{
    const QIcon icon(QStringLiteral(":/resources/icons/penmoor.svg"));
    for (const TemplateEntry& entry : ListTemplates(templatesFolder_)) {
        auto* item = new QListWidgetItem(icon, ToQString(entry.name), lvTemplates);
        // The path is kept as text under Qt::UserRole so that lvTemplatesClick can turn the chosen
        // item back into a file path.
        item->setData(Qt::UserRole, PathToQString(entry.file));
    }
}

void TfrmNewFromTemplate::lvTemplatesClick()
{
    // With no current item, or a current item that is not selected, selected_ keeps its earlier
    // value.
    if (const QListWidgetItem* item = lvTemplates->currentItem(); item && item->isSelected())
        selected_ = QStringToPath(item->data(Qt::UserRole).toString());
}

QString TfrmNewFromTemplate::NewFileName() const
{
    return feNewFilename->FileName();
}

}  // namespace penmoor::ui
