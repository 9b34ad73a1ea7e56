/*
 * Builds the modal Add Style dialog. A caller runs Fill with the selection's character format,
 * alignment, bullet state and size list, shows the dialog, and on acceptance reads Name and Style.
 * Both colour boxes are built by ColorBox: the standard colours, each carrying its QColor as item
 * data, then a last "Custom..." entry that opens a colour dialog. SelectColor selects a colour
 * and, if the box lacks it, inserts it just before "Custom...". ColorOf reads the item data back,
 * so Style works from the colours themselves rather than the shown names.
 */
#include "ui/editor/TfrmStyleEdit.h"

#include "ui/app/UiText.h"
#include "ui/editor/ColorToolButton.h"
#include "ui/editor/EditorIcons.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace penmoor::ui {
namespace {

// The order is an index used both ways: Fill selects static_cast<int>(alignment) and Style casts
// the index back, so entry i must match Alignment value i.
const char* const kAlignments[] = {"Left", "Right", "Centered", "Justify"};

QColor ToQColor(const RgbColor& color)
{
    // Only red, green and blue are carried over; the colour's alpha is not used.
    return QColor(color.red, color.green, color.blue);
}

RgbColor FromQColor(const QColor& color)
{
    return RgbColor{static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
                    static_cast<std::uint8_t>(color.blue())};
}

}  // namespace

TfrmStyleEdit::TfrmStyleEdit(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmStyleEdit"));
    setWindowTitle(QStringLiteral("Add Style"));
    setModal(true);

    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setMaxLength(200);

    cboFontName = new QComboBox(this);
    cboFontName->setObjectName(QStringLiteral("cboFontName"));
    cboFontName->setEditable(true);
    // NoInsert keeps a typed font name or size in the edit field without adding it to the list;
    // currentText still returns it, so Style gets what was typed.
    cboFontName->setInsertPolicy(QComboBox::NoInsert);
    cboFontName->addItems(QFontDatabase::families());

    cboFontSize = new QComboBox(this);
    cboFontSize->setObjectName(QStringLiteral("cboFontSize"));
    cboFontSize->setEditable(true);
    cboFontSize->setInsertPolicy(QComboBox::NoInsert);

    cboBackColor = ColorBox(this, "cboBackColor");
    cboForeColor = ColorBox(this, "cboForeColor");

    chkBold = new QCheckBox(QStringLiteral("&Bold"), this);
    chkBold->setObjectName(QStringLiteral("chkBold"));
    chkItalic = new QCheckBox(QStringLiteral("&Italic"), this);
    chkItalic->setObjectName(QStringLiteral("chkItalic"));
    chkUnderline = new QCheckBox(QStringLiteral("Underline"), this);
    chkUnderline->setObjectName(QStringLiteral("chkUnderline"));
    chkBullets = new QCheckBox(QStringLiteral("Bullets"), this);
    chkBullets->setObjectName(QStringLiteral("chkBullets"));

    cboAlign = new QComboBox(this);
    cboAlign->setObjectName(QStringLiteral("cboAlign"));
    for (const char* alignment : kAlignments)
        cboAlign->addItem(QString::fromLatin1(alignment));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Name"), txtName);
    form->addRow(QStringLiteral("Font Name"), cboFontName);
    form->addRow(QStringLiteral("Font Size"), cboFontSize);
    form->addRow(QStringLiteral("Background"), cboBackColor);
    form->addRow(QStringLiteral("Foreground"), cboForeColor);
    form->addRow(QStringLiteral("Alignment"), cboAlign);
    auto* checks = new QGridLayout;
    checks->addWidget(chkBold, 0, 0);
    checks->addWidget(chkItalic, 0, 1);
    checks->addWidget(chkUnderline, 1, 0);
    checks->addWidget(chkBullets, 1, 1);
    form->addRow(QString(), checks);

    auto* buttons = new QDialogButtonBox(this);
    btnOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnClose = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // The dialog cannot be resized; it takes its layout's size hint but is at least 360 pixels
    // wide.
    setFixedSize(sizeHint().expandedTo(QSize(360, 0)));
}

QComboBox* TfrmStyleEdit::ColorBox(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    for (const QColor& color : ColorToolButton::StandardColors())
        box->addItem(EditorIcons::Swatch(color), color.name().toUpper(), color);
    box->addItem(tr("Custom..."));
    // The index of "Custom..." at the time the box is built, copied into the handler below.
    const int custom = box->count() - 1;
    connect(box, &QComboBox::activated, box, [box, custom](int index) {
        if (index != custom)
            return;
        // The colour dialog opens on white; cancelling it gives an invalid colour, and black is
        // chosen then.
        const QColor chosen = QColorDialog::getColor(Qt::white, box, tr("Colour"));
        SelectColor(box, chosen.isValid() ? chosen : QColor(Qt::black));
    });
    return box;
}

void TfrmStyleEdit::SelectColor(QComboBox* box, const QColor& color)
{
    // findData compares the stored QColor values, so a colour already in the box, standard or
    // picked before, is selected rather than added again.
    int index = box->findData(color);
    if (index < 0) {
        index = box->count() - 1;  // before "Custom..."
        box->insertItem(index, EditorIcons::Swatch(color), color.name().toUpper(), color);
    }
    box->setCurrentIndex(index);
}

QColor TfrmStyleEdit::ColorOf(const QComboBox* box)
{
    const QVariant color = box->currentData();
    // The "Custom..." entry has no data, so a box showing it reads as black.
    return color.isValid() ? color.value<QColor>() : QColor(Qt::black);
}

void TfrmStyleEdit::Fill(const CharFormat& format, Alignment alignment, bool bullets, const QStringList& sizes)
{
    txtName->clear();
    cboFontName->setEditText(QString::fromUtf8(format.fontName.c_str()));
    cboFontSize->clear();
    cboFontSize->addItems(sizes);
    // Sizes are stored in half points and shown in whole points by integer division: 21 half
    // points shows as "10", dropping the half.
    cboFontSize->setEditText(QString::number(format.sizeHalfPoints / 2));
    // A format with no colour shows black text on a white background.
    SelectColor(cboForeColor, format.color ? ToQColor(*format.color) : QColor(Qt::black));
    SelectColor(cboBackColor, format.background ? ToQColor(*format.background) : QColor(Qt::white));
    chkBold->setChecked(format.bold);
    chkItalic->setChecked(format.italic);
    chkUnderline->setChecked(format.underline);
    chkBullets->setChecked(bullets);
    cboAlign->setCurrentIndex(static_cast<int>(alignment));
}

QString TfrmStyleEdit::Name() const
{
    // A section name is one line.
    QString name = txtName->text();
    // Control characters such as tab or line feed become spaces, so a pasted two-line name becomes
    // "first second" on one line.
    for (QChar& c : name)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    return name;
}

TextStyle TfrmStyleEdit::Style() const
{
    TextStyle style;
    style.FontName = ToCoreText(cboFontName->currentText());
    style.FontSize = ToCoreText(cboFontSize->currentText());
    style.BackColor = ValueFromColor(FromQColor(ColorOf(cboBackColor)));
    style.ForeColor = ValueFromColor(FromQColor(ColorOf(cboForeColor)));
    style.Bold = chkBold->isChecked();
    style.Italic = chkItalic->isChecked();
    style.Underline = chkUnderline->isChecked();
    style.Bullets = chkBullets->isChecked();
    // currentIndex is -1 when nothing is selected; max turns that into 0, the first alignment.
    style.SetAlignment(static_cast<Alignment>(std::max(0, cboAlign->currentIndex())));
    return style;
}

}  // namespace penmoor::ui
