// Writes a synthetic project for measurements:
//   generate_project FOLDER [--scenes N] [--words N] [--chapters N] [--parts N]
//                           [--characters N] [--locations N] [--items N]
// Defaults: 1,000 scenes of 1,000 words in 50 Chapters and 5 Parts, 200 characters, 100 locations
// and 100 items; every node with full node data and every Scene with its RTF document. The project
// file is FOLDER/Synthetic.penmoorProj.
#include "SyntheticProject.h"

#include "core/editor/RichDocument.h"
#include "core/rtf/RichDocumentRtf.h"
#include "core/storage/FileIo.h"

#include <cstdlib>
#include <iostream>
#include <string_view>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: generate_project FOLDER [--scenes N] [--words N] [--chapters N] [--parts N] "
                     "[--characters N] [--locations N] [--items N]\n";
        return 2;
    }
    penmoor::bench::SyntheticShape shape;
    const std::filesystem::path folder = argv[1];
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (option == "--scenes")
            shape.scenes = value;
        else if (option == "--words")
            shape.wordsPerScene = value;
        else if (option == "--chapters")
            shape.chapters = value;
        else if (option == "--parts")
            shape.parts = value;
        else if (option == "--characters")
            shape.characters = value;
        else if (option == "--locations")
            shape.locations = value;
        else if (option == "--items")
            shape.items = value;
        else {
            std::cerr << "generate_project: unknown option " << option << '\n';
            return 2;
        }
    }
    std::filesystem::create_directories(folder);
    const auto file = folder / "Synthetic.penmoorProj";
    penmoor::bench::GenerateProject(file, shape, [](const std::filesystem::path& scene, const std::string& text) {
        penmoor::WriteFileAtomically(scene, penmoor::WriteRtf(penmoor::RichDocument::FromPlainText(text)));
    });
    std::cout << file.string() << '\n';
    return 0;
}
