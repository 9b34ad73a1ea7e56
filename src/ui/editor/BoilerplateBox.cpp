/*
 * Fills the box from ListBoilerplates each time its popup opens, saves the editor's document as
 * RTF under a typed name, and on a choice reads the file back. For each prompt marker in it, the
 * author is asked for an answer, and the result goes to showDocument. editorDocument and
 * showDocument must be set by the owner; while either is unset, the action that needs it does
 * nothing.
 */
#include "ui/editor/BoilerplateBox.h"

#include "core/editor/Boilerplates.h"
#include "core/editor/DocumentConverter.h"
#include "core/rtf/RichDocumentRtf.h"
#include "core/storage/FileIo.h"
#include "core/storage/IoError.h"
#include "ui/app/Prompts.h"
#include "ui/app/UiText.h"

namespace penmoor::ui {
namespace {

// Passages larger than this are not documents an author keeps for reuse.
constexpr std::uintmax_t kBoilerplateReadLimit = 64u * 1024u * 1024u;

}  // namespace

BoilerplateBox::BoilerplateBox(Prompts& prompts, const std::filesystem::path& settingsHome, QWidget* parent)
    : QComboBox(parent), prompts_(prompts), settingsHome_(settingsHome)
{
    setObjectName(QStringLiteral("cboBoilerPlates"));
    // activated fires on every pick, even of the item already shown.
    connect(this, &QComboBox::activated, this, &BoilerplateBox::cboBoilerPlatesChange);
}

std::filesystem::path BoilerplateBox::Folder() const
{
    return BoilerplateFolder(settingsHome_);
}

void BoilerplateBox::showPopup()
{
    cboBoilerPlatesDropDown();
    QComboBox::showPopup();
}

void BoilerplateBox::cboBoilerPlatesDropDown()
{
    clear();
    for (const std::string& name : ListBoilerplates(Folder()))
        addItem(ToQString(name));
    // Leaves no item selected, so picking the first entry still counts as a choice.
    setCurrentIndex(-1);
}

void BoilerplateBox::btnAddBoilerClick()
{
    const std::optional<QString> name = prompts_.Input(QStringLiteral("Enter Name (No .rtf)"));
    if (!name || name->isEmpty() || !editorDocument)
        return;
    try {
        // A nullopt from SaveBoilerplate shows no status and no warning; only an IoError is
        // reported.
        if (const auto file = SaveBoilerplate(Folder(), ToCoreText(*name), WriteRtf(editorDocument())))
            Q_EMIT StatusText(QStringLiteral("Boilerplate saved: ") + PathToQString(*file));
    } catch (const IoError& error) {
        prompts_.Message(QStringLiteral("The boilerplate could not be saved.\n\n") + QString::fromUtf8(error.what()),
                         Prompts::Icon::Warning);
    }
}

void BoilerplateBox::cboBoilerPlatesChange()
{
    if (currentIndex() < 0 || !showDocument)
        return;
    // Listed names come from the files themselves, so the name leads back to its file.
    std::filesystem::path file = Folder() / QStringToPath(currentText());
    file += ".rtf";
    // A nullopt result, for an unreadable file or one over the limit, is thrown as an IoError to
    // whoever triggered the choice.
    const std::optional<std::string> bytes = ReadWholeFile(file, kBoilerplateReadLimit);
    if (!bytes)
        throw IoError(file, "Cannot open file");
    // Shows the file's path to the author before the markers are asked.
    prompts_.Message(PathToQString(file));

    // Each answer goes into RTF source, so it is converted by RtfTextOfAnswer first; a cancelled
    // or empty answer is nullopt and is left to AnswerMarkers.
    auto ask = [this](std::string_view prompt) -> std::optional<std::string> {
        const std::optional<QString> answer = prompts_.Input(ToQString(prompt));
        if (!answer || answer->isEmpty())
            return std::nullopt;
        return RtfTextOfAnswer(answer->toStdString());
    };
    // RTF bytes are answered in place and then parsed, so the answers keep the passage's
    // formatting.
    if (LooksLikeRtf(*bytes)) {
        showDocument(ReadRtf(AnswerMarkers(*bytes, ask)));
        return;
    }
    // A passage saved as plain text goes in as plain text: answers are then taken as they are.
    auto askPlain = [this](std::string_view prompt) -> std::optional<std::string> {
        const std::optional<QString> answer = prompts_.Input(QString::fromStdString(std::string(prompt)));
        if (!answer || answer->isEmpty())
            return std::nullopt;
        return answer->toStdString();
    };
    // The bytes are turned into UTF-8 before the markers are answered, and the result becomes a
    // document of plain paragraphs.
    showDocument(RichDocument::FromPlainText(AnswerMarkers(PlainTextToUtf8(*bytes), askPlain)));
}

}  // namespace penmoor::ui
