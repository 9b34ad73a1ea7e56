#pragma once
// Prompts for benchmarks that drive windows: every message is dropped, every question answered
// no (a save question: Don't Save), every input cancelled.

#include "ui/app/Prompts.h"

#include <optional>

namespace penmoor::bench {

class SilentPrompts : public ui::Prompts {
  public:
    void Message(const QString&, Icon, const QString&) override {}
    bool Question(const QString&, const QString&) override { return false; }
    SaveAnswer SaveQuestion(const QString&, const QString&) override { return SaveAnswer::DontSave; }
    std::optional<QString> Input(const QString&, const QString&, const QString&) override { return std::nullopt; }
};

}  // namespace penmoor::bench
