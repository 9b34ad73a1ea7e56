#include "ui/app/PenmoorApplication.h"

#include <QApplication>
#include <QMainWindow>

namespace penmoor::ui {

int RunPenmoor(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Penmoor"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Penmoor"));
    window.resize(1017, 686);
    window.show();
    return QApplication::exec();
}

}  // namespace penmoor::ui
