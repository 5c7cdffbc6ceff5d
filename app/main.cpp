// The executable: plays the game in a window or headless, and carries the content and profile tools.

#include "engine/core/application.h"

int main() {
    ls::Application app;
    app.RunFrames(1);
    return 0;
}
