// Writes the source tree that the whole-command harvest benchmark reads, in a folder of its own:
//
//   lxsmp_bench_tree <folder> <files> <lines per file>
//
// - src/NNNN.clw: Clarion sources, and c/NNNN.c the same texts in C (source_blocks.h);
// - Projects.tps and Filelist.tps: the project "Bench" whose file list names every source and
//   whose language file bench.typ is emptied at every run.
// The source manager started in the folder takes it as its data path.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "rt/record_file.h"
#include "source_blocks.h"

namespace {

namespace fs = std::filesystem;

void write_sources(const fs::path& clarion, const fs::path& c, int first_block, int blocks) {
  std::ofstream clw(clarion, std::ios::binary);
  std::ofstream cc(c, std::ios::binary);
  for (int block = first_block; block < first_block + blocks; ++block) lxsm::bench::write_block(clw, cc, block);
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
  const int blocks = std::atoi(argv[3]) / lxsm::bench::lines_per_block;
  fs::create_directories(folder / "src");
  fs::create_directories(folder / "c");
  for (int file = 0; file < files; ++file) {
    const std::string name = std::to_string(1000 + file);
    write_sources(folder / "src" / (name + ".clw"), folder / "c" / (name + ".c"), file * blocks, blocks);
  }
  write_project(folder, files);
  return 0;
}
