/*
 * Shows the pictures attached to one record: a hidden list holds the stored path entries and the
 * current selection, and a scroll box shows the selected picture. ShowPaths fills the list and
 * loads the first entry. SelectAndLoad resolves a row against the project's Media folder, reads it
 * through ReadPicture, stores the pixmap and error, and sets the caption. ShowPicture then draws
 * the pixmap at its own size, or fitted to the viewport when Resize is checked. Adding copies the
 * chosen file into the Media folder before listing it; removing may delete the file after asking
 * about other records that name it.
 */
#include "ui/bible/MediaTab.h"

#include "core/project/ProjectState.h"
#include "core/storage/FileIo.h"
#include "core/storage/ProjectFiles.h"
#include "core/storage/SafeFileName.h"
#include "ui/app/Prompts.h"
#include "ui/app/UiText.h"
#include "ui/bible/BibleContext.h"
#include "ui/outline/PageFields.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace penmoor::ui {
namespace {

// Pictures larger than these are refused rather than read: a camera's raw file or a damaged
// header must not take the program's memory.
constexpr qint64 kLargestPictureFile = static_cast<qint64>(kPictureReadLimit);
// Compared with the pixel count the file header reports, before any decoding; 10000 x 8000 is
// exactly 80 million and still passes, because the test is strictly greater.
constexpr qint64 kLargestPicturePixels = 80LL * 1000 * 1000;

// Tool buttons show text only, and the minimum width gives the one-character "<" and ">" buttons
// the same floor as the others.
QToolButton* NewButton(const char* name, const QString& text, const QString& tip, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(tip);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMinimumWidth(36);
    return button;
}

// Ordering for character picture lists; stable_sort keeps entries that differ only in case in
// their existing order.
bool LessIgnoringCase(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

}  // namespace

// Checks run from cheapest to costliest: existence, byte size, header pixel count, then the full
// decode. Each failure sets error and returns a null image, so callers test isNull; on success
// error is left as it was.
QImage ReadPicture(const QString& file, QString& error)
{
    const QFileInfo info(file);
    if (!info.isFile()) {
        error = QObject::tr("The picture %1 does not exist.").arg(file);
        return {};
    }
    if (info.size() > kLargestPictureFile) {
        // Integer megabytes: a 157,286,400-byte file reports 150.
        error = QObject::tr("The picture %1 is too large to show (%2 MB).").arg(file).arg(info.size() / (1024 * 1024));
        return {};
    }
    QImageReader reader(file);
    // Applies the orientation stored in the file's metadata, so camera pictures show upright.
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // reader.size() reads only the header and is invalid when the format cannot tell, in which
    // case this test is skipped. The qint64 product avoids int overflow: 50000 x 50000 is 2.5
    // billion.
    if (size.isValid() && qint64(size.width()) * size.height() > kLargestPicturePixels) {
        error = QObject::tr("The picture %1 is too large to show (%2 x %3 pixels).")
                    .arg(file)
                    .arg(size.width())
                    .arg(size.height());
        return {};
    }
    QImage image = reader.read();
    if (image.isNull())
        error = QObject::tr("%1 is not a picture Penmoor can show: %2").arg(file, reader.errorString());
    return image;
}

// The object names of the tab, scroll box and caption are built from names.picture. The path list
// stays hidden, because the user moves through it with "<" and ">".
MediaTab::MediaTab(BibleContext& context, const Names& names, Kind kind, bool& rememberedResize, QWidget* parent)
    : QWidget(parent), context_(context), kind_(kind), rememberedResize_(rememberedResize)
{
    setObjectName(QString::fromLatin1(names.picture) + QStringLiteral("Tab"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(6);

    auto* bar = new QHBoxLayout;
    bar->setSpacing(4);
    auto* add = NewButton(names.add, tr("Add..."), tr("Add a picture to the project's Media folder"), this);
    auto* remove = NewButton(names.remove, tr("Remove"), tr("Remove the picture shown"), this);
    auto* previous = NewButton(names.previous, QStringLiteral("<"), tr("Previous picture"), this);
    auto* next = NewButton(names.next, QStringLiteral(">"), tr("Next picture"), this);
    auto* open = NewButton(names.open, tr("Open"), tr("Open the picture in the default viewer"), this);
    resize_ = new QCheckBox(tr("Resize"), this);
    resize_->setObjectName(QString::fromLatin1(names.resize));
    caption_ = new QLabel(this);
    caption_->setObjectName(QString::fromLatin1(names.picture) + QStringLiteral("Caption"));
    for (QWidget* widget : std::initializer_list<QWidget*>{add, remove, previous, next, open})
        bar->addWidget(widget);
    bar->addSpacing(12);
    bar->addWidget(caption_, 1);
    bar->addWidget(resize_);
    column->addLayout(bar);

    paths_ = new QListWidget(this);
    paths_->setObjectName(QString::fromLatin1(names.paths));
    paths_->setVisible(false);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QString::fromLatin1(names.picture) + QStringLiteral("Scroll"));
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    image_ = new QLabel;
    image_->setObjectName(QString::fromLatin1(names.picture));
    image_->setAlignment(Qt::AlignCenter);
    scroll_->setWidget(image_);
    // Viewport resizes reach eventFilter, which refits a stretched picture.
    scroll_->viewport()->installEventFilter(this);
    column->addWidget(scroll_, 1);

    connect(add, &QToolButton::clicked, this, &MediaTab::AddMedia);
    connect(remove, &QToolButton::clicked, this, &MediaTab::RemoveMedia);
    connect(previous, &QToolButton::clicked, this, &MediaTab::PreviousMedia);
    connect(next, &QToolButton::clicked, this, &MediaTab::NextMedia);
    connect(open, &QToolButton::clicked, this, &MediaTab::OpenMedia);
    connect(resize_, &QCheckBox::toggled, this, &MediaTab::ResizeChanged);
    // Must come last: ClearPicture reads resize_, scroll_, caption_ and image_, so all of them
    // have to exist first.
    ClearPicture();
}

std::filesystem::path MediaTab::MediaFolder() const
{
    return penmoor::MediaFolder(context_.project.ProjectFileName);
}

StringList MediaTab::Paths() const
{
    return ListItems(paths_);
}

int MediaTab::SelectedIndex() const
{
    return paths_->currentRow();
}

// Returns true for an empty list; otherwise returns whether the first picture could be read.
// lastError_ is cleared so that an empty list leaves no stale message.
bool MediaTab::ShowPaths(const StringList& paths)
{
    SetListItems(paths_, paths);
    lastError_.clear();
    if (paths_->count() == 0) {
        ClearPicture();
        return true;
    }
    return SelectAndLoad(0);
}

void MediaTab::Clear()
{
    paths_->clear();
    ClearPicture();
}

// row must be a valid row of paths_, because its item is dereferenced.
std::filesystem::path MediaTab::Resolved(int row) const
{
    return ResolveMediaPath(MediaFolder(), ToCoreText(paths_->item(row)->text()));
}

// The selection moves even when the read fails. picture_ is then null, the box is empty, and
// lastError_ holds the message. The caption still shows the position: for row 2 of 5 it reads "3
// of 5: name".
bool MediaTab::SelectAndLoad(int row)
{
    paths_->setCurrentRow(row);
    const QString file = PathToQString(Resolved(row));
    QString error;
    const QImage image = ReadPicture(file, error);
    picture_ = QPixmap::fromImage(image);
    lastError_ = error;
    ShowPicture();
    caption_->setText(tr("%1 of %2: %3").arg(row + 1).arg(paths_->count()).arg(QFileInfo(file).fileName()));
    return !image.isNull();
}

void MediaTab::ClearPicture()
{
    picture_ = QPixmap();
    // With no current row, Remove and Open do nothing, and Next starts at row 0 because -1 is
    // below count - 1.
    paths_->setCurrentRow(-1);
    caption_->setText(tr("No picture"));
    ShowPicture();
}

// When resizable, the label is stretched over the viewport; otherwise it takes the pixmap's size
// and the scroll bars appear.
void MediaTab::ShowPicture()
{
    const bool stretch = resize_->isChecked();
    scroll_->setWidgetResizable(stretch);
    if (picture_.isNull()) {
        image_->setPixmap(QPixmap());
        image_->adjustSize();
        return;
    }
    if (stretch) {
        // Fitted to the scroll box, keeping the picture's proportions.
        const QSize box = scroll_->viewport()->size();
        image_->setPixmap(picture_.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
        image_->setPixmap(picture_);
        image_->adjustSize();
    }
}

// Rescales only when the fitted size would change. For example, a 2000x1000 picture in an 800x600
// viewport shows at 800x400; growing the viewport to 800x700 still fits 800x400, so no new smooth
// scaling is done. The event is always passed on.
bool MediaTab::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize && resize_->isChecked() &&
        !picture_.isNull()) {
        const QSize box = scroll_->viewport()->size();
        if (image_->pixmap().size() != picture_.size().scaled(box, Qt::KeepAspectRatio))
            image_->setPixmap(picture_.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    return QWidget::eventFilter(watched, event);
}

void MediaTab::ResizeChanged(bool stretch)
{
    rememberedResize_ = stretch;
    ShowPicture();
}

// setChecked with an unchanged value emits no toggled signal, so that case redraws directly.
// Otherwise toggled runs ResizeChanged, which stores the same value and redraws.
void MediaTab::ApplyRememberedResize()
{
    if (resize_->isChecked() == rememberedResize_)
        ShowPicture();
    else
        resize_->setChecked(rememberedResize_);
}

void MediaTab::AddMedia()
{
    // The Media folder is derived from the project file name, so without an open project there is
    // nowhere to copy to.
    if (!context_.project.IsOpen()) {
        context_.prompts.Message(tr("Pictures are kept in the project's Media folder: open or save a project first."),
                                 Prompts::Icon::Information);
        return;
    }
    // An unset chooser is treated like a cancelled choice.
    const QString chosen = context_.chooseMedia ? context_.chooseMedia(this) : QString();
    if (chosen.isEmpty())
        return;
    QString error;
    // The picture is validated before copying, so a file that cannot be shown is never copied.
    if (ReadPicture(chosen, error).isNull()) {
        context_.prompts.Message(error, Prompts::Icon::Warning);
        return;
    }

    const std::filesystem::path source = QStringToPath(chosen);
    const std::filesystem::path target = MediaTarget(MediaFolder(), source);
    std::error_code fileError;
    const bool exists = std::filesystem::exists(target, fileError);
    // Place tabs refuse a target that already exists. Other kinds skip the copy when the target is
    // the very file chosen, and otherwise overwrite it.
    if (kind_ == Kind::Place && exists) {
        context_.prompts.Message(QStringLiteral("This media already exists in project media directory"));
        return;
    }
    const bool sameFile = exists && std::filesystem::equivalent(source, target, fileError);
    if (!sameFile) {
        std::filesystem::create_directories(MediaFolder(), fileError);
        // The directory result is ignored, and the error left over from exists or equivalent is
        // reset; copy_file reports its own failure, including a missing folder.
        fileError.clear();
        std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing, fileError);
        if (fileError) {
            context_.prompts.Message(tr("The picture could not be copied to %1: %2")
                                         .arg(PathToQString(target), QString::fromStdString(fileError.message())),
                                     Prompts::Icon::Error);
            return;
        }
    }

    const QString entry = ToQString(TextFromPath(target));
    int row = -1;
    // Character lists stay sorted without case and hold no entry twice ignoring case. For example,
    // adding "a.jpg" to "b.jpg", "C.png" gives a, b, C, and row 0 is selected. Other kinds append
    // the entry at the end, even when it repeats.
    if (kind_ == Kind::Character) {
        QStringList items;
        for (int i = 0; i < paths_->count(); ++i)
            items.append(paths_->item(i)->text());
        if (!items.contains(entry, Qt::CaseInsensitive)) {
            items.append(entry);
            std::stable_sort(items.begin(), items.end(), LessIgnoringCase);
            paths_->clear();
            paths_->addItems(items);
        }
        for (int i = 0; i < paths_->count() && row < 0; ++i)
            if (QString::compare(paths_->item(i)->text(), entry, Qt::CaseInsensitive) == 0)
                row = i;
    } else {
        paths_->addItem(entry);
        row = paths_->count() - 1;
    }
    SelectAndLoad(row);
}

void MediaTab::RemoveMedia()
{
    const int row = SelectedIndex();
    if (row < 0)
        return;
    const std::filesystem::path file = Resolved(row);
    std::error_code error;
    // Only a regular file inside the Media folder is deleted; any other entry is just unlisted.
    if (IsInMediaFolder(MediaFolder(), file) && std::filesystem::is_regular_file(file, error)) {
        const ProjectState& project = context_.project;
        const std::vector<std::string> others =
            OtherRecordsNaming(project.Chars, project.Locations, project.Items, MediaFolder(), file, owner_);
        bool remove = true;
        if (!others.empty()) {
            QStringList names;
            for (const std::string& name : others)
                names.append(ToQString(name));
            // Answering No keeps the file for the other records, but this record's entry is still
            // removed.
            remove = context_.prompts.Question(
                tr("The picture %1 is also used by %2.\n\nDelete the file anyway? (No keeps it for them.)")
                    .arg(QFileInfo(PathToQString(file)).fileName(), names.join(QStringLiteral(", "))));
        }
        // remove returns false without an error when the file is already gone, and no message is
        // shown then.
        if (remove && !std::filesystem::remove(file, error) && error)
            context_.prompts.Message(tr("The picture %1 could not be deleted: %2")
                                         .arg(PathToQString(file), QString::fromStdString(error.message())),
                                     Prompts::Icon::Error);
    }
    // takeItem hands over the item, so it is deleted here. The selection is then cleared rather
    // than moved to a neighbour.
    delete paths_->takeItem(row);
    ClearPicture();
}

void MediaTab::PreviousMedia()
{
    const int row = SelectedIndex();
    // Stops at the first row; with no selection it does nothing.
    if (row > 0)
        SelectAndLoad(row - 1);
}

void MediaTab::NextMedia()
{
    const int row = SelectedIndex();
    // Stops at the last row.
    if (row < paths_->count() - 1)
        SelectAndLoad(row + 1);
}

void MediaTab::OpenMedia()
{
    const int row = SelectedIndex();
    if (row < 0)
        return;
    const std::filesystem::path file = Resolved(row);
    // Opening is limited to pictures inside the project's Media folder.
    if (!IsInMediaFolder(MediaFolder(), file)) {
        context_.prompts.Message(tr("Only pictures in the project's Media folder are opened; %1 is outside it.")
                                     .arg(paths_->item(row)->text()),
                                 Prompts::Icon::Warning);
        return;
    }
    // An unset openMedia does nothing; a false return gives the warning.
    if (context_.openMedia && !context_.openMedia(PathToQString(file)))
        context_.prompts.Message(tr("No viewer could be started for %1.").arg(PathToQString(file)),
                                 Prompts::Icon::Warning);
}

}  // namespace penmoor::ui
