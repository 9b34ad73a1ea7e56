/*
 * Converts between the core RichDocument model and QTextDocument in both directions.
 * WriteParagraphs builds blocks, lists and images from paragraphs and runs, and ReadRange walks
 * blocks and fragments back into paragraphs. Indents are stored in twips as custom block
 * properties and turned into pixel margins with the zoom kept on the document, so ShowIndents can
 * rescale them without losing the exact values. Pictures keep their original bytes in image-format
 * properties, while a decoded image or a placeholder is registered as a document resource for
 * display. The clipboard functions read RTF, HTML or images and write RTF.
 */
#include "ui/editor/RichTextBridge.h"

#include "core/rtf/RichDocumentRtf.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCryptographicHash>
#include <QFont>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <vector>

namespace penmoor::ui {
namespace {

// Block and image properties that carry what Qt's own formats do not hold.
enum Property {
    // The twips here are the exact values; the Qt margins are only derived from them for display.
    kFirstIndent = QTextFormat::UserProperty + 1,  // twips
    kLeftIndent,
    kRightIndent,
    // The picture properties start further up, leaving room for more block properties.
    kPictureType = QTextFormat::UserProperty + 16,
    kPictureData,
    kPictureRtf,
    kPictureWidth,
    kPictureHeight,
    kPictureGoalWidth,
    kPictureGoalHeight,
    kPictureScaleX,
    kPictureScaleY,
};

// Dynamic property on the document holding the zoom factor used for the margins.
constexpr char kZoomProperty[] = "penmoorZoom";
// At zoom 1, 1440 twips, one inch, become 96 pixels.
constexpr double kTwipsPerPixel = 15.0;  // 1440 twips per inch, 96 pixels per inch
// Room kept before the text of a list paragraph for its marker.
constexpr int kListMarkerRoom = 360;
// A line break inside a paragraph, which does not start a new block.
constexpr QChar kLineBreak = QChar::LineSeparator;
// Qt places this character in the text wherever an image sits.
constexpr QChar kObject = QChar::ObjectReplacementCharacter;

QString FromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToUtf8(const QString& text)
{
    return text.toStdString();
}

QColor ToQColor(const RgbColor& color)
{
    return QColor(color.red, color.green, color.blue);
}

RgbColor FromQColor(const QColor& color)
{
    return RgbColor{static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
                    static_cast<std::uint8_t>(color.blue())};
}

QByteArray ToBytes(const std::string& bytes)
{
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string FromBytes(const QByteArray& bytes)
{
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// --- Paragraphs

int Twips(double pixels, double zoom)
{
    // At zoom 1.5, a margin of 72 pixels gives 72 * 15 / 1.5 = 720 twips.
    return static_cast<int>(std::lround(pixels * kTwipsPerPixel / zoom));
}

double Pixels(int twips, double zoom)
{
    // The reverse of Twips: 720 twips at zoom 1.5 give 72 pixels.
    return twips / kTwipsPerPixel * zoom;
}

// Sets the shown margins of a block format from its indents in twips.
void ShowIndentsOf(QTextBlockFormat& format, bool isList, double zoom)
{
    const int first = format.intProperty(kFirstIndent);
    const int left = std::max(0, format.intProperty(kLeftIndent));
    const int right = std::max(0, format.intProperty(kRightIndent));
    if (isList) {
        // The text starts at the left indent and the marker sits before it.
        format.setLeftMargin(Pixels(std::max(left, kListMarkerRoom), zoom));
        format.setTextIndent(0);
    } else {
        format.setLeftMargin(Pixels(left, zoom));
        // The first line never starts left of the page: with left 360 and first -720, max(0, -360)
        // - 360 gives -360 twips, so the first line starts at 0.
        format.setTextIndent(Pixels(std::max(0, left + first) - left, zoom));
    }
    format.setRightMargin(Pixels(right, zoom));
}

bool HasIndents(const QTextBlockFormat& format)
{
    return format.intProperty(kFirstIndent) != 0 || format.intProperty(kLeftIndent) != 0 ||
           format.intProperty(kRightIndent) != 0;
}

QTextBlockFormat BlockFormatOf(const Paragraph& paragraph, double zoom)
{
    QTextBlockFormat format;
    format.setAlignment(RichTextBridge::ToQtAlignment(paragraph.alignment));
    format.setProperty(kFirstIndent, paragraph.firstIndent);
    format.setProperty(kLeftIndent, paragraph.leftIndent);
    format.setProperty(kRightIndent, paragraph.rightIndent);
    ShowIndentsOf(format, paragraph.list != ListKind::None, zoom);
    return format;
}

QTextListFormat ListFormatOf(ListKind kind)
{
    QTextListFormat format;
    // Only two styles are written: decimal for numbered lists, a disc for bullets.
    format.setStyle(kind == ListKind::Numbered ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc);
    format.setIndent(0);  // the block's margin gives the indent
    return format;
}

ListKind ListKindOf(const QTextList* list)
{
    if (!list)
        return ListKind::None;
    // Numbered covers every style not listed here, such as decimal or alphabetic.
    switch (list->format().style()) {
    case QTextListFormat::ListDisc:
    case QTextListFormat::ListCircle:
    case QTextListFormat::ListSquare:
    case QTextListFormat::ListStyleUndefined:
        return ListKind::Bullet;
    default:
        return ListKind::Numbered;
    }
}

// --- Pictures

// A BMP file for a device-independent bitmap: the DIB with the file header in front.
QByteArray BmpFromDib(const QByteArray& dib)
{
    // Smaller than the 40-byte info header whose fields are read below; such data yields no file.
    if (dib.size() < 40)
        return {};
    const auto headerSize = qFromLittleEndian<quint32>(dib.constData());
    const auto bitCount = qFromLittleEndian<quint16>(dib.constData() + 14);
    auto colorsUsed = qFromLittleEndian<quint32>(dib.constData() + 32);
    // A palette of 8 bits or fewer with no count given holds the full 2 ^ bitCount entries.
    if (colorsUsed == 0 && bitCount <= 8)
        colorsUsed = 1u << bitCount;
    // Where the pixels start: an 8-bit DIB with a 40-byte header and 256 colours gives 14 + 40 +
    // 1024 = 1078.
    const quint32 offset = 14 + headerSize + colorsUsed * 4;
    QByteArray bmp(14, '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    // The file size field counts the 14-byte file header plus the DIB.
    qToLittleEndian<quint32>(static_cast<quint32>(14 + dib.size()), bmp.data() + 2);
    qToLittleEndian<quint32>(offset, bmp.data() + 10);
    return bmp + dib;
}

// What is shown for a picture Qt cannot draw (metafiles): a framed box of its size.
QImage Placeholder(QSize size)
{
    // Kept between 16 and 2000 pixels each way, so a tiny or huge picture still gets a usable box.
    size = size.boundedTo(QSize(2000, 2000)).expandedTo(QSize(16, 16));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0xee, 0xee, 0xee));
    QPainter painter(&image);
    painter.setPen(QColor(0x99, 0x99, 0x99));
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    painter.drawLine(image.rect().topLeft(), image.rect().bottomRight());
    painter.drawLine(image.rect().topRight(), image.rect().bottomLeft());
    return image;
}

QImage DecodePicture(const Picture& picture)
{
    const QByteArray data = ToBytes(picture.data);
    QImage image;
    // Any other type, a metafile for example, leaves the image null, and the caller draws a
    // placeholder.
    if (picture.type == "png")
        image.loadFromData(data, "PNG");
    else if (picture.type == "jpeg")
        image.loadFromData(data, "JPEG");
    else if (picture.type == "dib" || picture.type == "bmp")
        image.loadFromData(data.startsWith("BM") ? data : BmpFromDib(data), "BMP");
    return image;
}

// The size a picture is shown at, in pixels at 100 %.
QSizeF ShownSize(const Picture& picture, const QImage& image)
{
    QSizeF size;
    // Priority: the goal size in twips, then the decoded image's pixels, then the stored width and
    // height of a bitmap, else 96 by 96.
    if (picture.goalWidth > 0 && picture.goalHeight > 0)
        size = QSizeF(picture.goalWidth / kTwipsPerPixel, picture.goalHeight / kTwipsPerPixel);
    else if (!image.isNull())
        size = QSizeF(image.size());
    else if (picture.width > 0 && picture.height > 0 && (picture.type == "dib" || picture.type == "bmp"))
        size = QSizeF(picture.width, picture.height);
    else
        size = QSizeF(96, 96);
    // Scale is in percent, and values under 1 count as 1: a goal of 1440 by 720 twips is 96 by 48
    // pixels, and at scale 50 it becomes 48 by 24.
    return QSizeF(size.width() * std::max(1, picture.scaleX) / 100.0,
                  size.height() * std::max(1, picture.scaleY) / 100.0);
}

QTextImageFormat ImageFormatOf(const Picture& picture, const CharFormat& format, QTextDocument& document)
{
    QImage image = DecodePicture(picture);
    const QSizeF size = ShownSize(picture, image);
    if (image.isNull())
        image = Placeholder(size.toSize());
    // The resource is named after the SHA-1 of the bytes, so identical pictures share one
    // resource.
    const QByteArray hash = QCryptographicHash::hash(ToBytes(picture.data), QCryptographicHash::Sha1).toHex();
    const QString name = QStringLiteral("penmoor-picture:") + QString::fromLatin1(hash);
    document.addResource(QTextDocument::ImageResource, QUrl(name), image);

    QTextImageFormat imageFormat;
    // The image takes the run's character formatting, so reading it back gives the run its format.
    imageFormat.merge(RichTextBridge::ToCharFormat(format));
    imageFormat.setName(name);
    imageFormat.setWidth(size.width());
    imageFormat.setHeight(size.height());
    // Every field of the picture travels with the image, so PictureOf can rebuild it byte for byte
    // without encoding it again.
    imageFormat.setProperty(kPictureType, QString::fromStdString(picture.type));
    imageFormat.setProperty(kPictureData, ToBytes(picture.data));
    imageFormat.setProperty(kPictureRtf, ToBytes(picture.rtf));
    imageFormat.setProperty(kPictureWidth, picture.width);
    imageFormat.setProperty(kPictureHeight, picture.height);
    imageFormat.setProperty(kPictureGoalWidth, picture.goalWidth);
    imageFormat.setProperty(kPictureGoalHeight, picture.goalHeight);
    imageFormat.setProperty(kPictureScaleX, picture.scaleX);
    imageFormat.setProperty(kPictureScaleY, picture.scaleY);
    return imageFormat;
}

// A picture made from an image, stored as PNG and shown at the given size in pixels.
Picture PngPicture(const QImage& image, double shownWidth, double shownHeight)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Encoded as PNG, whatever the source image was.
    image.save(&buffer, "PNG");
    Picture picture;
    picture.type = "png";
    picture.data = FromBytes(png);
    picture.width = image.width();
    picture.height = image.height();
    // The goal size keeps the shown size: 200 pixels wide become 3000 twips.
    picture.goalWidth = static_cast<int>(std::lround(shownWidth * kTwipsPerPixel));
    picture.goalHeight = static_cast<int>(std::lround(shownHeight * kTwipsPerPixel));
    return picture;
}

// The picture of an image: the one it was made from, or (an image that came from elsewhere) its
// resource as PNG. Nothing when there is no picture to keep.
std::optional<Picture> PictureOf(const QTextImageFormat& format, const QTextDocument& document)
{
    // Pictures written by this bridge carry their data; an image without it came from elsewhere,
    // for example a paste.
    if (format.hasProperty(kPictureData)) {
        Picture picture;
        picture.type = format.stringProperty(kPictureType).toStdString();
        picture.data = FromBytes(format.property(kPictureData).toByteArray());
        picture.rtf = FromBytes(format.property(kPictureRtf).toByteArray());
        picture.width = format.intProperty(kPictureWidth);
        picture.height = format.intProperty(kPictureHeight);
        picture.goalWidth = format.intProperty(kPictureGoalWidth);
        picture.goalHeight = format.intProperty(kPictureGoalHeight);
        picture.scaleX = format.intProperty(kPictureScaleX);
        picture.scaleY = format.intProperty(kPictureScaleY);
        return picture;
    }
    // A resource may have been added as a QImage or as a QPixmap, so both are tried.
    const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(format.name()));
    QImage image = resource.value<QImage>();
    if (image.isNull())
        image = resource.value<QPixmap>().toImage();
    if (image.isNull())
        return std::nullopt;
    // A width or height of 0 on the format means its size is unset, so the image's own pixels are
    // used.
    return PngPicture(image, format.width() > 0 ? format.width() : image.width(),
                      format.height() > 0 ? format.height() : image.height());
}

// --- Writing into a QTextDocument

void InsertRun(QTextCursor& cursor, const TextRun& run)
{
    if (run.picture) {
        cursor.insertImage(ImageFormatOf(*run.picture, run.format, *cursor.document()));
        return;
    }
    QString text = FromUtf8(run.text);
    // Newlines inside a run become line separators, so they stay in the same block; carriage
    // returns are dropped.
    text.replace(QLatin1Char('\n'), kLineBreak);
    text.remove(QLatin1Char('\r'));
    cursor.insertText(text, RichTextBridge::ToCharFormat(run.format));
}

QTextCharFormat BlockCharFormatOf(const Paragraph& paragraph)
{
    // A block's own character format follows its first run, or the default format when the
    // paragraph is empty.
    return RichTextBridge::ToCharFormat(paragraph.runs.empty() ? CharFormat{} : paragraph.runs.front().format);
}

// Writes the paragraphs at the cursor. The first one goes into the cursor's block; with
// formatFirst its block takes the paragraph's formatting.
void WriteParagraphs(QTextCursor& cursor, const RichDocument& source, bool formatFirst)
{
    const double zoom = RichTextBridge::Zoom(*cursor.document());
    QTextList* list = nullptr;
    ListKind listKind = ListKind::None;
    for (std::size_t i = 0; i < source.paragraphs.size(); ++i) {
        const Paragraph& paragraph = source.paragraphs[i];
        // With formatFirst false, the first paragraph merges into the cursor's block and keeps
        // that block's formatting and list.
        const bool formatted = i > 0 || formatFirst;
        if (i > 0) {
            cursor.insertBlock(BlockFormatOf(paragraph, zoom), BlockCharFormatOf(paragraph));
        } else if (formatFirst) {
            cursor.setBlockFormat(BlockFormatOf(paragraph, zoom));
            cursor.setBlockCharFormat(BlockCharFormatOf(paragraph));
        }
        if (formatted && paragraph.list != ListKind::None) {
            // Neighbouring paragraphs of the same kind share one QTextList, so numbering runs on;
            // a change of kind or a plain paragraph starts over.
            if (list && listKind == paragraph.list)
                list->add(cursor.block());
            else
                list = cursor.createList(ListFormatOf(paragraph.list));
            listKind = paragraph.list;
        } else {
            list = nullptr;
            listKind = ListKind::None;
        }
        for (const TextRun& run : paragraph.runs)
            InsertRun(cursor, run);
    }
}

// --- Reading from a QTextDocument

Paragraph ParagraphOf(const QTextBlock& block, double zoom)
{
    Paragraph paragraph;
    const QTextBlockFormat format = block.blockFormat();
    paragraph.alignment = RichTextBridge::AlignmentOf(format);
    paragraph.list = ListKindOf(block.textList());
    // kLeftIndent marks a block written by this bridge, whose stored twips are exact.
    if (format.hasProperty(kLeftIndent)) {
        paragraph.firstIndent = format.intProperty(kFirstIndent);
        paragraph.leftIndent = format.intProperty(kLeftIndent);
        paragraph.rightIndent = format.intProperty(kRightIndent);
    } else if (paragraph.list == ListKind::None) {
        // Made elsewhere (pasted): the margins are all there is.
        paragraph.leftIndent = Twips(format.leftMargin(), zoom);
        paragraph.firstIndent = Twips(format.textIndent(), zoom);
        paragraph.rightIndent = Twips(format.rightMargin(), zoom);
    }
    return paragraph;
}

void AppendFragmentText(Paragraph& paragraph, const QString& text, const QTextCharFormat& qtFormat,
                        const QTextDocument& document)
{
    const CharFormat format = RichTextBridge::FromCharFormat(qtFormat, document.defaultFont());
    QString pending;
    // Text is gathered and added in one piece, and each image ends the piece before it, so the
    // order of text and pictures is kept.
    auto flush = [&] {
        if (!pending.isEmpty())
            AppendText(paragraph, ToUtf8(pending), format);
        pending.clear();
    };
    for (const QChar c : text) {
        if (c == kObject) {
            flush();
            // A replacement character without an image format is dropped.
            if (qtFormat.isImageFormat()) {
                if (std::optional<Picture> picture = PictureOf(qtFormat.toImageFormat(), document))
                    paragraph.runs.push_back(TextRun{{}, format, std::move(picture)});
            }
        } else if (c == kLineBreak || c == QChar::ParagraphSeparator) {
            // Line and paragraph separators inside a fragment become '\n' in the run text.
            pending += QLatin1Char('\n');
        } else if (c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1) {
            // frame markers of tables: no text
        } else {
            pending += c;
        }
    }
    flush();
}

RichDocument ReadRange(const QTextDocument& document, int start, int end)
{
    RichDocument result;
    const double zoom = RichTextBridge::Zoom(document);
    // Takes each block that starts at or before end, including one that starts exactly at end.
    for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() <= end;
         block = block.next()) {
        Paragraph& paragraph = result.paragraphs.emplace_back(ParagraphOf(block, zoom));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = std::max(start, fragment.position());
            const int to = std::min(end, fragment.position() + fragment.length());
            if (from >= to)
                continue;
            QString text = fragment.text();
            // Fragments are cut to the range: a fragment at 10 of length 8, read from 12, keeps
            // mid(2, 6).
            if (from != fragment.position() || to != fragment.position() + fragment.length())
                text = text.mid(from - fragment.position(), to - from);
            AppendFragmentText(paragraph, text, fragment.charFormat(), document);
        }
    }
    return result;
}

}  // namespace

