// The story bible's pages in the main window, on a copy of the sample project: characters,
// locations and items applied, deleted and saved; their pictures in the Media folder; the usage
// columns; cast detection from the menu and on a scene switch; the Quick Cast List. Every case
// checks what reached the project file or the Media folder.
#include "core/outline/NodeSections.h"
#include "core/storage/ProjectFiles.h"
#include "core/storage/RecordListsIo.h"
#include "core/storage/TBigIniFile.h"
#include "support/SampleWindow.h"
#include "ui/bible/BiblePages.h"
#include "ui/bible/CharacterPage.h"
#include "ui/bible/MediaTab.h"
#include "ui/outline/CastListEditor.h"
#include "ui/outline/OutlineView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include <fstream>
#include <memory>

using penmoor::StringList;
using penmoor::TBigIniFile;
using penmoor::test::Child;
using penmoor::test::ReadBytes;
using penmoor::test::SampleWindow;
using penmoor::test::ScriptedPrompts;
using penmoor::ui::TfrmMain;
namespace fs = std::filesystem;

// Exercises the story bible pages of the main window against a fresh copy of the sample project
// made for each test. After each action the tests read back what was stored in the project file,
// the Media folder or the settings file. Helpers find widgets by object name, click buttons, set
// text and read list columns, so tests drive the window much as a user would. StoredList reads a
// scene's numbered list straight from the project file. init replaces the media chooser and viewer
// with lambdas, so adding a picture returns nextPicture and opening one only records its path in
// opened.
class TestBible : public QObject {
    Q_OBJECT

    std::unique_ptr<SampleWindow> sample;
    // Points into sample, so it is valid only between init and cleanup; the same holds for
    // prompts.
    TfrmMain* window = nullptr;
    ScriptedPrompts* prompts = nullptr;
    // Project file of the copied sample.
    fs::path project;
    // Media folder worked out from the project file's location.
    fs::path media;
    QStringList opened;   // files handed to the viewer
    QString nextPicture;  // what the "Add Media" dialog answers

    // The first BiblePages found under the window; its Context holds the media hooks that init
    // replaces.
    penmoor::ui::BiblePages* Bible() const { return window->findChild<penmoor::ui::BiblePages*>(); }
    // Stops the whole run on a missing widget, since every helper goes on to use the pointer.
    template <class T> T* Find(const char* name) const
    {
        T* widget = Child<T>(*window, name);
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }
    void Click(const char* button) { Find<QAbstractButton>(button)->click(); }
    void SetText(const char* box, const QString& text) { Find<QLineEdit>(box)->setText(text); }
    // Makes current the first top-level row whose first column matches the caption exactly; a
    // missing caption fails with that caption as the message.
    void SelectRow(const char* list, const QString& caption)
    {
        auto* view = Find<QTreeWidget>(list);
        const QList<QTreeWidgetItem*> rows = view->findItems(caption, Qt::MatchExactly, 0);
        QVERIFY2(!rows.isEmpty(), qPrintable(caption));
        view->setCurrentItem(rows.constFirst());
    }
    // Text of one column for every top-level row, in the order currently shown, so sorting is
    // visible.
    QStringList Column(const char* list, int column) const
    {
        auto* view = Find<QTreeWidget>(list);
        QStringList texts;
        for (int i = 0; i < view->topLevelItemCount(); ++i)
            texts.append(view->topLevelItem(i)->text(column));
        return texts;
    }
    QStringList Items(const char* list) const
    {
        auto* view = Find<QListWidget>(list);
        QStringList texts;
        for (int i = 0; i < view->count(); ++i)
            texts.append(view->item(i)->text());
        return texts;
    }
    // Takes the same path as the File Save menu item.
    void Save() { window->MenuItem12Click(); }
    // Reads the numbered list under a scene's section, named from NodeKind::Scene, the scene id
    // and a suffix such as CharsInScene.
    StringList StoredList(int sceneId, const char* suffix) const
    {
        StringList names;
        TBigIniFile(project).ReadNumberedList(penmoor::NodeSectionName(penmoor::NodeKind::Scene, sceneId, suffix),
                                              names, "");
        return names;
    }
    // Makes the node's outline item current, as a click in the project tree would; this is what
    // fires a scene switch.
    void SelectNode(int nodeId)
    {
        const auto node = window->Project().Outline.FindNodeById(nodeId);
        window->findChild<QTreeWidget*>(QStringLiteral("tvProject"))
            ->setCurrentItem(penmoor::ui::FindOutlineItem(sample->Outline(), node));
    }
    // A picture outside the project, drawn for the test.
    QString Picture(const QString& name, const QColor& colour = Qt::darkCyan)
    {
        // Kept under outside/ in the sample folder, so the file is not already in Media.
        const QString file = sample->Folder().filePath(QStringLiteral("outside/") + name);
        fs::create_directories(fs::path(file.toStdString()).parent_path());
        // A 24 by 16 picture in one colour, saved as PNG.
        QImage image(24, 16, QImage::Format_RGB32);
        image.fill(colour);
        if (!image.save(file, "PNG"))
            qFatal("cannot draw %s", qPrintable(file));
        return file;
    }
    // Sets the answer the replaced chooser will return, then clicks the add button.
    void AddPicture(const char* button, const QString& file)
    {
        nextPicture = file;
        Click(button);
    }

