/*
 * Connects a spell checker to the scene text box. It reads and writes the switch, the language and
 * the capitals setting, loads the dictionary and keeps a highlighter on the document being shown.
 * The checker gets three word lists: the project file's ignored words, the bible's names and the
 * personal list in the settings home. Each list is handed over only when it differs from the last
 * one given, and each hand-over raises generation_. ApplySettings must run first, because until
 * then AttachToDocument and CheckFilledDocument do nothing. After that, the text box's signals
 * drive the rest: a filled document gets its own highlighter, a replaced one is attached, and a
 * context-menu request adds the word items.
 */
#include "ui/editor/SceneSpelling.h"

#include "core/project/ProjectState.h"
#include "core/spelling/SpellingWordLists.h"
#include "core/storage/SettingsHome.h"
#include "core/storage/TBigIniFile.h"
#include "ui/app/Prompts.h"
#include "ui/editor/SceneTextEdit.h"
#include "ui/editor/SpellHighlighter.h"

#include <QAction>
#include <QActionGroup>
#include <QLocale>
#include <QMenu>
#include <QTextBlock>
#include <QTextCursor>

#include <exception>

namespace penmoor::ui {

namespace {

std::string Utf8(const QString& text)
{
    // Every word and language name passes through this conversion on its way to the checker and
    // the word-list files.
    return text.toStdString();
}

// The language to start with: the system's, else one of the same language, else the first.
QString DefaultLanguage(const std::vector<std::string>& installed)
{
    // QLocale names have the form language_territory. For example, with system "de_AT" and
    // installed {"de_DE", "en_GB"} there is no exact match, the prefix "de" finds "de_DE", and
    // only a system such as "fr_FR" would fall through to "en_GB".
    const std::string system = QLocale::system().name().toStdString();
    for (const std::string& language : installed)
        if (language == system)
            return QString::fromStdString(language);
    // When there is no '_' (a name such as "C"), find returns npos, so the prefix is the whole
    // name.
    const std::string prefix = system.substr(0, system.find('_'));
    for (const std::string& language : installed)
        if (language.starts_with(prefix + "_") || language == prefix)
            return QString::fromStdString(language);
    for (const std::string& language : installed)
        if (language.starts_with("en_"))
            return QString::fromStdString(language);
    // With no dictionaries installed, the name is still set, so the settings have a language to
    // store.
    return installed.empty() ? QStringLiteral("en_US") : QString::fromStdString(installed.front());
}

}  // namespace

SceneSpelling::SceneSpelling(SceneTextEdit& edit, Prompts& prompts, const std::filesystem::path& settingsHome,
                             QObject* parent)
    : QObject(parent), edit_(edit), prompts_(prompts), settingsHome_(settingsHome)
{
    setObjectName(QStringLiteral("sceneSpelling"));

    toggle_ = new QAction(tr("Check &Spelling"), this);
    toggle_->setObjectName(QStringLiteral("actCheckSpelling"));
    toggle_->setCheckable(true);
    toggle_->setToolTip(tr("Check spelling as you type"));
    toggle_->setIcon(QIcon::fromTheme(QStringLiteral("tools-check-spelling")));
    if (toggle_->icon().isNull())
        toggle_->setIconText(tr("ABC"));
    // triggered passes the new checked state, and SetOn may undo it if the dictionary fails to
    // load.
    connect(toggle_, &QAction::triggered, this, [this](bool on) { SetOn(on); });

    // The menu has no parent; the destroyed connection below deletes it after this object goes.
    languageMenu_ = new QMenu(tr("Spelling &Language"));
    languageMenu_->setObjectName(QStringLiteral("mnuSpellingLanguage"));
    // An action group is exclusive by default, so only one language item stays checked.
    languageGroup_ = new QActionGroup(this);
    connect(this, &QObject::destroyed, languageMenu_, &QObject::deleteLater);

    // With a custom policy, the text box emits customContextMenuRequested instead of showing its
    // own menu.
    edit_.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&edit_, &QWidget::customContextMenuRequested, this, &SceneSpelling::ShowContextMenu);
    // ShowDocument emits DocumentFilled before it calls setDocument, so the new document can be
    // underlined before its first layout.
    connect(&edit_, &SceneTextEdit::DocumentFilled, this, &SceneSpelling::CheckFilledDocument);
    connect(&edit_, &SceneTextEdit::DocumentReplaced, this, &SceneSpelling::AttachToDocument);
}

bool SceneSpelling::IsOn() const
{
    return toggle_->isChecked();
}

QString SceneSpelling::Language() const
{
    return language_;
}

