#pragma once
// Prompts shown as modal dialogs over the active window.

#include "ui/app/Prompts.h"

namespace penmoor::ui {

class DialogPrompts : public Prompts {
  public:
    void Message(const QString& text, Icon icon, const QString& caption) override;
    bool Question(const QString& text, const QString& caption) override;
    SaveAnswer SaveQuestion(const QString& text, const QString& caption) override;
    std::optional<QString> Input(const QString& prompt, const QString& defaultText, const QString& caption) override;
};

}  // namespace penmoor::ui
