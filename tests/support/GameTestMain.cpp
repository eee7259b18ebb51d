#include "GameRegistries.h"
#include "HeadlessSetup.h"

int main(int argc, char** argv) {
  // Before any test changes them.
  moravels::headless::captureStartValues();
  return testing_support::runTests(argc, argv, testing_support::gameRegistries());
}
