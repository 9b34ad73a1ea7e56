#pragma once
// Prompts for tests: records every prompt and answers from queues, never opening a window.
// An unanswered question is answered No, an unanswered save question Don't Save, and an
// unanswered input box is cancelled.

#include "ui/app/Prompts.h"

#include <QList>
#include <QQueue>

namespace penmoor::test {

class ScriptedPrompts : public ui::Prompts {
  public:
    enum class Kind { Message, Question, SaveQuestion, Input };

    struct Record {
        Kind kind;
        QString text;  // message text, question or input prompt
        QString caption;
        Icon icon = Icon::None;
        QString defaultText;
    };

    void Message(const QString& text, Icon icon, const QString& caption) override;
    bool Question(const QString& text, const QString& caption) override;
    SaveAnswer SaveQuestion(const QString& text, const QString& caption) override;
    std::optional<QString> Input(const QString& prompt, const QString& defaultText, const QString& caption) override;

    // Answers for the next questions, save questions and input boxes, in order.
    QQueue<bool> questionAnswers;
    QQueue<SaveAnswer> saveAnswers;
    QQueue<std::optional<QString>> inputAnswers;

    QList<Record> records;
    // The texts of the messages shown, in order.
    QStringList Messages() const;
};

}  // namespace penmoor::test
