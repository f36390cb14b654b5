// The source manager's files, each named by its G: variable (read at every OPEN, so changing
// the variable and opening again opens another file), and their file managers: one access
// manager and one relation manager per file and thread, made on the thread's first use.
#pragma once

#include <string>
#include <string_view>

#include "fw/file_manager.h"
#include "lx/shared_layouts.h"
#include "lxsmf/records.h"
#include "rt/record_file.h"
#include "rt/text_file.h"

namespace lxsm {

extern rt::File<ProjectsRecord> PROJECTS;
extern rt::File<FileListRecord> FILELIST;
extern rt::File<LabelsRecord> LABELS;
extern lx::CodesFile CODES;
extern lx::CTLFile CTL;
extern lx::DictFile DICTFILE;  // opened with the dictionary's owner password
extern lx::LangFile LANGFILE;
extern lx::StrFile STRINGS;
extern rt::TextFile<SourceFileRecord> SOURCEFILE;
extern rt::File<TagSetRecord> TAGSET_;
extern rt::File<TagFileRecord> TAGFILE_;
extern rt::File<TagFilePosRecord> TAGFILEPOS_;

// CTL is the file "CTL" of the folder the program started in. It is named from that folder as
// an absolute path, so that windows that change the current directory do not move it; the main
// program names it at start (the default is the current directory when the library loads).
void name_control_file(std::string_view folder);
std::string control_file_name();

// The calling thread's managers; they report to the error object that the data library gives
// them (LXSMF:INIT) until a library's initialise procedure binds them to another.
namespace Access {
fw::FileManager& PROJECTS();
fw::FileManager& FILELIST();
fw::FileManager& LABELS();
fw::FileManager& CODES();
fw::FileManager& CTL();
fw::FileManager& DICTFILE();
fw::FileManager& LANGFILE();
fw::FileManager& STRINGS();
fw::FileManager& SOURCEFILE();
fw::FileManager& TAGSET_();
fw::FileManager& TAGFILE_();
fw::FileManager& TAGFILEPOS_();
}  // namespace Access

// FILELIST is PROJECTS' child (by PROID, deleted with its project); the other files stand alone.
namespace Relate {
fw::RelationManager& PROJECTS();
fw::RelationManager& FILELIST();
fw::RelationManager& LABELS();
fw::RelationManager& CODES();
fw::RelationManager& CTL();
fw::RelationManager& DICTFILE();
fw::RelationManager& LANGFILE();
fw::RelationManager& STRINGS();
fw::RelationManager& SOURCEFILE();
fw::RelationManager& TAGSET_();
fw::RelationManager& TAGFILE_();
fw::RelationManager& TAGFILEPOS_();
}  // namespace Relate

}  // namespace lxsm
