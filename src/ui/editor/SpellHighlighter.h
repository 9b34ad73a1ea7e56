#pragma once
// Draws the red wavy underline under misspelt words of a text document. The underline lives in
// the layout only: the document's own formatting, and so the stored scene, never sees it.

#include "core/spelling/SpellChecker.h"

#include <QString>
#include <QSyntaxHighlighter>

#include <utility>
#include <vector>

namespace penmoor::ui {

class SpellHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
  public:
    SpellHighlighter(spelling::SpellChecker& checker, QObject* parent);

    // The misspelt words of a paragraph's text, as (start, length) in UTF-16 units.
    static std::vector<std::pair<int, int>> MisspeltRanges(spelling::SpellChecker& checker, const QString& text);

    // The spelling generation the underlines were drawn at (see SceneSpelling::Generation).
    int CheckedAt() const { return checkedAt_; }
    void SetCheckedAt(int generation) { checkedAt_ = generation; }

  protected:
    void highlightBlock(const QString& text) override;

  private:
    spelling::SpellChecker& checker_;
    int checkedAt_ = -1;
};

}  // namespace penmoor::ui
