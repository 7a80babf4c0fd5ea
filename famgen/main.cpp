// famgen <model> <occ_bitsize> <register file> <basic file> <family file>
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "famgen/Famgen.h"
#include "register/Failure.h"
#include "register/Text.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  try {
    // The model and occ_bitsize texts are copied into the config file, so they
    // are decoded like every text famgen writes; the paths stay the bytes
    // they were given, as the system opens them.
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
      std::string text = argv[i];
      if (i <= 2 && !Text::fromLocale(argv[i], text))
        Failure::stop("argument " + std::to_string(i) + " is not valid text in the locale's encoding");
      arguments.push_back(std::move(text));
    }
    Famgen::run(arguments);
  } catch (const Failure::Error& error) {
    std::string shown;
    if (!Text::toLocale(error.what(), shown)) shown = error.what();
    std::fprintf(stderr, "famgen: %s\n", shown.c_str());
    return 1;
  }
  return 0;
}
