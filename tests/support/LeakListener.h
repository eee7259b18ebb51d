#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

namespace testing_support {

// Fails a test that leaves live objects in one of the program's registries once its fixture is gone,
// then empties them so that the next test of the run starts clean.
class LeakListener : public ::testing::EmptyTestEventListener {
 public:
  struct Registry {
    std::string what;                                // what is left behind, as the failure names it
    std::function<std::vector<std::string>()> live;  // a short description of each live object
    std::function<void()> clear;
  };
  explicit LeakListener(std::vector<Registry> registries) : registries_(std::move(registries)) {}

  void OnTestEnd(const ::testing::TestInfo& test) override;

 private:
  std::vector<Registry> registries_;
};

// The readable name of the object's dynamic type.
std::string typeName(const std::type_info& type);

// The platform's registries: the main animation clock and the application clock.
std::vector<LeakListener::Registry> platformRegistries();

// Runs every test with the listener watching the registries.
int runTests(int argc, char** argv, std::vector<LeakListener::Registry> registries);

}  // namespace testing_support