void SceneSpelling::ApplySettings()
{
    spelling::SpellingSettings stored;
    try {
        // If reading throws, stored keeps its default-constructed values.
        stored = spelling::SpellingSettings::Read(TBigIniFile(SettingsFileIn(settingsHome_)));
    } catch (const std::exception&) {
        // An unreadable settings file is reported by the window; the defaults hold.
    }
    checker_.SetSkipAllCaps(stored.skipCapitals);
    // This must be set before AttachToDocument below, which returns early while it is false.
    settingsRead_ = true;
    // The menu is rebuilt on each call, so it lists whatever dictionaries are installed now.
    FillLanguageMenu();
    language_ = stored.language.empty()
                    ? DefaultLanguage(spelling::SpellDictionary::InstalledLanguages(spelling::kSystemDictionaryFolder))
                    : QString::fromStdString(stored.language);
    for (QAction* action : languageGroup_->actions())
        action->setChecked(action->data().toString() == language_);
    // A dictionary already loaded for the same language is not loaded again.
    const bool loaded =
        checker_.Dictionary().IsLoaded() && QString::fromStdString(checker_.Dictionary().Language()) == language_;
    // Loading is only tried when the stored switch is on. A failure goes to the status bar, not a
    // message box, and leaves the switch off.
    toggle_->setChecked(stored.check && (loaded || LoadDictionary(false)));
    AttachToDocument();
    Rehighlight();
}

spelling::SpellingSettings SceneSpelling::Settings() const
{
    return {.check = IsOn(), .language = Utf8(language_), .skipCapitals = checker_.SkipAllCaps()};
}

void SceneSpelling::FillLanguageMenu()
{
    languageMenu_->clear();
    for (QAction* action : languageGroup_->actions())
        delete action;
    for (const std::string& language :
         spelling::SpellDictionary::InstalledLanguages(spelling::kSystemDictionaryFolder)) {
        const QString name = QString::fromStdString(language);
        QAction* action = languageMenu_->addAction(name);
        action->setObjectName(QStringLiteral("actSpellingLanguage_") + name);
        action->setCheckable(true);
        action->setData(name);
        languageGroup_->addAction(action);
        connect(action, &QAction::triggered, this, [this, name] { SetLanguage(name); });
    }
    languageMenu_->setEnabled(!languageGroup_->actions().isEmpty());
}

bool SceneSpelling::LoadDictionary(bool tellAuthor)
{
    std::string error;
    // The outcome is checked only against Loaded; any other value counts as failure, with the
    // checker's error text shown.
    const auto outcome = checker_.LoadDictionary(spelling::kSystemDictionaryFolder, Utf8(language_), error);
    if (outcome == spelling::DictionaryLoad::Loaded)
        return true;
    const QString message = tr("Spell checking is off: %1").arg(QString::fromStdString(error));
    if (tellAuthor)
        prompts_.Message(message, Prompts::Icon::Warning);
    else
        Q_EMIT StatusText(message);
    return false;
}

void SceneSpelling::SetOn(bool on)
{
    // Only a missing dictionary is loaded. If loading fails, on becomes false and the action,
    // which triggered has already checked, is unchecked again.
    if (on && !checker_.Dictionary().IsLoaded())
        on = LoadDictionary(true);
    toggle_->setChecked(on);
    StoreSettings();
    AttachToDocument();
    // There is no Rehighlight here: AttachToDocument either detaches the highlighter or sets its
    // document, which checks it, so only the generation and the signal are left.
    ++generation_;
    Q_EMIT CheckingChanged();
}

bool SceneSpelling::SetLanguage(const QString& language)
{
    language_ = language;
    for (QAction* action : languageGroup_->actions())
        action->setChecked(action->data().toString() == language_);
    // The dictionary is reloaded even when the language is unchanged.
    const bool loaded = LoadDictionary(true);
    // A failure switches checking off, but a success does not switch it back on.
    if (!loaded)
        toggle_->setChecked(false);
    StoreSettings();
    AttachToDocument();
    Rehighlight();
    return loaded;
}

void SceneSpelling::StoreSettings() const
{
    try {
        CreateSettingsHome(settingsHome_);
        TBigIniFile ini(SettingsFileIn(settingsHome_));
        Settings().Write(ini);
        ini.UpdateFile();
    } catch (const std::exception& error) {
        prompts_.Message(QString::fromUtf8(error.what()), Prompts::Icon::Error);
    }
}

void SceneSpelling::SetProject(ProjectState* project)
{
    project_ = project;
    ProjectWordsChanged();
}

