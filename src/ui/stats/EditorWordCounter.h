#pragma once
// The words of the text in the scene editor, counted by the program's one word rule and kept per
// paragraph: a paragraph is counted again only after it changed, so asking for the total of a
// long scene while the author types costs a walk over the paragraphs, not over the text.

#include <QObject>
#include <QPointer>

class QTextDocument;

namespace penmoor::ui {

class EditorWordCounter : public QObject {
    Q_OBJECT
  public:
    explicit EditorWordCounter(QObject* parent = nullptr);

    // The document to count; it may be replaced or emptied at any time.
    void SetDocument(QTextDocument* document);
    std::int64_t Count();

  private:
    void MarkChanged(int position, int charsRemoved, int charsAdded);

    QPointer<QTextDocument> document_;
};

}  // namespace penmoor::ui