void RichTextBridge::Fill(QTextDocument& target, const RichDocument& source)
{
    // Filling is no edit: with undo off, loading a document adds no undo step.
    target.setUndoRedoEnabled(false);
    target.clear();
    if (!source.paragraphs.empty()) {
        QTextCursor cursor(&target);
        // The whole fill is one edit block, so the layout is updated once.
        cursor.beginEditBlock();
        WriteParagraphs(cursor, source, true);
        cursor.endEditBlock();
    }
    target.setUndoRedoEnabled(true);
}

void RichTextBridge::Insert(QTextCursor& cursor, const RichDocument& source)
{
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    WriteParagraphs(cursor, source, false);
    cursor.endEditBlock();
}

RichDocument RichTextBridge::Read(const QTextDocument& source)
{
    // characterCount includes the document's closing paragraph separator, which is left out.
    RichDocument result = ReadRange(source, 0, source.characterCount() - 1);
    // An empty editor is an empty document, not one empty paragraph.
    if (result.paragraphs.size() == 1 && result.paragraphs.front() == Paragraph{})
        result.paragraphs.clear();
    return result;
}

RichDocument RichTextBridge::ReadSelection(const QTextCursor& cursor)
{
    // No selection gives an empty document, not one empty paragraph.
    if (!cursor.hasSelection() || !cursor.document())
        return {};
    return ReadRange(*cursor.document(), cursor.selectionStart(), cursor.selectionEnd());
}

