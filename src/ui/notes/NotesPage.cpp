/*
 * Runs the Notes page: a toolbar, a tree of the project's notes and a plain-text memo for the
 * selected note, with the note data handled through notes_. Selecting a tree item stores the memo
 * of the note being left, only if it changed, and shows the new note. The new note comes either
 * from a kept QTextDocument or from a newly built one. Up to eight recently shown notes keep their
 * document in kept_, most recent first, so going back to one skips rebuilding it. A long note
 * shows its first lines at once and gets the rest from a zero-interval timer. Anything that needs
 * the whole text, and any key, click or drop in the memo, runs FinishFilling first.
 */
#include "ui/notes/NotesPage.h"

#include "core/project/ProjectState.h"
#include "ui/app/Prompts.h"
#include "ui/app/UiText.h"
#include "ui/outline/PageFields.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <vector>

namespace penmoor::ui {
namespace {

// Item data holding the note's OutlineTree handle; ShowNote and SelectedNote read it back.
constexpr int kNoteHandleRole = Qt::UserRole + 1;
// A long note shows this many lines at once (a few screens) and gets the rest in steps of
// kLinesPerStep, one step per turn of the event loop.
constexpr qsizetype kFirstLines = 300;
// Example: a 1200-line note shows 300 lines at once, then 500 and then 400 in two later turns of
// the event loop.
constexpr qsizetype kLinesPerStep = 500;

enum class NotePicture { Folder, Note, Open };

// Drawn pictures for the tree's three icon indexes: a note with sub-notes, a note without, and
// the selected note.
QIcon DrawNoteIcon(NotePicture picture)
{
    QIcon icon;
    // Each picture is drawn at 16, 24 and 32 pixels, so the tree can take whichever size fits
    // without scaling.
    for (const int size : {16, 24, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal unit = size / 16.0;
        const QColor paper(0xff, 0xf4, 0xb8);
        const QColor edge(0x9a, 0x80, 0x30);
        painter.setPen(QPen(edge, unit));
        if (picture == NotePicture::Folder) {
            painter.setBrush(paper.darker(110));
            painter.drawRoundedRect(QRectF(4.5 * unit, 1.5 * unit, 10 * unit, 11 * unit), unit, unit);
        }
        painter.setBrush(picture == NotePicture::Open ? QColor(0xff, 0xff, 0xff) : paper);
        painter.drawRoundedRect(QRectF(1.5 * unit, 3.5 * unit, 10 * unit, 11 * unit), unit, unit);
        painter.setPen(QPen(picture == NotePicture::Open ? QColor(0x2f, 0x4f, 0x8f) : edge, unit));
        for (int line = 0; line < 3; ++line)
            painter.drawLine(QPointF(3.5 * unit, (6.5 + 2.5 * line) * unit),
                             QPointF(9.5 * unit, (6.5 + 2.5 * line) * unit));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QIcon NoteIcon(std::int32_t iconIndex, std::int32_t selectedIndex)
{
    // Static: the three pictures are drawn on the first call and reused after that.
    static const QIcon pictures[] = {DrawNoteIcon(NotePicture::Folder), DrawNoteIcon(NotePicture::Note),
                                     DrawNoteIcon(NotePicture::Open)};
    // An index outside 0 to 2 falls back to the plain note picture.
    const auto pick = [](std::int32_t index) { return pictures[index >= 0 && index <= 2 ? index : 1]; };
    QIcon icon = pick(iconIndex);
    // The selected-state pixmaps come from selectedIndex at each size of the normal picture, so a
    // selected item shows the other picture at a matching size.
    for (const QSize& size : icon.availableSizes())
        icon.addPixmap(pick(selectedIndex).pixmap(size), QIcon::Selected);
    return icon;
}

}  // namespace

NotesPage::NotesPage(ProjectState& project, Prompts& prompts, QWidget* parent)
    : QWidget(parent), project_(project), prompts_(prompts), notes_(project)
{
    setObjectName(QStringLiteral("NotesPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 6, 8, 8);
    column->setSpacing(6);

    tbNotesMaster = new QToolBar(this);
    tbNotesMaster->setObjectName(QStringLiteral("tbNotesMaster"));
    tbNotesMaster->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tbNotesMaster->setIconSize(QSize(16, 16));
    column->addWidget(tbNotesMaster);
    // One toolbar entry per row; a row with a null name stands for a separator.
    struct Button {
        const char* name;
        QString text;
        QString tip;
        void (NotesPage::*handler)();
        const char* icon;
    };
    // The second and third buttons carry each other's handler names: the names are the buttons',
    // the handlers do what the buttons say.
    const Button buttons[] = {
        {"ToolButton21", tr("New Sub-Note"), tr("Add a note inside the selected note"), &NotesPage::ToolButton21Click,
         ":/resources/icons/new.svg"},
        {"ToolButton22", tr("Delete"), tr("Delete the selected note and its sub-notes"), &NotesPage::ToolButton23Click,
         ":/resources/icons/outline/delete.svg"},
        {"ToolButton23", tr("Rename"), tr("Rename the selected note"), &NotesPage::ToolButton22Click,
         ":/resources/icons/outline/rename.svg"},
        {"btnSaveNote", tr("Save Note"), tr("Store the text of the selected note"), &NotesPage::btnSaveNoteClick,
         ":/resources/icons/save.svg"},
        {nullptr, {}, {}, nullptr, nullptr},
        {"ToolButton39", tr("New Note"), tr("Add a note at the top level"), &NotesPage::ToolButton39Click,
         ":/resources/icons/notes.svg"},
    };
    for (const Button& button : buttons) {
        if (!button.name) {
            tbNotesMaster->addSeparator();
            continue;
        }
        QAction* action = tbNotesMaster->addAction(QIcon(QString::fromLatin1(button.icon)), button.text);
        action->setObjectName(QString::fromLatin1(button.name));
        action->setToolTip(button.tip);
        connect(action, &QAction::triggered, this, button.handler);
        // commands_ gathers every action so that ShowProject can enable or disable them all with
        // the project's open state.
        commands_.append(action);
    }

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("splNotesMaster"));
    splitter->setChildrenCollapsible(false);
    column->addWidget(splitter, 1);

    tvNotesMaster = new QTreeWidget(splitter);
    tvNotesMaster->setObjectName(QStringLiteral("tvNotesMaster"));
    tvNotesMaster->setHeaderHidden(true);
    tvNotesMaster->setMinimumWidth(200);
    // One change of current item runs both handlers in this order: the first stores the memo and
    // switches notes, the second refreshes the tree icons.
    connect(tvNotesMaster, &QTreeWidget::currentItemChanged, this, [this] {
        tvNotesMasterClick();
        tvNotesMasterChange();
    });

    memNoteMaster = new QPlainTextEdit(splitter);
    memNoteMaster->setObjectName(QStringLiteral("memNoteMaster"));
    memNoteMaster->setPlaceholderText(tr("Select or add a note to write in it."));
    // filling_ is set while the page itself changes the memo (switching documents, appending
    // lines), so only the author's edits mark the project changed.
    connect(memNoteMaster, &QPlainTextEdit::modificationChanged, this, [this](bool modified) {
        if (modified && !filling_)
            project_.MarkChanged();
    });
    // Keys reach the edit widget and mouse events reach its viewport, so the filter is installed
    // on both.
    memNoteMaster->installEventFilter(this);
    memNoteMaster->viewport()->installEventFilter(this);
    fillTimer_ = new QTimer(this);
    fillTimer_->setSingleShot(true);
    fillTimer_->setInterval(0);
    connect(fillTimer_, &QTimer::timeout, this, &NotesPage::FillSome);
    splitter->addWidget(tvNotesMaster);
    splitter->addWidget(memNoteMaster);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);

    ShowProject();
}

// Any std::exception from the command is turned into CommandFailed with its message, and the page
// carries on. Other exception types are not caught.
template <class Command> void NotesPage::Guarded(Command command)
{
    try {
        command();
    } catch (const std::exception& error) {
        Q_EMIT CommandFailed(QString::fromUtf8(error.what()));
    }
}

void NotesPage::ShowProject()
{
    const bool open = project_.IsOpen();
    for (QAction* action : commands_)
        action->setEnabled(open);
    NotesMaster::RefreshIcons(project_.NotesTree);
    ForgetKept();
    // Set before ShowMemo so the empty document is not added to kept_, and ShowDocument disables
    // the memo.
    project_.CurrentNoteId = -1;  // the empty memo belongs to no note
    ShowMemo({});
    FillTree();
}

void NotesPage::StoreNoteBeingEdited()
{
    notes_.StoreMemo(MemoText());
    // Clearing the modified flag after storing means the next switch of note does not write the
    // same text again.
    memNoteMaster->document()->setModified(false);
}

std::optional<std::pair<std::int32_t, StringList>> NotesPage::EditedNote() const
{
    // Nothing is returned unless a note is shown and its memo has changed since it was last stored
    // or shown.
    if (project_.CurrentNoteId == -1 || !memNoteMaster->document()->isModified())
        return std::nullopt;
    // A changed memo is whole: the author's first key, click or drop put in the rest of a long note.
    return std::pair{project_.CurrentNoteId, MemoLines(memNoteMaster)};
}

QPlainTextEdit* NotesPage::ShowNote(std::int32_t noteId)
{
    // Linear search of the tree items for the item whose handle carries this note id.
    for (QTreeWidgetItemIterator it(tvNotesMaster); *it; ++it) {
        const auto handle = static_cast<OutlineTree::Handle>((*it)->data(0, kNoteHandleRole).toULongLong());
        if (project_.NotesTree.At(handle).NodeId == noteId) {
            tvNotesMaster->setCurrentItem(*it);  // the memo is stored, the note shown
            // If selecting the item did not make this note current, the caller gets no memo to
            // search in.
            if (project_.CurrentNoteId != noteId)
                return nullptr;
            FinishFilling();  // the hit may lie in lines a long note has not put in yet
            return memNoteMaster;
        }
    }
    return nullptr;
}

StringList NotesPage::MemoText()
{
    // The returned lines include every line of the note, not only those put in so far.
    FinishFilling();
    return MemoLines(memNoteMaster);
}

bool NotesPage::eventFilter(QObject* watched, QEvent* event)
{
    // Only while a fill is pending. The filter never consumes the event: it completes the text and
    // passes the event on, so the key or click acts on the whole note.
    if (rest_.document) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::Drop:
            FinishFilling();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void NotesPage::FillSome()
{
    // The timer is single-shot and restarted after each step, so each step takes exactly one turn
    // of the event loop.
    AppendLines(kLinesPerStep);
    if (rest_.document)
        fillTimer_->start();
}

void NotesPage::FinishFilling()
{
    // Asking for the whole remainder list is always enough, since AppendLines caps the count at
    // the lines still pending. With no pending fill it only resets rest_.
    AppendLines(rest_.lines.size());
}

void NotesPage::AppendLines(qsizetype most)
{
    QTextDocument* document = rest_.document;
    if (!document) {
        rest_ = {};
        return;
    }
    // Example: 900 remaining lines with next at 500 and most 500 gives count 400.
    const qsizetype count = std::min(most, rest_.lines.size() - rest_.next);
    // The note's own text: no undo step, and the memo stays as changed as it was.
    const bool modified = document->isModified();
    const bool wasFilling = filling_;
    filling_ = true;
    document->setUndoRedoEnabled(false);
    // Each batch begins with a line break because join puts breaks only between lines, so the text
    // put in so far ends without one. Example: after "l1…l300" the next batch adds
    // "\nl301…\nl800".
    rest_.end.insertText(QLatin1Char('\n') + rest_.lines.mid(rest_.next, count).join(QLatin1Char('\n')));
    document->setUndoRedoEnabled(true);
    document->setModified(modified);
    // The previous filling_ is restored rather than cleared, so an append made while the page is
    // already filling leaves that state as it was.
    filling_ = wasFilling;
    rest_.next += count;
    // When every line is in, rest_ is reset, which also ends the filtering of memo events, and any
    // pending step is cancelled.
    if (rest_.next >= rest_.lines.size()) {
        rest_ = {};
        fillTimer_->stop();
    }
}

void NotesPage::ShowMemo(const StringList& lines)
{
    FinishFilling();  // a kept document holds its whole note
    QStringList text;
    text.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines)
        text.append(ToQString(line));
    // At most kFirstLines lines go into the document now; the rest wait in rest_.
    const qsizetype first = std::min(text.size(), kFirstLines);
    // Filled before it has a layout, which then lays the text out once rather than per line.
    auto* document = new QTextDocument(memNoteMaster);
    document->setDefaultFont(memNoteMaster->font());
    document->setUndoRedoEnabled(false);
    document->setPlainText(text.first(first).join(QLatin1Char('\n')));
    document->setDocumentLayout(new QPlainTextDocumentLayout(document));
    document->setUndoRedoEnabled(true);
    document->setModified(false);
    if (first < text.size()) {
        // rest_ holds the document, the lines not yet put in, the index of the next one and a
        // cursor at the end of the document, where AppendLines inserts.
        rest_ = {document, text.mid(first), 0, QTextCursor(document)};
        rest_.end.movePosition(QTextCursor::End);
        fillTimer_->start();
    }
    // Only a document belonging to a real note is kept. The ninth note pushes the oldest out of
    // the list.
    if (project_.CurrentNoteId != -1) {
        kept_.push_front({project_.CurrentNoteId, document});
        constexpr std::size_t kMostKept = 8;
        while (kept_.size() > kMostKept) {
            // The document still shown is not deleted here. Once it is out of kept_, ShowDocument
            // deletes it when it is switched away.
            if (kept_.back().document != memNoteMaster->document())
                delete kept_.back().document;
            kept_.pop_back();
        }
    }
    ShowDocument(document);
}

bool NotesPage::ShowKept(std::int32_t noteId)
{
    // Completes any pending fill before switching, so the document being left holds its whole
    // note.
    FinishFilling();
    const auto found =
        std::find_if(kept_.begin(), kept_.end(), [&](const KeptNote& kept) { return kept.id == noteId; });
    if (found == kept_.end())
        return false;
    // Copied before erase because erase invalidates found; putting it back at the front marks it
    // most recently used.
    const KeptNote kept = *found;
    kept_.erase(found);
    kept_.push_front(kept);
    ShowDocument(kept.document);
    return true;
}

void NotesPage::ShowDocument(QTextDocument* document)
{
    QTextDocument* shown = memNoteMaster->document();
    // The memo's first document belongs to the memo and goes with the switch; a document of ours
    // that is no longer kept goes now.
    const bool forgotten =
        shown->parent() == memNoteMaster &&
        std::none_of(kept_.begin(), kept_.end(), [&](const KeptNote& kept) { return kept.document == shown; });
    // The switch itself can change the memo's modified state, and filling_ keeps that from marking
    // the project changed.
    filling_ = true;
    if (shown != document)
        memNoteMaster->setDocument(document);
    filling_ = false;
    // The old document is deleted only after setDocument, so the memo never holds a deleted
    // document.
    if (forgotten && shown != document)
        delete shown;
    if (shown != document)
        Q_EMIT MemoDocumentReplaced();
    // Text typed while the memo belongs to no note would have nowhere to go.
    memNoteMaster->setEnabled(project_.IsOpen() && project_.CurrentNoteId != -1);
}

void NotesPage::ForgetKept()
{
    FinishFilling();
    // Every kept document except the one shown is deleted. The shown one goes later, when
    // ShowDocument replaces it and finds it no longer kept.
    for (const KeptNote& kept : kept_)
        if (kept.document != memNoteMaster->document())
            delete kept.document;
    kept_.clear();
}

void NotesPage::FillTree()
{
    // Signals are blocked, so clearing the tree and setting its current item do not run
    // tvNotesMasterClick and switch notes.
    const QSignalBlocker blocker(tvNotesMaster);
    tvNotesMaster->setUpdatesEnabled(false);
    tvNotesMaster->clear();
    const OutlineTree& tree = project_.NotesTree;
    // Indexed by handle; items[node.Parent] must already hold the parent's item, so the walk has
    // to reach a parent before its children.
    std::vector<QTreeWidgetItem*> items;  // by handle
    QList<QTreeWidgetItem*> topLevel;
    QTreeWidgetItem* current = nullptr;
    tree.ForEachInTreeOrder([&](OutlineTree::Handle handle, const OutlineTree::Node& node) {
        auto* item = new QTreeWidgetItem;
        item->setText(0, ToQString(node.Text));
        item->setIcon(0, NoteIcon(node.IconIndex, node.SelectedIndex));
        item->setData(0, kNoteHandleRole, static_cast<qulonglong>(handle));
        // Handles need not be dense; the vector grows to handle + 1, and unused slots stay null.
        if (items.size() <= handle)
            items.resize(handle + 1, nullptr);
        items[handle] = item;
        if (node.Parent == OutlineTree::kNone)
            topLevel.append(item);
        else
            items[node.Parent]->addChild(item);
        if (node.NodeId == project_.CurrentNoteId)
            current = item;
    });
    tvNotesMaster->addTopLevelItems(topLevel);
    tvNotesMaster->expandAll();
    // With no note matching CurrentNoteId, current stays null and nothing is selected.
    tvNotesMaster->setCurrentItem(current);
    tvNotesMaster->setUpdatesEnabled(true);
}

OutlineTree::Handle NotesPage::SelectedNote() const
{
    const QTreeWidgetItem* item = tvNotesMaster->currentItem();
    return item ? static_cast<OutlineTree::Handle>(item->data(0, kNoteHandleRole).toULongLong()) : OutlineTree::kNone;
}

void NotesPage::tvNotesMasterClick()
{
    const OutlineTree::Handle note = SelectedNote();
    // Nothing happens with no selection or no open project.
    if (note == OutlineTree::kNone || !project_.IsOpen())
        return;
    // An unchanged memo holds what its note holds: nothing to write.
    FinishFilling();  // the note left is kept whole
    std::optional<StringList> memo;
    // memo stays empty when nothing changed, which tells the note store there is nothing to write.
    if (memNoteMaster->document()->isModified())
        memo = MemoLines(memNoteMaster);
    // The document being left is remembered before the switch. Once its text is stored its
    // modified flag is cleared, so if it stays in kept_ it reads as unchanged when shown again.
    QTextDocument* leaving = memNoteMaster->document();
    const std::int32_t id = project_.NotesTree.At(note).NodeId;
    Guarded([&] {
        // A kept note only needs the switch in the note store and its own document shown again.
        // Otherwise the store returns the note's lines and a new document is built from them.
        if (std::any_of(kept_.begin(), kept_.end(), [&](const KeptNote& kept) { return kept.id == id; })) {
            notes_.SwitchTo(note, memo);
            leaving->setModified(false);
            ShowKept(id);
        } else {
            StringList lines = notes_.ShowNote(note, memo);
            leaving->setModified(false);
            ShowMemo(lines);
        }
    });
}

void NotesPage::tvNotesMasterChange()
{
    NotesMaster::RefreshIcons(project_.NotesTree);
}

void NotesPage::btnSaveNoteClick()
{
    // Does nothing when no note is selected.
    if (SelectedNote() == OutlineTree::kNone)
        return;
    Guarded([&] { StoreNoteBeingEdited(); });
    tvNotesMasterChange();
}

void NotesPage::ToolButton21Click()
{
    AddNote(true);
}

void NotesPage::ToolButton39Click()
{
    AddNote(false);
}

void NotesPage::AddNote(bool underSelected)
{
    if (!project_.IsOpen())
        return;
    // The prompt runs outside Guarded; only the work on the notes is guarded.
    const std::optional<QString> title = prompts_.Input(QStringLiteral("Enter Name For Note"));
    Guarded([&] {
        if (!title || title->isEmpty()) {
            // Nothing is added; the memo is still stored into its note.
            StoreNoteBeingEdited();
            return;
        }
        const OutlineTree::Handle parent = underSelected ? SelectedNote() : OutlineTree::kNone;
        // The current memo is passed along so the note being left is stored as the new one is
        // added; kNone means no note number is left.
        if (notes_.AddNote(parent, ToCoreText(*title), MemoText()) == OutlineTree::kNone) {
            prompts_.Message(QStringLiteral("No note can be added: this project has used up every note number."),
                             Prompts::Icon::Warning);
            return;
        }
        // The new note starts with an empty memo, and the tree is rebuilt to show it.
        ShowMemo({});
        FillTree();
    });
}

void NotesPage::ToolButton22Click()
{
    const OutlineTree::Handle note = SelectedNote();
    if (note == OutlineTree::kNone)
        return;
    const std::optional<QString> title =
        prompts_.Input(QStringLiteral("Enter Part Name"), ToQString(project_.NotesTree.At(note).Text));
    // A cancelled prompt or an empty name leaves the note's name as it was.
    if (title && !title->isEmpty()) {
        notes_.RenameNote(note, ToCoreText(*title));
        // Only the current item's text is changed; the tree is not rebuilt.
        tvNotesMaster->currentItem()->setText(0, *title);
    }
    tvNotesMasterChange();
}

void NotesPage::ToolButton23Click()
{
    const OutlineTree::Handle note = SelectedNote();
    if (note == OutlineTree::kNone)
        return;
    Guarded([&] {
        // memoGone means the memo shown belonged to a deleted note, so an empty memo replaces it.
        // Every kept document is dropped in any case, including those of deleted sub-notes.
        const bool memoGone = notes_.DeleteNote(note);
        ForgetKept();
        if (memoGone)
            ShowMemo({});
        FillTree();
    });
}

}  // namespace penmoor::ui
