/*
 * Builds a read-only line edit beside a "..." button. The button opens a save-mode file dialog,
 * filtered to project files, that starts in the current file's folder or else in the home folder.
 * The chosen name goes through SetFileName, which adds the project extension when the name has
 * none. Each change of the edit's text, whether from the dialog or from SetFileName, is passed on
 * as FileNameChanged.
 */
#include "ui/storage/ProjectFileBox.h"

#include "core/storage/ProjectFiles.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace penmoor::ui {

QString ProjectFileQtFilter()
{
    // The extension is put right after the asterisk, so kProjectExtension carries its own leading
    // dot.
    return QStringLiteral("Penmoor Project (*") + QString::fromLatin1(kProjectExtension) + QLatin1Char(')');
}

ProjectFileBox::ProjectFileBox(const QString& title, bool confirmOverwrite, QWidget* parent)
    : QWidget(parent), title_(title), confirmOverwrite_(confirmOverwrite)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    edit = new QLineEdit(this);
    edit->setReadOnly(true);
    edit->setPlaceholderText(tr("Choose a file with the button"));
    button = new QToolButton(this);
    button->setText(QStringLiteral("..."));
    button->setToolTip(title);
    layout->addWidget(edit, 1);
    layout->addWidget(button);
    connect(button, &QToolButton::clicked, this, &ProjectFileBox::Browse);
    // The edit is read-only, so its text changes only through SetFileName, and this one connection
    // reports both browsed and set names.
    connect(edit, &QLineEdit::textChanged, this, &ProjectFileBox::FileNameChanged);
}

QString ProjectFileBox::FileName() const
{
    return edit->text();
}

void ProjectFileBox::SetFileName(const QString& fileName)
{
    QString name = fileName;
    // Only a name with no suffix at all gains kProjectExtension: "book" gets it, "book.txt" is
    // kept as it is, and an empty name stays empty.
    if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty())
        name += QString::fromLatin1(kProjectExtension);
    edit->setText(name);
}

void ProjectFileBox::Browse()
{
    QFileDialog box(this, title_, FileName().isEmpty() ? QDir::homePath() : QFileInfo(FileName()).absolutePath(),
                    ProjectFileQtFilter());
    box.setObjectName(QStringLiteral("dlgSave"));
    box.setAcceptMode(QFileDialog::AcceptSave);
    box.setFileMode(QFileDialog::AnyFile);
    // The dialog adds this suffix, given without a dot, when the typed name has none.
    box.setDefaultSuffix(QStringLiteral("penmoorProj"));
    if (!confirmOverwrite_)
        box.setOption(QFileDialog::DontConfirmOverwrite);
    if (box.exec() == QDialog::Accepted && !box.selectedFiles().isEmpty())
        SetFileName(box.selectedFiles().constFirst());
}

}  // namespace penmoor::ui
