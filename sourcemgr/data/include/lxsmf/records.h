// The record layouts of the source manager's own files: projects, their file lists, the user
// labels of the source import, the text file read and written line by line, and the tag files.
// The shared layouts (Codes, CTL, DictFile, LangFile, StrFile) are the translation library's.
#pragma once

#include <cstdint>

#include "rt/text.h"

namespace rt {
class Layout;
}

namespace lxsm {

#pragma pack(push, 1)

// PROJECTS (prefix PRO): a set of source files and the language file they are harvested into.
struct ProjectsRecord {
  std::int32_t PROID = 0;  // numbered automatically
  rt::text<20> PROJECT;
  rt::text<64> RESOURCEFILENAME;  // the project's language file
  std::uint8_t TAGGEDFILES = 0;   // 1 = only tagged files are harvested
  std::uint8_t CLEARFILE = 0;     // 1 = the language file is emptied first
  std::int16_t TAGGEDLANGUAGES = 0;
  rt::ctext<65> RESERVED;  // carried by the browses, never shown
  std::uint32_t FLAGS = 0;  // ProjectFlag bits
};

// FILELIST (prefix FIL): one file of a project.
struct FileListRecord {
  std::int32_t PROID = 0;  // the owning project
  rt::text<64> FILENAME;   // path and name
  rt::text<60> DESCRIPTION;
  std::uint8_t TAG = 0;         // 1 = tagged
  std::uint8_t SOURCEFILE = 0;  // 1 = source code, 0 = a text language file (TLF)
};

// LABELS (prefix LAB): a label whose literal texts the source import types or leaves out.
struct LabelsRecord {
  rt::text<80> LABEL;
  std::uint32_t FLAGS = 0;  // LabelFlag bits
  rt::ctext<20> TYPE;       // an entry type name
};

// SOURCEFILE (prefix SOU): one line of a text file.
struct SourceFileRecord {
  rt::text<275> STR;
};

// TAGSET_ (prefix TGS): a set of tags, and TAGFILE_ (TGF) and TAGFILEPOS_ (TGP): the records
// tagged in a set, by record number and by position.
struct TagSetRecord {
  std::int32_t SETID = 0;  // numbered automatically
  rt::text<40> PROCEDURE;
};
struct TagFileRecord {
  std::int32_t SETID = 0;
  std::int32_t POINTER = 0;
};
struct TagFilePosRecord {
  std::int32_t SETID = 0;
  rt::text<256> POSITION;
};

#pragma pack(pop)

static_assert(sizeof(ProjectsRecord) == 161);
static_assert(sizeof(FileListRecord) == 130);
static_assert(sizeof(LabelsRecord) == 104);

namespace ProjectFlag {
// Pictures of list-box formats are harvested ("Extract Pictures from Format Strings").
inline constexpr std::uint32_t ExtractPictures = 0x20;
}  // namespace ProjectFlag

namespace LabelFlag {
// The label's texts are not harvested at all ("Exclude All Types For This Label").
inline constexpr std::uint32_t ExcludeAllTypes = 0x1;
}  // namespace LabelFlag

const rt::Layout& projects_layout();
const rt::Layout& file_list_layout();
const rt::Layout& labels_layout();
const rt::Layout& tag_set_layout();
const rt::Layout& tag_file_layout();
const rt::Layout& tag_file_pos_layout();

}  // namespace lxsm
