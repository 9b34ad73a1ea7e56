#pragma once
// Distraction-free writing: the window goes full screen and shows only the scene's text, in a
// column of comfortable width; the scene's words and the day's target fade in at the bottom
// while typing pauses. Leaving it brings back every part of the window as it was.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>

class QGraphicsOpacityEffect;
class QLabel;
class QMainWindow;
class QPropertyAnimation;
class QSplitter;
class QTimer;
class QWidget;

namespace penmoor::ui {

class SceneTextEdit;

class FocusMode : public QObject {
    Q_OBJECT
  public:
    FocusMode(QMainWindow& window, SceneTextEdit& text);

    bool Active() const { return active_; }
    // False (and nothing changed) when the scene's text is not in view.
    bool Enter();
    void Leave();
    // The line under the text, as it reads now.
    QString InfoText() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void HideAllBut(QWidget* keep);
    void CentreText();
    void TypingPaused();
    void TextChanged();
    void PlaceInfo();

    QMainWindow& window_;
    SceneTextEdit& text_;
    bool active_ = false;
    Qt::WindowStates savedState_;
    QByteArray savedGeometry_;
    QList<QPointer<QWidget>> hidden_;
    QList<std::pair<QPointer<QSplitter>, QByteArray>> splitters_;
    QLabel* info_;
    QGraphicsOpacityEffect* fade_;
    QPropertyAnimation* fadeAnimation_;
    QTimer* pause_;
};

}  // namespace penmoor::ui
