#pragma once
// One cast tab of the scene page: the names in the scene (left), the names of the story bible
// (right) and the four buttons between them: "<<" take all, "<" take one, ">" drop one,
// ">>" drop all. The cast rules (no name twice, no deleted slot) are core's (CastList.h).

#include "core/storage/TBigIniFile.h"

#include <QWidget>

class QListWidget;
class QToolButton;

namespace penmoor::ui {

class CastListEditor : public QWidget {
    Q_OBJECT
  public:
    struct Names {
        const char* inScene;  // object names of the two lists
        const char* available;
        const char* buttons[4];  // "<<", "<", ">", ">>"
        QString inSceneTitle;
        QString availableTitle;
    };

    CastListEditor(const Names& names, QWidget* parent = nullptr);

    StringList InScene() const;
    void SetInScene(const StringList& names);
    void SetAvailable(const StringList& names);

  public Q_SLOTS:
    void TakeAll();
    void TakeOne();
    void DropOne();
    void DropAll();

  private:
    QListWidget* inScene = nullptr;
    QListWidget* available = nullptr;
    QToolButton* takeAll = nullptr;
    QToolButton* takeOne = nullptr;
    QToolButton* dropOne = nullptr;
    QToolButton* dropAll = nullptr;
};

}  // namespace penmoor::ui
