#include <cstdio>

int main(int argc, char** argv) {
  std::fprintf(stderr, "vellumdrifter: no command yet\n");
  return 2;
}