double RichTextBridge::Zoom(const QTextDocument& document)
{
    const QVariant zoom = document.property(kZoomProperty);
    // A missing, zero or negative zoom counts as 1.
    return zoom.isValid() && zoom.toDouble() > 0 ? zoom.toDouble() : 1.0;
}

void RichTextBridge::ShowIndents(QTextDocument& document, double zoom)
{
    document.setProperty(kZoomProperty, zoom);
    // Changes are collected during the walk and applied afterwards, using the block start
    // positions, which a change of block format does not move.
    std::vector<std::pair<int, QTextBlockFormat>> changes;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        // A block with no stored indents and no list keeps the margins it has.
        if (!HasIndents(format) && !block.textList())
            continue;
        const QTextBlockFormat before = format;
        ShowIndentsOf(format, block.textList() != nullptr, zoom);
        // Only blocks whose margins really change are touched.
        if (format != before)
            changes.emplace_back(block.position(), format);
    }
    if (changes.empty())
        return;
    // How the text is shown is no edit of it: no undo step, no change of the modified flag.
    const bool modified = document.isModified();
    document.setUndoRedoEnabled(false);
    QTextCursor cursor(&document);
    for (const auto& [position, format] : changes) {
        cursor.setPosition(position);
        cursor.setBlockFormat(format);
    }
    document.setUndoRedoEnabled(true);
    document.setModified(modified);
}

