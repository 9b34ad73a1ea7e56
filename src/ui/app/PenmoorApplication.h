#pragma once
// Program start: the application object and the main window's life.

namespace penmoor::ui {

int RunPenmoor(int argc, char** argv);

}  // namespace penmoor::ui
