/*
 * Builds the Variables dialog, which edits a name/value list in a two-column view and writes
 * nothing itself. EditFile is the path that loads a file's variables, runs the dialog and saves
 * them on OK. Clicking a row copies it into the two boxes, and Add clears the boxes and the
 * selection. Apply/Save writes the boxes into the selected row or appends a new one, and Delete
 * removes the selected row. Typing a space in the name box brings up a warning.
 */
#include "ui/dialogs/TfrmVarEdit.h"

#include "core/storage/TBigIniFile.h"
#include "ui/app/Prompts.h"
#include "ui/app/UiText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace penmoor::ui {
namespace {

QPushButton* NewButton(QWidget* parent, const char* name, const char* caption)
{
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    // Not auto-default, so a button does not become the dialog's default when it gets focus.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

TfrmVarEdit::TfrmVarEdit(Prompts& prompts, QWidget* parent) : QDialog(parent), prompts_(prompts)
{
    setObjectName(QStringLiteral("frmVarEdit"));
    setWindowTitle(QStringLiteral("Variables"));
    auto* column = new QVBoxLayout(this);

    auto* boxes = new QGridLayout();
    auto* nameLabel = new QLabel(QStringLiteral("Variable Name (With no $)"), this);
    auto* valueLabel = new QLabel(QStringLiteral("Value Of Variable"), this);
    txtVarName = new QLineEdit(this);
    txtVarName->setObjectName(QStringLiteral("txtVarName"));
    // Only the name box is watched, for the space warning in eventFilter.
    txtVarName->installEventFilter(this);
    txtVarValue = new QLineEdit(this);
    txtVarValue->setObjectName(QStringLiteral("txtVarValue"));
    nameLabel->setBuddy(txtVarName);
    valueLabel->setBuddy(txtVarValue);
    boxes->addWidget(nameLabel, 0, 0);
    boxes->addWidget(txtVarName, 1, 0);
    boxes->addWidget(valueLabel, 0, 1);
    boxes->addWidget(txtVarValue, 1, 1);
    boxes->setColumnStretch(1, 2);
    column->addLayout(boxes);

    auto* commands = new QHBoxLayout();
    QPushButton* add = NewButton(this, "BitBtn1", "&Add");
    QPushButton* remove = NewButton(this, "BitBtn2", "&Delete");
    QPushButton* apply = NewButton(this, "BitBtn3", "&Apply/Save");
    commands->addWidget(add);
    commands->addWidget(remove);
    commands->addWidget(apply);
    commands->addStretch(1);
    column->addLayout(commands);
    connect(add, &QPushButton::clicked, this, &TfrmVarEdit::BitBtn1Click);
    connect(remove, &QPushButton::clicked, this, &TfrmVarEdit::BitBtn2Click);
    connect(apply, &QPushButton::clicked, this, &TfrmVarEdit::BitBtn3Click);

    lvVArs = new QTreeWidget(this);
    lvVArs->setObjectName(QStringLiteral("lvVArs"));
    lvVArs->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Value")});
    lvVArs->setRootIsDecorated(false);
    lvVArs->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvVArs->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows can't be edited in place; changes go through the two boxes and Apply/Save.
    lvVArs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvVArs->header()->resizeSection(0, 160);
    column->addWidget(lvVArs, 1);
    connect(lvVArs, &QTreeWidget::itemClicked, this, &TfrmVarEdit::lvVArsClick);

    auto* closing = new QHBoxLayout();
    QPushButton* cancel = NewButton(this, "btnCancel", "&Cancel");
    QPushButton* ok = NewButton(this, "btnOK", "&OK");
    closing->addStretch(1);
    closing->addWidget(cancel);
    closing->addWidget(ok);
    column->addLayout(closing);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    resize(460, 380);
}

void TfrmVarEdit::SetVariables(const std::vector<TemplateVariable>& variables)
{
    lvVArs->clear();
    for (const TemplateVariable& variable : variables)
        new QTreeWidgetItem(lvVArs, {ToQString(variable.name), ToQString(variable.value)});
}

std::vector<TemplateVariable> TfrmVarEdit::Variables() const
{
    std::vector<TemplateVariable> variables;
    for (int i = 0; i < lvVArs->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = lvVArs->topLevelItem(i);
        variables.push_back({ToCoreText(row->text(0)), ToCoreText(row->text(1))});
    }
    return variables;
}

bool TfrmVarEdit::eventFilter(QObject* watched, QEvent* event)
{
    // Warns on each press of the space key in the name box; other keys and other widgets pass
    // through without a message.
    if (watched == txtVarName && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space)
        prompts_.Message(QStringLiteral("No spaces allowed in Variable Names, only values"));
    return QDialog::eventFilter(watched, event);  // the blank still reaches the box
}

void TfrmVarEdit::lvVArsClick()
{
    // currentItem can be null, for example after Add cleared it.
    const QTreeWidgetItem* row = lvVArs->currentItem();
    if (!row)
        return;
    txtVarName->setText(row->text(0));
    txtVarValue->setText(row->text(1));
}

void TfrmVarEdit::BitBtn1Click()
{
    txtVarName->clear();
    txtVarValue->clear();
    // With no selection, the next Apply/Save appends a row instead of overwriting the one last
    // clicked. Add itself creates no row.
    lvVArs->clearSelection();
    lvVArs->setCurrentItem(nullptr);
}

void TfrmVarEdit::BitBtn2Click()
{
    const QList<QTreeWidgetItem*> selected = lvVArs->selectedItems();
    // Single selection means at most one row is selected; deleting the item removes it from the
    // list.
    if (!selected.isEmpty())
        delete selected.first();
}

void TfrmVarEdit::BitBtn3Click()
{
    // A name typed with its dollar signs means the name between them; one with a dollar sign
    // inside could never be written as a tag, so it is refused rather than stored.
    QString name = txtVarName->text();
    // Example: "$title$" becomes "title", while "$a$b$" becomes "a$b" and is then refused.
    if (name.size() >= 2 && name.startsWith(QLatin1Char('$')) && name.endsWith(QLatin1Char('$')))
        name = name.mid(1, name.size() - 2);
    if (name.contains(QLatin1Char('$'))) {
        prompts_.Message(QStringLiteral("A variable name cannot hold a $ sign: the exports find it as $name$."),
                         Prompts::Icon::Warning);
        return;
    }
    const QList<QTreeWidgetItem*> selected = lvVArs->selectedItems();
    // A selected row is overwritten in place; with none selected a new row is appended at the end.
    QTreeWidgetItem* row = selected.isEmpty() ? new QTreeWidgetItem(lvVArs) : selected.first();
    row->setText(0, name);
    row->setText(1, txtVarValue->text());
}

void TfrmVarEdit::EditFile(const std::filesystem::path& file, Prompts& prompts, QWidget* parent,
                           const std::function<bool(TfrmVarEdit&)>& run)
{
    TfrmVarEdit dialog(prompts, parent);
    // A file is read only when one is given; otherwise the list starts empty.
    if (!file.empty())
        dialog.SetVariables(ReadTemplateVariables(TBigIniFile(file)));
    // run shows the dialog. Cancel, or having no file, ends here with nothing written.
    if (!run(dialog) || file.empty())
        return;
    // A fresh TBigIniFile on the same path receives the list, and UpdateFile writes it back.
    TBigIniFile ini(file);
    WriteTemplateVariables(ini, dialog.Variables());
    ini.UpdateFile();
}

}  // namespace penmoor::ui