void RichTextBridge::SetIndents(QTextCursor& cursor, int firstIndent, int leftIndent, int rightIndent)
{
    QTextBlockFormat format = cursor.blockFormat();
    format.setProperty(kFirstIndent, firstIndent);
    format.setProperty(kLeftIndent, leftIndent);
    format.setProperty(kRightIndent, rightIndent);
    // The margins are derived at once, so the block shows its new indents at the current zoom.
    ShowIndentsOf(format, cursor.currentList() != nullptr, Zoom(*cursor.document()));
    cursor.setBlockFormat(format);
}

void RichTextBridge::SetList(QTextCursor& cursor, ListKind kind)
{
    // A list paragraph's marker hangs in the room of its first-line indent.
    const int first = kind == ListKind::None ? 0 : -kListMarkerRoom;
    // A list paragraph gets a left indent of 360 and a first-line indent of -360; leaving a list
    // sets all indents to 0.
    const int left = kind == ListKind::None ? 0 : kListMarkerRoom;
    QTextDocument& document = *cursor.document();
    // The last block is found before the walk, because list changes alter the blocks' formats.
    const QTextBlock last = document.findBlock(cursor.selectionEnd());
    // Begun at the caret, so that undoing the step brings the caret back there.
    QTextCursor edit = cursor;
    edit.clearSelection();
    edit.beginEditBlock();
    QTextList* list = nullptr;
    // Covers every block of the selection, or only the caret's block when nothing is selected.
    for (QTextBlock block = document.findBlock(cursor.selectionStart()); block.isValid(); block = block.next()) {
        edit.setPosition(block.position());
        // A block leaves its old list first, so it never ends up in two lists.
        if (QTextList* current = block.textList())
            current->remove(block);
        if (kind != ListKind::None) {
            if (list)
                list->add(block);
            else
                list = edit.createList(ListFormatOf(kind));
        }
        // edit sits in this block, so ShowIndentsOf sees the list state just set.
        SetIndents(edit, first, left, 0);
        if (block == last)
            break;
    }
    edit.endEditBlock();
}

