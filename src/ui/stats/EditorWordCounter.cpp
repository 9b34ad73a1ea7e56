#include "ui/stats/EditorWordCounter.h"

#include "core/editor/WordCount.h"

#include <QTextBlock>
#include <QTextDocument>

namespace penmoor::ui {
namespace {

// A paragraph's count is kept in its user state; -1 (Qt's "none") means not counted yet.
constexpr int kNotCounted = -1;

int CountBlock(const QTextBlock& block)
{
    // Line breaks inside a paragraph separate words as paragraph ends do; every other character
    // is counted as the stored text would be (UTF-8 bytes: beyond ASCII they all belong to words).
    QString text = block.text();
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.replace(QChar(0x2029), QLatin1Char('\n'));
    return static_cast<int>(CountWords(text.toUtf8().toStdString()));
}

}  // namespace

EditorWordCounter::EditorWordCounter(QObject* parent) : QObject(parent) {}

void EditorWordCounter::SetDocument(QTextDocument* document)
{
    if (document_ == document)
        return;
    if (document_)
        disconnect(document_, nullptr, this, nullptr);
    document_ = document;
    if (!document_)
        return;
    connect(document_, &QTextDocument::contentsChange, this, &EditorWordCounter::MarkChanged);
    MarkChanged(0, 0, document_->characterCount());
}

void EditorWordCounter::MarkChanged(int position, int /*charsRemoved*/, int charsAdded)
{
    // The blocks that hold the change: split, merged and new paragraphs all lie in this range.
    QTextBlock block = document_->findBlock(position);
    const QTextBlock last = document_->findBlock(position + charsAdded);
    while (block.isValid()) {
        block.setUserState(kNotCounted);
        if (block == last)
            break;
        block = block.next();
    }
}

std::int64_t EditorWordCounter::Count()
{
    if (!document_)
        return 0;
    std::int64_t total = 0;
    for (QTextBlock block = document_->begin(); block.isValid(); block = block.next()) {
        int words = block.userState();
        if (words < 0) {
            words = CountBlock(block);
            block.setUserState(words);
        }
        total += words;
    }
    return total;
}

}  // namespace penmoor::ui
