/*
 * Searches the text of every scene in the open project, and on request the notes and bible
 * records, for one pattern. It lists the hits in a tree under their outline rows, previews a
 * replacement, and replaces the ticked hits in the scene documents with one step of undo. Search
 * brings texts_ up to date with the documents and the editor, and fills hits_ and memoHits_.
 * ShowHits and ShowMemoHits build rows that carry an index into those vectors, which clicks and
 * ReplaceTicked read back. ReplaceTicked stores the shown page first and keeps in undo_ what
 * UndoReplace needs to check the documents and put them back.
 */
#include "ui/search/BookSearchPanel.h"

#include "core/notes/NoteTexts.h"
#include "core/outline/NodeSections.h"
#include "core/project/ProjectState.h"
#include "core/storage/FileIo.h"
#include "core/storage/IoError.h"
#include "ui/app/Prompts.h"
#include "ui/app/UiText.h"
#include "ui/editor/SceneEditor.h"
#include "ui/editor/SceneTextEdit.h"
#include "ui/outline/NodePages.h"
#include "ui/outline/OutlinePane.h"
#include "ui/search/TextHitSelection.h"
#include "ui/search/Utf8Positions.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace penmoor::ui {
namespace {

constexpr int kHitRole = Qt::UserRole + 1;      // the hit's index in hits_, on hit rows
constexpr int kMemoHitRole = Qt::UserRole + 2;  // the index in memoHits_, on rows of notes and bible hits

QCheckBox* AddOption(QWidget* parent, QLayout* layout, const char* name, const QString& text)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    layout->addWidget(box);
    return box;
}

// The text before a hit, cut at the front so that the hit is seen in a narrow panel.
QString ShortBefore(const QString& before)
{
    // Whitespace is collapsed and trimmed, then a trailing space is put back so the gap before the
    // match stays. A 40-character text keeps only its last 28 characters, after an ellipsis.
    constexpr qsizetype kShown = 28;
    const QString simple = before.simplified() + (before.endsWith(QLatin1Char(' ')) ? QStringLiteral(" ") : QString());
    return simple.size() <= kShown ? simple : QStringLiteral("\u2026") + simple.right(kShown);
}

// A bold row that holds the hits of a Part, Chapter, Scene, note or record.
QTreeWidgetItem* NewGroupRow(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& text)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    item->setText(0, text);
    QFont font = item->font(0);
    font.setBold(true);
    item->setFont(0, font);
    // Group rows are only enabled: they are never selectable or tickable, and they carry no hit
    // index.
    item->setFlags(Qt::ItemIsEnabled);
    item->setExpanded(true);
    return item;
}

// One line of a hit: a little text before, the match in brackets (with what it would become), the text after.
QString HitLine(const HitContext& context, const QString& becomes = {})
{
    QString line = ShortBefore(QString::fromStdString(context.before)) + QStringLiteral("[") +
                   QString::fromStdString(context.matched);
    // Only a null string leaves the arrow out, and the default argument is null; memo hits never
    // get an arrow.
    if (!becomes.isNull())
        line += QStringLiteral(" \u2192 ") + becomes;
    return line + QStringLiteral("]") + QString::fromStdString(context.after);
}

BibleKind BibleKindOf(MemoSource source)
{
    // Any source other than Character or Location maps to Item. ShowMemoHit only calls this for
    // records, never for notes.
    return source == MemoSource::Character  ? BibleKind::Character
           : source == MemoSource::Location ? BibleKind::Location
                                            : BibleKind::Item;
}

std::vector<std::int32_t> SceneIdsOf(const std::vector<SceneWordCount>& counts)
{
    std::vector<std::int32_t> ids;
    for (const SceneWordCount& count : counts)
        ids.push_back(count.sceneId);
    return ids;
}

}  // namespace