  private Q_SLOTS:
    void init()
    {
        // A fresh copy of the sample project, opened in its own window, for each test.
        sample = std::make_unique<SampleWindow>();
        window = &sample->Window();
        prompts = &sample->Prompts();
        project = sample->ProjectFile();
        media = penmoor::MediaFolder(project);
        opened.clear();
        // Replaces the file dialog, so no dialog opens and the choice is whatever nextPicture
        // holds.
        Bible()->Context().chooseMedia = [this](QWidget*) { return nextPicture; };
        // Replaces the external viewer. Returning true reports success, and the path is kept for
        // checks.
        Bible()->Context().openMedia = [this](const QString& file) {
            opened.append(file);
            return true;
        };
        QVERIFY(window->Project().IsOpen());
    }
    void cleanup() { sample.reset(); }

    void charactersAreAppliedDeletedAndSaved()
    {
        window->SpeedButton5Click();
        // The four sample characters, sorted by short name.
        QCOMPARE(Column("lvChars", 0), (QStringList{"Captain Rowe", "Maren", "Mrs Penhale", "Tobias"}));
        // ToolButton7 starts a new, empty character.
        Click("ToolButton7");
        SetText("edtShortName", QStringLiteral("ivy"));
        SetText("edtFirstName", QStringLiteral("Ivy"));
        SetText("edtHairColor", QStringLiteral("red"));
        Find<QComboBox>("cbEyeWear")->setEditText(QStringLiteral("Monocle"));
        Find<QCheckBox>("chkAntagonist")->setChecked(true);
        Find<QPlainTextEdit>("memBiography")->setPlainText(QStringLiteral("Came on the ferry.\nStayed."));
        Click("btnCharApply");
        // The new character takes the next slot; rows sort ignoring case; a second Apply updates it.
        QCOMPARE(window->Project().Chars.LastIndex(), 4);
        QCOMPARE(Column("lvChars", 0), (QStringList{"Captain Rowe", "ivy", "Maren", "Mrs Penhale", "Tobias"}));
        // Column 1 joins first and last names with a space, so an empty last name leaves a
        // trailing space: "Ivy ".
        QCOMPARE(Column("lvChars", 1).at(1), QStringLiteral("Ivy "));
        SetText("edtLastName", QStringLiteral("Quill"));
        Click("btnCharApply");
        QCOMPARE(window->Project().Chars.LastIndex(), 4);
        QCOMPARE(Column("lvChars", 1).at(1), QStringLiteral("Ivy Quill"));
        // The viewpoint box and the available cast offer the new name at once.
        QVERIFY(Items("lbCharOut").contains(QStringLiteral("ivy")));

        SelectRow("lvChars", QStringLiteral("Mrs Penhale"));
        // ToolButton15 deletes the selected character: slot 2 stays in the list with an empty
        // short name.
        Click("ToolButton15");
        QCOMPARE(window->Project().Chars[2].ShortName, std::string());
        // lbCharOut lists every slot in index order, so the deleted slot shows as an empty entry.
        QCOMPARE(Items("lbCharOut"), (QStringList{"Maren", "Tobias", "", "Captain Rowe", "ivy"}));
        Save();
        penmoor::TCharsList stored;
        penmoor::ReadCharacters(TBigIniFile(project), stored);
        // The empty slot is gone from the saved file: five slots become four, so ivy moves from
        // index 4 to 3.
        QCOMPARE(stored.LastIndex(), 3);
        QCOMPARE(stored[3].ShortName, std::string("ivy"));
        QCOMPARE(stored[3].LastName, std::string("Quill"));
        QCOMPARE(stored[3].HairColor, std::string("red"));
        QCOMPARE(stored[3].EyeWear, std::string("Monocle"));
        // Fields the test never set are stored as Single and character type 1.
        QCOMPARE(stored[3].StatusMarital, std::string("Single"));
        QCOMPARE(stored[3].CharType, 1);
        QVERIFY(stored[3].SubTypeAntagonist);
        // The biography is stored one line per entry.
        QCOMPARE(stored[3].Biography, (StringList{"Came on the ferry.", "Stayed."}));
    }

