/*
 * Appends one line per record from Records() to a fixed three-line heading and returns the whole
 * table; an empty list gives the heading alone.
 */
#include "core/bible/QuickCastList.h"

namespace penmoor {

std::string QuickCastList(const TCharsList& characters)
{
    std::string list = "Cast List\r\n"
                       "-=-=-=-=-=-\r\n"
                       "Name\t\t\t\t-\tHair\t\t-\t\tActor/Actress\r\n";
    for (const TCharRec& character : characters.Records())
        list += character.FirstName + ' ' + character.LastName + "\t\t\t\t-\t" + character.HairColor + "\t\t-\t\t" +
                character.Actor + "\r\n";
    return list;
}

}  // namespace penmoor
