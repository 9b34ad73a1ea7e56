/*
 * Builds and fills the Scene properties panel. A fixed-width navigator tree on the left chooses a
 * page of the pgScene stack, which sits in a scroll area. The first of those pages, tsDetails,
 * holds a second stack, PageControl4, with the General, Threads, Timeline and Rating pages.
 * ShowScene copies stored Scene data into the controls and Collect reads them back into a new
 * SceneNodeData, so the two must cover the same fields. SetNameLists and SetThreads fill the
 * choice lists the stored data refers to, and ShowScene calls SetThreads itself before setting the
 * thread checks.
 */
#include "ui/outline/ScenePropertyPanel.h"

#include "ui/app/UiText.h"
#include "ui/outline/CastListEditor.h"
#include "ui/outline/OutlineTexts.h"
#include "ui/outline/PageFields.h"
#include "ui/outline/RadioGroup.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <span>

namespace penmoor::ui {
namespace {

// Converts a caption table such as kSceneTypes to Qt strings in the same order, so a caption's
// position stays its stored index.
QStringList Captions(std::span<const std::string_view> captions)
{
    QStringList list;
    for (const std::string_view caption : captions)
        list.append(ToQString(caption));
    return list;
}

// A detail page with its heading; the content goes into the returned layout.
QWidget* NewDetailPage(const char* name, const QString& heading, QStackedWidget* pages)
{
    // The page goes to the end of the stack, so pages are indexed in the order they are built. Its
    // layout is a QVBoxLayout whose first row is the bold heading.
    auto* page = new QWidget(pages);
    page->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(10, 6, 10, 6);
    layout->setSpacing(6);
    auto* title = new QLabel(heading, page);
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    layout->addWidget(title);
    pages->addWidget(page);
    return page;
}

QVBoxLayout* LayoutOf(QWidget* page)
{
    // The cast holds only for pages made by NewDetailPage, whose layout is a QVBoxLayout.
    return static_cast<QVBoxLayout*>(page->layout());
}

QLineEdit* NewLineEdit(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

QPlainTextEdit* NewMemo(const char* name, const QString& placeholder, QWidget* parent)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QString::fromLatin1(name));
    memo->setPlaceholderText(placeholder);
    return memo;
}

int IndexOrFirst(std::int32_t stored, int count)
{
    // Keeps a stored index within 0 to count - 1 and maps anything else to 0. With five statuses,
    // 7 and -1 both give 0, while 3 stays 3.
    return stored >= 0 && stored < count ? stored : 0;
}

std::optional<QDate> ShowCalendar(QWidget* parent, const QDate& initial)
{
    // A modal dialog that lives only for this call; the calendar is read after exec returns, while
    // the dialog still exists.
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("sysCal"));
    dialog.setWindowTitle(QObject::tr("Choose a Date"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* calendar = new QCalendarWidget(&dialog);
    calendar->setSelectedDate(initial);
    calendar->setGridVisible(true);
    layout->addWidget(calendar);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Activating a date, by double-click or Enter, accepts just as OK does.
    QObject::connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    // Cancel or closing the window gives no date, so the caller keeps its current text.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return calendar->selectedDate();
}

}  // namespace

ScenePropertyPanel::ScenePropertyPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ScenePropertyPanel"));
    // The default picker runs the calendar over the top-level window. Replacing datePicker changes
    // how dates are chosen, and an empty one leaves the date boxes as they are.
    datePicker = [this](const QDate& initial) { return ShowCalendar(window(), initial); };

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    row->addWidget(TreeView1);
    // The detail pages scroll rather than widen the window when the panel is narrow or low.
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("pgSceneScroller"));
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    // The stack is resizable inside the scroll area, so it fills the area and scroll bars appear
    // only below its minimum size.
    pgScene = new QStackedWidget(scroller);
    pgScene->setObjectName(QStringLiteral("pgScene"));
    scroller->setWidget(pgScene);
    row->addWidget(scroller, 1);

    // tsDetails is the first page of pgScene and hosts PageControl4, which holds the four General
    // detail pages.
    tsDetails = new QWidget(pgScene);
    tsDetails->setObjectName(QStringLiteral("tsDetails"));
    auto* detailsLayout = new QVBoxLayout(tsDetails);
    detailsLayout->setContentsMargins(0, 0, 0, 0);
    PageControl4 = new QStackedWidget(tsDetails);
    PageControl4->setObjectName(QStringLiteral("PageControl4"));
    detailsLayout->addWidget(PageControl4);
    pgScene->addWidget(tsDetails);

    // The build order sets the page order. PageControl4 gets General, Threads, Timeline and
    // Rating. pgScene gets Description, Notes, Goals, Characters, Locations and Items after
    // tsDetails. The navigator comes after all the pages that TreeView1Click switches to.
    BuildGeneral();
    BuildThreads();
    BuildTimeline();
    BuildRatings();
    BuildTextPages();
    BuildCastPages();
    BuildNavigator();

    // Each time the General page comes into view, the status combo gets a current item if it has
    // none.
    connect(PageControl4, &QStackedWidget::currentChanged, this, [this] {
        if (PageControl4->currentWidget() == tsDetails_General)
            tsDetails_GeneralShow();
    });
    // Opens on General, with the navigator's first row current.
    ShowFirstPages();
}