    void aCharacterIsShownWithItsPicture()
    {
        window->SpeedButton5Click();
        SelectRow("lvChars", QStringLiteral("Tobias"));
        QCOMPARE(Find<QLineEdit>("edtNickName")->text(), QStringLiteral("Toby"));
        QCOMPARE(Find<QLineEdit>("edtHairColor")->text(), QStringLiteral("Dark brown"));
        QCOMPARE(Find<QComboBox>("cbMarital")->currentText(), QStringLiteral("Single"));
        // The sample stores a picture for Tobias, so the picture tab has one to show.
        QVERIFY(Find<penmoor::ui::MediaTab>("imgPictureTab")->HasPicture());
        QVERIFY(prompts->records.isEmpty());
    }

    void applyNeedsAShortNameAndAFreeSlot()
    {
        window->SpeedButton5Click();
        Click("ToolButton7");
        SetText("edtFirstName", QStringLiteral("Nameless"));
        Click("btnCharApply");
        // An empty short name is refused with exactly this message, and no slot is taken.
        QCOMPARE(prompts->Messages(), QStringList{QStringLiteral("You must at least supply a Short Name")});
        QCOMPARE(window->Project().Chars.LastIndex(), 3);

        // Fills every free slot; Add returns false once the list is full.
        while (window->Project().Chars.Add({}))
            ;
        SetText("edtShortName", QStringLiteral("One too many"));
        Click("btnCharApply");
        QCOMPARE(prompts->Messages().size(), 2);
        // The refusal message mentions 251, and the list stays at its last index of 250, which is
        // 251 slots counted from 0.
        QVERIFY(prompts->Messages().last().contains(QStringLiteral("251")));
        QCOMPARE(window->Project().Chars.LastIndex(), 250);
    }

