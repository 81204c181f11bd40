/*
 * Hands the command line to the designer and returns its exit code.
 */
#include "designer_app/designer_app.h"

int main(int argc, char **argv)
{
    return bd::runDesigner(argc, argv);
}
