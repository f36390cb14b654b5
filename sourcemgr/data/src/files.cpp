/*
 * Defines the program's data files, each bound to a record layout and a name from a global path
 * or, for CTL and the tag files, one computed through a function. Each thread builds its own set
 * of file and relation managers on its first use of managers(), and the Access and Relate
 * functions return the calling thread's manager for one file. The control file's folder is set by
 * name_control_file or, if never set, taken from the current path the first time the name is
 * needed.
 */
#include "lxsmf/files.h"

#include "lxsmf/data_library.h"
#include "lxsmf/globals.h"
#include "rt/paths.h"
#include "rt/thread.h"

namespace lxsm {

namespace {

std::string& control_folder() {
  // A single static shared by all threads; empty means no folder has been named yet.
  static std::string folder;
  return folder;
}

// The tag files sit in the per-process folder that tag_folder creates.
std::string tag_file_name(std::string_view name) { return tag_folder() + "/" + std::string(name); }

}  // namespace

rt::File<ProjectsRecord> PROJECTS(projects_layout(), rt::name_of(G::PROJECTS));
rt::File<FileListRecord> FILELIST(file_list_layout(), rt::name_of(G::FILELIST));
rt::File<LabelsRecord> LABELS(labels_layout(), rt::name_of(G::LABELS));
lx::CodesFile CODES(lx::codes_layout(), rt::name_of(G::COD));
// The name is asked of control_file_name, so a folder named through name_control_file is used.
lx::CTLFile CTL(lx::ctl_layout(), [] { return control_file_name(); });
lx::DictFile DICTFILE(lx::dict_file_layout(), rt::name_of(G::DCT), {.owner = [] { return lx::dictionary_owner(); }});
lx::LangFile LANGFILE(lx::lang_file_layout(), rt::name_of(G::LANGFILE));
lx::StrFile STRINGS(lx::str_file_layout(), rt::name_of(G::STRINGS));
rt::TextFile<SourceFileRecord> SOURCEFILE(rt::name_of(G::SOU));
rt::File<TagSetRecord> TAGSET_(tag_set_layout(), [] { return tag_file_name("TagSet_.tps"); });
rt::File<TagFileRecord> TAGFILE_(tag_file_layout(), [] { return tag_file_name("TagFile_.tps"); });
rt::File<TagFilePosRecord> TAGFILEPOS_(tag_file_pos_layout(), [] { return tag_file_name("TagFilePos_.tps"); });

void name_control_file(std::string_view folder) { control_folder() = rt::SHORTPATH(folder); }

std::string control_file_name() {
  // If the short path comes back empty, the name becomes "/" followed by the control file name.
  if (control_folder().empty()) name_control_file(rt::PATH());
  std::string name = control_folder();
  // For example "C:\data" becomes "C:\data/" and "x/" stays as it is, before the control file name
  // is appended.
  if (name.empty() || (name.back() != '/' && name.back() != '\\')) name += '/';
  return name + std::string(lx::ctl_file_name);
}

namespace {

struct Managers {
  fw::FileManager access;
  fw::RelationManager relate;

  template <class F>
  void init(F& file, std::string label) {
    // Errors are reported through LXSMF::errors(), the library's own error class when INIT gave
    // none.
    access.Init(file, &LXSMF::errors(), std::move(label));
    // The relation manager is built over the access manager, so access must be initialised first.
    relate.Init(access);
  }
};

// The managers of every file for one thread.
struct ThreadManagers {
  Managers projects, filelist, labels, codes, ctl, dictfile, langfile, strings, sourcefile, tagset,
      tagfile, tagfilepos;

  ThreadManagers() {
    projects.init(PROJECTS, "PROJECTS");
    projects.access.AddKey("KPROID", "Project Id", true);
    projects.access.AddKey("KPROJECT", "Project Name");
    filelist.init(FILELIST, "FILELIST");
    filelist.access.AddKey("KFILEIDNAME", "Project and File Name");
    // Links each project to its file-list rows by PROID; both managers are initialised above
    // before the link is made.
    projects.relate.AddRelation(filelist.relate, {"PROID"}, {"PROID"}, true);
    labels.init(LABELS, "LABELS");
    labels.access.AddKey("KLABEL", "Label");
    codes.init(CODES, "CODES");
    codes.access.AddKey("KCODID", "Code Key", true);
    ctl.init(CTL, "CTL");
    dictfile.init(DICTFILE, "DICTFILE");
    dictfile.access.AddKey("LOOKUPKEY", "Dct:LookupKey");
    langfile.init(LANGFILE, "LANGFILE");
    langfile.access.AddKey("LOOKUPKEY", "LookupKey");
    strings.init(STRINGS, "STRINGS");
    strings.access.AddKey("KSOURCE", "Source");
    // The text file gets no key; it is read and written line by line.
    sourcefile.init(SOURCEFILE, "SOURCEFILE");
    tagset.init(TAGSET_, "TAGSET_");
    tagset.access.AddKey("KSETID", "Tag Set", true);
    tagfile.init(TAGFILE_, "TAGFILE_");
    tagfile.access.AddKey("KTAG", "Tag");
    tagfilepos.init(TAGFILEPOS_, "TAGFILEPOS_");
    tagfilepos.access.AddKey("KTAG", "Tag");
  }
};

// Made when the library loads, so that it outlives the libraries that use it: their detach
// steps at the end of a process still close files through it.
rt::PerThread<ThreadManagers> per_thread_managers;

// A thread's managers are built on its first call, adding every key and the project link then.
ThreadManagers& managers() { return per_thread_managers.get(); }

}  // namespace

namespace Access {
// Each returns the calling thread's file manager, never another thread's.
fw::FileManager& PROJECTS() { return managers().projects.access; }
fw::FileManager& FILELIST() { return managers().filelist.access; }
fw::FileManager& LABELS() { return managers().labels.access; }
fw::FileManager& CODES() { return managers().codes.access; }
fw::FileManager& CTL() { return managers().ctl.access; }
fw::FileManager& DICTFILE() { return managers().dictfile.access; }
fw::FileManager& LANGFILE() { return managers().langfile.access; }
fw::FileManager& STRINGS() { return managers().strings.access; }
fw::FileManager& SOURCEFILE() { return managers().sourcefile.access; }
fw::FileManager& TAGSET_() { return managers().tagset.access; }
fw::FileManager& TAGFILE_() { return managers().tagfile.access; }
fw::FileManager& TAGFILEPOS_() { return managers().tagfilepos.access; }
}  // namespace Access

namespace Relate {
// The relation managers, likewise per thread; PROJECTS carries the link to FILELIST.
fw::RelationManager& PROJECTS() { return managers().projects.relate; }
fw::RelationManager& FILELIST() { return managers().filelist.relate; }
fw::RelationManager& LABELS() { return managers().labels.relate; }
fw::RelationManager& CODES() { return managers().codes.relate; }
fw::RelationManager& CTL() { return managers().ctl.relate; }
fw::RelationManager& DICTFILE() { return managers().dictfile.relate; }
fw::RelationManager& LANGFILE() { return managers().langfile.relate; }
fw::RelationManager& STRINGS() { return managers().strings.relate; }
fw::RelationManager& SOURCEFILE() { return managers().sourcefile.relate; }
fw::RelationManager& TAGSET_() { return managers().tagset.relate; }
fw::RelationManager& TAGFILE_() { return managers().tagfile.relate; }
fw::RelationManager& TAGFILEPOS_() { return managers().tagfilepos.relate; }
}  // namespace Relate

}  // namespace lxsm