    void usageColumnsComeFromTheStoredScenesAndSortAsNumbers()
    {
        window->SpeedButton5Click();
        // Maren is in the cast of six of the seven stored scenes and the viewpoint of four.
        const int maren = static_cast<int>(Column("lvChars", 0).indexOf(QStringLiteral("Maren")));
        // Column 2 counts the scenes with Maren in the cast, and column 3 the scenes she is the
        // viewpoint of.
        QCOMPARE(Column("lvChars", 2).at(maren), QStringLiteral("6"));
        QCOMPARE(Column("lvChars", 3).at(maren), QStringLiteral("4"));
        QCOMPARE(Column("lvChars", 6).at(maren), QStringLiteral("86"));

        // Usage for four slots, aligned by index with the character list; entries left unset stay
        // at zero.
        std::vector<penmoor::CharacterUsage> usage(4);
        usage[0].usedIn = 10;  // Maren
        usage[0].usedInWords = 1500;
        usage[1].usedIn = 9;  // Tobias
        usage[1].usedInWords = 999;
        window->findChild<penmoor::ui::CharacterPage*>()->SetUsage(usage);
        // The UsedIn header sorts as numbers, giving 0, 0, 9, 10. As text, 10 would sort before 9.
        Find<QTreeWidget>("lvChars")->header()->sectionClicked(penmoor::ui::CharacterPage::UsedIn);
        QCOMPARE(Column("lvChars", 0), (QStringList{"Captain Rowe", "Mrs Penhale", "Tobias", "Maren"}));
        // Word counts are shown with a thousands separator, so 1500 becomes 1,500.
        QCOMPARE(Column("lvChars", 5).last(), QStringLiteral("1,500"));
    }

    void locationsAndItemsAreAppliedDeletedAndSaved()
    {
        window->btnViewLocationsClick();
        // btnAddLocations starts a new location, and applying it with no name is refused.
        Click("btnAddLocations");
        Click("btnLocApply");
        QCOMPARE(prompts->Messages(), QStringList{QStringLiteral("You must at least supply a Location Name")});
        SetText("edtLocName", QStringLiteral("Ferry Slip"));
        // Alternative names are stored as one semicolon-separated text.
        SetText("edtLocAlt", QStringLiteral("the slip;slipway"));
        Click("btnLocApply");
        QCOMPARE(Column("lvLocations", 0).last(), QStringLiteral("Ferry Slip"));
        SelectRow("lvLocations", QStringLiteral("Harbour Wall"));
        Click("btnDelLocations");

        window->btnViewItemsClick();
        Click("btnAddLocations1");
        Click("btnLocApply1");  // an item may be applied without a name: it counts as deleted
        QCOMPARE(Column("lvItems", 0).last(), QString());
        // The sample's three items plus the new unnamed one give a last index of 3.
        QCOMPARE(window->Project().Items.LastIndex(), 3);
        SelectRow("lvItems", QStringLiteral("Iron Key"));
        Click("btnDelLocations1");
        // The four sample locations plus Ferry Slip give a last index of 4. Harbour Wall's deleted
        // slot stays until saving.
        QCOMPARE(window->Project().Locations.LastIndex(), 4);
        Save();

        penmoor::TLocRecList locations;
        penmoor::TItemsList items;
        const TBigIniFile stored(project);
        penmoor::ReadLocations(stored, locations);
        penmoor::ReadItems(stored, items);
        // Saving drops the empty slot, so 5 slots become 4 and Ferry Slip moves to index 3.
        QCOMPARE(locations.LastIndex(), 3);
        QCOMPARE(locations[3].Name, std::string("Ferry Slip"));
        QCOMPARE(locations[3].Alt, std::string("the slip;slipway"));
        // The Chandlery moves up into index 1, where Harbour Wall's slot was.
        QCOMPARE(locations[1].Name, std::string("The Chandlery"));
        // The unnamed item and Iron Key are both dropped: 4 slots become 2.
        QCOMPARE(items.LastIndex(), 1);
        QCOMPARE(items[1].Name, std::string("Keeper's Logbook"));
    }

