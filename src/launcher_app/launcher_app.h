#pragma once

namespace bd {

// The launcher program: parses its options, starts the launch window in the launcher role and
// runs the event loop (or prints, checks or renders and exits).
int runLauncher(int argc, char **argv);

} // namespace bd