void ScenePropertyPanel::BuildNavigator()
{
    TreeView1->setHeaderHidden(true);
    TreeView1->setRootIsDecorated(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setFixedWidth(150);
    TreeView1->setIndentation(12);
    // These texts must match the table in TreeView1Click exactly, because pages are chosen by the
    // current row's text.
    auto* properties = new QTreeWidgetItem(TreeView1, {QStringLiteral("Scene Properties")});
    auto* general = new QTreeWidgetItem(properties, {QStringLiteral("General")});
    for (const char* text : {"Basic", "Threads", "Timeline", "Rating"})
        new QTreeWidgetItem(general, {QString::fromLatin1(text)});
    for (const char* text : {"Description", "Characters", "Locations", "Items", "Notes", "Goals"})
        new QTreeWidgetItem(properties, {QString::fromLatin1(text)});
    TreeView1->expandAll();
    // Both signals lead to the same page switch. itemClicked also covers a click on the row
    // already current, and currentItemChanged covers keyboard moves. The slot reads currentItem
    // itself, so it takes no arguments.
    connect(TreeView1, &QTreeWidget::itemClicked, this, &ScenePropertyPanel::TreeView1Click);
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, &ScenePropertyPanel::TreeView1Click);
}

void ScenePropertyPanel::BuildGeneral()
{
    tsDetails_General = NewDetailPage("tsDetails_General", tr("General"), PageControl4);
    auto* layout = LayoutOf(tsDetails_General);

    auto* groups = new QHBoxLayout;
    // The radio captions come in stored-index order, so a button's index and the stored value
    // agree.
    rdoSceneType = new RadioGroup(tr("Scene Type"), Captions(outline_text::kSceneTypes), tsDetails_General);
    rdoSceneType->setObjectName(QStringLiteral("rdoSceneType"));
    rdoImportance = new RadioGroup(tr("Importance"), Captions(outline_text::kImportances), tsDetails_General);
    rdoImportance->setObjectName(QStringLiteral("rdoImportance"));
    groups->addWidget(rdoSceneType);
    groups->addWidget(rdoImportance);
    groups->addStretch(1);
    layout->addLayout(groups);

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    cboSceneStatus = new QComboBox(tsDetails_General);
    cboSceneStatus->setObjectName(QStringLiteral("cboSceneStatus"));
    cboSceneStatus->addItems(Captions(outline_text::kSceneStatuses));
    cboSceneStatus->setMinimumContentsLength(14);
    form->addRow(tr("Status"), cboSceneStatus);
    cboViewpoint = new QComboBox(tsDetails_General);
    cboViewpoint->setObjectName(QStringLiteral("cboViewpoint"));
    // Editable, so a viewpoint missing from the character list can still be typed; NoInsert keeps
    // typed text out of the drop-down items.
    cboViewpoint->setEditable(true);
    cboViewpoint->setInsertPolicy(QComboBox::NoInsert);
    cboViewpoint->setMinimumContentsLength(24);
    form->addRow(tr("Viewpoint"), cboViewpoint);
    layout->addLayout(form);
    layout->addStretch(1);

    // Hidden fields: the time spent on the scene.
    txtTimerDays = NewLineEdit("txtTimerDays", tsDetails_General);
    txtTimerHours = NewLineEdit("txtTimerHours", tsDetails_General);
    txtTimerMinutes = NewLineEdit("txtTimerMinutes", tsDetails_General);
    txtTimerSeconds = NewLineEdit("txtTimerSeconds", tsDetails_General);
    // Never shown, yet ShowScene fills them and Collect reads them, so the stored timer values
    // pass through the panel into Collect's result.
    for (QLineEdit* edit : {txtTimerDays, txtTimerHours, txtTimerMinutes, txtTimerSeconds})
        edit->hide();
}

