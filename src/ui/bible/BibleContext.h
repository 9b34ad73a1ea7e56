#pragma once
// What the story bible's pages share: the open project, the prompts, the settings (the Media tabs'
// remembered Resize choices), and the two calls that leave the program, which tests replace: the
// "Add Media" dialog and the default viewer.

#include <QString>

#include <functional>

class QWidget;

namespace penmoor {
class ProjectState;
struct AppSettings;
}  // namespace penmoor

namespace penmoor::ui {

class Prompts;

struct BibleContext {
    ProjectState& project;
    Prompts& prompts;
    AppSettings& settings;
    // The picture the author picks to add; empty when the dialog is cancelled.
    std::function<QString(QWidget* parent)> chooseMedia;
    // Hands a file to the system's default viewer; false when none could be started.
    std::function<bool(const QString& file)> openMedia;
};

// The dialog and viewer of the running program.
QString ChooseMediaFile(QWidget* parent);
bool OpenInDefaultViewer(const QString& file);

}  // namespace penmoor::ui