    void locationUsageCountsNamesInAnyCase()
    {
        {
            TBigIniFile ini(project);
            // Harbour Wall is written in capitals and in lower case in scene 7, and in lower case
            // in scene 9.
            ini.WriteNumberedList("Scene7LocationsInScene", {"HARBOUR WALL", "harbour wall"});
            ini.WriteNumberedList("Scene9LocationsInScene", {"harbour wall"});
            // UpdateFile writes the changes to disk before the window reads the file.
            ini.UpdateFile();
        }
        window->btnViewLocationsClick();
        // Names are matched ignoring case, so the capital and lower-case entries written above
        // both count toward Harbour Wall.
        QCOMPARE(Column("lvLocations", 1), (QStringList{"4", "2", "0", "1"}));
    }

    void picturesGoIntoTheMediaFolder()
    {
        window->SpeedButton5Click();
        Click("ToolButton7");
        const QString b = Picture(QStringLiteral("b.png"));
        const QString a = Picture(QStringLiteral("a.png"));
        AddPicture("btnLoadFile", b);
        AddPicture("btnLoadFile", b);
        // b is added twice and a once.
        AddPicture("btnLoadFile", a);
        // Characters keep their pictures in path order, each once.
        QCOMPARE(Items("lbMedia").size(), 2);
        // a comes first although it was added last, and the repeated b shows only once.
        QVERIFY(Items("lbMedia").at(0).endsWith(QStringLiteral("/a.png")));
        // Both pictures are copied into Media under their own names.
        QVERIFY(fs::exists(media / "a.png") && fs::exists(media / "b.png"));
        SetText("edtShortName", QStringLiteral("Pictured"));
        Click("btnCharApply");
        Save();
        penmoor::TCharsList stored;
        penmoor::ReadCharacters(TBigIniFile(project), stored);
        // The new character is at index 4, because the sample's four characters fill 0 to 3.
        QCOMPARE(stored[4].Media.size(), std::size_t{2});

        // Locations keep the order of adding and refuse a name the folder holds.
        window->btnViewLocationsClick();
        Click("btnAddLocations");
        const QString d = Picture(QStringLiteral("d.png"));
        const QString c = Picture(QStringLiteral("c.png"));
        AddPicture("btnLoadFile7", d);
        AddPicture("btnLoadFile7", c);
        // Adding d a second time is refused with one message, because d.png is already in Media.
        AddPicture("btnLoadFile7", d);
        QCOMPARE(prompts->Messages(),
                 QStringList{QStringLiteral("This media already exists in project media directory")});
        QCOMPARE(Items("lbLocMedia").size(), 2);
        QVERIFY(Items("lbLocMedia").at(0).endsWith(QStringLiteral("/d.png")));
        // Next on the last and previous on the first do nothing.
        auto* shown = Find<QListWidget>("lbLocMedia");
        // The picture added last is the current one.
        QCOMPARE(shown->currentRow(), 1);
        // SpeedButton22 moves to the next picture and SpeedButton9 to the previous one.
        Click("SpeedButton22");
        QCOMPARE(shown->currentRow(), 1);
        Click("SpeedButton9");
        Click("SpeedButton9");
        QCOMPARE(shown->currentRow(), 0);
        Click("btnOpenMedia2");
        // The viewer gets the copy in Media, not the original under outside/.
        QCOMPARE(opened, QStringList{QString::fromStdString((media / "d.png").string())});
    }

    void aFileNameIsMadeSafe()
    {
        window->btnViewItemsClick();
        Click("btnAddLocations1");
        // The leading dot of the name is replaced by an underscore in the copied file.
        AddPicture("btnLoadFile6", Picture(QStringLiteral(".hidden.png")));
        QVERIFY(fs::exists(media / "_hidden.png"));
        QVERIFY(Items("lbItemsMedia").at(0).endsWith(QStringLiteral("/_hidden.png")));
    }

