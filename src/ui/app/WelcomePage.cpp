#include "ui/app/WelcomePage.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace penmoor::ui {
namespace {

const char* const kWelcomeText =
    "Welcome to Penmoor, a writing desk for long fiction.\n"
    "\n"
    "Start a new project from File > New, or open one you have been working on from File > Open "
    "or File > Recent Projects. You can also drop a project file onto this window.\n"
    "\n"
    "Your book takes shape in the outline on the left: Parts hold Chapters, and Chapters hold "
    "Scenes. Select a Scene to write it; select a Chapter or a Part to see its notes and figures.\n"
    "\n"
    "The buttons along the top switch between the Project Editor (F2), the Character, Location "
    "and Item organisers of your story bible (F3 to F5) and the Notes Master (F6).\n"
    "\n"
    "Everything Penmoor keeps is plain files in your project's folder, and it never leaves a "
    "file half-written.\n"
    "\n"
    "Happy writing!";

}  // namespace

WelcomePage::WelcomePage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tsBlank"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 28, 24, 16);
    layout->setSpacing(10);

    auto* imgBlank = new QLabel(this);
    imgBlank->setObjectName(QStringLiteral("imgBlank"));
    imgBlank->setPixmap(QIcon(QStringLiteral(":/resources/icons/penmoor.svg")).pixmap(QSize(112, 112)));
    imgBlank->setAlignment(Qt::AlignCenter);
    layout->addWidget(imgBlank);

    auto* lblVersion = new QLabel(QStringLiteral("Penmoor v1.0"), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    QFont title = lblVersion->font();
    title.setPointSizeF(title.pointSizeF() * 2.0);
    title.setBold(true);
    lblVersion->setFont(title);
    lblVersion->setAlignment(Qt::AlignCenter);
    layout->addWidget(lblVersion);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setPlainText(QString::fromUtf8(kWelcomeText));
    Memo1->setMaximumWidth(620);
    // The page shows through, and the text keeps the palette's colour in either theme (a style
    // sheet would fix the colours it was given when it was set).
    Memo1->viewport()->setAutoFillBackground(false);
    Memo1->setBackgroundVisible(false);
    QFont text = Memo1->font();
    text.setPointSizeF(text.pointSizeF() * 1.1);
    Memo1->setFont(text);
    // Centred in a readable measure; the stretches take what the measure leaves.
    auto* measure = new QHBoxLayout;
    measure->addStretch(1);
    measure->addWidget(Memo1, 100);
    measure->addStretch(1);
    layout->addLayout(measure, 1);
}

void WelcomePage::Rewrap()
{
    // The text re-wraps at the new width by itself; only make sure wrapping is on.
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

}  // namespace penmoor::ui
