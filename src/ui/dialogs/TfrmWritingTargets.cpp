/*
 * Builds the Writing Targets dialog: two word-count spin boxes and an optional deadline date,
 * loaded by SetTargets and read back by Targets. The date box is enabled only while Finish by is
 * ticked, and Targets fills the deadline only then, so an unticked box gives no deadline whatever
 * date is shown. Dates pass between std::chrono year_month_day and QDate field by field.
 */
#include "ui/dialogs/TfrmWritingTargets.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

namespace penmoor::ui {
namespace {

QSpinBox* NewWordBox(QWidget* parent, const char* name)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    // The range runs from 0 to the largest int32 value, and 0 shows as "None" through the special
    // value text, so 0 means no target. Values step by 100 words and are shown with the locale's
    // group separator.
    box->setRange(0, std::numeric_limits<std::int32_t>::max());
    box->setSingleStep(100);
    box->setGroupSeparatorShown(true);
    box->setSpecialValueText(QStringLiteral("None"));
    box->setSuffix(QStringLiteral(" words"));
    return box;
}

QDate ToQDate(std::chrono::year_month_day date)
{
    // Year, month and day are copied as plain numbers; chrono's month and day convert through
    // unsigned first.
    return QDate(static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                 static_cast<int>(static_cast<unsigned>(date.day())));
}

}  // namespace

TfrmWritingTargets::TfrmWritingTargets(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWritingTargets"));
    setWindowTitle(QStringLiteral("Writing Targets"));
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout();
    spnDailyTarget = NewWordBox(this, "spnDailyTarget");
    spnProjectTarget = NewWordBox(this, "spnProjectTarget");
    form->addRow(QStringLiteral("&Daily target:"), spnDailyTarget);
    form->addRow(QStringLiteral("&Project target:"), spnProjectTarget);
    chkDeadline = new QCheckBox(QStringLiteral("&Finish by:"), this);
    chkDeadline->setObjectName(QStringLiteral("chkDeadline"));
    // Until SetTargets gives a deadline, the date box offers three months from today and stays
    // disabled.
    dtDeadline = new QDateEdit(QDate::currentDate().addMonths(3), this);
    dtDeadline->setObjectName(QStringLiteral("dtDeadline"));
    dtDeadline->setCalendarPopup(true);
    dtDeadline->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dtDeadline->setEnabled(false);
    // Ticking enables the date box. SetTargets' setChecked drives this too, so loaded targets
    // enable or disable it the same way.
    connect(chkDeadline, &QCheckBox::toggled, dtDeadline, &QDateEdit::setEnabled);
    form->addRow(chkDeadline, dtDeadline);
    column->addLayout(form);
    auto* note = new QLabel(QStringLiteral("The status bar shows the day's progress; Reports > Writing History "
                                           "shows the words written each day."),
                            this);
    note->setWordWrap(true);
    column->addWidget(note);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

void TfrmWritingTargets::SetTargets(const WritingTargets& targets)
{
    spnDailyTarget->setValue(targets.daily);
    spnProjectTarget->setValue(targets.project);
    chkDeadline->setChecked(targets.deadline.has_value());
    // With no deadline the date box keeps its earlier date but stays disabled, because the box is
    // unticked.
    if (targets.deadline)
        dtDeadline->setDate(ToQDate(*targets.deadline));
}

WritingTargets TfrmWritingTargets::Targets() const
{
    WritingTargets targets;
    targets.daily = spnDailyTarget->value();
    targets.project = spnProjectTarget->value();
    // The deadline is built from the date's fields only when the box is ticked; otherwise it stays
    // empty.
    if (chkDeadline->isChecked()) {
        const QDate date = dtDeadline->date();
        targets.deadline = std::chrono::year_month_day{std::chrono::year{date.year()},
                                                       std::chrono::month{static_cast<unsigned>(date.month())},
                                                       std::chrono::day{static_cast<unsigned>(date.day())}};
    }
    return targets;
}

}  // namespace penmoor::ui