BookSearchPanel::BookSearchPanel(ProjectState& project, Prompts& prompts, SceneEditor& editor, NodePages& pages,
                                 OutlinePane& outline, QWidget* parent)
    : QWidget(parent), project_(project), prompts_(prompts), editor_(editor), pages_(pages), outline_(outline)
{
    setObjectName(QStringLiteral("BookSearchPanel"));
    BuildControls();
    searchTimer_ = new QTimer(this);
    searchTimer_->setObjectName(QStringLiteral("tmrBookSearch"));
    // Each keystroke restarts the timer, so a search runs kSearchDelayMs after the last keystroke.
    // Search stops the timer when it runs sooner.
    searchTimer_->setSingleShot(true);
    searchTimer_->setInterval(kSearchDelayMs);
    connect(searchTimer_, &QTimer::timeout, this, &BookSearchPanel::Search);
    for (QLineEdit* box : {edtBookFind, edtBookReplace})
        connect(box, &QLineEdit::textChanged, searchTimer_, qOverload<>(&QTimer::start));
    // The option boxes, and Return in the find box, search at once.
    for (QCheckBox* box : {chkBookMatchCase, chkBookWholeWords, chkBookRegex})
        connect(box, &QCheckBox::toggled, this, &BookSearchPanel::Search);
    connect(edtBookFind, &QLineEdit::returnPressed, this, &BookSearchPanel::Search);
    connect(btnReplaceInBook, &QPushButton::clicked, this, &BookSearchPanel::ReplaceTicked);
    // A click on a hit shows it; one that only ticks it off or on does not.
    connect(tvBookHits, &QTreeWidget::itemChanged, this, [this] { tickToggled_ = true; });
    // itemChanged sets tickToggled_, and this handler reads and clears it. ShowHits blocks the
    // tree's signals, so the ticks it sets don't set the flag. Memo rows are never tickable, so
    // they are shown on every click.
    connect(tvBookHits, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        const QVariant hit = item->data(0, kHitRole);
        if (hit.isValid() && !tickToggled_)
            ShowHit(hit.toULongLong());
        if (const QVariant memoHit = item->data(0, kMemoHitRole); memoHit.isValid())
            ShowMemoHit(memoHit.toULongLong());
        tickToggled_ = false;
    });
    connect(chkBookNotesBible, &QCheckBox::toggled, this, &BookSearchPanel::Search);

    // What this program writes into a scene document, the kept texts are told of; what another
    // program may have written is looked for when the documents could have changed outside.
    connect(&editor_, &SceneEditor::DocumentWritten, this, [this](const std::filesystem::path& file) {
        // Files whose names are not scene document names are ignored.
        if (const auto sceneId = SceneIdOfDocumentName(file.filename().string()))
            texts_.DocumentWritten(*sceneId);
    });
    connect(&editor_, &SceneEditor::ExternalSessionChanged, this, [this](bool running) {
        // Checked only when the outside session ends, since the documents may change while it
        // runs.
        if (!running)
            texts_.CheckDocuments();
    });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // Coming back to the window may follow edits made in another program.
        if (state == Qt::ApplicationActive)
            texts_.CheckDocuments();
    });
}

void BookSearchPanel::BuildControls()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);

    edtBookFind = new QLineEdit(this);
    edtBookFind->setObjectName(QStringLiteral("edtBookFind"));
    edtBookFind->setPlaceholderText(tr("Find in book"));
    edtBookFind->setClearButtonEnabled(true);
    column->addWidget(edtBookFind);

    auto* options = new QHBoxLayout;
    options->setSpacing(6);
    chkBookMatchCase = AddOption(this, options, "chkBookMatchCase", tr("Match case"));
    chkBookWholeWords = AddOption(this, options, "chkBookWholeWords", tr("Whole words"));
    chkBookRegex = AddOption(this, options, "chkBookRegex", tr("Regex"));
    options->addStretch(1);
    column->addLayout(options);
    chkBookNotesBible = new QCheckBox(tr("Search notes and bible too"), this);
    chkBookNotesBible->setObjectName(QStringLiteral("chkBookNotesBible"));
    column->addWidget(chkBookNotesBible);

    auto* replaceRow = new QHBoxLayout;
    replaceRow->setSpacing(4);
    edtBookReplace = new QLineEdit(this);
    edtBookReplace->setObjectName(QStringLiteral("edtBookReplace"));
    edtBookReplace->setPlaceholderText(tr("Replace with (preview below)"));
    replaceRow->addWidget(edtBookReplace, 1);
    btnReplaceInBook = new QPushButton(tr("Replace Ticked"), this);
    btnReplaceInBook->setObjectName(QStringLiteral("btnReplaceInBook"));
    // Enabled only by ShowHits, when a replacement is previewed.
    btnReplaceInBook->setEnabled(false);
    replaceRow->addWidget(btnReplaceInBook);
    column->addLayout(replaceRow);

    lblBookHits = new QLabel(this);
    lblBookHits->setObjectName(QStringLiteral("lblBookHits"));
    lblBookHits->setWordWrap(true);
    column->addWidget(lblBookHits);

    tvBookHits = new QTreeWidget(this);
    tvBookHits->setObjectName(QStringLiteral("tvBookHits"));
    tvBookHits->setHeaderHidden(true);
    tvBookHits->setColumnCount(1);
    tvBookHits->setUniformRowHeights(true);
    tvBookHits->setIndentation(12);
    tvBookHits->setTextElideMode(Qt::ElideRight);
    column->addWidget(tvBookHits, 1);
}