QTextCharFormat RichTextBridge::ToCharFormat(const CharFormat& format)
{
    QTextCharFormat result;
    result.setFontFamilies(QStringList{FromUtf8(format.fontName)});
    // Half-points to points: 24 half-points are 12 pt.
    result.setFontPointSize(format.sizeHalfPoints / 2.0);
    result.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
    result.setFontItalic(format.italic);
    result.setFontUnderline(format.underline);
    if (format.color)
        result.setForeground(ToQColor(*format.color));
    if (format.background)
        result.setBackground(ToQColor(*format.background));
    return result;
}

CharFormat RichTextBridge::FromCharFormat(const QTextCharFormat& format, const QFont& defaultFont)
{
    CharFormat result;
    const QStringList families = format.fontFamilies().toStringList();
    // A missing or empty family falls back to the document's default font.
    result.fontName =
        ToUtf8(families.isEmpty() || families.front().isEmpty() ? defaultFont.family() : families.front());
    const double points =
        format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : defaultFont.pointSizeF();
    // 11.5 pt give 23 half-points; a size of 0 or less takes CharFormat's default.
    result.sizeHalfPoints = points > 0 ? static_cast<int>(std::lround(points * 2)) : CharFormat{}.sizeHalfPoints;
    // Colours are read only when set and not NoBrush, so automatic text and no background stay
    // nullopt.
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
        result.color = FromQColor(format.foreground().color());
    if (format.hasProperty(QTextFormat::BackgroundBrush) && format.background().style() != Qt::NoBrush)
        result.background = FromQColor(format.background().color());
    result.bold =
        format.hasProperty(QTextFormat::FontWeight) ? format.fontWeight() >= QFont::DemiBold : defaultFont.bold();
    result.italic = format.fontItalic();
    result.underline = format.fontUnderline();
    return result;
}

