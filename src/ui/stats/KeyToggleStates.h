#pragma once
// The toggle states of the Insert, Caps Lock and Num Lock keys, as the key events of the
// application tell them. Insert is our own toggle (the editor's overwrite mode follows it); the
// lock keys are read from the window system's modifier state that comes with every key event,
// where it sends one (X11), and otherwise follow the presses of the keys themselves.

#include <QObject>

namespace penmoor::ui {

class KeyToggleStates : public QObject {
    Q_OBJECT
  public:
    explicit KeyToggleStates(QObject* parent = nullptr);

    bool InsertOn() const { return insertOn_; }
    bool CapsLockOn() const { return capsLockOn_; }
    bool NumLockOn() const { return numLockOn_; }

    // The key event of a window, as seen by the application-wide filter.
    void NoteKeyPress(int key, quint32 nativeModifiers, bool fromX11);

  Q_SIGNALS:
    void InsertToggled(bool on);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool insertOn_ = true;
    bool capsLockOn_ = false;
    bool numLockOn_ = false;
};

}  // namespace penmoor::ui
