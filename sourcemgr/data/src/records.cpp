/*
 * Builds the record layouts for the source manager's files. Each function names a record type's
 * fields and binds them to its members, gives the layout a prefix, and declares its keys with
 * their flags and descriptions. Each layout is a function-local static, so it is built on the
 * first call and every caller gets the same object by reference. Key field lists refer to fields
 * by the text names given in field() above them.
 */
#include "lxsmf/records.h"

#include "rt/layout.h"

namespace lxsm {

// KPROID is the primary key and is autonumbered. KPROJECT is unique and compared without case, so
// two project names that differ only in case collide under it.
const rt::Layout& projects_layout() {
  using R = ProjectsRecord;
  // The static local is initialised once, in a thread-safe way under C++ rules; later calls skip
  // the builder.
  static const rt::Layout layout =
      rt::LayoutBuilder<R>("PRO")
          .field("PROID", &R::PROID)
          .field("PROJECT", &R::PROJECT)
          .field("RESOURCEFILENAME", &R::RESOURCEFILENAME)
          .field("TAGGEDFILES", &R::TAGGEDFILES)
          .field("CLEARFILE", &R::CLEARFILE)
          .field("TAGGEDLANGUAGES", &R::TAGGEDLANGUAGES)
          .field("RESERVED", &R::RESERVED)
          .field("FLAGS", &R::FLAGS)
          .key("KPROID", {"PROID"}, {.unique = true, .primary = true, .autonumber = true}, "Project Id")
          .key("KPROJECT", {"PROJECT"}, {.unique = true, .nocase = true}, "Project Name")
          .build();
  return layout;
}

// KFILEIDNAME pairs PROID with FILENAME, so a file name needs to be unique only within its
// project, compared without case. KTAG sets no unique flag.
const rt::Layout& file_list_layout() {
  using R = FileListRecord;
  static const rt::Layout layout =
      rt::LayoutBuilder<R>("FIL")
          .field("PROID", &R::PROID)
          .field("FILENAME", &R::FILENAME)
          .field("DESCRIPTION", &R::DESCRIPTION)
          .field("TAG", &R::TAG)
          .field("SOURCEFILE", &R::SOURCEFILE)
          .key("KFILEIDNAME", {"PROID", "FILENAME"}, {.unique = true, .nocase = true}, "Project and File Name")
          .key("KTAG", {"TAG"}, {}, "Tagged Files")
          .build();
  return layout;
}

const rt::Layout& labels_layout() {
  using R = LabelsRecord;
  static const rt::Layout layout = rt::LayoutBuilder<R>("LAB")
                                       .field("LABEL", &R::LABEL)
                                       .field("FLAGS", &R::FLAGS)
                                       .field("TYPE", &R::TYPE)
                                       .key("KLABEL", {"LABEL"}, {.unique = true, .nocase = true}, "Label")
                                       .build();
  return layout;
}

// SETID is autonumbered here. The tag file and tag position layouts below carry the same SETID
// field to point back at their set.
const rt::Layout& tag_set_layout() {
  using R = TagSetRecord;
  static const rt::Layout layout =
      rt::LayoutBuilder<R>("TGS")
          .field("SETID", &R::SETID)
          .field("PROCEDURE", &R::PROCEDURE)
          .key("KSETID", {"SETID"}, {.unique = true, .primary = true, .autonumber = true}, "Tag Set")
          .build();
  return layout;
}

// KTAG is unique on the pair, so one set holds each POINTER at most once.
const rt::Layout& tag_file_layout() {
  using R = TagFileRecord;
  static const rt::Layout layout = rt::LayoutBuilder<R>("TGF")
                                       .field("SETID", &R::SETID)
                                       .field("POINTER", &R::POINTER)
                                       .key("KTAG", {"SETID", "POINTER"}, {.unique = true}, "Tag")
                                       .build();
  return layout;
}

// The same rule applies as for tag files, with POSITION in place of POINTER.
const rt::Layout& tag_file_pos_layout() {
  using R = TagFilePosRecord;
  static const rt::Layout layout = rt::LayoutBuilder<R>("TGP")
                                       .field("SETID", &R::SETID)
                                       .field("POSITION", &R::POSITION)
                                       .key("KTAG", {"SETID", "POSITION"}, {.unique = true}, "Tag")
                                       .build();
  return layout;
}

}  // namespace lxsm
