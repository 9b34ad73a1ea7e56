/*
 * Turns a plain-text memo into one stored line per newline-separated piece, and joins stored lines
 * back with newlines; an empty memo gives no lines, while a memo holding only a newline gives two
 * empty ones.
 */
#include "ui/dialogs/MemoLines.h"

#include "ui/app/UiText.h"

#include <QPlainTextEdit>
#include <QStringList>

namespace penmoor::ui {

StringList MemoLines(const QPlainTextEdit& memo)
{
    StringList lines;
    const QString text = memo.toPlainText();
    if (text.isEmpty())
        return lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        lines.push_back(ToCoreText(line));
    return lines;
}

void ShowMemoLines(QPlainTextEdit& memo, const StringList& lines)
{
    QStringList shown;
    for (const std::string& line : lines)
        shown << ToQString(line);
    memo.setPlainText(shown.join(QLatin1Char('\n')));
}

}  // namespace penmoor::ui