void BookSearchPanel::Focus()
{
    const QTextCursor selection = editor_.TextBox()->textCursor();
    const QString selected = selection.selectedText();
    // A selection that spans paragraphs holds QChar::ParagraphSeparator, which selectedText uses
    // to mark block breaks, so it is not taken. Neither is a selection in a hidden editor.
    if (editor_.isVisible() && !selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
        edtBookFind->setText(selected);
    edtBookFind->setFocus();
    edtBookFind->selectAll();
}

void BookSearchPanel::SetSearch(const QString& pattern, SearchOptions options, const QString& replacement)
{
    // The boxes change silently, so one search runs instead of one per box. The text fields still
    // start the timer, but Search stops it.
    const QSignalBlocker blockCase(chkBookMatchCase), blockWords(chkBookWholeWords), blockRegex(chkBookRegex);
    chkBookMatchCase->setChecked(options.matchCase);
    chkBookWholeWords->setChecked(options.wholeWords);
    chkBookRegex->setChecked(options.regex);
    edtBookFind->setText(pattern);
    edtBookReplace->setText(replacement);
    Search();
}

std::optional<TextPattern> BookSearchPanel::CompilePattern()
{
    // Clears the red left by an earlier bad pattern. An empty find text yields no pattern, and
    // Search then lists nothing.
    lblBookHits->setStyleSheet(QString());
    if (edtBookFind->text().isEmpty())
        return std::nullopt;
    const SearchOptions options{chkBookMatchCase->isChecked(), chkBookWholeWords->isChecked(),
                                chkBookRegex->isChecked()};
    try {
        return TextPattern(edtBookFind->text().toStdString(), options);
    } catch (const PatternError& error) {
        // The label shows the error in red, and Search keeps it there because nothing is searched
        // without a pattern.
        lblBookHits->setStyleSheet(QStringLiteral("QLabel { color: #b00000; }"));
        lblBookHits->setText(tr("Invalid pattern: %1").arg(QString::fromUtf8(error.what())));
        return std::nullopt;
    }
}

void BookSearchPanel::Search()
{
    // Stops a pending timed search, so this one isn't run twice.
    searchTimer_->stop();
    hits_.clear();
    memoHits_.clear();
    truncated_ = false;
    lblBookHits->clear();
    pattern_ = CompilePattern();
    if (pattern_ && project_.IsOpen()) {
        QStringList notes = RefreshTexts();
        BookSearchResult result = SearchBook(texts_, project_.Outline, *pattern_, kMaxListed);
        hits_ = std::move(result.hits);
        truncated_ = result.truncated;
        if (chkBookNotesBible->isChecked())
            notes.append(SearchNotesAndBible());
        // Scenes are counted by runs of equal sceneId in the order of hits_: hits in scenes 4, 4,
        // 7 count as 2 scenes.
        std::vector<std::int32_t> scenes;
        for (const BookHit& hit : hits_)
            if (scenes.empty() || scenes.back() != hit.sceneId)
                scenes.push_back(hit.sceneId);
        QString count = hits_.empty() ? tr("No matches in the book")
                                      : tr("%1 hits in %2 scenes").arg(hits_.size()).arg(scenes.size());
        if (truncated_)
            count = tr("More than %1 hits: the first %1 are listed").arg(hits_.size());
        if (chkBookNotesBible->isChecked())
            count += tr("; %1 in notes and bible").arg(memoHits_.size());
        notes.prepend(count);
        lblBookHits->setText(notes.join(QLatin1Char('\n')));
    }
    ShowHits();
}

QStringList BookSearchPanel::RefreshTexts()
{
    // The editor's text counts as a scene's only while a scene (level 2) is current and the editor
    // holds that scene's document. Otherwise shown is -1.
    const bool editorHoldsScene =
        project_.CurrentNodeLevel == 2 &&
        editor_.DocumentFile() == SceneDocumentName(project_.ScenesFolder(), project_.CurrentNodeId);
    const std::int32_t shown = editorHoldsScene ? project_.CurrentNodeId : -1;
    // The text last given for another scene is no longer the editor's: its document holds the scene now.
    if (editorScene_ != -1 && editorScene_ != shown)
        texts_.DocumentWritten(editorScene_);
    // Refresh runs before SetSceneText, so the file read can't replace the editor's text. Scenes
    // that Refresh could not read come back as notes.
    const auto unreadable = texts_.Refresh(project_.Outline, project_.ScenesFolder());
    // The scene being edited is searched as the editor holds it.
    if (shown != -1)
        texts_.SetSceneText(shown, editor_.Document());
    // Remembered so the next refresh can tell whether the editor has left this scene.
    editorScene_ = shown;
    QStringList notes;
    for (const BookTexts::Unreadable& scene : unreadable)
        notes.append(
            tr("%1 could not be read: %2").arg(SceneName(scene.sceneId), QString::fromStdString(scene.reason)));
    return notes;
}

QStringList BookSearchPanel::SearchNotesAndBible()
{
    QStringList notes;
    NoteLines noteLines;
    try {
        // A failed read leaves noteLines empty, and the search goes on with the records and any
        // edited note.
        noteLines = ReadAllNoteTexts(project_.NotesTree, project_.NotesFileName());
    } catch (const std::exception& error) {
        notes.append(tr("The notes could not be read: %1").arg(QString::fromUtf8(error.what())));
    }
    if (views_.editedNote)
        if (auto edited = views_.editedNote())
            noteLines[edited->first] = std::move(edited->second);
    MemoSearchResult result = penmoor::SearchNotesAndBible(project_.NotesTree, noteLines, project_.Chars,
                                                           project_.Locations, project_.Items, *pattern_, kMaxListed);
    memoHits_ = std::move(result.hits);
    if (result.truncated)
        notes.append(tr("More than %1 hits in notes and bible: the first %1 are listed").arg(memoHits_.size()));
    return notes;
}

QString BookSearchPanel::SceneName(std::int32_t sceneId) const
{
    const OutlineTree::Handle node = project_.Outline.FindNodeById(sceneId);
    // A scene missing from the outline is named by its id, for example "Scene 12".
    return node == OutlineTree::kNone ? tr("Scene %1").arg(sceneId) : ToQString(project_.Outline.At(node).Text);
}

QTreeWidgetItem* BookSearchPanel::GroupItem(std::int32_t sceneId,
                                            std::unordered_map<std::uint32_t, QTreeWidgetItem*>& groups)
{
    const OutlineTree& outline = project_.Outline;
    const OutlineTree::Handle scene = outline.FindNodeById(sceneId);
    // The scene's node and its ancestors, outermost first.
    std::vector<OutlineTree::Handle> path;
    // Walking up by Parent and inserting at the front puts the outermost node first.
    for (OutlineTree::Handle node = scene; node != OutlineTree::kNone; node = outline.At(node).Parent)
        path.insert(path.begin(), node);
    QTreeWidgetItem* parent = nullptr;
    for (const OutlineTree::Handle node : path) {
        // Keyed by outline handle, so each Part, Chapter and Scene row is made once per listing,
        // and later hits in the same scene go under the same row. A Part, Chapter and Scene give
        // three nested bold rows.
        QTreeWidgetItem*& item = groups[node];
        if (!item)
            item = NewGroupRow(tvBookHits, parent, ToQString(outline.At(node).Text));
        parent = item;
    }
    return parent;
}

void BookSearchPanel::ShowHits()
{
    // Blocked so the ticks set below don't reach itemChanged and set tickToggled_.
    const QSignalBlocker blocker(tvBookHits);
    tvBookHits->clear();
    // A preview needs both a compiled pattern and a non-empty replacement. Only then are rows
    // tickable and the button enabled.
    const bool preview = pattern_ && !edtBookReplace->text().isEmpty();
    const std::string replacement = edtBookReplace->text().toStdString();
    std::unordered_map<std::uint32_t, QTreeWidgetItem*> groups;
    for (std::size_t i = 0; i < hits_.size(); ++i) {
        const BookHit& hit = hits_[i];
        QString becomes;
        if (preview) {
            const BookTexts::Scene* scene = texts_.Find(hit.sceneId);
            // The match offset is within its paragraph; adding the paragraph's start gives its
            // place in the scene text. A paragraph starting at 120 with a match at 5 gives 125.
            const TextMatch inScene{scene->paragraphStarts[hit.paragraph] + hit.match.offset, hit.match.length};
            // Computed for each hit from the whole scene text, so each bracket shows that hit's
            // own result.
            becomes = QString::fromStdString(pattern_->Replacement(scene->text, inScene, replacement));
        }
        const QString line = HitLine(ContextOf(texts_, hit), becomes);
        auto* item = new QTreeWidgetItem(GroupItem(hit.sceneId, groups));
        // The row shows one line with whitespace collapsed; the tool tip keeps the line as built.
        item->setText(0, line.simplified());
        item->setToolTip(0, line);
        // The index into hits_ lets clicks and ReplaceTicked find the hit again.
        item->setData(0, kHitRole, QVariant::fromValue<qulonglong>(i));
        item->setFlags(preview ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable
                               : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // Every hit starts ticked.
        if (preview)
            item->setCheckState(0, Qt::Checked);
    }
    ShowMemoHits();
    // A read-only project still lists and previews hits, but can't replace them.
    btnReplaceInBook->setEnabled(preview && !hits_.empty() && !project_.IsReadOnly());
}

void BookSearchPanel::ShowMemoHits()
{
    const QString sources[] = {tr("Notes"), tr("Characters"), tr("Locations"), tr("Items")};
    const bool preview = pattern_ && !edtBookReplace->text().isEmpty();
    QTreeWidgetItem* sourceRow = nullptr;
    QTreeWidgetItem* ownerRow = nullptr;
    // memoHits_ is walked in order. A new source row starts when the source differs from the
    // previous hit's, and a new owner row when the source or the id changes. These rows go after
    // the book hits, because the tree is cleared only in ShowHits.
    for (std::size_t i = 0; i < memoHits_.size(); ++i) {
        const MemoHit& hit = memoHits_[i];
        const bool newSource = i == 0 || memoHits_[i - 1].source != hit.source;
        if (newSource)
            sourceRow = NewGroupRow(tvBookHits, nullptr, sources[static_cast<int>(hit.source)]);
        if (newSource || memoHits_[i - 1].id != hit.id)
            ownerRow = NewGroupRow(tvBookHits, sourceRow, MemoOwnerName(hit));
        QString line = HitLine(hit.context);
        // A non-empty label goes in front, followed by ": ".
        if (!hit.label.empty())
            line.prepend(QString::fromUtf8(hit.label.data(), static_cast<qsizetype>(hit.label.size())) +
                         QStringLiteral(": "));
        auto* item = new QTreeWidgetItem(ownerRow);
        item->setText(0, line.simplified());
        // While previewing, the tool tip says these rows are not replaced; they are never
        // tickable.
        item->setToolTip(0, preview ? tr("Only the text of scenes is replaced") : line);
        item->setData(0, kMemoHitRole, QVariant::fromValue<qulonglong>(i));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
}

QString BookSearchPanel::MemoOwnerName(const MemoHit& hit) const
{
    switch (hit.source) {
    case MemoSource::Note: {
        // A note missing from the notes tree is named by its id. A record id above LastIndex gives
        // an empty name.
        const OutlineTree::Handle note = project_.NotesTree.FindNodeById(hit.id);
        return note == OutlineTree::kNone ? tr("Note %1").arg(hit.id) : ToQString(project_.NotesTree.At(note).Text);
    }
    case MemoSource::Character:
        return hit.id <= project_.Chars.LastIndex() ? ToQString(project_.Chars[hit.id].ShortName) : QString();
    case MemoSource::Location:
        return hit.id <= project_.Locations.LastIndex() ? ToQString(project_.Locations[hit.id].Name) : QString();
    case MemoSource::Item:
        return hit.id <= project_.Items.LastIndex() ? ToQString(project_.Items[hit.id].Name) : QString();
    }
    return {};
}

QTreeWidgetItem* BookSearchPanel::ItemOfMemoHit(std::size_t index) const
{
    return ItemWithIndex(kMemoHitRole, index);
}

void BookSearchPanel::ShowMemoHit(std::size_t index)
{
    if (index >= memoHits_.size())
        return;
    const MemoHit hit = memoHits_[index];
    QWidget* box = nullptr;
    if (hit.source == MemoSource::Note && views_.showNote)
        box = views_.showNote(hit.id);
    else if (hit.source != MemoSource::Note && views_.showRecordField)
        box = views_.showRecordField(BibleKindOf(hit.source), hit.id, hit.key);
    // With no view callback set, box stays null. When SelectMatchIn reports that the match isn't
    // at the stored line and place, the status text asks for a new search.
    if (!SelectMatchIn(box, hit.line, hit.match))
        Q_EMIT StatusText(tr("The hit is no longer where it was found; search again"));
}

QTreeWidgetItem* BookSearchPanel::ItemOfHit(std::size_t index) const
{
    return ItemWithIndex(kHitRole, index);
}

QTreeWidgetItem* BookSearchPanel::ItemWithIndex(int role, std::size_t index) const
{
    // Walks every row of the tree and returns the first whose data under role equals index, or
    // null.
    for (QTreeWidgetItemIterator it(tvBookHits); *it; ++it)
        if (const QVariant held = (*it)->data(0, role); held.isValid() && held.toULongLong() == index)
            return *it;
    return nullptr;
}

void BookSearchPanel::ShowHit(std::size_t index)
{
    if (index >= hits_.size())
        return;
    const BookHit hit = hits_[index];
    // The scene page is asked for first. JumpToNode runs only when another node or level is
    // current.
    Q_EMIT ScenePageWanted();
    if (project_.CurrentNodeId != hit.sceneId || project_.CurrentNodeLevel != 2)
        outline_.JumpToNode(hit.sceneId);  // the page shown is stored first
    if (project_.CurrentNodeId != hit.sceneId)
        return;  // the page shown could not be stored: it stays
    SceneTextEdit* edit = editor_.TextBox();
    // hit.paragraph is the block number in the editor's document. A paragraph that is gone leaves
    // the cursor where it was.
    const QTextBlock block = edit->document()->findBlockByNumber(static_cast<int>(hit.paragraph));
    if (!block.isValid())
        return;
    const QString text = block.text();
    QTextCursor cursor(edit->document());
    // BlockPositionOf turns the match's start and end offsets into positions in the block text.
    // The cursor is anchored at the start and moved to the end, which selects the match.
    cursor.setPosition(block.position() + BlockPositionOf(text, hit.match.offset, BlockEdge::Start));
    cursor.setPosition(block.position() + BlockPositionOf(text, hit.match.offset + hit.match.length, BlockEdge::End),
                       QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
    edit->ensureCursorVisible();
}

std::vector<SceneWordCount> BookSearchPanel::StoredWordCounts(const std::vector<std::int32_t>& sceneIds) const
{
    // Reads each scene's WordCount from its Details section in the project file, with 0 when
    // absent.
    const TBigIniFile projectFile(project_.ProjectFileName);
    std::vector<SceneWordCount> counts;
    for (const std::int32_t id : sceneIds)
        counts.push_back(
            {id, projectFile.ReadInteger(NodeSectionName(NodeKind::Scene, id, "Details"), "WordCount", 0)});
    return counts;
}

void BookSearchPanel::StoreWordCounts(const std::vector<SceneWordCount>& counts)
{
    TBigIniFile projectFile(project_.ProjectFileName);
    StoreSceneWordCounts(projectFile, counts);
    projectFile.UpdateFile();
    // Passed to the project state only after UpdateFile returns, so a throwing write changes
    // nothing in memory.
    for (const SceneWordCount& count : counts)
        project_.SceneWordCountStored(count.sceneId, count.words);
}

void BookSearchPanel::ReloadShownScene(const std::vector<std::int32_t>& sceneIds)
{
    // Every changed document is reported to texts_. The editor reloads only when the current scene
    // was changed and the editor holds that scene's document.
    for (const std::int32_t id : sceneIds)
        texts_.DocumentWritten(id);
    const std::int32_t shown = project_.CurrentNodeId;
    if (project_.CurrentNodeLevel != 2 || std::find(sceneIds.begin(), sceneIds.end(), shown) == sceneIds.end())
        return;
    const std::filesystem::path document = SceneDocumentName(project_.ScenesFolder(), shown);
    if (editor_.DocumentFile() == document)
        editor_.LoadDocument(document);
}

bool BookSearchPanel::ReplaceTicked()
{
    // Returns false whenever nothing was replaced.
    if (!project_.IsOpen() || project_.IsReadOnly() || !pattern_)
        return false;
    if (searchTimer_->isActive()) {  // the list shown is not of the pattern typed: show that first
        Search();
        return false;
    }
    std::vector<BookHit> chosen;
    for (std::size_t i = 0; i < hits_.size(); ++i)
        if (const QTreeWidgetItem* item = ItemOfHit(i); item && item->checkState(0) == Qt::Checked)
            chosen.push_back(hits_[i]);
    if (chosen.empty())
        return false;
    // What the author typed in the shown scene goes to its document first: the hits were found there.
    if (!StoreShownPage())
        return false;

    // Scenes are counted by runs of equal sceneId, in the order of chosen.
    std::vector<std::int32_t> scenes;
    for (const BookHit& hit : chosen)
        if (scenes.empty() || scenes.back() != hit.sceneId)
            scenes.push_back(hit.sceneId);
    Undo undo;
    BookReplaceOutcome outcome;
    try {
        // Word counts are read before any document changes, so that undo can store them back.
        undo.wordCounts = StoredWordCounts(scenes);
        // An exception from either step is reported as nothing replaced.
        outcome = ReplaceInBook(project_.ScenesFolder(), *pattern_, edtBookReplace->text().toStdString(), chosen);
    } catch (const std::exception& error) {
        prompts_.Message(tr("Nothing was replaced: %1").arg(QString::fromUtf8(error.what())), Prompts::Icon::Error);
        return false;
    }
    // The failure names one scene. The outcome is reported as nothing replaced, and no undo is
    // kept.
    if (!outcome.failure.empty()) {
        prompts_.Message(tr("Nothing was replaced: the scene \"%1\" could not be changed.\n%2")
                             .arg(SceneName(outcome.failedSceneId), QString::fromStdString(outcome.failure)),
                         Prompts::Icon::Error);
        return false;
    }
    undo.documents = std::move(outcome.undo);
    for (const BookReplaceUndo::Document& document : undo.documents.documents)
        undo.written[document.sceneId] = ReadWholeFile(document.file, kDocumentReadLimit).value_or(std::string());
    try {
        // The documents are already changed, so a failed word-count write only warns and the
        // replace goes on.
        StoreWordCounts(outcome.wordCounts);
    } catch (const std::exception& error) {
        prompts_.Message(tr("The scenes were changed, but their word counts could not be stored: %1")
                             .arg(QString::fromUtf8(error.what())),
                         Prompts::Icon::Warning);
    }
    ReloadShownScene(SceneIdsOf(outcome.wordCounts));
    SetUndo(std::move(undo));
    QString status = tr("%1 replaced in %2 scenes").arg(outcome.replaced).arg(outcome.wordCounts.size());
    if (outcome.notFound > 0)
        status += tr("; %1 no longer found").arg(outcome.notFound);
    Q_EMIT StatusText(status);
    // The list is rebuilt for the changed scenes, then the label shows the replace status instead
    // of the hit count.
    Search();
    lblBookHits->setText(status);
    return true;
}

void BookSearchPanel::UndoReplace()
{
    // Undo needs an open, writable project and the shown page stored first, just as a replace
    // does.
    if (!undo_ || !project_.IsOpen() || project_.IsReadOnly() || !StoreShownPage())
        return;
    QStringList changedSince;
    for (const BookReplaceUndo::Document& document : undo_->documents.documents) {
        std::optional<std::string> now;
        try {
            // A read that throws leaves now empty, which never equals the stored string, so that
            // scene counts as changed.
            now = ReadWholeFile(document.file, kDocumentReadLimit);
        } catch (const std::exception&) {
        }
        if (now != undo_->written[document.sceneId])
            changedSince.append(SceneName(document.sceneId));
    }
    // Scenes edited since the replace are named, and the author must agree before they are
    // overwritten.
    if (!changedSince.isEmpty() &&
        !prompts_.Question(tr("These scenes were changed since the replace: %1.\nUndo the replace anyway? "
                              "Their changes since are lost.")
                               .arg(changedSince.join(QStringLiteral(", ")))))
        return;
    const auto failures = UndoReplaceInBook(undo_->documents);
    std::vector<std::int32_t> scenes;
    for (const BookReplaceUndo::Document& document : undo_->documents.documents)
        scenes.push_back(document.sceneId);
    try {
        // The word counts from before the replace are stored back, even if some documents failed.
        StoreWordCounts(undo_->wordCounts);
    } catch (const std::exception& error) {
        prompts_.Message(tr("The word counts could not be stored: %1").arg(QString::fromUtf8(error.what())),
                         Prompts::Icon::Warning);
    }
    ReloadShownScene(scenes);
    if (!failures.empty()) {
        QStringList names;
        for (const auto& [sceneId, reason] : failures)
            names.append(SceneName(sceneId) + QStringLiteral(": ") + QString::fromStdString(reason));
        // Kept, so the author can try again once the files can be written.
        prompts_.Message(tr("These scenes could not be put back:\n%1").arg(names.join(QLatin1Char('\n'))),
                         Prompts::Icon::Error);
        return;
    }
    // Cleared only when every document was put back.
    SetUndo(std::nullopt);
    Q_EMIT StatusText(tr("Replace in book undone"));
    Search();
}

bool BookSearchPanel::StoreShownPage()
{
    // The scene out in the word processor would be written over by the author's next save there.
    if (project_.SceneEditing) {
        prompts_.Message(tr("Nothing was changed: finish editing the scene in the word processor first."),
                         Prompts::Icon::Warning);
        return false;
    }
    try {
        // The current node's page is stored. A throw cancels the replace or undo that asked for
        // it.
        pages_.Store(project_.CurrentNodeId, project_.CurrentNodeLevel);
        return true;
    } catch (const std::exception& error) {
        prompts_.Message(
            tr("Nothing was changed: the page shown could not be stored.\n%1").arg(QString::fromUtf8(error.what())),
            Prompts::Icon::Error);
        return false;
    }
}

void BookSearchPanel::SetUndo(std::optional<Undo> undo)
{
    undo_ = std::move(undo);
    // Every change of undo_ is signalled with whether an undo exists.
    Q_EMIT UndoChanged(undo_.has_value());
}

void BookSearchPanel::ForgetProject()
{
    texts_.Clear();
    // Set to -1 so the next refresh reports no scene of the forgotten project to texts_.
    editorScene_ = -1;
    hits_.clear();
    memoHits_.clear();
    pattern_.reset();
    tvBookHits->clear();
    lblBookHits->clear();
    SetUndo(std::nullopt);
}

}  // namespace penmoor::ui