void ScenePropertyPanel::BuildThreads()
{
    tsDetails_Threads = NewDetailPage("tsDetails_Threads", tr("Threads"), PageControl4);
    auto* layout = LayoutOf(tsDetails_Threads);
    layout->addWidget(new QLabel(QStringLiteral("Select the Threads that this scene relates to:"), tsDetails_Threads));
    // Filled by SetThreads with one checkable item per thread.
    chkThreads = new QListWidget(tsDetails_Threads);
    chkThreads->setObjectName(QStringLiteral("chkThreads"));
    layout->addWidget(chkThreads, 1);
}

void ScenePropertyPanel::BuildTimeline()
{
    tsDetails_Timeline = NewDetailPage("tsDetails_Timeline", tr("Timeline"), PageControl4);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    txtStartDate = NewLineEdit("txtStartDate", tsDetails_Timeline);
    txtEndDate = NewLineEdit("txtEndDate", tsDetails_Timeline);
    txtStartTime = NewLineEdit("txtStartTime", tsDetails_Timeline);
    txtEndTime = NewLineEdit("txtEndTime", tsDetails_Timeline);
    btnGetDateStart = new QToolButton(tsDetails_Timeline);
    btnGetDateStart->setObjectName(QStringLiteral("btnGetDateStart"));
    btnGetDateEnd = new QToolButton(tsDetails_Timeline);
    btnGetDateEnd->setObjectName(QStringLiteral("btnGetDateEnd"));
    for (QToolButton* button : {btnGetDateStart, btnGetDateEnd}) {
        button->setText(QStringLiteral("..."));
        button->setToolTip(tr("Choose a date from the calendar"));
    }
    // One row per field: a label, a text box and an optional calendar button. The two time rows
    // have no button.
    const struct {
        const QString label;
        QLineEdit* box;
        QToolButton* button;
    } rows[] = {{tr("Start Date"), txtStartDate, btnGetDateStart},
                {tr("End Date"), txtEndDate, btnGetDateEnd},
                {tr("Start Time"), txtStartTime, nullptr},
                {tr("End Time"), txtEndTime, nullptr}};
    int line = 0;
    for (const auto& row : rows) {
        auto* label = new QLabel(row.label, tsDetails_Timeline);
        label->setBuddy(row.box);
        grid->addWidget(label, line, 0, Qt::AlignRight);
        row.box->setMinimumWidth(180);
        grid->addWidget(row.box, line, 1);
        // Only the date rows put a button in column 2.
        if (row.button)
            grid->addWidget(row.button, line, 2);
        ++line;
    }
    // The empty column 3 takes the spare width, keeping the fields at the left instead of widening
    // them.
    grid->setColumnStretch(3, 1);
    LayoutOf(tsDetails_Timeline)->addLayout(grid);
    LayoutOf(tsDetails_Timeline)->addStretch(1);
    // Each button writes the chosen date into its own box through PickDate.
    connect(btnGetDateStart, &QToolButton::clicked, this, &ScenePropertyPanel::btnGetDateStartClick);
    connect(btnGetDateEnd, &QToolButton::clicked, this, &ScenePropertyPanel::btnGetDateEndClick);
}

