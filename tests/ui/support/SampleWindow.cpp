/*
 * Builds the fixture in member order: settings home, prompts and folder first, then the sample
 * copy made in that folder, then the main window on those prompts, which opens the copy; the
 * accessors find its widgets by object name or type.
 */
#include "support/SampleWindow.h"

#include "ui/editor/SceneEditor.h"

#include <QTreeWidget>

namespace penmoor::test {

SampleWindow::SampleWindow() : project_(CopySampleProject(folder_)), window_(std::make_unique<ui::TfrmMain>(prompts_))
{
    window_->LoadProject(QString::fromStdString(project_.string()));
}

SampleWindow::~SampleWindow() = default;

QTreeWidget* SampleWindow::Outline() const
{
    return Child<QTreeWidget>(*window_, "tvProject");
}

ui::SceneEditor* SampleWindow::Editor() const
{
    return window_->findChild<ui::SceneEditor*>();
}

QString SampleWindow::ShownNodePage() const
{
    return ShownPage(*window_, "pcSceneChapterPart");
}

}  // namespace penmoor::test
