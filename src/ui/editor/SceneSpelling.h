#pragma once
// Spell checking in the scene editor: the underline while the author types, the context menu of a
// misspelt word (suggestions, "Ignore All", "Add to Dictionary"), the switch (a menu item and a
// tool-bar button share one action) and the dictionary's language, both kept in the settings file.
// The story bible's names count as words of the project; "Ignore All" is kept in the project file,
// "Add to Dictionary" in the personal word list of the settings home. The memos that are checked
// as well (MemoSpelling) share this checker, its switch and its menu items.

#include "core/spelling/SpellChecker.h"
#include "core/spelling/SpellingSettings.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QActionGroup;
class QMenu;
class QTextCursor;
class QTextDocument;

namespace penmoor {
class ProjectState;
}

namespace penmoor::ui {

class Prompts;
class SceneTextEdit;
class SpellHighlighter;

class SceneSpelling : public QObject {
    Q_OBJECT
  public:
    SceneSpelling(SceneTextEdit& edit, Prompts& prompts, const std::filesystem::path& settingsHome,
                  QObject* parent = nullptr);

    // "Check Spelling": checkable, for the tool bar and the menu.
    QAction* ToggleAction() const { return toggle_; }
    // The installed dictionaries, one checkable item each.
    QMenu* LanguageMenu() const { return languageMenu_; }

    // Reads the switch, the language and the capitals setting from the settings file and loads
    // the dictionary (unless it is loaded already). A dictionary that cannot be loaded turns
    // checking off and says why in the status bar.
    void ApplySettings();
    // The choices in effect: the switch, the language in use and the capitals setting.
    spelling::SpellingSettings Settings() const;
    // The open project: its bible's names and ignore list. Call again after it is opened or
    // its bible changed.
    void SetProject(ProjectState* project);
    void ProjectWordsChanged();

    bool IsOn() const;
    // Switches checking; remembered in the settings file. Turning it on loads the dictionary and
    // tells the author when that fails.
    void SetOn(bool on);
    bool SetLanguage(const QString& language);
    QString Language() const;

    spelling::SpellChecker& Checker() { return checker_; }

    // The text box's context menu for a point of its viewport: the editing items, and above them,
    // on a misspelt word, its suggestions, "Ignore All" and "Add to Dictionary". The caller owns it.
    QMenu* BuildContextMenu(const QPoint& viewportPoint);
    // Puts a misspelt word's items (suggestions, "Ignore All", "Add to Dictionary") at the top of
    // a text box's menu when the cursor is on one; a chosen suggestion replaces the word and the
    // text box shows the caret after it through showCaret.
    void AddWordItems(QMenu& menu, const QTextCursor& at, const std::function<void(const QTextCursor&)>& showCaret);
    void IgnoreAll(const QString& word);
    void AddToDictionary(const QString& word);

    // Counts every change that can turn a word's verdict or the switch, so that a document
    // underlined before it can tell that it must be checked again.
    int Generation() const { return generation_; }

  Q_SIGNALS:
    void StatusText(const QString& text);
    // The switch, the language, the capitals setting or a word list changed: underlines drawn
    // before may be wrong. The scene editor is checked again already.
    void CheckingChanged();

  private:
    void AttachToDocument();
    // Underlines a document ShowDocument filled, before the text box lays it out.
    void CheckFilledDocument(QTextDocument* document);
    // The bible's names again, when they changed (a scene is shown after the bible was edited).
    void RefreshBibleWords();
    void ShowContextMenu(const QPoint& viewportPoint);
    bool LoadDictionary(bool tellAuthor);
    void StoreSettings() const;
    void FillLanguageMenu();
    // The scene is checked again and the memos are told.
    void Rehighlight();
    // The personal word list, read again only when the file changed since the last read.
    void ReadPersonalWords();
    using FileStamp = std::pair<std::uintmax_t, std::filesystem::file_time_type>;
    std::optional<FileStamp> PersonalStamp() const;

    SceneTextEdit& edit_;
    Prompts& prompts_;
    const std::filesystem::path& settingsHome_;
    ProjectState* project_ = nullptr;
    spelling::SpellChecker checker_;
    // The shown document's, made for it and deleted with it.
    QPointer<SpellHighlighter> highlighter_;
    QAction* toggle_ = nullptr;
    QMenu* languageMenu_ = nullptr;
    QActionGroup* languageGroup_ = nullptr;
    QString language_;
    std::vector<std::string> bibleWords_;
    std::vector<std::string> ignoredWords_;
    std::filesystem::path ignoredFrom_;  // the project file they were read from
    // The personal word list's size and time when it was read (none: there was no file).
    std::optional<FileStamp> personalStamp_;
    bool personalRead_ = false;
    bool settingsRead_ = false;
    int generation_ = 0;
};

}  // namespace penmoor::ui
