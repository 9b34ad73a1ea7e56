#pragma once
// A memo's text as the numbered text lines the files keep, and back.

#include "core/storage/TBigIniFile.h"

#include <QString>

class QPlainTextEdit;

namespace penmoor::ui {

StringList MemoLines(const QPlainTextEdit& memo);
void ShowMemoLines(QPlainTextEdit& memo, const StringList& lines);

}  // namespace penmoor::ui