void ScenePropertyPanel::BuildRatings()
{
    tsDetails_Ratings = NewDetailPage("tsDetails_Ratings", tr("Rating"), PageControl4);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    const char* const labelNames[] = {"lbRatingOne", "lbRatingTwo", "lbRatingThree", "lbRatingFour"};
    const char* const barNames[] = {"sbRating01", "sbRating02", "sbRating03", "sbRating04"};
    // Four ratings, each with a caption label, a horizontal scroll bar from 0 to
    // SceneNodeData::kRatingMax and a number label beside it.
    for (int i = 0; i < 4; ++i) {
        const auto at = static_cast<std::size_t>(i);
        lbRating[at] = new QLabel(tsDetails_Ratings);
        lbRating[at]->setObjectName(QString::fromLatin1(labelNames[i]));
        sbRating[at] = new QScrollBar(Qt::Horizontal, tsDetails_Ratings);
        sbRating[at]->setObjectName(QString::fromLatin1(barNames[i]));
        sbRating[at]->setRange(0, SceneNodeData::kRatingMax);
        // A page step of 1 makes a click in the trough move the rating by one.
        sbRating[at]->setPageStep(1);
        sbRating[at]->setMinimumWidth(220);
        // Starts at 0 to match the new bar's value; after that the lambda shows each new position.
        auto* value = new QLabel(QStringLiteral("0"), tsDetails_Ratings);
        value->setObjectName(QStringLiteral("lbRatingValue%1").arg(i + 1));
        value->setMinimumWidth(24);
        // The value label is the connection's context, so the connection ends when that label is
        // destroyed.
        connect(sbRating[at], &QScrollBar::valueChanged, value,
                [value](int position) { value->setText(QString::number(position)); });
        grid->addWidget(lbRating[at], i, 0, Qt::AlignRight);
        grid->addWidget(sbRating[at], i, 1);
        grid->addWidget(value, i, 2);
    }
    grid->setColumnStretch(3, 1);
    // Must come after the loop, which creates the labels it writes to; SetRatingCaptions can
    // replace these captions later.
    SetRatingCaptions(
        {QStringLiteral("Relevance"), QStringLiteral("Tension"), QStringLiteral("Humor"), QStringLiteral("Quality")});
    LayoutOf(tsDetails_Ratings)->addLayout(grid);
    LayoutOf(tsDetails_Ratings)->addStretch(1);
}

void ScenePropertyPanel::BuildTextPages()
{
    // Description, Notes and Goals are pages of pgScene itself, outside PageControl4.
    tsDescription = NewDetailPage("tsDescription", tr("Description"), pgScene);
    memDescription = NewMemo("memDescription", tr("What happens in this scene"), tsDescription);
    LayoutOf(tsDescription)->addWidget(memDescription, 1);

    tsSceneNotes = NewDetailPage("tsSceneNotes", tr("Notes"), pgScene);
    memSceneNotes = NewMemo("memSceneNotes", tr("Notes about this scene"), tsSceneNotes);
    LayoutOf(tsSceneNotes)->addWidget(memSceneNotes, 1);

    tsGoals = NewDetailPage("tsGoals", tr("Goals"), pgScene);
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtGoalOne = NewLineEdit("txtGoalOne", tsGoals);
    txtGoalTwo = NewLineEdit("txtGoalTwo", tsGoals);
    txtGoalThree = NewLineEdit("txtGoalThree", tsGoals);
    // Goal, Conflict and Outcome live in txtGoalOne, txtGoalTwo and txtGoalThree, which ShowScene
    // and Collect map to the fields of those names.
    form->addRow(tr("Goal"), txtGoalOne);
    form->addRow(tr("Conflict"), txtGoalTwo);
    form->addRow(tr("Outcome"), txtGoalThree);
    LayoutOf(tsGoals)->addLayout(form);
    LayoutOf(tsGoals)->addStretch(1);
}

