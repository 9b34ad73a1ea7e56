// The bridge between the core's rich documents and QTextDocument: every formatting feature comes
// back unchanged, through the editor's document and through RTF.
#include "core/rtf/RichDocumentRtf.h"
#include "support/UiTest.h"
#include "ui/editor/RichTextBridge.h"

#include <QBuffer>
#include <QImage>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

using namespace penmoor;
using penmoor::ui::RichTextBridge;

// Registers RichDocument with Qt's metatype system, which QTest::addColumn<RichDocument> and
// QFETCH need before a data row can carry one.
Q_DECLARE_METATYPE(penmoor::RichDocument)

namespace {

// A format with only font and size set. Sizes are in half points, so the default 24 is 12 points
// and Format("Times New Roman", 21) below is 10.5 points.
CharFormat Format(std::string font = "Arial", int halfPoints = 24)
{
    CharFormat format;
    format.fontName = std::move(font);
    format.sizeHalfPoints = halfPoints;
    return format;
}

// Alignment defaults to Left and list kind to None, so most rows only have to name their runs.
Paragraph Para(std::vector<TextRun> runs, Alignment alignment = Alignment::Left, ListKind list = ListKind::None)
{
    Paragraph paragraph;
    paragraph.runs = std::move(runs);
    paragraph.alignment = alignment;
    paragraph.list = list;
    return paragraph;
}

// The third member is left as std::nullopt, so the run is plain text with no picture.
TextRun Run(std::string text, CharFormat format = Format())
{
    return TextRun{std::move(text), std::move(format), std::nullopt};
}

RichDocument Doc(std::vector<Paragraph> paragraphs)
{
    RichDocument document;
    document.paragraphs = std::move(paragraphs);
    return document;
}

// Paints a solid red image of the given size and encodes it as PNG in memory. The bytes go back in
// a std::string, which keeps any zero bytes because its length comes from the QByteArray.
std::string PngBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toStdString();
}

// A picture run has empty text and the default format, so only the picture tells it apart from an
// empty text run.
TextRun PictureRun(Picture picture)
{
    return TextRun{{}, Format(), std::move(picture)};
}

// Renders a document as RTF text, so a failing QCOMPARE prints two readable strings instead of a
// bare false.
QString Describe(const RichDocument& document)
{
    return QString::fromStdString(WriteRtf(document));
}

}  // namespace

