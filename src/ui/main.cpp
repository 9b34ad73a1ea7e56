// Penmoor: the desktop program. Builds the application and the main window over the ui library.
#include "ui/app/PenmoorApplication.h"

int main(int argc, char** argv)
{
    return penmoor::ui::RunPenmoor(argc, argv);
}
