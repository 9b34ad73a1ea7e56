#pragma once
// Web pages open in the default browser and the program does not wait. Tests replace the opener
// to see which address would have opened.

#include <QString>
#include <QUrl>

#include <functional>

namespace penmoor::ui {

using WebPageOpener = std::function<void(const QUrl&)>;

// The opener every web link goes through; QDesktopServices by default.
WebPageOpener& WebOpener();

// Opens an address; false (and nothing opened) when it is not a web address.
bool OpenWebPage(const QString& address);

// The fixed links of the program.
namespace links {
inline const char* const kHome = "https://penmoor.org/";
inline const char* const kOnline = "https://penmoor.org/online";
inline const char* const kEncyclopedia = "https://en.wikipedia.org/";
inline const char* const kSearchEngine = "https://www.google.com/";
inline const char* const kNaNoWriMo = "https://nanowrimo.org/";
inline const char* const kPunctuation = "https://www.wikihow.com/Use-English-Punctuation-Correctly";
inline const char* const kHyperGrammar = "https://arts.uottawa.ca/writingcentre/en/hypergrammar";
inline const char* const kGrammarCategory = "https://www.wikihow.com/Category:English-Grammar";
inline const char* const kWritingTips = "https://www.skillsyouneed.com/writing-tips.html";
inline const char* const kEveryWriter = "https://everywritersresource.com/";
inline const char* const kWritersDigest = "https://www.writersdigest.com/";
inline const char* const kWritersBureau = "https://www.writersbureau.com/";
inline const char* const kWritersOnline = "https://www.writers-online.co.uk/";
inline const char* const kCalibre = "https://calibre-ebook.com/";
inline const char* const kRatings = "https://www.fictionratings.com/";
}  // namespace links

}  // namespace penmoor::ui
