#pragma once

namespace bd {

// The designer program: parses its options, shows the control window and the background window
// for the program folder and runs the event loop.
int runDesigner(int argc, char **argv);

} // namespace bd
