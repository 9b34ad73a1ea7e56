#include "core/rtf/SceneDocumentCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace penmoor {
namespace {

TEST(SceneDocumentCheck, TellsCompleteFromDamagedDocuments)
{
    struct Case {
        std::string rtf;
        bool damaged;
    };
    const Case cases[] = {
        {"{\\rtf1 text\\par}\r\n\r\n", false},
        {std::string("{\\rtf1 {\\b bold} text}\0\0", 24), false},
        {"{\\rtf1 {\\pict\\bin3 }}}}}", false},  // braces inside \bin data are bytes
        {"{\\rtf1 text\\par", true},             // cut off
        {"{\\rtf1 {\\b bold text\\par}", true},  // an inner group never closes
        {"{\\rtf1 one}} two}", true},            // closed early, more text follows
        {"{\\rtf1 \\{ escaped \\} braces}", false},
        {"{\\rtf1 {\\bin2}}}}", false},  // data right after the parameter, without a blank
        {"{\\rtf1 {\\bin99 }}", true},   // data that runs past the end
        {"{\\rtf1 {\\bin-2 }}", false},  // no data
        {"{\\rtf1 {\\binx2 }}}", true},  // another word: its braces count
        {"{\\rtf1 \\'}}}", false},       // the two characters after \' are taken whole
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsDamagedRtf(c.rtf), c.damaged) << c.rtf;
}

}  // namespace
}  // namespace penmoor
