/*
 * Hands the command line and the standard streams to runApplication and returns its exit code.
 */
#include <iostream>

#include "app/runner/application.h"

int main(int argc, char** argv) { return app::runApplication(argc, argv, std::cout, std::cerr); }
