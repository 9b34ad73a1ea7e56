#pragma once
// The writing statistics of the main window: the time spent on the shown scene (the scene timer
// and btnTimer), the author's speed and the editor's words in the header bar hcScene under the
// scene editor, the key states, the clock and the project's word totals in the status bar, the
// progress toward the day's word target, and the word count of the scene (Edit > Word Count, or
// a click on the "Words:" section).
//
// Timers, all on the window's thread:
//   sysSceneEditorTimer  1000 ms while running  the time on the shown scene
//   tmrSlowUpdate         750 ms                speed, words, modified mark, key states, clock
//   tmrSlowAsHellUpdate  5000 ms                project word totals and the day's progress
//
// The speed update counts the editor's own document, a paragraph again only after it changed,
// and the totals come from the counts the project keeps as scenes are stored: neither goes
// through RTF or reads the project file while the author types.

#include "ui/stats/EditorWordCounter.h"

#include <QObject>

#include <array>
#include <functional>

class QAction;
class QLineEdit;
class QProgressBar;
class QTimer;

namespace penmoor {
class ProjectState;
}

namespace penmoor::ui {

class KeyToggleStates;
class PanelStatusBar;
class Prompts;
class SceneEditor;
class SceneHeaderBar;

class WritingSession : public QObject {
    Q_OBJECT
  public:
    struct Views {
        SceneEditor& editor;
        QWidget& scenePanel;  // holds the hidden timer edits txtTimerDays ... txtTimerSeconds
        PanelStatusBar& statusBar;
        // Whether the editor tab shows the scene page, and whether the node pages show a Scene.
        std::function<bool()> sceneInView;
        std::function<bool()> scenePageShown;
    };

    WritingSession(ProjectState& project, Prompts& prompts, const Views& views, QObject* parent = nullptr);

    SceneHeaderBar* Header() const { return hcScene; }
    bool SceneTimerRunning() const;
    // The clock's date text of the writing day; replaceable so tests can move the day on.
    std::function<std::string()> todayText;

  public Q_SLOTS:
    void sysSceneEditorTimerTimer();
    void tmrSlowUpdateTimer();
    void tmrSlowAsHellUpdateTimer();
    void btnTimerClick();
    void hcSceneSectionClick(int index);
    // Edit > Word Count: the words of the shown scene's document as last stored.
    void MenuItem16Click();

    // The outline showed the page of a node of this level (0 Part, 1 Chapter, 2 Scene).
    void PageShown(int level);
    // The project was opened or closed.
    void ProjectChanged();
    // The writing targets changed: the progress bar follows at once.
    void ShowTargetProgress();

  Q_SIGNALS:
    void StatusText(const QString& text);
    void CommandFailed(const QString& message);

  private:
    void SetSceneTimer(bool on);
    void ShowSceneTime();
    std::array<QLineEdit*, 4> TimerEdits() const;

    ProjectState& project_;
    Prompts& prompts_;
    Views views_;
    SceneHeaderBar* hcScene = nullptr;
    QAction* btnTimer = nullptr;
    QTimer* sysSceneEditorTimer = nullptr;
    QTimer* tmrSlowUpdate = nullptr;
    QTimer* tmrSlowAsHellUpdate = nullptr;
    QProgressBar* pbDailyTarget = nullptr;
    KeyToggleStates* keyStates_ = nullptr;
    EditorWordCounter words_;
    std::int32_t wordTotal_ = 0;
    bool badTimeReported_ = false;
    bool targetReachedSaid_ = false;
};

}  // namespace penmoor::ui
