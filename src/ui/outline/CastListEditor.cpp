/*
 * Builds one two-list cast editor and moves names between its lists. The in-scene list is the
 * result: callers fill both lists with SetInScene and SetAvailable and read InScene back. The
 * buttons and double-clicks change only the in-scene list, never the available one. The core
 * helpers WholeCast and AddToCast decide which names may join; a removal acts on the list
 * directly.
 */
#include "ui/outline/CastListEditor.h"

#include "core/bible/CastList.h"
#include "ui/app/UiText.h"
#include "ui/outline/PageFields.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace penmoor::ui {
namespace {

QToolButton* NewListButton(const char* name, const QString& text, const QString& tip, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(tip);
    // Keeps the short "<" and ">" captions from making narrow buttons.
    button->setMinimumWidth(40);
    return button;
}

QListWidget* NewList(const char* name, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    // Only one item can be chosen at a time, which TakeOne and DropOne rely on.
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);
    return list;
}

}  // namespace

CastListEditor::CastListEditor(const Names& names, QWidget* parent) : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);

    inScene = NewList(names.inScene, this);
    available = NewList(names.available, this);
    grid->addWidget(new QLabel(names.inSceneTitle, this), 0, 0);
    grid->addWidget(new QLabel(names.availableTitle, this), 0, 2);
    grid->addWidget(inScene, 1, 0);
    grid->addWidget(available, 1, 2);

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(4);
    // The stretches above and below centre the four buttons vertically between the lists.
    buttons->addStretch(1);
    takeAll = NewListButton(names.buttons[0], QStringLiteral("<<"), tr("Put every name in the scene"), this);
    takeOne = NewListButton(names.buttons[1], QStringLiteral("<"), tr("Put the selected name in the scene"), this);
    dropOne = NewListButton(names.buttons[2], QStringLiteral(">"), tr("Take the selected name out of the scene"), this);
    dropAll = NewListButton(names.buttons[3], QStringLiteral(">>"), tr("Take every name out of the scene"), this);
    for (QToolButton* button : {takeAll, takeOne, dropOne, dropAll})
        buttons->addWidget(button);
    buttons->addStretch(1);
    grid->addLayout(buttons, 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);

    connect(takeAll, &QToolButton::clicked, this, &CastListEditor::TakeAll);
    connect(takeOne, &QToolButton::clicked, this, &CastListEditor::TakeOne);
    connect(dropOne, &QToolButton::clicked, this, &CastListEditor::DropOne);
    connect(dropAll, &QToolButton::clicked, this, &CastListEditor::DropAll);
    // A double-click makes the item current and selected first, so TakeOne and DropOne act on the
    // name that was clicked.
    connect(available, &QListWidget::itemDoubleClicked, this, &CastListEditor::TakeOne);
    connect(inScene, &QListWidget::itemDoubleClicked, this, &CastListEditor::DropOne);
}

StringList CastListEditor::InScene() const
{
    return ListItems(inScene);
}

void CastListEditor::SetInScene(const StringList& names)
{
    SetListItems(inScene, names);
}

void CastListEditor::SetAvailable(const StringList& names)
{
    SetListItems(available, names);
}

void CastListEditor::TakeAll()
{
    // Replaces the in-scene names with what WholeCast makes of the available list, instead of
    // adding to the names already in the scene.
    SetInScene(WholeCast(ListItems(available)));
}

void CastListEditor::TakeOne()
{
    const QListWidgetItem* chosen = available->currentItem();
    if (!chosen || !chosen->isSelected())
        return;
    // AddToCast works on a copy and only its answer is used: a name it refuses is not appended to
    // the list.
    StringList cast = InScene();
    if (AddToCast(cast, ToCoreText(chosen->text())))
        inScene->addItem(chosen->text());
}

void CastListEditor::DropOne()
{
    QListWidgetItem* chosen = inScene->currentItem();
    // Deleting a QListWidgetItem removes it from its list.
    if (chosen && chosen->isSelected())
        delete chosen;
}

void CastListEditor::DropAll()
{
    // Clears only the in-scene list; the available names stay.
    inScene->clear();
}

}  // namespace penmoor::ui
