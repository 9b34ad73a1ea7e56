/*
 * Checks how HtmlToXhtml turns an HTML fragment into XHTML. Tags and attribute names become
 * lowercase, empty elements self-close, overlapping inline markup is nested properly, and lists
 * are lifted out of paragraphs or given a list around them. Entities and Windows-1252 bytes become
 * UTF-8, pictures are renamed through a caller's image map, and unknown elements, comments and
 * characters XML refuses are dropped. The last test covers the smaller text helpers.
 */
#include "core/publish/XhtmlFragment.h"

#include <gtest/gtest.h>

namespace penmoor {
namespace {

struct XhtmlCase {
    const char* name;
    std::string html;
    std::string xhtml;
};

class XhtmlFragmentCases : public ::testing::TestWithParam<XhtmlCase> {};

TEST_P(XhtmlFragmentCases, Rewrite)
{
    // The map prefixes each picture path with a folder. Returning nullopt for "gone.png" makes the
    // converter drop that img element entirely, as the MissingPicture case expects.
    const XhtmlImageMap images = [](std::string_view src) -> std::optional<std::string> {
        if (src == "gone.png")
            return std::nullopt;
        return "images/" + std::string(src);
    };
    EXPECT_EQ(HtmlToXhtml(GetParam().html, images), GetParam().xhtml);
}

// Among the cases: an inline element left open across another is closed and reopened, so b and i
// nest. A paragraph whose whole content is a list hands its attributes to the ul. Unknown entities
// and a bare & or < are escaped, and &#1; is dropped. Attributes other than class and style are
// dropped and unquoted values get double quotes. An hr ends the open paragraph, and text after it
// stays unwrapped.
INSTANTIATE_TEST_SUITE_P(
    Html, XhtmlFragmentCases,
    ::testing::Values(XhtmlCase{"Paragraph", "<P class=\"Para\" style=\"text-align:left\">Hi</P>\n",
                                "<p class=\"Para\" style=\"text-align:left\">Hi</p>\n"},
                      XhtmlCase{"EmptyParagraphBreak", "<BR>\n", "<br/>\n"},
                      XhtmlCase{"OverlappingInline", "<P>a<b>b<i>c</b>d</i></P>", "<p>a<b>b<i>c</i></b><i>d</i></p>"},
                      XhtmlCase{"ListInsideParagraph",
                                "<P class=\"Para\" style=\"text-align:left\"><ul><li><b>Item</b></li></ul></P>\n",
                                "<ul class=\"Para\" style=\"text-align:left\"><li><b>Item</b></li></ul>\n"},
                      XhtmlCase{"ListAfterText", "<P>Lead<ul><li>x</li></ul></P>", "<p>Lead</p><ul><li>x</li></ul>"},
                      XhtmlCase{"TextInAList", "<ul>loose</ul>", "<ul><li>loose</li></ul>"},
                      XhtmlCase{"ItemWithoutList", "<li>alone</li>", "<ul><li>alone</li></ul>"},
                      XhtmlCase{"Entities", "<P>&nbsp;&amp;&lt;&bogus; & <3 &#233;&#x2014;&#1;</P>",
                                "<p>\xC2\xA0&amp;&lt;&amp;bogus; &amp; &lt;3 \xC3\xA9\xE2\x80\x94</p>"},
                      XhtmlCase{"Tabs", "<P>&nbsp;&nbsp;x</P>", "<p>\xC2\xA0\xC2\xA0x</p>"},
                      XhtmlCase{"Picture", "<P><img src=\"img0.png\" style=\"width:10px; height:5px\"></P>",
                                "<p><img src=\"images/img0.png\" alt=\"\" style=\"width:10px; height:5px\"/></p>"},
                      XhtmlCase{"MissingPicture", "<P>x<img src=\"gone.png\"></P>", "<p>x</p>"},
                      XhtmlCase{"CharactersXmlRefuses",
                                std::string("<P>a\x01\x0B"
                                            "b\xEF\xBF\xBF</P>"),
                                "<p>ab</p>"},
                      XhtmlCase{"Windows1252Byte", "<P>\x93q\x94</P>", "<p>\xE2\x80\x9Cq\xE2\x80\x9D</p>"},
                      XhtmlCase{"UnclosedAtEnd", "<P><b>bold", "<p><b>bold</b></p>"},
                      XhtmlCase{"StrayEndTags", "</i>text</P></ul>", "text"},
                      XhtmlCase{"UnknownElementsKeepTheirText", "<font color=red>x</font><script>y</script>", "xy"},
                      XhtmlCase{"Comment", "<!-- note -->a<!DOCTYPE x>", "a"},
                      XhtmlCase{"AttributeQuoting", "<P class='a\"b' onclick=\"x()\" STYLE=c>t</P>",
                                "<p class=\"a&quot;b\" style=\"c\">t</p>"},
                      XhtmlCase{"RuleEndsParagraph", "<P>a<hr width=\"30%\">b</P>", "<p>a</p><hr/>b"},
                      XhtmlCase{"LessThanThatStartsNoTag", "<P>a < b > c</P>", "<p>a &lt; b &gt; c</p>"}),
    [](const ::testing::TestParamInfo<XhtmlCase>& param) { return param.param.name; });

// HtmlTextToXml keeps the XML escapes and turns &nbsp; into a UTF-8 no-break space.
// HtmlTextToPlain undoes every escape, and EscapeXml also drops the control byte 0x02.
TEST(XhtmlText, HeadingsAndPlainText)
{
    EXPECT_EQ(HtmlTextToXml("Tom &amp; Jerry &lt;1&gt; &nbsp;"), "Tom &amp; Jerry &lt;1&gt; \xC2\xA0");
    EXPECT_EQ(HtmlTextToPlain("Tom &amp; Jerry &lt;1&gt; &quot;"), "Tom & Jerry <1> \"");
    EXPECT_EQ(EscapeXml("a<b>&\"c\x02"), "a&lt;b&gt;&amp;&quot;c");
}

}  // namespace
}  // namespace penmoor
