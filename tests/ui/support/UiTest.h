#pragma once
// Shared pieces of the ui tests: the test program's main, built on Penmoor's own application
// object (so the error handler and the resources are those of the program), and a temporary
// settings home per test.

#include "ui/app/PenmoorApplication.h"

#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <string>

namespace penmoor::test {

// Points PENMOOR_HOME at a fresh temporary folder for its lifetime.
class TemporarySettingsHome {
  public:
    TemporarySettingsHome();
    ~TemporarySettingsHome();
    TemporarySettingsHome(const TemporarySettingsHome&) = delete;
    TemporarySettingsHome& operator=(const TemporarySettingsHome&) = delete;

    QString Path() const { return folder_.path(); }
    std::filesystem::path SettingsFile() const;

  private:
    QTemporaryDir folder_;
};

// Copies the sample project into the folder, without a lock file that a run of the program in the
// source tree may have left, and returns the copy's project file.
std::filesystem::path CopySampleProject(const QTemporaryDir& folder);

// Points the configuration, cache and data folders (XDG_CONFIG_HOME, XDG_CACHE_HOME,
// XDG_DATA_HOME) into a temporary folder for the whole test program, so that what Qt keeps on its
// own (the file dialogs' QtProject.conf) never reaches the real home folder.
void KeepOutOfTheHomeFolder();

// The file's bytes as they are on disk; empty when it cannot be read.
std::string ReadBytes(const std::filesystem::path& file);

// The parent's child of that type and object name, at any depth; nullptr when there is none.
template <class T> T* Child(const QObject& parent, const char* name)
{
    return parent.findChild<T*>(QString::fromLatin1(name));
}

// The object name of the page a page stack (found by its name) shows.
inline QString ShownPage(const QObject& parent, const char* stack)
{
    const auto* pages = Child<QStackedWidget>(parent, stack);
    return pages && pages->currentWidget() ? pages->currentWidget()->objectName() : QString();
}

}  // namespace penmoor::test

#define PENMOOR_UI_TEST_MAIN(TestClass)                                                                                \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        penmoor::test::KeepOutOfTheHomeFolder();                                                                       \
        penmoor::ui::PenmoorApplication application(argc, argv);                                                       \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
