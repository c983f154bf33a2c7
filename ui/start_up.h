#pragma once
// What main does around its window: before the window is built, Qt's own texts in Russian and the
// UI scale from the primary screen; after it, showing it for the width of that screen.

#include <functional>

class MainWindow;
class QApplication;
class QWidget;

// The whole program: the application, prepare_application, the main window, show_main_window,
// then the event loop until the window closes; its exit code. `on_shown` runs once the window is
// shown, before the loop starts (a test runs itself from there).
int run_configurator(int& argc, char** argv, const std::function<void(MainWindow&)>& on_shown = {});

// Everything before the first window: the Qt translation, then the UI scale, which widgets read
// while they are built. False when Qt's translation is not installed (its texts stay English).
bool prepare_application(QApplication& app);

// Shows the window as show_for_desktop decides for the primary screen's width.
void show_main_window(QWidget& window);
