/*
 * Builds the Thread Editor dialog and runs its three commands against the ThreadListEdit it was
 * given; the dialog only changes that object and never writes a file itself. Each command asks for
 * a name through Prompts when it needs one, changes the edit, then refills the list from
 * edit_.Names(), so the rows always show the edit's current order. OK and Cancel only close the
 * dialog, and the caller decides what to do with the edit.
 */
#include "ui/notes/TfrmThreadEdit.h"

#include "ui/app/Prompts.h"
#include "ui/app/UiText.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace penmoor::ui {

TfrmThreadEdit::TfrmThreadEdit(ThreadListEdit& edit, Prompts& prompts, QWidget* parent)
    : QDialog(parent), edit_(edit), prompts_(prompts)
{
    setObjectName(QStringLiteral("frmThreadEdit"));
    setWindowTitle(QStringLiteral("Thread Editor"));
    auto* layout = new QHBoxLayout(this);
    cboThread = new QListWidget(this);
    cboThread->setObjectName(QStringLiteral("cboThread"));
    cboThread->setMinimumSize(260, 240);
    layout->addWidget(cboThread, 1);

    auto* buttons = new QVBoxLayout;
    layout->addLayout(buttons);
    const struct {
        const char* name;
        const char* text;
        void (TfrmThreadEdit::*handler)();
    } commands[] = {{"Button6", "Add", &TfrmThreadEdit::Button6Click},
                    {"Button7", "Delete", &TfrmThreadEdit::Button7Click},
                    {"Button8", "Edit", &TfrmThreadEdit::Button8Click}};
    for (const auto& command : commands) {
        auto* button = new QPushButton(QString::fromLatin1(command.text), this);
        button->setObjectName(QString::fromLatin1(command.name));
        // In a dialog an auto-default button becomes the default while it has focus, so without
        // this Enter could run Add, Delete or Edit instead of OK.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, command.handler);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    // The dialog keeps the size of its laid-out contents and cannot be resized.
    setFixedSize(sizeHint());

    // A row of -1 opens the list with nothing selected.
    FillList(-1);
}

// Clearing the list loses the current row, so the caller passes the row to select again; any index
// outside 0..count-1, such as -1, leaves no row selected.
void TfrmThreadEdit::FillList(int selectRow)
{
    cboThread->clear();
    QStringList names;
    for (const std::string& name : edit_.Names())
        names.append(ToQString(name));
    cboThread->addItems(names);
    if (selectRow >= 0 && selectRow < cboThread->count())
        cboThread->setCurrentRow(selectRow);
}

void TfrmThreadEdit::Button6Click()
{
    const std::optional<QString> name =
        prompts_.Input(QStringLiteral("Penmoor"), {}, QStringLiteral("Enter Category Name"));
    if (!name || name->isEmpty())
        return;
    edit_.Add(ToCoreText(*name));
    // The row count from before the refill is the index of the last row once the list has grown by
    // one: with 3 threads, the new fourth one at row 3 is selected. If the list did not grow, the
    // index is out of range and nothing is selected.
    FillList(cboThread->count());
}

void TfrmThreadEdit::Button7Click()
{
    const int row = cboThread->currentRow();
    // A current row that is not selected does not count, so the command works only on a row the
    // author has visibly chosen.
    if (row < 0 || !cboThread->currentItem()->isSelected())
        return;
    edit_.Remove(static_cast<std::size_t>(row));
    FillList(-1);
}

void TfrmThreadEdit::Button8Click()
{
    const int row = cboThread->currentRow();
    if (row < 0 || !cboThread->currentItem()->isSelected())
        return;
    const std::optional<QString> name = prompts_.Input(QStringLiteral("Penmoor"), cboThread->currentItem()->text(),
                                                       QStringLiteral("Enter Thread Name"));
    // A cancelled prompt or an empty name leaves the thread as it was.
    if (!name || name->isEmpty())
        return;
    edit_.Rename(static_cast<std::size_t>(row), ToCoreText(*name));
    // The renamed thread keeps its row and stays selected.
    FillList(row);
}

}  // namespace penmoor::ui
