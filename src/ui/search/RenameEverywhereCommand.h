#pragma once
// "Rename Everywhere" of the Characters, Locations and Items pages: asks the new name, stores the
// page shown, renames the record, every scene's cast lists and (for a character) the viewpoints
// and the project's default viewpoint, shows the page again with the new names, and then offers
// to replace the old name in the scene texts through the book search panel (whole words, matching
// case, each hit to be checked before anything is written).

#include "core/bible/RenameEverywhere.h"

#include <QObject>

#include <cstdint>

namespace penmoor {
class ProjectState;
}

namespace penmoor::ui {

class BookSearchPanel;
class NodePages;
class OutlinePane;
class Prompts;

class RenameEverywhereCommand : public QObject {
    Q_OBJECT
  public:
    RenameEverywhereCommand(ProjectState& project, Prompts& prompts, NodePages& pages, OutlinePane& outline,
                            BookSearchPanel& search, QObject* parent = nullptr);

    // Renames the record in the slot; false when nothing was renamed.
    bool Run(BibleKind kind, std::int32_t slot);

  Q_SIGNALS:
    // The record lists and the name lists the pages offer are to be shown again.
    void Renamed();
    // The book search panel is to be shown (it holds the text replacement offered).
    void BookSearchWanted();
    void StatusText(const QString& text);

  private:
    ProjectState& project_;
    Prompts& prompts_;
    NodePages& pages_;
    OutlinePane& outline_;
    BookSearchPanel& search_;
};

}  // namespace penmoor::ui
