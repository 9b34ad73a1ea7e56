#pragma once
// The Media tab of a story-bible page: the record's picture paths (a hidden list), the picture
// shown in a scroll box, and the buttons to add a picture, remove the shown one, step to the
// previous or next one and open it in the default viewer, with the "Resize" box.
//
// Adding copies the picture into the project's Media folder at once; the list becomes the record's
// Media list only when the page is applied. Removing deletes the file only when it lies inside the
// Media folder, and asks first when another record still names it. A file that is no picture, or
// too large to show, is refused with a message before anything is copied.

#include "core/bible/MediaFiles.h"
#include "core/storage/TBigIniFile.h"

#include <QPixmap>
#include <QWidget>

class QCheckBox;
class QLabel;
class QListWidget;
class QScrollArea;
class QToolButton;

namespace penmoor::ui {

struct BibleContext;

class MediaTab : public QWidget {
    Q_OBJECT
  public:
    // Characters keep their pictures sorted by path, without regard to case, and take a picture
    // whose name is in the Media folder already (it is replaced, or used in place); locations and
    // items keep the order of adding and refuse such a picture.
    enum class Kind { Character, Place };
    struct Names {
        const char* paths;
        const char* picture;
        const char* add;
        const char* remove;
        const char* previous;
        const char* next;
        const char* open;
        const char* resize;
    };

    MediaTab(BibleContext& context, const Names& names, Kind kind, bool& rememberedResize, QWidget* parent = nullptr);

    // The record shown, so that its own list does not count as another record naming a picture.
    void SetOwner(BibleRecordRef owner) { owner_ = owner; }
    StringList Paths() const;
    // Fills the list from a record and shows its first picture; false when that picture could not
    // be shown (the reason is in LastError()).
    bool ShowPaths(const StringList& paths);
    void Clear();
    // Sets the "Resize" box from the remembered choice, which applies it.
    void ApplyRememberedResize();
    const QString& LastError() const { return lastError_; }

    // The path list's selected row; -1 when none is.
    int SelectedIndex() const;
    bool HasPicture() const { return !picture_.isNull(); }

  public Q_SLOTS:
    void AddMedia();
    void RemoveMedia();
    void PreviousMedia();
    void NextMedia();
    void OpenMedia();
    void ResizeChanged(bool stretch);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::filesystem::path MediaFolder() const;
    std::filesystem::path Resolved(int row) const;
    bool SelectAndLoad(int row);
    void ClearPicture();
    void ShowPicture();

    BibleContext& context_;
    Kind kind_;
    bool& rememberedResize_;
    BibleRecordRef owner_;
    QString lastError_;
    QPixmap picture_;

    QListWidget* paths_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* image_ = nullptr;
    QLabel* caption_ = nullptr;
    QCheckBox* resize_ = nullptr;
};

// Reads a picture for showing; a null image, with the reason in `error`, when the file is no
// picture Qt can read or is too large to show.
QImage ReadPicture(const QString& file, QString& error);

}  // namespace penmoor::ui
