#pragma once
// Addresses of the web look-ups: a phrase goes into the address with letters and digits as they
// are, a blank as "+" and every other byte as "%" and two upper-case hex digits, for every site.

#include <string>
#include <string_view>

namespace penmoor {

std::string EncodeLookupPhrase(std::string_view bytes);

// The search engine's results for a phrase.
std::string SearchAddress(std::string_view phrase);
// The encyclopedia's article on a phrase: its search goes straight to the article that has that
// title, and lists the near ones when none has.
std::string EncyclopediaAddress(std::string_view phrase);

}  // namespace penmoor