class TestRichTextBridge : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Each row is a document that must come back unchanged after Fill followed by Read, and after
    // RTF as well. The rows cover nothing at all, plain text, character styles, fonts, colours,
    // alignment, lists, indents, breaks, wide characters and pictures.
    void roundTrip_data()
    {
        QTest::addColumn<RichDocument>("document");

        // A document with no paragraphs at all, the boundary case for both Fill and Read.
        QTest::newRow("empty") << RichDocument{};
        QTest::newRow("plain paragraphs") << Doc({Para({Run("One")}), Para({Run("Two")}), Para({Run("Three")})});
        // The two empty paragraphs in the middle must be neither dropped nor merged into their
        // neighbours.
        QTest::newRow("empty paragraphs between") << Doc({Para({Run("One")}), Para({}), Para({}), Para({Run("Four")})});
        {
            // Each format starts from Format(), so the runs differ only in their style flags;
            // "all" sets all three flags on one run.
            CharFormat bold = Format(), italic = Format(), underline = Format(), all = Format();
            bold.bold = true;
            italic.italic = true;
            underline.underline = true;
            all.bold = all.italic = all.underline = true;
            QTest::newRow("bold italic underline")
                << Doc({Para({Run("plain "), Run("bold ", bold), Run("italic ", italic), Run("under ", underline),
                              Run("all", all)})});
        }
        // Here 21 and 72 half points are 10.5 and 36 points. The odd value checks that a half
        // point is not rounded away.
        QTest::newRow("fonts and sizes") << Doc(
            {Para({Run("Arial 12 "), Run("Times 10.5 ", Format("Times New Roman", 21)),
                   Run("Courier 36", Format("Courier New", 72))})});
        {
            // The run "auto " leaves both colours unset, which checks that a missing colour stays
            // missing. "marked" sets both foreground and background on the same run.
            CharFormat red = Format(), marked = Format();
            red.color = RgbColor{200, 10, 20};
            marked.background = RgbColor{255, 255, 0};
            marked.color = RgbColor{0, 0, 128};
            QTest::newRow("colours") << Doc({Para({Run("auto "), Run("red ", red), Run("marked", marked)})});
        }
        QTest::newRow("alignments") << Doc(
            {Para({Run("left")}, Alignment::Left), Para({Run("right")}, Alignment::Right),
             Para({Run("centre")}, Alignment::Center), Para({Run("justified")}, Alignment::Justify)});
        // Two lists are separated by a plain paragraph, and the last numbered paragraph is also
        // centred. This checks where lists end and start again, and that list kind and alignment
        // are stored apart.
        QTest::newRow("lists") << Doc({Para({Run("bullet one")}, Alignment::Left, ListKind::Bullet),
                                       Para({Run("bullet two")}, Alignment::Left, ListKind::Bullet),
                                       Para({Run("number one")}, Alignment::Left, ListKind::Numbered),
                                       Para({Run("number two")}, Alignment::Left, ListKind::Numbered),
                                       Para({Run("between")}),
                                       Para({Run("number again")}, Alignment::Center, ListKind::Numbered)});
        {
            // Indents are stored at 15 units per shown pixel at zoom 1 (see
            // zoomScalesShownIndentsButNotStoredOnes). A negative first indent with a left indent
            // gives a hanging line, which is also what a bullet uses.
            Paragraph indented = Para({Run("indented first line")});
            indented.firstIndent = 720;
            Paragraph hanging = Para({Run("hanging")});
            hanging.firstIndent = -360;
            hanging.leftIndent = 1440;
            hanging.rightIndent = 500;
            Paragraph bullet = Para({Run("bullet with indent")}, Alignment::Left, ListKind::Bullet);
            bullet.firstIndent = -360;
            bullet.leftIndent = 720;
            QTest::newRow("indents") << Doc({indented, hanging, bullet});
        }
        // Newlines inside one run, including a trailing one, must stay line breaks within the
        // paragraph and must not become new paragraphs. The tab must survive as well.
        QTest::newRow("line breaks and tabs") << Doc({Para({Run("line one\nline two\tafter tab\n")})});
        QTest::newRow("characters beyond Windows-1252")
            << Doc({Para({Run("caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D \xCE\x91\xCE\xB8 \xF0\x9F\x98\x80")})});
        {
            // Pictures as a word processor stores them: the bridge keeps each group as it was.
            const std::string png = QByteArray::fromStdString(PngBytes(40, 20)).toHex().toStdString();
            // Parses hand-written RTF that holds a PNG group carrying the hex of a 40x20 image,
            // and a second picture group with a short hex payload. The checks below make sure the
            // first paragraph reads as text, picture, text before this becomes a row.
            const RichDocument pictures = ReadRtf(
                "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 before {\\pict\\pngblip\\picw40\\pich20"
                "\\picwgoal600\\pichgoal300 " +
                png + "} after\\par\\qc{\\pict\\emfblip\\picwgoal1440\\pichgoal720\\picscalex50 0100000020}\\par}");
            QCOMPARE(pictures.paragraphs.size(), std::size_t(2));
            QVERIFY(pictures.paragraphs[0].runs.size() == 3 && pictures.paragraphs[0].runs[1].picture);
            QTest::newRow("pictures") << pictures;
        }
    }

    // Describe is compared first so that a mismatch shows both documents, and the exact == check
    // then catches anything the RTF text would not show. The last check sends the result through
    // WriteRtf and ReadRtf, as storing a scene does.
    void roundTrip()
    {
        QFETCH(RichDocument, document);
        QTextDocument qt;
        RichTextBridge::Fill(qt, document);
        const RichDocument back = RichTextBridge::Read(qt);
        QCOMPARE(Describe(back), Describe(document));
        QVERIFY(back == document);
        // Through the canonical RTF as well, as a stored scene goes.
        QVERIFY(ReadRtf(WriteRtf(back)) == document);
    }

    // Fill must build real Qt structure. Adjacent bullet paragraphs share one QTextList with disc
    // style, and alignment sits in the block format. The "\n" inside a run becomes
    // QChar::LineSeparator, so the block count stays 2. Filling also leaves no undo step behind.
    void documentStructureIsNative()
    {
        const RichDocument document = Doc({Para({Run("a\nb")}, Alignment::Center, ListKind::Bullet),
                                           Para({Run("c")}, Alignment::Left, ListKind::Bullet)});
        QTextDocument qt;
        RichTextBridge::Fill(qt, document);
        QCOMPARE(qt.blockCount(), 2);
        QTextBlock first = qt.begin();
        QVERIFY(first.textList());
        QCOMPARE(first.textList(), first.next().textList());
        QCOMPARE(first.textList()->format().style(), QTextListFormat::ListDisc);
        // Only the horizontal bits are compared, because the block alignment may also carry
        // vertical flags.
        QCOMPARE(first.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(first.text(), QStringLiteral("a") + QChar(QChar::LineSeparator) + QStringLiteral("b"));
        QVERIFY(!qt.isUndoAvailable());
    }

    // At zoom 1 a left indent of 1440 shows as 1440 / 15 = 96 px. ShowIndents(2.0) doubles that to
    // 192 and makes the first indent 360 / 15 * 2 = 48. Read still returns the stored 1440 and
    // 360, not the scaled values.
    void zoomScalesShownIndentsButNotStoredOnes()
    {
        Paragraph paragraph = Para({Run("text")});
        paragraph.leftIndent = 1440;
        paragraph.firstIndent = 360;
        QTextDocument qt;
        RichTextBridge::Fill(qt, Doc({paragraph}));
        QCOMPARE(qt.begin().blockFormat().leftMargin(), 96.0);
        // The flag is set beforehand so the later check shows that ShowIndents leaves it as it
        // was.
        qt.setModified(true);
        RichTextBridge::ShowIndents(qt, 2.0);
        QCOMPARE(qt.begin().blockFormat().leftMargin(), 192.0);
        QCOMPARE(qt.begin().blockFormat().textIndent(), 48.0);
        QVERIFY(qt.isModified());
        QVERIFY(RichTextBridge::Read(qt) == Doc({paragraph}));
    }

    // "Hello bold" takes positions 0 to 9, the paragraph break is 10, and "World" starts at 11. So
    // 3..14 covers "lo ", "bold", the break and "Wor", and the bold run keeps its own boundary.
    void selectionReadsOnlyTheSelectedPart()
    {
        CharFormat bold = Format();
        bold.bold = true;
        QTextDocument qt;
        RichTextBridge::Fill(qt, Doc({Para({Run("Hello "), Run("bold", bold)}), Para({Run("World")})}));
        QTextCursor cursor(&qt);
        cursor.setPosition(3);
        cursor.setPosition(14, QTextCursor::KeepAnchor);  // "lo bold" + break + "Wor"
        const RichDocument part = RichTextBridge::ReadSelection(cursor);
        QVERIFY(part == Doc({Para({Run("lo "), Run("bold", bold)}), Para({Run("Wor")})}));
    }

    // The cursor sits at 6, after "Start ". The first inserted paragraph joins the text before it
    // and the last joins the text after it. The host paragraph keeps its Right alignment, and one
    // undo removes the whole insertion.
    void insertJoinsTheParagraphAtTheCursor()
    {
        QTextDocument qt;
        RichTextBridge::Fill(qt, Doc({Para({Run("Start end")}, Alignment::Right)}));
        QTextCursor cursor(&qt);
        cursor.setPosition(6);
        CharFormat italic = Format();
        italic.italic = true;
        RichTextBridge::Insert(cursor, Doc({Para({Run("one", italic)}), Para({Run("two ")})}));
        QCOMPARE(qt.toPlainText(), QStringLiteral("Start one\ntwo end"));
        QCOMPARE(RichTextBridge::AlignmentOf(qt.begin().blockFormat()), Alignment::Right);
        qt.undo();
        QCOMPARE(qt.toPlainText(), QStringLiteral("Start end"));
    }

    // From HTML only bold, italic, underline and the list kind are kept. Font, size, colour,
    // background and margin are dropped, and every run takes the caret's format instead. PlainText
    // separates paragraphs with "\r\n", and mid(0, 2) skips whatever the table yields.
    void pastedHtmlKeepsEmphasisOnly()
    {
        QMimeData data;
        data.setHtml(QStringLiteral("<p style='font-family:Verdana; font-size:30pt; color:#ff0000; "
                                    "margin-left:80px'>Some <b>bold</b>, <i>italic</i> and <u>underlined</u> "
                                    "<span style='background:#00ff00'>text</span>.</p><ul><li>item</li></ul>"
                                    "<table><tr><td>cell</td></tr></table>"));
        // Georgia at 28 half points, the caret format that every pasted run must take.
        const CharFormat caret = Format("Georgia", 28);
        const std::optional<RichDocument> pasted = RichTextBridge::FromMimeData(data, caret);
        QVERIFY(pasted);
        const RichDocument& document = *pasted;
        QCOMPARE(QString::fromStdString(document.PlainText()).split(QStringLiteral("\r\n")).mid(0, 2),
                 QStringList({QStringLiteral("Some bold, italic and underlined text."), QStringLiteral("item")}));
        bool sawBold = false, sawItalic = false, sawUnderline = false;
        for (const TextRun& run : document.paragraphs.front().runs) {
            QCOMPARE(run.format.fontName, std::string("Georgia"));
            QCOMPARE(run.format.sizeHalfPoints, 28);
            QVERIFY(!run.format.color && !run.format.background);
            sawBold = sawBold || (run.text == "bold" && run.format.bold);
            sawItalic = sawItalic || (run.text == "italic" && run.format.italic);
            sawUnderline = sawUnderline || (run.text == "underlined" && run.format.underline);
        }
        QVERIFY(sawBold && sawItalic && sawUnderline);
        // The HTML margin-left:80px must not turn into an indent.
        QCOMPARE(document.paragraphs.front().leftIndent, 0);
        QCOMPARE(document.paragraphs[1].list, ListKind::Bullet);
    }

    // When RTF and HTML are both offered, the RTF is used. The document therefore comes back
    // exactly, with Georgia at 40 and centred, and the "ignored" HTML never appears.
    void pastedRtfKeepsEverythingItCanStore()
    {
        const RichDocument source =
            Doc({Para({Run("Heading", Format("Georgia", 40))}, Alignment::Center), Para({Run("body")})});
        QMimeData data;
        const std::string rtf = WriteRtf(source);
        data.setData(QStringLiteral("text/rtf"), QByteArray::fromStdString(rtf));
        data.setHtml(QStringLiteral("<p>ignored</p>"));
        const std::optional<RichDocument> pasted = RichTextBridge::FromMimeData(data, Format());
        QVERIFY(pasted && *pasted == source);
    }

    // Copying a selection must add a "text/rtf" entry that reads back as the same document, bold
    // run included.
    void copiedSelectionCarriesRtf()
    {
        QTextDocument qt;
        CharFormat bold = Format();
        bold.bold = true;
        RichTextBridge::Fill(qt, Doc({Para({Run("abc", bold)})}));
        QTextCursor cursor(&qt);
        cursor.select(QTextCursor::Document);
        QMimeData data;
        RichTextBridge::AddToMimeData(data, cursor);
        QVERIFY(data.hasFormat(QStringLiteral("text/rtf")));
        QVERIFY(ReadRtf(data.data(QStringLiteral("text/rtf")).toStdString()) == Doc({Para({Run("abc", bold)})}));
    }

    // Length counts the three characters of the first run, one for the picture, one for the
    // paragraph break and one for "c", which makes 6. QTextDocument::characterCount also counts
    // the closing paragraph separator that every document keeps, hence the minus 1.
    void lengthCountsBreaksAndPictures()
    {
        Picture picture;
        picture.type = "png";
        picture.data = PngBytes(2, 2);
        const RichDocument document = Doc({Para({Run("ab\xCE\xB1"), PictureRun(picture)}), Para({Run("c")})});
        QTextDocument qt;
        RichTextBridge::Fill(qt, document);
        QCOMPARE(RichTextBridge::Length(document), qt.characterCount() - 1);
        QCOMPARE(RichTextBridge::Length(document), qsizetype(6));
    }
};

PENMOOR_UI_TEST_MAIN(TestRichTextBridge)
#include "tst_richtextbridge.moc"