void SceneSpelling::ProjectWordsChanged()
{
    // Called at every page change: a list goes to the checker (which forgets its verdicts) only
    // when it changed, and the underlines are drawn again only then.
    const int before = generation_;
    std::vector<std::string> ignored;
    std::filesystem::path from;
    // A closed project gives an empty list and an empty path.
    if (project_ && project_->IsOpen()) {
        from = project_->ProjectFileName;
        try {
            ignored = spelling::ReadIgnoredWords(TBigIniFile(from));
        } catch (const std::exception&) {
            // The project file is reported where it is opened and saved; no words come from it.
        }
    }
    // Another project starts from its own list, without the words ignored in the last one.
    if (ignored != ignoredWords_ || from != ignoredFrom_) {
        ignoredWords_ = std::move(ignored);
        ignoredFrom_ = std::move(from);
        checker_.SetIgnoredWords(ignoredWords_);
        ++generation_;
    }
    ReadPersonalWords();
    RefreshBibleWords();
    // before was taken ahead of all three lists, so a change in any of them leads to one redraw.
    if (generation_ != before)
        Rehighlight();
}

std::optional<SceneSpelling::FileStamp> SceneSpelling::PersonalStamp() const
{
    std::error_code error;
    const std::filesystem::path file = spelling::PersonalWordListIn(settingsHome_);
    // Size and write time together make the stamp, so a change in either is seen. A missing file
    // gives nullopt.
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error)
        return std::nullopt;
    const auto time = std::filesystem::last_write_time(file, error);
    if (error)
        return std::nullopt;
    return FileStamp{size, time};
}

void SceneSpelling::ReadPersonalWords()
{
    const std::filesystem::path file = spelling::PersonalWordListIn(settingsHome_);
    const std::optional<FileStamp> stamp = PersonalStamp();
    // Once the list has been read, two missing files compare equal (both nullopt), so an absent
    // list is not read over and over.
    if (personalRead_ && stamp == personalStamp_)
        return;
    try {
        checker_.SetPersonalWords(spelling::ReadPersonalWords(file));
        // The stamp and the flag change only after a successful read, so a failed read is tried
        // again on the next call.
        personalStamp_ = stamp;
        personalRead_ = true;
        ++generation_;
    } catch (const std::exception& failure) {
        Q_EMIT StatusText(tr("The personal word list cannot be read: %1").arg(QString::fromUtf8(failure.what())));
    }
}

void SceneSpelling::RefreshBibleWords()
{
    std::vector<std::string> words;
    if (project_ && project_->IsOpen())
        words = spelling::BibleWords(project_->Chars, project_->Locations, project_->Items);
    // Comparing with the last list avoids handing the checker the same names and raising the
    // generation for nothing.
    if (words == bibleWords_)
        return;
    bibleWords_ = std::move(words);
    checker_.SetBibleWords(bibleWords_);
    ++generation_;
}

void SceneSpelling::AttachToDocument()
{
    if (!settingsRead_)
        return;
    RefreshBibleWords();
    QTextDocument* shown = edit_.document();
    if (!IsOn()) {
        // When checking is off, the highlighter is kept but detached, which clears the document's
        // underlines.
        if (highlighter_ && highlighter_->document())
            highlighter_->setDocument(nullptr);  // takes its underlines away
        return;
    }
    // A highlighter made by CheckFilledDocument belongs to its document; if that document is no
    // longer the one shown, the highlighter is deleted here. highlighter_ is a QPointer, so it
    // also becomes null when its document is deleted.
    if (highlighter_ && highlighter_->parent() != shown)
        delete highlighter_;  // of a document that is kept elsewhere
    if (!highlighter_)
        highlighter_ = new SpellHighlighter(checker_, shown);
    if (highlighter_->document() != shown)
        highlighter_->setDocument(shown);  // checks the whole document
}

void SceneSpelling::CheckFilledDocument(QTextDocument* document)
{
    if (!settingsRead_ || !IsOn())
        return;
    RefreshBibleWords();
    // A highlighter of its own, which goes with the document. Moving the one of the document shown
    // now would first take the underlines away from that one, and so lay the whole of it out again
    // just before it is deleted.
    highlighter_ = new SpellHighlighter(checker_, document);
    highlighter_->setDocument(document);
    // At once rather than from the event loop: the document has no width yet, so the underlines
    // cost no layout, and the layout the text box makes next already has them.
    highlighter_->rehighlight();
}

void SceneSpelling::Rehighlight()
{
    // The generation rises even when nothing is attached, so the memos can still tell that their
    // underlines are stale.
    ++generation_;
    if (highlighter_ && highlighter_->document())
        highlighter_->rehighlight();
    Q_EMIT CheckingChanged();
}

