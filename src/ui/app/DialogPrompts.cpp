/*
 * Implements Prompts with Qt's modal message and input dialogs parented to the active window.
 * Every text first passes through DisplayText, which turns each line break into LF, and the
 * message boxes show it as plain text; each method blocks in exec or getText until the user
 * answers.
 */
#include "ui/app/DialogPrompts.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace penmoor::ui {
namespace {

QMessageBox::Icon BoxIcon(Prompts::Icon icon)
{
    // The None case breaks out, as does any value not listed, and both end at NoIcon.
    switch (icon) {
    case Prompts::Icon::Information:
        return QMessageBox::Information;
    case Prompts::Icon::Warning:
        return QMessageBox::Warning;
    case Prompts::Icon::Error:
        return QMessageBox::Critical;
    case Prompts::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Texts may break lines with CR LF or LF CR; a label shows a lone CR as a blank line or a box.
QString DisplayText(QString text)
{
    // The pairs must collapse before lone CRs are replaced; otherwise "a\r\nb" would become
    // "a\n\nb", with a blank line between.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

}  // namespace

void DialogPrompts::Message(const QString& text, Icon icon, const QString& caption)
{
    QMessageBox box(BoxIcon(icon), caption, DisplayText(text), QMessageBox::Ok, QApplication::activeWindow());
    // Without this QMessageBox may render text that looks like markup as rich text instead of
    // showing it literally.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool DialogPrompts::Question(const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::Question, caption, DisplayText(text), QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

Prompts::SaveAnswer DialogPrompts::SaveQuestion(const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::Question, caption, DisplayText(text),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    // Only the label changes; the button keeps its role, so exec still returns
    // QMessageBox::Discard for it.
    box.button(QMessageBox::Discard)->setText(QStringLiteral("Don't Save"));
    box.setDefaultButton(QMessageBox::Save);
    // Escape then answers Cancel, which the default branch below returns.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveAnswer::Save;
    case QMessageBox::Discard:
        return SaveAnswer::DontSave;
    default:
        return SaveAnswer::Cancel;  // also the window's close button
    }
}

std::optional<QString> DialogPrompts::Input(const QString& prompt, const QString& defaultText, const QString& caption)
{
    bool ok = false;
    QString answer = QInputDialog::getText(QApplication::activeWindow(), caption, DisplayText(prompt),
                                           QLineEdit::Normal, defaultText, &ok);
    // ok is false only when the dialog is cancelled; an accepted empty field returns an empty
    // string, not nullopt.
    if (!ok)
        return std::nullopt;
    return answer;
}

}  // namespace penmoor::ui
