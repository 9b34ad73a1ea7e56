// penmoor-cli rtf: the token stream, plain text, HTML and word counts of RTF documents.
#include "cli/CliCommand.h"

#include "core/editor/DocumentConverter.h"
#include "core/editor/WordCount.h"
#include "core/publish/TLeanHTML.h"
#include "core/publish/TRTFParser.h"
#include "core/storage/FileIo.h"
#include "core/storage/IoError.h"

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <random>

namespace penmoor::cli {
namespace {

// The usage text has no newline of its own; RunRtf adds one when it prints it.
constexpr std::string_view kUsage =
    "usage: penmoor-cli rtf tokens FILE | text FILE... | html FILE [FOLDER] | words FILE...";

std::string ReadRequired(const std::filesystem::path& file)
{
    // A file that ReadWholeFile does not return becomes an IoError naming the file.
    std::optional<std::string> bytes = ReadWholeFile(file, kDocumentReadLimit);
    if (!bytes)
        throw IoError(file, "Cannot open file");
    return std::move(*bytes);
}

int Tokens(const std::filesystem::path& file, std::ostream& out)
{
    const std::string bytes = ReadRequired(file);
    TRTFParser reader(bytes);
    // One handler prints every token: groups as begin or end, text with its major code, and
    // controls with major, minor and either the parameter or "none".
    auto print = [&] {
        switch (reader.tokenClass) {
        case TRTFParser::rtfGroup:
            out << (reader.tokenMajor == TRTFParser::rtfBeginGroup ? "group begin\n" : "group end\n");
            break;
        case TRTFParser::rtfText:
            out << "text " << reader.tokenMajor << '\n';
            break;
        case TRTFParser::rtfControl:
            out << "control " << reader.tokenMajor << ' ' << reader.tokenMinor << ' ';
            if (reader.tokenParam == TRTFParser::rtfNoParam)
                out << "none\n";
            else
                out << reader.tokenParam << '\n';
            break;
        default:
            out << "unknown " << reader.TokenText() << '\n';
            break;
        }
    };
    // Installs the same handler for every token class, so each token the reader reports is
    // printed.
    for (std::int32_t tokenClass = 0; tokenClass < TRTFParser::rtfMaxClass; ++tokenClass)
        reader.SetTokenHandler(tokenClass, print);
    // Read errors are printed in the same stream as the tokens.
    reader.OnReadError = [&](const std::string& message) { out << "error " << message << '\n'; };
    reader.ReadDocument();
    // After the document come the font, colour and style tables, each walked from its last entry
    // to its first.
    out << "eof\n";
    const auto& fonts = reader.Fonts();
    for (auto it = fonts.rbegin(); it != fonts.rend(); ++it)
        out << "font " << it->number << ' ' << it->family << ' ' << it->name << '\n';
    const auto& colors = reader.Colors();
    for (auto it = colors.rbegin(); it != colors.rend(); ++it)
        out << "colour " << it->number << ' ' << it->red << ' ' << it->green << ' ' << it->blue << '\n';
    const auto& styles = reader.Styles();
    for (auto it = styles.rbegin(); it != styles.rend(); ++it)
        out << "style " << it->number << ' ' << it->basedOn << ' ' << it->next << ' ' << it->name << '\n';
    return 0;
}

int Text(const Arguments& files, std::ostream& out)
{
    DocumentConverter converter;
    for (const std::string& file : files) {
        converter.Load(file);
        // Each document's text ends with CR LF, which keeps several documents apart in the output.
        out << converter.Text() << "\r\n";
    }
    return 0;
}

// ImageMagick's converter when it is on the PATH.
std::filesystem::path FindPictureConverter()
{
    // An unset PATH is treated as empty, which gives no converter.
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "";
    while (!folders.empty()) {
        // Splits on ':'. An empty entry gives the bare name "convert", which is looked up relative
        // to the current folder.
        const std::size_t colon = folders.find(':');
        const std::filesystem::path candidate = std::filesystem::path(folders.substr(0, colon)) / "convert";
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate;
        folders = colon == std::string_view::npos ? std::string_view{} : folders.substr(colon + 1);
    }
    // Returns an empty path when no PATH folder holds a regular file named convert.
    return {};
}

int Html(const Arguments& arguments, std::ostream& out, std::ostream& err)
{
    const std::string bytes = ReadRequired(arguments[0]);
    std::filesystem::path folder;
    bool temporary = false;
    // With a FOLDER argument, the output goes there and is kept. Otherwise a new folder, named
    // with a random number, is made under the temporary directory and removed afterwards.
    if (arguments.size() > 1) {
        folder = arguments[1];
    } else {
        std::random_device random;
        folder = std::filesystem::temp_directory_path() / ("penmoor-html-" + std::to_string(random()));
        std::filesystem::create_directories(folder);
        temporary = true;
    }
    std::error_code error;
    // The check covers both cases: a given folder that does not exist ends with exit code 1 before
    // any conversion.
    if (!std::filesystem::is_directory(folder, error)) {
        err << "penmoor-cli: no such folder: " << folder.string() << '\n';
        return 1;
    }
    TLeanHTML converter;
    converter.options.paragraphClass = "Para";
    converter.SetPictureConverter(FindPictureConverter());
    int status = 0;
    // Any exception during conversion gives exit code 1, and the temporary folder is still removed
    // below.
    try {
        out << converter.ConvertToHtml(bytes, folder);
    } catch (const std::exception& failure) {
        err << "penmoor-cli: " << failure.what() << '\n';
        status = 1;
    }
    // The error_code overload means a failed removal does not throw.
    if (temporary)
        std::filesystem::remove_all(folder, error);
    return status;
}

int Words(const Arguments& files, std::ostream& out)
{
    // Prints one "count file" line per file, then the total of all counts.
    std::size_t total = 0;
    for (const std::string& file : files) {
        const std::size_t words = CountDocumentWords(file);
        total += words;
        out << words << ' ' << file << '\n';
    }
    out << "total " << total << '\n';
    return 0;
}

}  // namespace

int RunRtf(const Arguments& arguments, std::ostream& out, std::ostream& err)
{
    // A subcommand and at least one file are required.
    if (arguments.size() < 2) {
        err << kUsage << '\n';
        return 2;
    }
    const std::string& command = arguments[0];
    const Arguments rest(arguments.begin() + 1, arguments.end());
    // tokens takes exactly one file, and html takes one file plus an optional folder; text and
    // words take any number of files. For example, "rtf html a.rtf out" calls Html with a.rtf and
    // out.
    if (command == "tokens" && rest.size() == 1)
        return Tokens(rest[0], out);
    if (command == "text")
        return Text(rest, out);
    if (command == "html" && rest.size() <= 2)
        return Html(rest, out, err);
    if (command == "words")
        return Words(rest, out);
    err << kUsage << '\n';
    return 2;
}

}  // namespace penmoor::cli
