#pragma once
// One character of the story bible. Field names are the project file's keys, letter for letter
// (Pesonality, STatusChildren and Peice included), so a reader can match them to the file.

#include "core/storage/TBigIniFile.h"

#include <cstdint>
#include <string>

namespace penmoor {

struct TCharRec {
    std::string ShortName;  // empty marks a deleted slot
    std::string FirstName;
    std::string LastName;
    std::string NickName;
    std::string AlternatesName;  // other names, separated by ";"
    std::string Title;
    std::string Origins;
    std::string GoalInStory;
    std::string Tags;
    std::int32_t CharType = 1;  // 0 Major, 1 Minor
    bool SubTypeProtagonist = false;
    bool SubTypeAntagonist = false;
    bool SubTypeLoveInterest = false;
    bool SubTypeFiller = false;
    std::int32_t Gender = 0;  // 0 Male, 1 Female, 2 Neutral, 3 Both
    std::string StatusMarital;
    std::string STatusChildren;
    std::string StatusEducation;
    std::string EyeColor;
    std::string HairColor;
    std::string Face;
    std::string EyeWear;
    std::string GeneralA;
    std::string Features;
    std::string Scars;
    std::string HairStyle;
    std::string Weight;
    std::string Height;
    bool HasPiece = false;
    std::string Actor;
    std::string Peice;
    std::string Tattoo;
    StringList Goals;
    StringList Biography;
    StringList Pesonality;
    StringList Notes;
    StringList Media;  // picture file paths

    bool operator==(const TCharRec&) const = default;
};

}  // namespace penmoor
