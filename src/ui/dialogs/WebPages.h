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
inline constexpr char kHome[] = "https://penmoor.org/";
inline constexpr char kOnline[] = "https://penmoor.org/online";
inline constexpr char kEncyclopedia[] = "https://en.wikipedia.org/";
inline constexpr char kSearchEngine[] = "https://www.google.com/";
inline constexpr char kNaNoWriMo[] = "https://nanowrimo.org/";
inline constexpr char kPunctuation[] = "https://www.wikihow.com/Use-English-Punctuation-Correctly";
inline constexpr char kHyperGrammar[] = "https://arts.uottawa.ca/writingcentre/en/hypergrammar";
inline constexpr char kGrammarCategory[] = "https://www.wikihow.com/Category:English-Grammar";
inline constexpr char kWritingTips[] = "https://www.skillsyouneed.com/writing-tips.html";
inline constexpr char kEveryWriter[] = "https://everywritersresource.com/";
inline constexpr char kWritersDigest[] = "https://www.writersdigest.com/";
inline constexpr char kWritersBureau[] = "https://www.writersbureau.com/";
inline constexpr char kWritersOnline[] = "https://www.writers-online.co.uk/";
inline constexpr char kCalibre[] = "https://calibre-ebook.com/";
inline constexpr char kRatings[] = "https://www.fictionratings.com/";
}  // namespace links

}  // namespace penmoor::ui
