// Converts a float far outside int's range: the sanitizer build must report it.
#include <cstdio>

int main(int argc, char**) {
  volatile float big = 3e9f * static_cast<float>(argc);
  const int n = static_cast<int>(big);
  std::printf("converted to %d unreported\n", n);
  return 0;
}
