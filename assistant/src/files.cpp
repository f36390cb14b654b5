/*
 * Gives shared, lazily built file objects for the dictionary and the source file, plus per-thread
 * file managers over them. Each thread calls FileManagersInit to set up its own managers on the
 * same file objects, and FileManagersKill to release them. The dictionary manager also gets its
 * lookup key and a relation manager, which is killed first.
 */
#include "lxta/files.h"

#include "lx/error_class.h"
#include "lxta/globals.h"
#include "rt/record_file.h"
#include "rt/thread.h"

namespace lxta {

namespace {

constexpr int ReadWriteDenyWrite = rt::ReadWrite | rt::DenyWrite;

rt::PerThread<FileManagers>& managers() {
  static rt::PerThread<FileManagers> per_thread;
  return per_thread;
}

}  // namespace

lx::DictFile& DictFile() {
  static lx::DictFile file(lx::dict_file_layout(), rt::name_of(G::DICTFILE),
                           {.owner = [] { return lx::dictionary_owner(); }});
  return file;
}

SourceFileType& SourceFile() {
  static SourceFileType file(rt::name_of(G::SOURCEFILE));
  return file;
}

FileManagers& Access() { return managers().get(); }

void FileManagersInit() {
  FileManagers& m = Access();
  m.DictFile.Init(DictFile(), &lx::GlobalErrors, "DictFile");
  m.DictFile.AddKey("LOOKUPKEY", "Dct:LookupKey");
  m.DictFile.OpenMode = ReadWriteDenyWrite;
  m.RelateDictFile.Init(m.DictFile);
  m.SourceFile.Init(SourceFile(), &lx::GlobalErrors, "SourceFile");
  m.SourceFile.OpenMode = ReadWriteDenyWrite;
  // The source file must already exist, because its manager does not create it.
  m.SourceFile.Create = false;
}

void FileManagersKill() {
  FileManagers& m = Access();
  m.RelateDictFile.Kill();
  m.DictFile.Kill();
  m.SourceFile.Kill();
}

}  // namespace lxta
