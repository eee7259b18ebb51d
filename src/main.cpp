// Entry point of the game; the start-up proper lives in the platform's
// application and the game's main class.
#include <cstdio>

int main(int, char**) {
  std::puts("Moravels");
  return 0;
}
