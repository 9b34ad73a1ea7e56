#pragma once
// Turns one scene's RTF into a run of HTML paragraphs for the book: paragraph ends, tabs,
// alignment, bold, italic, underline, bullet paragraphs and pictures; everything else (fonts,
// sizes, colours, indents, tables, fields) is dropped. Pictures are written as files into the
// output folder; pictures that are not PNG are turned into PNG by an outside converter.
//
//   TLeanHTML converter;
//   converter.options.paragraphClass = "Para";
//   converter.SetFirstPictureNumber(picturesSoFar);   // so scenes of one book never share a name
//   std::string html = converter.ConvertToHtml(rtf, folder);
//   picturesSoFar = converter.NextPictureNumber();

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace penmoor {

struct TleanCustomOptions {
    // The class attribute of every paragraph.
    std::string paragraphClass;
};

// A picture being read: type -1 none, 1 Windows metafile, 18 PNG.
struct TRTFPict {
    std::int32_t type = -1;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t goalWidth = 0;  // pixels
    std::int32_t goalHeight = 0;
    std::string hexData;
    std::string binaryData;  // from \binN
};

class TLeanHTML {
  public:
    TleanCustomOptions options;

    // The program that turns a picture file into a PNG file, started with the two file names as
    // its arguments. Empty: no converter (pictures that are not PNG then have no PNG file).
    void SetPictureConverter(std::filesystem::path program) { pictureConverter_ = std::move(program); }

    // Pictures are named "img" + number; numbering starts here (0 unless set).
    void SetFirstPictureNumber(std::int32_t number) { firstPictureNumber_ = number; }
    std::int32_t NextPictureNumber() const { return firstPictureNumber_ + pictureCount_; }
    // Picture files written by the last conversion.
    std::int32_t PictureCount() const { return pictureCount_; }

    // The HTML of the RTF, pictures written into the folder. Empty, with nothing written, when the
    // folder does not exist. Throws ConversionError when picture data is not hexadecimal; a picture
    // file that cannot be written is left out of the count.
    std::string ConvertToHtml(std::string_view rtf, const std::filesystem::path& folder);

    // Converts and writes the HTML to folder / fileName with CR LF line ends (atomically). False,
    // writing nothing, when the folder does not exist. Throws IoError when the file cannot be
    // written.
    bool ConvertToHtmlFile(std::string_view rtf, const std::filesystem::path& folder, const std::string& fileName);

  private:
    std::filesystem::path pictureConverter_;
    std::int32_t firstPictureNumber_ = 0;
    std::int32_t pictureCount_ = 0;
};

}  // namespace penmoor
