// Writes the pictures the programs ship into a folder: KESTRUM.JPG and Globe.gif.
#include <cstdio>
#include <string>

#include "src/project_pictures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  if (!rt::write_jpeg(rt::splash_picture(), folder + "/KESTRUM.JPG") ||
      !rt::write_globe_gif(folder + "/Globe.gif")) {
    std::fprintf(stderr, "cannot write the pictures into %s\n", folder.c_str());
    return 1;
  }
  return 0;
}
