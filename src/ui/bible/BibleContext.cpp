/*
 * Provides the running program's file dialog for media and its default viewer, the two calls a
 * BibleContext holds.
 */
#include "ui/bible/BibleContext.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QImageReader>
#include <QUrl>

namespace penmoor::ui {

QString ChooseMediaFile(QWidget* parent)
{
    // The filter lists every image format Qt can read; for example, "png" becomes "*.png". The
    // patterns are joined by spaces, and an "All files" choice follows.
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(format));
    const QString filter = QObject::tr("Pictures (%1);;All files (*)").arg(patterns.join(QLatin1Char(' ')));
    QFileDialog dialog(parent, QObject::tr("Add Media"), QDir::homePath(), filter);
    dialog.setObjectName(QStringLiteral("dlgAddMedia"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Both a cancel and an empty selection return an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool OpenInDefaultViewer(const QString& file)
{
    // The file is handed on as a local-file URL.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

}  // namespace penmoor::ui
