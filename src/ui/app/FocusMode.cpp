/*
 * Enters and leaves a full-screen writing view around one SceneTextEdit in a main window. Enter
 * saves the window's state and geometry, hides the menu bar, status bar and each visible sibling
 * up the text's parent chain (saving splitter layouts), centres the text in a column and shows a
 * fading info label; Leave undoes each of these steps. While active, an event filter re-centres
 * the column on resize, and each document change fades the label out and restarts a single-shot
 * timer whose timeout fades it back in with fresh counts.
 */
#include "ui/app/FocusMode.h"

#include "core/editor/WordCount.h"
#include "ui/editor/SceneTextEdit.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

namespace penmoor::ui {
namespace {

constexpr int kLineCharacters = 72;
constexpr int kPauseMs = 1500;
constexpr int kFadeMs = 600;

}  // namespace

// The label is a child of the window, the effect of the label, and the animation and timer of this
// object, itself a child of the window, so all are deleted with the window.
FocusMode::FocusMode(QMainWindow& window, SceneTextEdit& text)
    : QObject(&window), window_(window), text_(text), info_(new QLabel(&window)),
      fade_(new QGraphicsOpacityEffect(info_)), fadeAnimation_(new QPropertyAnimation(fade_, "opacity", this)),
      pause_(new QTimer(this))
{
    setObjectName(QStringLiteral("focusMode"));
    info_->setObjectName(QStringLiteral("lblFocusInfo"));
    info_->setAlignment(Qt::AlignCenter);
    info_->setStyleSheet(QStringLiteral("QLabel { color: palette(mid); padding: 6px 16px; }"));
    info_->setGraphicsEffect(fade_);
    // Opacity starts at 0 so the first TypingPaused fades the label in from nothing.
    fade_->setOpacity(0);
    info_->hide();
    fadeAnimation_->setDuration(kFadeMs);
    pause_->setSingleShot(true);
    pause_->setInterval(kPauseMs);
    connect(pause_, &QTimer::timeout, this, &FocusMode::TypingPaused);
}

bool FocusMode::Enter()
{
    // A second Enter, or one while the text is hidden, returns false before anything is saved or
    // hidden.
    if (active_ || !text_.isVisible())
        return false;
    active_ = true;
    savedState_ = window_.windowState();
    // Saved before showFullScreen, since afterwards the geometry would be the full-screen one.
    savedGeometry_ = window_.saveGeometry();
    HideAllBut(&text_);
    window_.showFullScreen();
    text_.setFocus();
    // The filter and the document connection exist only while active; Leave removes both.
    text_.installEventFilter(this);
    connect(text_.document(), &QTextDocument::contentsChanged, this, &FocusMode::TextChanged);
    info_->show();
    info_->raise();
    CentreText();
    // Shows the counts at once rather than after the first pause in typing.
    TypingPaused();
    return true;
}

void FocusMode::Leave()
{
    if (!active_)
        return;
    active_ = false;
    text_.removeEventFilter(this);
    // Drops every connection from the document to this object, which Enter made for TextChanged
    // alone.
    disconnect(text_.document(), nullptr, this, nullptr);
    pause_->stop();
    fadeAnimation_->stop();
    fade_->setOpacity(0);
    info_->hide();
    text_.SetSideMargins(0);
    // QPointer turns null for a widget deleted while hidden, so such entries are skipped.
    for (const QPointer<QWidget>& widget : std::as_const(hidden_))
        if (widget)
            widget->show();
    hidden_.clear();
    for (const auto& [splitter, state] : std::as_const(splitters_))
        if (splitter)
            splitter->restoreState(state);
    splitters_.clear();
    window_.setWindowState(savedState_);
    // A maximized or full-screen state sets the size itself; only a normal window gets its saved
    // geometry back.
    if (!(savedState_ & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        window_.restoreGeometry(savedGeometry_);
    text_.setFocus();
}

void FocusMode::HideAllBut(QWidget* keep)
{
    hidden_.clear();
    splitters_.clear();
    auto hide = [this](QWidget* widget) {
        // Only widgets visible now are recorded, so Leave does not show one that was hidden before
        // Enter.
        if (widget && widget->isVisible()) {
            hidden_ << widget;
            widget->hide();
        }
    };
    hide(window_.menuBar());
    hide(window_.statusBar());
    // Every visible sibling of the text and of each widget it sits in, up to the window.
    for (QWidget* inner = keep; inner && inner != &window_; inner = inner->parentWidget()) {
        QWidget* holder = inner->parentWidget();
        if (!holder)
            break;
        // Saved before any of the splitter's children are hidden, while its sizes are still the
        // author's.
        if (auto* splitter = qobject_cast<QSplitter*>(holder))
            splitters_.append({splitter, splitter->saveState()});
        for (QObject* child : holder->children()) {
            auto* sibling = qobject_cast<QWidget*>(child);
            // The info label is a child of the window and would otherwise be hidden too; the
            // splitter's handles are left to the splitter.
            if (sibling && sibling != inner && !sibling->isWindow() && sibling != info_ &&
                !qobject_cast<QSplitterHandle*>(sibling))
                hide(sibling);
        }
    }
}

void FocusMode::CentreText()
{
    // Measured in the scene's own font, on letters of about average width.
    const QFontMetrics metrics(text_.document()->defaultFont());
    // If an 'n' advances 8 px the column is 576 px, and a 1000 px text gets 212 px margins on each
    // side; std::max keeps a text narrower than the column at 0.
    const int column = metrics.horizontalAdvance(QString(kLineCharacters, QLatin1Char('n')));
    text_.SetSideMargins(std::max(0, (text_.width() - column) / 2));
    PlaceInfo();
}

void FocusMode::PlaceInfo()
{
    info_->adjustSize();
    // At least 320 px wide, centred across the window and 12 px above its bottom edge.
    const int width = std::max(info_->width(), 320);
    info_->setGeometry((window_.width() - width) / 2, window_.height() - info_->height() - 12, width, info_->height());
    info_->raise();
}

QString FocusMode::InfoText() const
{
    const QByteArray plain = text_.toPlainText().toUtf8();
    const auto words = CountWords(std::string_view(plain.constData(), static_cast<std::size_t>(plain.size())));
    QString line = words == 1 ? tr("1 word in this scene") : tr("%L1 words in this scene").arg(words);
    const auto* target = window_.findChild<QProgressBar*>(QStringLiteral("pbDailyTarget"));
    // The daily target bar is found by object name; its tool tip is added only when it has a
    // positive maximum and is not hidden.
    if (target && target->maximum() > 0 && !target->isHidden())
        line += QStringLiteral("   ·   ") + target->toolTip();
    return line;
}

void FocusMode::TypingPaused()
{
    info_->setText(InfoText());
    PlaceInfo();
    fadeAnimation_->stop();
    // Starting from the current opacity lets an interrupted fade-out turn back without a jump.
    fadeAnimation_->setStartValue(fade_->opacity());
    fadeAnimation_->setEndValue(1.0);
    fadeAnimation_->start();
}

void FocusMode::TextChanged()
{
    // The line steps aside while the author types and comes back in the next pause.
    if (fade_->opacity() > 0 && fadeAnimation_->endValue().toDouble() > 0) {
        fadeAnimation_->stop();
        fadeAnimation_->setStartValue(fade_->opacity());
        fadeAnimation_->setEndValue(0.0);
        fadeAnimation_->start();
    }
    // start restarts a running timer, so the pause counts from the last change.
    pause_->start();
}

bool FocusMode::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &text_ && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, &FocusMode::CentreText);
    return QObject::eventFilter(watched, event);
}

}  // namespace penmoor::ui