Alignment RichTextBridge::AlignmentOf(const QTextBlockFormat& format)
{
    const Qt::Alignment horizontal = format.alignment() & Qt::AlignHorizontal_Mask;
    // Justify is checked first, so a format that holds several alignment bits is read as
    // justified.
    if (horizontal & Qt::AlignJustify)
        return Alignment::Justify;
    if (horizontal & Qt::AlignHCenter)
        return Alignment::Center;
    if (horizontal & Qt::AlignRight)
        return Alignment::Right;
    return Alignment::Left;
}

Qt::Alignment RichTextBridge::ToQtAlignment(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Right:
        return Qt::AlignRight;
    case Alignment::Center:
        return Qt::AlignHCenter;
    case Alignment::Justify:
        return Qt::AlignJustify;
    case Alignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

namespace {

const QStringList& RtfMimeTypes()
{
    // In this order, the first type that holds RTF is used.
    static const QStringList types{QStringLiteral("text/rtf"), QStringLiteral("application/rtf"),
                                   QStringLiteral("text/richtext")};
    return types;
}

// Web formatting that a manuscript should not take over: fonts, sizes, colours, indents.
void KeepEmphasisOnly(RichDocument& document, const CharFormat& pasteFormat)
{
    for (Paragraph& paragraph : document.paragraphs) {
        // Only the indents are cleared; alignment and list kind are kept.
        paragraph.firstIndent = paragraph.leftIndent = paragraph.rightIndent = 0;
        for (TextRun& run : paragraph.runs) {
            // Font, size and colours come from pasteFormat; bold, italic and underline come from
            // the pasted text.
            CharFormat format = pasteFormat;
            format.bold = run.format.bold;
            format.italic = run.format.italic;
            format.underline = run.format.underline;
            run.format = format;
        }
    }
}

}  // namespace

bool RichTextBridge::CanRead(const QMimeData& data)
{
    for (const QString& type : RtfMimeTypes())
        if (data.hasFormat(type))
            return true;
    // Plain text alone is not read here.
    return data.hasHtml() || data.hasImage();
}

std::optional<RichDocument> RichTextBridge::FromMimeData(const QMimeData& data, const CharFormat& pasteFormat)
{
    for (const QString& type : RtfMimeTypes()) {
        if (!data.hasFormat(type))
            continue;
        const QByteArray rtf = data.data(type);
        // A type that is present but does not hold RTF is skipped, and the next one is tried.
        if (LooksLikeRtf(std::string_view(rtf.constData(), static_cast<std::size_t>(rtf.size()))))
            return ReadRtf(std::string_view(rtf.constData(), static_cast<std::size_t>(rtf.size())));
    }
    if (data.hasHtml()) {
        QTextDocument page;
        page.setHtml(data.html());
        // HTML is laid out in a throwaway QTextDocument and read back with the same path as the
        // editor.
        RichDocument document = Read(page);
        KeepEmphasisOnly(document, pasteFormat);
        return document;
    }
    if (data.hasImage()) {
        const QImage image = data.imageData().value<QImage>();
        if (image.isNull())
            return std::nullopt;
        // A pasted image keeps its own pixel size as the shown size.
        Picture picture = PngPicture(image, image.width(), image.height());
        RichDocument document;
        document.paragraphs.emplace_back().runs.push_back(TextRun{{}, pasteFormat, std::move(picture)});
        return document;
    }
    // No RTF with content, no HTML and no image: nothing to paste.
    return std::nullopt;
}

void RichTextBridge::AddToMimeData(QMimeData& data, const QTextCursor& selection)
{
    const std::string rtf = WriteRtf(ReadSelection(selection));
    // Only the RTF type is set; other formats already on the data are left as they are.
    data.setData(QStringLiteral("text/rtf"), QByteArray(rtf.data(), static_cast<qsizetype>(rtf.size())));
}

qsizetype RichTextBridge::Length(const RichDocument& document)
{
    // Counts like QTextDocument positions: one per paragraph break, one per picture and the UTF-16
    // length of text. Two paragraphs, "ab" and one picture, give 1 + 2 + 1 = 4.
    qsizetype length = document.paragraphs.empty() ? 0 : static_cast<qsizetype>(document.paragraphs.size()) - 1;
    for (const Paragraph& paragraph : document.paragraphs)
        for (const TextRun& run : paragraph.runs)
            length += run.picture ? 1 : FromUtf8(run.text).size();
    return length;
}

}  // namespace penmoor::ui
