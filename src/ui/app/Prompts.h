#pragma once
// Every message box, question and input box of the program goes through this interface,
// so that tests can answer them without a modal loop. The caption is "Penmoor" unless given.

#include <QString>

#include <optional>

namespace penmoor::ui {

class Prompts {
  public:
    enum class Icon { None, Information, Warning, Error };
    // The answers to a question about unsaved work.
    enum class SaveAnswer { Save, DontSave, Cancel };

    static QString DefaultCaption() { return QStringLiteral("Penmoor"); }

    virtual ~Prompts() = default;

    // A message with an OK button.
    virtual void Message(const QString& text, Icon icon = Icon::None, const QString& caption = DefaultCaption()) = 0;

    // A Yes/No question with a question icon; true for Yes.
    virtual bool Question(const QString& text, const QString& caption = DefaultCaption()) = 0;

    // A question about unsaved work with Save, Don't Save and Cancel buttons; Save is the default
    // and Escape cancels.
    virtual SaveAnswer SaveQuestion(const QString& text, const QString& caption = DefaultCaption()) = 0;

    // An input box preset with defaultText; nothing when cancelled.
    virtual std::optional<QString> Input(const QString& prompt, const QString& defaultText = {},
                                         const QString& caption = DefaultCaption()) = 0;
};

}  // namespace penmoor::ui
