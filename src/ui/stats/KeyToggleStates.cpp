#include "ui/stats/KeyToggleStates.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace penmoor::ui {
namespace {

// The X11 core protocol's modifier bits: LockMask, and Mod2Mask where Num Lock sits on every
// common keyboard map.
constexpr quint32 kX11CapsLock = 0x02;
constexpr quint32 kX11NumLock = 0x10;

}  // namespace

KeyToggleStates::KeyToggleStates(QObject* parent) : QObject(parent)
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

bool KeyToggleStates::eventFilter(QObject* watched, QEvent* event)
{
    // A key event reaches the filter once for every widget it is passed up to: only the first
    // delivery, to the focus widget, counts.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() && watched == QGuiApplication::focusObject()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        NoteKeyPress(key->key(), key->nativeModifiers(), QGuiApplication::platformName() == QLatin1String("xcb"));
    }
    return QObject::eventFilter(watched, event);
}

void KeyToggleStates::NoteKeyPress(int key, quint32 nativeModifiers, bool fromX11)
{
    if (key == Qt::Key_Insert) {
        insertOn_ = !insertOn_;
        Q_EMIT InsertToggled(insertOn_);
    }
    if (fromX11) {
        // The state is that before this key: a lock key itself switches it.
        capsLockOn_ = ((nativeModifiers & kX11CapsLock) != 0) != (key == Qt::Key_CapsLock);
        numLockOn_ = ((nativeModifiers & kX11NumLock) != 0) != (key == Qt::Key_NumLock);
        return;
    }
    if (key == Qt::Key_CapsLock)
        capsLockOn_ = !capsLockOn_;
    if (key == Qt::Key_NumLock)
        numLockOn_ = !numLockOn_;
}

}  // namespace penmoor::ui
