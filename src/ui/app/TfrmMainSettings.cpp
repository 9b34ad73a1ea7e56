// The settings file: read into the window and its controls at start, collected and written at close.
#include "ui/app/TfrmMain.h"

#include "core/editor/TextStyle.h"
#include "core/storage/SettingsHome.h"
#include "core/storage/TBigIniFile.h"
#include "ui/app/UiText.h"
#include "ui/editor/SceneEditor.h"
#include "ui/outline/OutlinePane.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>

#include <exception>

namespace penmoor::ui {
namespace {

// A window counts as reachable when this much of it lies on some screen.
constexpr int kReachableWidth = 120;
constexpr int kReachableHeight = 60;

bool IsReachable(const QRect& frame)
{
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect shared = screen->availableGeometry().intersected(frame);
        if (shared.width() >= kReachableWidth && shared.height() >= kReachableHeight)
            return true;
    }
    return false;
}

// A fresh installation's styles go to the settings file at once; when it cannot be written they
// are still offered until the program ends.
void WriteReadyStyles(TBigIniFile& ini)
{
    try {
        CreateSettingsHome(ini.FileName().parent_path());
        ini.UpdateFile();
    } catch (const std::exception&) {
    }
}

}  // namespace

void TfrmMain::ReadSettings()
{
    const auto programFolder = QStringToPath(QCoreApplication::applicationDirPath());
    settingsHome_ = ChooseSettingsHome(SettingsHomeInputsFromEnvironment(programFolder));
    templatesFolder_ = settingsHome_ / "Templates";
    try {
        TBigIniFile ini(SettingsFileIn(settingsHome_));
        if (AddReadyStyles(ini))
            WriteReadyStyles(ini);
        settings_.Read(ini);
    } catch (const std::exception& error) {
        // An unreadable settings file leaves the defaults; say why once the window is up.
        const QString message = QString::fromUtf8(error.what());
        QMetaObject::invokeMethod(
            this, [this, message] { ApplicationProperties1Exception(message); }, Qt::QueuedConnection);
    }
    ApplySettings();
}

void TfrmMain::ApplySettings()
{
    sceneEditor_->ApplySettings();
    RestoreGeometry();
    // A width left narrow by a docked panel comes back wide enough for the outline's tool bar.
    const int outlineWidth = std::max(settings_.pblMainContent, outline_->WholeToolBarWidth());
    Splitter1->setSizes({outlineWidth, std::max(1, settings_.Width - outlineWidth)});
    mnuRecentClick();
}

void TfrmMain::RestoreGeometry()
{
    // The normal size and place come first, so that a maximized window returns to them.
    resize(settings_.Width, settings_.Height);
    move(settings_.Left, settings_.Top);
    if (!IsReachable(frameGeometry())) {
        // Saved on a larger or a since-removed screen: show it where it can be reached.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            resize(std::min(width(), area.width()), std::min(height(), area.height()));
            move(area.center() - QPoint(width() / 2, height() / 2));
        }
    }
    if (settings_.State == 1)
        setWindowState(windowState() | Qt::WindowMaximized);
    else
        setWindowState(windowState() & ~Qt::WindowMaximized);
}

void TfrmMain::CollectSettings()
{
    sceneEditor_->CollectSettings();
    settings_.State = isMaximized() ? 1 : 0;
    if (!isMaximized()) {
        settings_.Width = width();
        settings_.Height = height();
        settings_.Top = y();
        settings_.Left = x();
    }
    if (outline_->isVisible())
        settings_.pblMainContent = outline_->width();
}

void TfrmMain::WriteSettings()
{
    CollectSettings();
    CreateSettingsHome(settingsHome_);
    TBigIniFile ini(SettingsFileIn(settingsHome_));
    settings_.Write(ini);
    ini.UpdateFile();
}

}  // namespace penmoor::ui
