// Writes the source tree that the whole-command harvest benchmark reads, in a folder of its own:
//
//   lxsmp_bench_tree <folder> <files> <lines per file>
//
// - src/NNNN.clw: Clarion sources, ten lines a block (a window with a prompt, a button with a
//   tip, a list with a format and a string, a comment, a message box with its title, a
//   statement), eight harvested texts a block, 10,000 distinct texts of each kind (no text
//   repeated in every block, which would make xgettext's time grow with the square of its
//   occurrences);
// - c/NNNN.c: the same texts in C, each in a _() call, for xgettext -k_;
// - Projects.tps and Filelist.tps: the project "Bench" whose file list names every source and
//   whose language file bench.typ is emptied at every run.
// The source manager started in the folder takes it as its data path.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "lxsm/files.h"
#include "lxsm/globals.h"
#include "rt/record_file.h"

namespace {

namespace fs = std::filesystem;

constexpr int lines_per_block = 10;
constexpr int variants = 10000;

void write_sources(const fs::path& clarion, const fs::path& c, int first_block, int blocks) {
  std::ofstream clw(clarion, std::ios::binary);
  std::ofstream cc(c, std::ios::binary);
  for (int block = first_block; block < first_block + blocks; ++block) {
    const std::string k = std::to_string(block % variants);
    const std::string n = std::to_string(block);
    clw << "Window" << n << " WINDOW('Window " << k << "'),AT(,,200,100),FONT('Arial',8),GRAY\r\n"
        << "  PROMPT('&Name " << k << ":'),AT(8,8),USE(?Prompt" << n << ")\r\n"
        << "  ENTRY(@s20),AT(60,8),USE(Loc:Name" << n << ")\r\n"
        << "  BUTTON('&Save " << k << "'),AT(8,40),USE(?OK" << n << "),TIP('Save record " << k << "')\r\n"
        << "  LIST,AT(8,60,180,30),USE(?List" << n << "),FORMAT('80L(2)|M~Column " << k << "~@s20@'),FROM(Q)\r\n"
        << "  STRING('Total " << k << "'),AT(8,92)\r\n"
        << "END\r\n"
        << "! The record of block " << n << " is saved\r\n"
        << "  MESSAGE('Record " << k << " was saved','Title " << k << "')\r\n"
        << "  X" << n << " = Y + 1\r\n";
    cc << "static void window_" << n << "(void) {\n"
       << "  show_window(_(\"Window " << k << "\"));\n"
       << "  show_prompt(_(\"&Name " << k << ":\"));\n"
       << "  int x = 0;\n"
       << "  show_button(_(\"&Save " << k << "\"), _(\"Save record " << k << "\"));\n"
       << "  show_list(_(\"Column " << k << "\"));\n"
       << "  show_string(_(\"Total " << k << "\"));\n"
       << "  /* The record of block " << n << " is saved */\n"
       << "  message(_(\"Record " << k << " was saved\"), _(\"Title " << k << "\"));\n"
       << "}\n";
  }
}

template <class R>
void create(rt::File<R>& file) {
  rt::CREATE(file);
  rt::OPEN(file);
  if (rt::ERRORCODE() != 0) {
    std::cerr << "lxsmp_bench_tree: " << rt::ERROR() << "\n";
    std::exit(1);
  }
}

// The project and its file list, in the folder's data files.
void write_project(const fs::path& folder, int files) {
  lxsm::G::PROJECTS = (folder / "Projects.tps").string();
  lxsm::G::FILELIST = (folder / "Filelist.tps").string();
  create(lxsm::PROJECTS);
  lxsm::PROJECTS.clear();
  lxsm::PROJECTS->PROJECT = "Bench";
  lxsm::PROJECTS->RESOURCEFILENAME = "bench.typ";
  lxsm::PROJECTS->CLEARFILE = 1;
  rt::ADD(lxsm::PROJECTS);
  const std::int32_t project = lxsm::PROJECTS->PROID;
  rt::CLOSE(lxsm::PROJECTS);
  create(lxsm::FILELIST);
  rt::STREAM(lxsm::FILELIST);
  for (int file = 0; file < files; ++file) {
    lxsm::FILELIST.clear();
    lxsm::FILELIST->PROID = project;
    lxsm::FILELIST->FILENAME = "src/" + std::to_string(1000 + file) + ".clw";
    lxsm::FILELIST->SOURCEFILE = 1;
    rt::ADD(lxsm::FILELIST);
  }
  rt::CLOSE(lxsm::FILELIST);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: lxsmp_bench_tree <folder> <files> <lines per file>\n";
    return 2;
  }
  const fs::path folder = fs::absolute(argv[1]);
  const int files = std::atoi(argv[2]);
  const int blocks = std::atoi(argv[3]) / lines_per_block;
  fs::create_directories(folder / "src");
  fs::create_directories(folder / "c");
  for (int file = 0; file < files; ++file) {
    const std::string name = std::to_string(1000 + file);
    write_sources(folder / "src" / (name + ".clw"), folder / "c" / (name + ".c"), file * blocks, blocks);
  }
  write_project(folder, files);
  return 0;
}
