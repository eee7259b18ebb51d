/*
 * Runs the tests, watching only the platform's registries for leaks.
 */
#include "LeakListener.h"

int main(int argc, char** argv) { return testing_support::runTests(argc, argv, testing_support::platformRegistries()); }
