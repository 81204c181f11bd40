/*
 * Hands the command line to the launcher and returns its exit code.
 */
#include "launcher_app/launcher_app.h"

int main(int argc, char **argv)
{
    return bd::runLauncher(argc, argv);
}
