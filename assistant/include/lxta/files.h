// LXTA's declarations of the dictionary file and the source file of the string import, and the
// file managers each thread keeps for them.
#pragma once

#include "fw/file_manager.h"
#include "lx/shared_layouts.h"
#include "rt/text.h"
#include "rt/text_file.h"

namespace lxta {

// SourceFile (SOU:): a source file read line by line for the string import.
struct SourceFileRecord {
  rt::text<255> STR;
};
using SourceFileType = rt::TextFile<SourceFileRecord>;

// The files, named by G:DICTFILE and G:SOURCEFILE; the dictionary opens with its owner password.
lx::DictFile& DictFile();
SourceFileType& SourceFile();

// The calling thread's file managers, and the dictionary's relation manager (the file alone:
// it has no related files) through which windows open it and forms save it.
struct FileManagers {
  fw::FileManager DictFile;
  fw::FileManager SourceFile;
  fw::RelationManager RelateDictFile;
};
FileManagers& Access();

// Sets up the calling thread's managers: the dictionary's is created when missing, the source
// file's is not; both open read-write, deny write, and report errors under the file's label.
void FileManagersInit();
void FileManagersKill();

}  // namespace lxta
