/*
 * Builds each dialog on the stack, fills it with the values it edits, runs it through the caller's
 * runner and copies the results back only when the runner returns true. Project settings are
 * edited on a copy of the header, which replaces the project's header and marks the project
 * changed only when it differs. The web look-ups turn a phrase or name into a search or
 * encyclopedia address and open it.
 */
#include "ui/dialogs/DialogLauncher.h"

#include "core/periphery/WebLookup.h"
#include "core/project/ProjectState.h"
#include "core/storage/AppSettings.h"
#include "core/storage/SettingsHome.h"
#include "ui/app/Prompts.h"
#include "ui/app/UiText.h"
#include "ui/dialogs/TfrmAbout.h"
#include "ui/dialogs/TfrmOptions.h"
#include "ui/dialogs/TfrmProject.h"
#include "ui/dialogs/WebPages.h"

namespace penmoor::ui {

// Only references to the settings home and the runner are kept, so the caller's objects must
// outlive this launcher, whose parent is the window.
DialogLauncher::DialogLauncher(Prompts& prompts, AppSettings& settings, const std::filesystem::path& settingsHome,
                               ProjectState& project, const DialogRunner& runDialog, QWidget* window)
    : QObject(window), prompts_(prompts), settings_(settings), settingsHome_(settingsHome), project_(project),
      runDialog_(runDialog), window_(window)
{
}

std::filesystem::path DialogLauncher::SettingsFile() const
{
    return SettingsFileIn(settingsHome_);
}

bool DialogLauncher::RunOptions(const spelling::SpellingSettings& spelling)
{
    TfrmOptions dialog(prompts_, SettingsFile(), window_);
    dialog.SetValues(settings_);
    dialog.SetSpelling(spelling);
    if (!runDialog_(dialog))
        return false;
    dialog.CopyValuesInto(settings_);
    return true;
}

bool DialogLauncher::RunProjectSettings()
{
    if (!project_.IsOpen())
        return false;
    TfrmProject dialog(prompts_, SettingsFile(), window_);
    StringList names;
    // Every character slot's short name goes to the dialog, empty ones included, in slot order.
    for (std::int32_t slot = 0; slot <= project_.Chars.LastIndex(); ++slot)
        names.push_back(project_.Chars[slot].ShortName);
    dialog.SetHeader(project_.Header, names);
    if (!runDialog_(dialog))
        return false;
    TProjectFile header = project_.Header;
    dialog.CopyInto(header);
    // An OK that changed nothing counts as no change, so the project is not marked changed.
    if (header == project_.Header)
        return false;
    project_.Header = std::move(header);
    project_.MarkChanged();
    return true;
}

void DialogLauncher::RunAbout()
{
    TfrmAbout dialog(prompts_, settings_, window_);
    runDialog_(dialog);
}

std::optional<QString> DialogLauncher::AskPhrase(const QString& preset)
{
    QString shown = preset;
    // A selection across paragraphs is searched as one line.
    shown.replace(QChar::ParagraphSeparator, QLatin1Char(' ')).replace(QChar::LineSeparator, QLatin1Char(' '));
    auto answer = prompts_.Input(tr("Enter Phrase To Search For..."), shown);
    // Cancel and an empty answer both end the look-up with no page opened.
    if (!answer || answer->isEmpty())
        return std::nullopt;
    return answer;
}

void DialogLauncher::SearchPhrase(const QString& preset)
{
    if (const auto phrase = AskPhrase(preset))
        OpenWebPage(QString::fromStdString(SearchAddress(phrase->toUtf8().toStdString())));
}

void DialogLauncher::LookUpInEncyclopedia(const QString& preset)
{
    if (const auto phrase = AskPhrase(preset))
        OpenWebPage(QString::fromStdString(EncyclopediaAddress(phrase->toUtf8().toStdString())));
}

void DialogLauncher::SearchActor(const QString& name)
{
    OpenWebPage(QString::fromStdString(SearchAddress(name.toUtf8().toStdString())));
}

}  // namespace penmoor::ui
