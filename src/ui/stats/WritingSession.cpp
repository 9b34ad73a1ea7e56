/*
 * Keeps the scene's statistics and the clock up to date with three timers. A one-second timer adds
 * to the scene time held in four line edits of the scene panel. A 750 ms timer shows speed, words,
 * the modified mark and the key states in the header bar, plus the time, date and file in the
 * status bar. A five-second timer recomputes the project's word total, rolls the writing day and
 * shows the daily target bar. PageShown and ProjectChanged reset these states and refresh at once.
 * A key typed in the scene or a word processor session starts the scene timer.
 */
#include "ui/stats/WritingSession.h"

#include "core/editor/WordCount.h"
#include "core/project/ProjectState.h"
#include "core/stats/SceneTime.h"
#include "core/stats/WritingSpeed.h"
#include "core/storage/IoError.h"
#include "ui/app/PanelStatusBar.h"
#include "ui/app/Prompts.h"
#include "ui/app/UiText.h"
#include "ui/editor/SceneEditor.h"
#include "ui/editor/SceneTextEdit.h"
#include "ui/stats/KeyToggleStates.h"
#include "ui/stats/SceneHeaderBar.h"
#include "ui/storage/ProjectStorage.h"

#include <QAction>
#include <QDateTime>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>

namespace penmoor::ui {
namespace {

// These indices follow the section order of the header bar's table.
enum Section { kWpm = 0, kKph = 1, kWords = 2, kTime = 3, kModified = 4, kInsert = 5, kCaps = 6, kNum = 7 };

QTimer* NewTimer(QObject* parent, const char* name, int interval)
{
    auto* timer = new QTimer(parent);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(interval);
    return timer;
}

// Grouped with the English locale whatever the system's: 12345 becomes "12,345".
QString Grouped(std::int64_t number)
{
    return QLocale(QLocale::English).toString(static_cast<qlonglong>(number));
}

}  // namespace

WritingSession::WritingSession(ProjectState& project, Prompts& prompts, const Views& views, QObject* parent)
    : QObject(parent), project_(project), prompts_(prompts), views_(views)
{
    setObjectName(QStringLiteral("writingSession"));
    // A replaceable function; by default the day's text comes from ProjectStorage.
    todayText = [] { return ProjectStorage::TodayText(); };

    hcScene = new SceneHeaderBar(&views_.editor);
    views_.editor.layout()->addWidget(hcScene);
    connect(hcScene, &SceneHeaderBar::SectionClicked, this, &WritingSession::hcSceneSectionClick);

    // The editor must hold an action of this name: btnTimer is used below without a null check.
    btnTimer = views_.editor.findChild<QAction*>(QStringLiteral("btnTimer"));
    connect(btnTimer, &QAction::triggered, this, &WritingSession::btnTimerClick);

    sysSceneEditorTimer = NewTimer(this, "sysSceneEditorTimer", 1000);
    tmrSlowUpdate = NewTimer(this, "tmrSlowUpdate", 750);
    tmrSlowAsHellUpdate = NewTimer(this, "tmrSlowAsHellUpdate", 5000);
    connect(sysSceneEditorTimer, &QTimer::timeout, this, &WritingSession::sysSceneEditorTimerTimer);
    connect(tmrSlowUpdate, &QTimer::timeout, this, &WritingSession::tmrSlowUpdateTimer);
    connect(tmrSlowAsHellUpdate, &QTimer::timeout, this, &WritingSession::tmrSlowAsHellUpdateTimer);
    // Only the two slow timers start here; the scene timer waits for a scene page, a key or a word
    // processor session.
    tmrSlowUpdate->start();
    tmrSlowAsHellUpdate->start();

    words_.SetDocument(views_.editor.TextBox()->document());
    // Each scene shown comes in a document of its own.
    connect(views_.editor.TextBox(), &SceneTextEdit::DocumentReplaced, this,
            [this] { words_.SetDocument(views_.editor.TextBox()->document()); });
    keyStates_ = new KeyToggleStates(this);
    // Insert on means overwrite mode off.
    connect(keyStates_, &KeyToggleStates::InsertToggled, this,
            [this](bool insert) { views_.editor.TextBox()->setOverwriteMode(!insert); });

    // A key typed in the scene starts its timer; so does handing the scene to a word processor.
    connect(&views_.editor, &SceneEditor::KeyPressed, this, [this] {
        // QTimer::start restarts a running timer, so starting it on every key would push the next
        // tick back each time, and steady typing would never add a second.
        if (!SceneTimerRunning())
            SetSceneTimer(true);
    });
    connect(&views_.editor, &SceneEditor::ExternalSessionChanged, this, [this](bool running) {
        if (running)
            SetSceneTimer(true);
    });

    pbDailyTarget = new QProgressBar();
    pbDailyTarget->setObjectName(QStringLiteral("pbDailyTarget"));
    pbDailyTarget->setTextVisible(false);
    pbDailyTarget->hide();
    // The daily target bar sits in panel 3 of the status bar and stays hidden until
    // ShowTargetProgress finds a target.
    views_.statusBar.AttachWidget(3, pbDailyTarget, 70);
}

std::array<QLineEdit*, 4> WritingSession::TimerEdits() const
{
    // Looked up by name on every call; a missing edit is null.
    auto edit = [this](const char* name) { return views_.scenePanel.findChild<QLineEdit*>(QString::fromLatin1(name)); };
    return {edit("txtTimerDays"), edit("txtTimerHours"), edit("txtTimerMinutes"), edit("txtTimerSeconds")};
}

namespace {

SceneTimeRead ReadTime(const std::array<QLineEdit*, 4>& edits)
{
    // The four edits hold days, hours, minutes and seconds in that order.
    return ReadSceneTime(ToCoreText(edits[0]->text()), ToCoreText(edits[1]->text()), ToCoreText(edits[2]->text()),
                         ToCoreText(edits[3]->text()));
}

}  // namespace

bool WritingSession::SceneTimerRunning() const
{
    return sysSceneEditorTimer->isActive();
}

void WritingSession::SetSceneTimer(bool on)
{
    if (on)
        sysSceneEditorTimer->start();
    else
        sysSceneEditorTimer->stop();
    btnTimer->setChecked(on);
}

void WritingSession::sysSceneEditorTimerTimer()
{
    // The time is read from the edits on every tick, so a value typed into them counts from the
    // next tick on.
    const auto edits = TimerEdits();
    SceneTimeRead read = ReadTime(edits);
    // PageShown clears badTimeReported_, so a bad value is reported once per page shown.
    if (read.hadBadValue && !badTimeReported_) {
        // A hand-edited value: it counts from 0, said once rather than at every tick.
        badTimeReported_ = true;
        Q_EMIT StatusText(QStringLiteral("The scene's stored time was not a whole number; it counts on from 0"));
    }
    read.time.Tick();
    // All four edits are written back with the ticked time, so a bad value is replaced at the
    // first tick.
    edits[0]->setText(QString::number(read.time.days));
    edits[1]->setText(QString::number(read.time.hours));
    edits[2]->setText(QString::number(read.time.minutes));
    edits[3]->setText(QString::number(read.time.seconds));
    hcScene->SetSectionText(kTime, ToQString(read.time.Text()));
}

void WritingSession::ShowSceneTime()
{
    hcScene->SetSectionText(kTime, ToQString(ReadTime(TimerEdits()).time.Text()));
}

void WritingSession::btnTimerClick()
{
    SetSceneTimer(!SceneTimerRunning());
}

void WritingSession::PageShown(int level)
{
    badTimeReported_ = false;
    // Level 2 is a scene page: showing one starts the timer, and showing any other page stops it.
    const bool scene = level == 2;
    btnTimer->setEnabled(scene);
    SetSceneTimer(scene);
    if (scene)
        ShowSceneTime();
    // The header is refreshed now rather than up to 750 ms later.
    tmrSlowUpdateTimer();
}

void WritingSession::ProjectChanged()
{
    if (!project_.IsOpen()) {
        // With no project open, the timer is stopped and its button disabled.
        SetSceneTimer(false);
        btnTimer->setEnabled(false);
    }
    targetReachedSaid_ = false;
    // LastWordTotal seeds the total; the slow update right after replaces it when no word
    // processor session runs.
    wordTotal_ = project_.LastWordTotal();
    tmrSlowAsHellUpdateTimer();
    tmrSlowUpdateTimer();
}

void WritingSession::tmrSlowUpdateTimer()
{
    // During a word processor session nothing here is updated: not the header, not the key states,
    // not the clock.
    if (views_.editor.ExternalSessionRunning())
        return;
    if (views_.sceneInView()) {
        const std::int64_t minutes = ReadTime(TimerEdits()).time.TotalMinutes();
        // Speed needs at least one whole minute; when SpeedOf gives nothing, the three sections
        // keep their last texts.
        if (minutes > 0) {
            const std::int64_t words = words_.Count();
            if (const auto speed = SpeedOf(words, minutes)) {
                hcScene->SetSectionText(kWpm, QStringLiteral("WPM:%1").arg(speed->wordsPerMinute));
                hcScene->SetSectionText(kKph, QStringLiteral("KPH:%1").arg(speed->keystrokesPerHour));
                hcScene->SetSectionText(kWords, QStringLiteral("Words:%1").arg(words));
            }
        }
        // When the scene is not modified, the section is emptied.
        hcScene->SetSectionText(kModified, views_.editor.IsModified() ? QStringLiteral("Modified") : QString());
    }
    hcScene->SetSectionText(kInsert, keyStates_->InsertOn() ? QStringLiteral("Ins") : QStringLiteral("Ovr"));
    hcScene->SetSectionText(kCaps, keyStates_->CapsLockOn() ? QStringLiteral("Caps") : QString());
    hcScene->SetSectionText(kNum, keyStates_->NumLockOn() ? QStringLiteral("Num") : QString());

    const QLocale locale = QLocale::system();
    const QDateTime now = QDateTime::currentDateTime();
    // Panels 1 and 2 show the time and date in the system locale's short formats.
    views_.statusBar.SetPanelText(1, locale.toString(now.time(), QLocale::ShortFormat));
    views_.statusBar.SetPanelText(2, locale.toString(now.date(), QLocale::ShortFormat));
    if (project_.IsOpen())
        views_.statusBar.SetPanelText(5, PathToQString(project_.ProjectFileName));
}

void WritingSession::tmrSlowAsHellUpdateTimer()
{
    if (!project_.IsOpen())
        return;
    // While the scene is out in a word processor its stored count is not current: the last total
    // stands in (so the day's start and the stored total never take a made-up value).
    const bool session = views_.editor.ExternalSessionRunning();
    wordTotal_ = session ? project_.LastWordTotal() : project_.ProjectWordTotal();
    // A new writing day lets the target message be said again.
    if (RollWritingDay(wordTotal_, todayText(), project_.DayCount, project_.LastEdit))
        targetReachedSaid_ = false;
    // During a session the day still rolls, but the totals panel and the target bar are left as
    // they were.
    if (session)
        return;
    views_.statusBar.SetPanelText(3, ToQString(WordTotalsText(wordTotal_, project_.DayCount, project_.LastTotal)));
    ShowTargetProgress();
}

void WritingSession::ShowTargetProgress()
{
    const std::int32_t target = project_.Targets.daily;
    if (!project_.IsOpen() || target <= 0) {
        pbDailyTarget->hide();
        return;
    }
    // Today's words are the total less the day's starting count, never below 0. For example, total
    // 10,500 and DayCount 10,000 against a target of 400 give today 500, a bar value of 400, and
    // reached.
    const std::int64_t today = std::max<std::int64_t>(0, std::int64_t{wordTotal_} - project_.DayCount);
    pbDailyTarget->setRange(0, target);
    pbDailyTarget->setValue(static_cast<int>(std::min<std::int64_t>(today, target)));
    const bool reached = today >= target;
    // The sum is in 64 bits and rounds down: 150 of 400 gives 37 percent. It is shown only while
    // the target is not reached.
    const int percent = static_cast<int>(today * 100 / target);
    pbDailyTarget->setToolTip(
        reached ? QStringLiteral("Daily target reached: %1 of %2 words today").arg(Grouped(today), Grouped(target))
                : QStringLiteral("Daily target: %1 of %2 words today (%3%)")
                      .arg(Grouped(today), Grouped(target))
                      .arg(percent));
    // Reaching the target is marked in the bar and said once in the status bar, never in a box.
    pbDailyTarget->setProperty("reached", reached);
    pbDailyTarget->setStyleSheet(reached ? QStringLiteral("QProgressBar::chunk { background: #3a9a3a; }") : QString());
    pbDailyTarget->show();
    // targetReachedSaid_ is cleared only by ProjectChanged and a new day, so this is said once for
    // each.
    if (reached && !targetReachedSaid_) {
        targetReachedSaid_ = true;
        Q_EMIT StatusText(QStringLiteral("Daily target reached: %1 words today").arg(Grouped(today)));
    }
}

void WritingSession::hcSceneSectionClick(int index)
{
    // The section's text is tested rather than its index, so only a click on the words section
    // counts. Its starting text "Words:" is clickable before any speed is shown.
    if (hcScene->SectionText(index).contains(QStringLiteral("Words:")))
        MenuItem16Click();
}

void WritingSession::MenuItem16Click()
{
    if (!project_.IsOpen())
        return;
    // Counts from the scene's document file rather than from the editor's counter; a read failure
    // goes out as CommandFailed.
    if (!views_.scenePageShown()) {
        prompts_.Message(QStringLiteral("No Scene Currently In Editor"));
        return;
    }
    std::size_t words = 0;
    try {
        words = CountDocumentWords(views_.editor.DocumentFile());
    } catch (const IoError& error) {
        Q_EMIT CommandFailed(QString::fromUtf8(error.what()));
        return;
    }
    prompts_.Message(QStringLiteral("Word Count, Current Scene = %1").arg(words));
}

}  // namespace penmoor::ui