void ScenePropertyPanel::BuildCastPages()
{
    tsCharacters = NewDetailPage("tsCharacters", tr("Characters"), pgScene);
    // Each cast editor gets the object names of its in-scene list, its available list and its four
    // buttons, plus the captions of the two lists.
    characters = new CastListEditor({"lbCharactersInScene",
                                     "lbCharOut",
                                     {"SpeedButton10", "SpeedButton11", "SpeedButton12", "SpeedButton13"},
                                     tr("Characters in this scene"),
                                     tr("All characters")},
                                    tsCharacters);
    characters->setObjectName(QStringLiteral("characters"));
    LayoutOf(tsCharacters)->addWidget(characters, 1);

    tsLocations = NewDetailPage("tsLocations", tr("Locations"), pgScene);
    locations = new CastListEditor({"lbLocationsInScenes",
                                    "lbLocationsOut",
                                    {"SpeedButton14", "SpeedButton15", "SpeedButton16", "SpeedButton17"},
                                    tr("Locations in this scene"),
                                    tr("All locations")},
                                   tsLocations);
    locations->setObjectName(QStringLiteral("locations"));
    LayoutOf(tsLocations)->addWidget(locations, 1);

    tsItems = NewDetailPage("tsItems", tr("Items"), pgScene);
    items = new CastListEditor({"lbItemsInScene",
                                "lbItemsOut",
                                {"SpeedButton18", "SpeedButton19", "SpeedButton20", "SpeedButton21"},
                                tr("Items in this scene"),
                                tr("All items")},
                               tsItems);
    items->setObjectName(QStringLiteral("items"));
    LayoutOf(tsItems)->addWidget(items, 1);
    // The cast pages keep the side and top margins of the other detail pages but drop the bottom
    // one.
    for (QWidget* page : {tsCharacters, tsLocations, tsItems})
        LayoutOf(page)->setContentsMargins(10, 6, 10, 0);
}

void ScenePropertyPanel::ShowFirstPages()
{
    // Both stacks are set directly, so the navigator's row and the shown page agree without going
    // through TreeView1Click.
    pgScene->setCurrentWidget(tsDetails);
    PageControl4->setCurrentWidget(tsDetails_General);
    // Blocks currentItemChanged while the first row becomes current, so TreeView1Click does not
    // run.
    const QSignalBlocker blocker(TreeView1);
    TreeView1->setCurrentItem(TreeView1->topLevelItem(0));
    // Called directly because PageControl4 emits currentChanged only when its page changes, and
    // General may already be current.
    tsDetails_GeneralShow();
}

void ScenePropertyPanel::TreeView1Click()
{
    const QTreeWidgetItem* selected = TreeView1->currentItem();
    // With no current row, the pages stay as they are.
    if (!selected)
        return;
    const QString text = selected->text(0);
    // Matching is by the row's exact text, the first match wins, and a text missing from the table
    // changes nothing. Timeline shows tsDetails with the Timeline page in PageControl4, while
    // Notes only switches pgScene. Scene Properties, General and Basic all lead to the General
    // page.
    const struct {
        const char* text;
        QWidget* scenePage;
        QWidget* detailPage;
    } pages[] = {
        {"Scene Properties", tsDetails, tsDetails_General},
        {"General", tsDetails, tsDetails_General},
        {"Basic", tsDetails, tsDetails_General},
        {"Threads", tsDetails, tsDetails_Threads},
        {"Timeline", tsDetails, tsDetails_Timeline},
        {"Rating", tsDetails, tsDetails_Ratings},
        {"Description", tsDescription, nullptr},
        {"Characters", tsCharacters, nullptr},
        {"Locations", tsLocations, nullptr},
        {"Items", tsItems, nullptr},
        {"Notes", tsSceneNotes, nullptr},
        {"Goals", tsGoals, nullptr},
    };
    for (const auto& page : pages) {
        if (text != QLatin1String(page.text))
            continue;
        pgScene->setCurrentWidget(page.scenePage);
        if (page.detailPage)
            PageControl4->setCurrentWidget(page.detailPage);
        return;
    }
}

