/*
 * Hands the command line to run_configurator and returns its exit code.
 */
#include "ui/start_up.h"

int main(int argc, char* argv[])
{
    return run_configurator(argc, argv);
}
