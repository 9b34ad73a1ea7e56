/*
 * Builds the spelling report window and fills its list once, from the constructor. Fill reads
 * every scene's text through BookTexts and puts the editor's copy of the edited scene in place of
 * the stored one. It runs SpellingReport over the result and adds one row per unknown word, with
 * that word's first scene and caret position kept as hidden item data. Ignore All and Add to
 * Dictionary hand the selected row's word to SceneSpelling and remove the row. A double-click
 * passes the kept scene and position to the window's openScene callback.
 */
#include "ui/editor/SpellingReportDialog.h"

#include "core/project/ProjectState.h"
#include "core/search/BookSearch.h"
#include "core/spelling/SpellingReport.h"
#include "ui/editor/SceneSpelling.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace penmoor::ui {

namespace {

// Data roles on column 0 of each row, where Open finds the scene to open and the caret position in
// it.
constexpr int kSceneRole = Qt::UserRole;
constexpr int kPositionRole = Qt::UserRole + 1;

}  // namespace

SpellingReportDialog::SpellingReportDialog(SceneSpelling& spelling, ProjectState& project,
                                           std::optional<std::pair<std::int32_t, RichDocument>> editedScene,
                                           QWidget* parent)
    : QDialog(parent), spelling_(spelling), project_(project), editedScene_(std::move(editedScene))
{
    setObjectName(QStringLiteral("frmSpellingReport"));
    setWindowTitle(tr("Spelling Report"));
    resize(560, 480);
    auto* layout = new QVBoxLayout(this);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("lblSpellingSummary"));
    layout->addWidget(summary_);
    lvWords = new QTreeWidget(this);
    lvWords->setObjectName(QStringLiteral("lvWords"));
    lvWords->setHeaderLabels({tr("Count"), tr("Word"), tr("Scenes")});
    lvWords->setRootIsDecorated(false);
    lvWords->setAlternatingRowColors(true);
    lvWords->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    layout->addWidget(lvWords, 1);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ignore = buttons->addButton(tr("Ignore All"), QDialogButtonBox::ActionRole);
    ignore->setObjectName(QStringLiteral("btnIgnoreAll"));
    QPushButton* add = buttons->addButton(tr("Add to Dictionary"), QDialogButtonBox::ActionRole);
    add->setObjectName(QStringLiteral("btnAddToDictionary"));
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("btnClose"));
    layout->addWidget(buttons);
    connect(ignore, &QPushButton::clicked, this, &SpellingReportDialog::IgnoreSelected);
    connect(add, &QPushButton::clicked, this, &SpellingReportDialog::AddSelected);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(lvWords, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { Open(item); });
    Fill();
}

void SpellingReportDialog::Fill()
{
    lvWords->clear();
    // Checked before any scene is read, so with no dictionary loaded no scene file is opened and
    // the list stays empty.
    if (!spelling_.Checker().Dictionary().IsLoaded()) {
        summary_->setText(tr("No dictionary is loaded: turn spell checking on first."));
        return;
    }
    BookTexts texts;
    // Scenes that could not be read are left out of the report; only their count reaches the
    // summary.
    const auto unreadable = texts.Refresh(project_.Outline, project_.ScenesFolder());
    // The editor's copy replaces the stored text because its changes may not be stored yet, so the
    // report counts what the author sees.
    if (editedScene_)
        texts.SetSceneText(editedScene_->first, editedScene_->second);
    const auto words = spelling::SpellingReport(texts, project_.Outline, spelling_.Checker());
    for (const spelling::UnknownWord& word : words) {
        QStringList scenes;
        for (const std::int32_t id : word.sceneIds)
            scenes << QString::number(id);
        auto* item = new QTreeWidgetItem(lvWords, {QString::number(word.count), QString::fromStdString(word.word),
                                                   scenes.join(QStringLiteral(", "))});
        item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        // firstOffset is a byte offset into the scene's UTF-8 text. Decoding that many bytes and
        // taking the QString size gives the UTF-16 caret position. Example: in "café x" the "x" is
        // at byte 6, and "café " has 5 units. An unknown scene gives position 0.
        const BookTexts::Scene* scene = texts.Find(word.firstScene);
        const int position =
            scene ? static_cast<int>(
                        QString::fromUtf8(scene->text.data(), static_cast<qsizetype>(word.firstOffset)).size())
                  : 0;
        item->setData(0, kSceneRole, word.firstScene);
        item->setData(0, kPositionRole, position);
    }
    lvWords->resizeColumnToContents(0);
    lvWords->resizeColumnToContents(1);
    // %n picks the plural form from the word count.
    QString summary = tr("%n unknown word(s).", nullptr, static_cast<int>(words.size()));
    if (!unreadable.empty())
        summary +=
            QLatin1Char(' ') + tr("%n scene(s) could not be read.", nullptr, static_cast<int>(unreadable.size()));
    summary_->setText(summary);
}

void SpellingReportDialog::IgnoreSelected()
{
    // With no current row nothing happens. Deleting the item removes only that row; the list is
    // not refilled.
    if (QTreeWidgetItem* item = lvWords->currentItem()) {
        spelling_.IgnoreAll(item->text(1));
        delete item;
    }
}

void SpellingReportDialog::AddSelected()
{
    if (QTreeWidgetItem* item = lvWords->currentItem()) {
        spelling_.AddToDictionary(item->text(1));
        delete item;
    }
}

void SpellingReportDialog::Open(QTreeWidgetItem* item)
{
    // openScene is set by the window; until it is, a double-click does nothing.
    if (item && openScene)
        openScene(item->data(0, kSceneRole).toInt(), item->data(0, kPositionRole).toInt());
}

}  // namespace penmoor::ui