void SceneSpelling::IgnoreAll(const QString& word)
{
    checker_.Ignore(Utf8(word));
    if (project_ && project_->IsOpen() && !project_->IsReadOnly()) {
        try {
            TBigIniFile ini(project_->ProjectFileName);
            // The list is read back from the file and the word appended, so words ignored since
            // the last read are kept.
            auto words = spelling::ReadIgnoredWords(ini);
            words.push_back(Utf8(word));
            spelling::WriteIgnoredWords(ini, words);
            ini.UpdateFile();
        } catch (const std::exception& error) {
            prompts_.Message(QString::fromUtf8(error.what()), Prompts::Icon::Error);
        }
    }
    Rehighlight();
}

void SceneSpelling::AddToDictionary(const QString& word)
{
    checker_.AddPersonal(Utf8(word));
    try {
        CreateSettingsHome(settingsHome_);
        spelling::AddPersonalWord(spelling::PersonalWordListIn(settingsHome_), Utf8(word));
        // Refreshing the stamp makes ReadPersonalWords see the file as unchanged and skip reading
        // it again.
        if (personalRead_)
            personalStamp_ = PersonalStamp();  // the checker has the word: no need to read the list again
    } catch (const std::exception& error) {
        prompts_.Message(QString::fromUtf8(error.what()), Prompts::Icon::Error);
    }
    Rehighlight();
}

QMenu* SceneSpelling::BuildContextMenu(const QPoint& viewportPoint)
{
    QMenu* menu = edit_.createStandardContextMenu(edit_.viewport()->mapToGlobal(viewportPoint));
    menu->setObjectName(QStringLiteral("popSpelling"));
    // The caret callback moves the text box's cursor to just after a chosen replacement.
    AddWordItems(*menu, edit_.cursorForPosition(viewportPoint),
                 [this](const QTextCursor& caret) { edit_.setTextCursor(caret); });
    return menu;
}

void SceneSpelling::AddWordItems(QMenu& menu, const QTextCursor& at,
                                 const std::function<void(const QTextCursor&)>& showCaret)
{
    if (!IsOn() || !checker_.Dictionary().IsLoaded())
        return;
    const QTextBlock block = at.block();
    // The cursor's offset within its paragraph, in the same terms as the misspelt ranges.
    const int inBlock = at.position() - block.position();
    for (const auto& [start, length] : SpellHighlighter::MisspeltRanges(checker_, block.text())) {
        // The end is inclusive, so a caret right after the word still counts. With "teh cat" and
        // the range (0, 3), offsets 0 to 3 match and 4 does not.
        if (inBlock < start || inBlock > start + length)
            continue;
        QTextCursor word(block);
        word.setPosition(block.position() + start);
        word.setPosition(block.position() + start + length, QTextCursor::KeepAnchor);
        const QString text = word.selectedText();
        // value(0) returns null for an empty menu, and inserting before null appends, so the items
        // then come first anyway.
        QAction* first = menu.actions().value(0);
        const auto suggestions = checker_.Suggestions(Utf8(text));
        for (const std::string& suggestion : suggestions) {
            const QString replacement = QString::fromStdString(suggestion);
            auto* action = new QAction(replacement, &menu);
            action->setObjectName(QStringLiteral("actSuggestion"));
            QFont bold = action->font();
            bold.setBold(true);
            action->setFont(bold);
            // The lambda is mutable because insertText changes its copy of the cursor, which then
            // sits after the replacement and is passed to showCaret.
            connect(action, &QAction::triggered, this, [word, replacement, showCaret]() mutable {
                word.insertText(replacement);
                showCaret(word);
            });
            menu.insertAction(first, action);
        }
        if (suggestions.empty()) {
            auto* none = new QAction(tr("(no suggestions)"), &menu);
            none->setEnabled(false);
            menu.insertAction(first, none);
        }
        menu.insertSeparator(first);
        auto* ignore = new QAction(tr("Ignore All"), &menu);
        ignore->setObjectName(QStringLiteral("actIgnoreAll"));
        connect(ignore, &QAction::triggered, this, [this, text] { IgnoreAll(text); });
        menu.insertAction(first, ignore);
        auto* add = new QAction(tr("Add to Dictionary"), &menu);
        add->setObjectName(QStringLiteral("actAddToDictionary"));
        connect(add, &QAction::triggered, this, [this, text] { AddToDictionary(text); });
        menu.insertAction(first, add);
        menu.insertSeparator(first);
        // Only the first misspelt range around the cursor gets items.
        break;
    }
}

void SceneSpelling::ShowContextMenu(const QPoint& viewportPoint)
{
    QMenu* menu = BuildContextMenu(viewportPoint);
    // popup does not block, so the menu frees itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(edit_.viewport()->mapToGlobal(viewportPoint));
}

}  // namespace penmoor::ui