void ScenePropertyPanel::tsDetails_GeneralShow()
{
    // A filled combo with no current item, index -1, moves to the first status; an empty combo
    // stays at -1.
    if (cboSceneStatus->currentIndex() < 0)
        cboSceneStatus->setCurrentIndex(0);
}

void ScenePropertyPanel::btnGetDateStartClick()
{
    PickDate(txtStartDate);
}

void ScenePropertyPanel::btnGetDateEndClick()
{
    PickDate(txtEndDate);
}

void ScenePropertyPanel::PickDate(QLineEdit* box)
{
    const QLocale locale;
    // The box is parsed with the system locale's short date format, the same format the chosen
    // date is written in. Empty or unreadable text starts the calendar on today.
    QDate initial = locale.toDate(box->text(), QLocale::ShortFormat);
    if (!initial.isValid())
        initial = QDate::currentDate();
    // With an empty datePicker, or a cancelled pick, the box keeps its text.
    if (const std::optional<QDate> chosen = datePicker ? datePicker(initial) : std::nullopt)
        box->setText(locale.toString(*chosen, QLocale::ShortFormat));
}

void ScenePropertyPanel::ClearFields()
{
    // Clears only the memos, the three in-scene lists and the viewpoint text. The radio groups,
    // status, threads, dates, times, ratings and goals keep their values.
    memDescription->clear();
    memSceneNotes->clear();
    characters->SetInScene({});
    locations->SetInScene({});
    items->SetInScene({});
    cboViewpoint->setEditText(QString());
}

