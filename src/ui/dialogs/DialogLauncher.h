#pragma once
// Runs the settings dialogs and the About box for the main window, and opens the web look-ups
// and fixed links. It gets what the dialogs edit (the settings, the open project) and hands the
// results back; the window then shows them.

#include "core/spelling/SpellingSettings.h"

#include <QObject>
#include <QString>

#include <filesystem>
#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace penmoor {
struct AppSettings;
class ProjectState;
}  // namespace penmoor

namespace penmoor::ui {

class Prompts;

class DialogLauncher : public QObject {
    Q_OBJECT
  public:
    using DialogRunner = std::function<bool(QDialog&)>;

    DialogLauncher(Prompts& prompts, AppSettings& settings, const std::filesystem::path& settingsHome,
                   ProjectState& project, const DialogRunner& runDialog, QWidget* window);

    // Options, showing the spelling choices in effect: true when they closed with OK and the
    // settings took the new values (the spelling choices are then in the settings file).
    bool RunOptions(const spelling::SpellingSettings& spelling);
    // Project settings, only with a project open: true when the header took the new values.
    bool RunProjectSettings();
    void RunAbout();

    // The phrase and encyclopedia look-ups ask for the phrase, preset with the given text.
    void SearchPhrase(const QString& preset);
    void LookUpInEncyclopedia(const QString& preset);
    // Searches the web for an actor's name as it stands, an empty one too.
    void SearchActor(const QString& name);

  private:
    std::filesystem::path SettingsFile() const;
    std::optional<QString> AskPhrase(const QString& preset);

    Prompts& prompts_;
    AppSettings& settings_;
    const std::filesystem::path& settingsHome_;
    ProjectState& project_;
    const DialogRunner& runDialog_;
    QWidget* window_;
};

}  // namespace penmoor::ui
