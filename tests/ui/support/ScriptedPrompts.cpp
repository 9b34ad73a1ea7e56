/*
 * Each override appends a Record before it answers, so records holds every prompt in call order,
 * messages included; each kind of question takes answers only from its own queue, so answers
 * queued for one kind never reach another. Messages filters that log down to message texts.
 */
#include "support/ScriptedPrompts.h"

namespace penmoor::test {

void ScriptedPrompts::Message(const QString& text, Icon icon, const QString& caption)
{
    records.append({Kind::Message, text, caption, icon, {}});
}

bool ScriptedPrompts::Question(const QString& text, const QString& caption)
{
    records.append({Kind::Question, text, caption, Icon::None, {}});
    return questionAnswers.isEmpty() ? false : questionAnswers.dequeue();
}

ui::Prompts::SaveAnswer ScriptedPrompts::SaveQuestion(const QString& text, const QString& caption)
{
    records.append({Kind::SaveQuestion, text, caption, Icon::None, {}});
    return saveAnswers.isEmpty() ? SaveAnswer::DontSave : saveAnswers.dequeue();
}

std::optional<QString> ScriptedPrompts::Input(const QString& prompt, const QString& defaultText, const QString& caption)
{
    // Only input records carry the default text, in the record's last field.
    records.append({Kind::Input, prompt, caption, Icon::None, defaultText});
    return inputAnswers.isEmpty() ? std::nullopt : inputAnswers.dequeue();
}

QStringList ScriptedPrompts::Messages() const
{
    QStringList texts;
    for (const Record& record : records)
        if (record.kind == Kind::Message)
            texts.append(record.text);
    return texts;
}

}  // namespace penmoor::test