    void removingAPictureAnotherRecordUsesAsksFirst()
    {
        // Maren's picture is also named by a location.
        window->Project().Locations[1].Media = {"Media/maren.png"};
        window->SpeedButton5Click();
        SelectRow("lvChars", QStringLiteral("Maren"));
        // The queued false declines deleting the shared file, yet the picture still leaves Maren's
        // list.
        prompts->questionAnswers.enqueue(false);
        Click("btnClearFile");
        QCOMPARE(prompts->records.size(), 1);
        // The question names the other record that uses the picture.
        QVERIFY(prompts->records[0].text.contains(QStringLiteral("Harbour Wall")));
        QVERIFY(fs::exists(media / "maren.png"));
        QVERIFY(Items("lbMedia").isEmpty());

        SelectRow("lvChars", QStringLiteral("Tobias"));
        Click("btnClearFile");  // nobody else uses it: no question
        QCOMPARE(prompts->records.size(), 1);
        // With no other user, the file itself is deleted from Media.
        QVERIFY(!fs::exists(media / "tobias.png"));
    }

    void picturesOutsideTheMediaFolderAreNeverDeletedOrOpened_data()
    {
        QTest::addColumn<QString>("stored");
        // Stored paths that resolve outside Media: this one climbs out with ".."; the next is
        // absolute, with %1 replaced by the sample folder.
        QTest::newRow("climbing out") << QStringLiteral("Media/../outside/keep.png");
        QTest::newRow("absolute") << QStringLiteral("%1/outside/keep.png");
    }
    void picturesOutsideTheMediaFolderAreNeverDeletedOrOpened()
    {
        QFETCH(QString, stored);
        const QString keep = Picture(QStringLiteral("keep.png"));
        window->Project().Items[0].Media = {
            stored.replace(QStringLiteral("%1"), sample->Folder().path()).toStdString()};
        window->btnViewItemsClick();
        SelectRow("lvItems", QStringLiteral("Brass Lamp"));
        // The picture is still displayed.
        QVERIFY(Child<penmoor::ui::MediaTab>(*window, "imgItemsPicTab")->HasPicture());
        Click("btnOpenMedia1");
        QVERIFY(opened.isEmpty());
        // Opening is refused with one message instead of reaching the viewer.
        QCOMPARE(prompts->records.size(), 1);
        Click("btnClearFile6");
        // Clearing removes the entry from the list but leaves the file on disk.
        QVERIFY(fs::exists(keep.toStdString()));
        QVERIFY(Items("lbItemsMedia").isEmpty());
    }