void ScenePropertyPanel::ShowScene(const SceneNodeData& stored, const StringList& threads)
{
    // Stored indexes outside the choices (a hand-edited file) show the first choice.
    rdoSceneType->SetItemIndex(IndexOrFirst(stored.SceneType, rdoSceneType->Count()));
    rdoImportance->SetItemIndex(IndexOrFirst(stored.Importance, rdoImportance->Count()));
    cboSceneStatus->setCurrentIndex(IndexOrFirst(stored.SceneStatus, cboSceneStatus->count()));
    // Set as edit text, so a viewpoint missing from the character list still shows.
    cboViewpoint->setEditText(ToQString(stored.Viewpoint));
    // SetThreads leaves every thread unchecked. The loop then checks those flagged in the stored
    // data, and threads beyond the stored flags stay unchecked.
    SetThreads(threads);
    for (int i = 0; i < chkThreads->count(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        chkThreads->item(i)->setCheckState(at < stored.Threads.size() && stored.Threads[at] ? Qt::Checked
                                                                                            : Qt::Unchecked);
    }
    txtStartDate->setText(ToQString(stored.StartDate));
    txtEndDate->setText(ToQString(stored.EndDate));
    txtStartTime->setText(ToQString(stored.StartTime));
    txtEndTime->setText(ToQString(stored.EndTime));
    // setValue keeps each rating within 0 to kRatingMax, so a larger stored value shows at the
    // maximum.
    const auto ratings = stored.Ratings();
    for (std::size_t i = 0; i < ratings.size(); ++i)
        sbRating[i]->setValue(ratings[i]);

    SetMemoLines(memDescription, stored.Description);
    // Only the in-scene side is set here; the available names come from SetNameLists.
    characters->SetInScene(stored.CharsInScene);
    locations->SetInScene(stored.LocationsInScene);
    items->SetInScene(stored.ItemsInScene);
    SetMemoLines(memSceneNotes, stored.SceneNotes);
    txtGoalOne->setText(ToQString(stored.Goal));
    txtGoalTwo->setText(ToQString(stored.Conflict));
    txtGoalThree->setText(ToQString(stored.Outcome));
    txtTimerDays->setText(ToQString(stored.DAys));
    txtTimerHours->setText(ToQString(stored.Hours));
    txtTimerMinutes->setText(ToQString(stored.Minutes));
    txtTimerSeconds->setText(ToQString(stored.Seconds));
}

SceneNodeData ScenePropertyPanel::Collect() const
{
    SceneNodeData stored;
    // ItemIndex gives -1 when no button is checked, as on a panel that has not yet shown a Scene.
    stored.SceneType = rdoSceneType->ItemIndex();
    stored.Importance = rdoImportance->ItemIndex();
    stored.SceneStatus = cboSceneStatus->currentIndex();
    stored.Viewpoint = ToCoreText(cboViewpoint->currentText());
    // One flag per listed thread, in list order, so the flags take the length of the current
    // thread list.
    stored.Threads.resize(static_cast<std::size_t>(chkThreads->count()));
    for (int i = 0; i < chkThreads->count(); ++i)
        stored.Threads[static_cast<std::size_t>(i)] = chkThreads->item(i)->checkState() == Qt::Checked;
    stored.StartDate = ToCoreText(txtStartDate->text());
    stored.EndDate = ToCoreText(txtEndDate->text());
    stored.StartTime = ToCoreText(txtStartTime->text());
    stored.EndTime = ToCoreText(txtEndTime->text());
    // The four bar values in row order, handed to SetRatings together.
    std::array<std::int32_t, 4> ratings{};
    for (std::size_t i = 0; i < ratings.size(); ++i)
        ratings[i] = sbRating[i]->value();
    stored.SetRatings(ratings);
    stored.Description = MemoLines(memDescription);
    stored.CharsInScene = characters->InScene();
    stored.LocationsInScene = locations->InScene();
    stored.ItemsInScene = items->InScene();
    stored.SceneNotes = MemoLines(memSceneNotes);
    stored.Goal = ToCoreText(txtGoalOne->text());
    stored.Conflict = ToCoreText(txtGoalTwo->text());
    stored.Outcome = ToCoreText(txtGoalThree->text());
    stored.DAys = ToCoreText(txtTimerDays->text());
    stored.Hours = ToCoreText(txtTimerHours->text());
    stored.Minutes = ToCoreText(txtTimerMinutes->text());
    stored.Seconds = ToCoreText(txtTimerSeconds->text());
    return stored;
}

void ScenePropertyPanel::SetNameLists(const StringList& characterNames, const StringList& locationNames,
                                      const StringList& itemNames)
{
    // clear() would drop the typed viewpoint, so its text is saved and put back after the new
    // names are added.
    const QString text = cboViewpoint->currentText();
    cboViewpoint->clear();
    QStringList viewpoints;
    // The character names fill both the viewpoint choices and the characters editor's available
    // list.
    for (const std::string& name : characterNames)
        viewpoints.append(ToQString(name));
    cboViewpoint->addItems(viewpoints);
    cboViewpoint->setEditText(text);
    characters->SetAvailable(characterNames);
    locations->SetAvailable(locationNames);
    items->SetAvailable(itemNames);
}

void ScenePropertyPanel::SetThreads(const StringList& threads)
{
    // If the same names are already listed, the items are kept and only unchecked; otherwise the
    // list is rebuilt. Either way every thread ends up unchecked.
    if (ListItems(chkThreads) == threads) {
        for (int i = 0; i < chkThreads->count(); ++i)
            chkThreads->item(i)->setCheckState(Qt::Unchecked);
        return;
    }
    chkThreads->clear();
    for (const std::string& thread : threads) {
        auto* item = new QListWidgetItem(ToQString(thread), chkThreads);
        // Checkable but not editable, so the thread names stay as given.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void ScenePropertyPanel::SetRatingCaptions(const std::array<QString, 4>& captions)
{
    // Caption i goes to the label of rating i.
    for (std::size_t i = 0; i < captions.size(); ++i)
        lbRating[i]->setText(captions[i]);
}

void ScenePropertyPanel::ClearViewpoint()
{
    // Only the viewpoint text is cleared; the drop-down choices stay.
    cboViewpoint->setEditText(QString());
}

}  // namespace penmoor::ui