    void aBrokenOrHugePictureIsRefused_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::newRow("not a picture") << qint64(64);
        // 200 * 1024 * 1024 = 209,715,200 bytes.
        QTest::newRow("200 MB") << qint64(200) * 1024 * 1024;
    }
    void aBrokenOrHugePictureIsRefused()
    {
        QFETCH(qint64, size);
        const QString file = sample->Folder().filePath(QStringLiteral("bad.png"));
        {
            std::ofstream out(file.toStdString(), std::ios::binary);
            // Text content, so the file is not a valid PNG at either size.
            out << "not a picture";
        }
        // resize_file cuts the text to 64 bytes, or pads it with zero bytes up to 200 MiB.
        fs::resize_file(file.toStdString(), static_cast<std::uintmax_t>(size));
        window->SpeedButton5Click();
        Click("ToolButton7");
        AddPicture("btnLoadFile", file);
        // Either file is refused with exactly one message, and nothing is copied or listed.
        QCOMPARE(prompts->Messages().size(), 1);
        QVERIFY(!fs::exists(media / "bad.png"));
        QVERIFY(Items("lbMedia").isEmpty());
    }

    void resizeChoicesAreRememberedInTheSettingsFile()
    {
        window->btnViewLocationsClick();
        // Ticking the box changes the setting at once; the item setting is left unchanged.
        Find<QCheckBox>("chkResizeLoc")->setChecked(true);
        QVERIFY(window->Settings().ResizeLoc);
        QVERIFY(!window->Settings().ResizeItem);
        window->close();
        // The settings file lives in the folder named by the PENMOOR_HOME environment variable.
        const TBigIniFile settings(fs::path(qEnvironmentVariable("PENMOOR_HOME").toStdString()) / "penmoor.settings");
        // Each fallback passed to ReadBool is the opposite of the expected value, so a missing key
        // fails the check.
        QCOMPARE(settings.ReadBool("Media", "ResizeLoc", false), true);
        QCOMPARE(settings.ReadBool("Media", "ResizeItem", true), false);
    }

    void detectionFromTheMenuAddsAndARepeatChangesNothing()
    {
        window->Action(QStringLiteral("mnuAutoAll"))->trigger();
        // Detection adds the names it finds in the scene documents to each scene's stored lists in
        // the project file.
        QCOMPARE(StoredList(13, "LocationsInScene"), (StringList{"The Lighthouse", "Keeper's Cottage"}));
        QCOMPARE(StoredList(16, "CharsInScene"), (StringList{"Maren", "Captain Rowe"}));
        QCOMPARE(StoredList(14, "ItemsInScene"), (StringList{"Iron Key", "Keeper's Logbook"}));
        // The whole project file as bytes; a second run must leave it byte for byte the same.
        const std::string once = ReadBytes(project);
        window->Action(QStringLiteral("mnuAutoAll"))->trigger();
        QCOMPARE(ReadBytes(project), once);
        QVERIFY(prompts->records.isEmpty());
    }

    void anUnreadableSceneIsReportedAndTheOthersAreDone()
    {
        // Scene 13's document is replaced by a folder, so reading it fails.
        const fs::path document = penmoor::SceneDocumentName(penmoor::ScenesFolder(project), 13);
        fs::remove(document);
        fs::create_directory(document);
        window->SpeedButton5Click();
        Click("btnAutoAddChars");
        QCOMPARE(prompts->Messages().size(), 1);
        // The single message names the scene's document file.
        QVERIFY(prompts->Messages()[0].contains(QStringLiteral("RTF000013.rtf")));
        // Scene 16 is still processed after scene 13 fails.
        QCOMPARE(StoredList(16, "CharsInScene"), (StringList{"Maren", "Captain Rowe"}));
    }

    void aSceneSwitchDetectsWhileThePageKeepsItsLists()
    {
        SelectNode(6);
        // Empties scene 6's item list on its page before the switch away from it.
        Child<penmoor::ui::CastListEditor>(*window, "items")->SetInScene({});
        SelectNode(7);
        // Scene 6 keeps what its page held; every other scene gets its additions.
        QCOMPARE(StoredList(6, "ItemsInScene"), StringList{});
        QCOMPARE(StoredList(16, "CharsInScene"), (StringList{"Maren", "Captain Rowe"}));

        // With automatic detection off, a switch stores nothing new, so the one-name list written
        // below stays as it is.
        window->Settings().AutoAuto = false;
        {
            TBigIniFile ini(project);
            ini.WriteNumberedList("Scene16CharsInScene", {"Maren"});
            ini.UpdateFile();
        }
        SelectNode(9);
        QCOMPARE(StoredList(16, "CharsInScene"), StringList{"Maren"});
    }

    void theQuickCastListGoesToTheClipboard()
    {
        window->Action(QStringLiteral("mnuQuickCastList"))->trigger();
        // The clipboard text is split on CRLF line ends.
        const QStringList lines = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
        // The first line is the title and the third a tab-spaced header. Each row that follows
        // gives a full name, the hair colour and an empty actor column.
        QCOMPARE(lines.at(0), QStringLiteral("Cast List"));
        QCOMPARE(lines.at(2), QStringLiteral("Name\t\t\t\t-\tHair\t\t-\t\tActor/Actress"));
        QCOMPARE(lines.at(3), QStringLiteral("Maren Holt\t\t\t\t-\tChestnut\t\t-\t\t"));
    }
};

PENMOOR_UI_TEST_MAIN(TestBible)
#include "tst_bible.moc"
