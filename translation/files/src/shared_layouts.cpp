/*
 * Defines the record layouts of five files, each through an accessor that builds its rt::Layout on
 * the first call into a function-local static and returns a reference to that one object on every
 * later call. A builder takes a three-letter name, then each field's name and record member in
 * order, then the keys. Each key is declared over field names already given and carries its
 * options. build() ends the chain.
 */
#include "lx/shared_layouts.h"

#include "rt/layout.h"

namespace lx {

const rt::Layout& dict_file_layout() {
  using R = DictFileRecord;
  // Because LANGUAGE leads LOOKUPKEY and the key is unique, the same lookup text may appear once
  // in each language.
  static const rt::Layout layout =
      rt::LayoutBuilder<R>("DCT")
          .field("LANGUAGE", &R::LANGUAGE)
          .field("LOOKUP", &R::LOOKUP)
          .field("LUHOTKEY", &R::LUHOTKEY)
          .field("REPLACEMENT", &R::REPLACEMENT)
          .field("REPHOTKEY", &R::REPHOTKEY)
          .field("ADDED", &R::ADDED)
          .key("LOOKUPKEY", {"LANGUAGE", "LOOKUP"}, {.unique = true, .opt = true}, "Dct:LookupKey")
          .build();
  return layout;
}

const rt::Layout& codes_layout() {
  using R = CodesRecord;
  // KCODID, over CODEID, is the primary key and is numbered automatically; KTAG and KCODE compare
  // without case and are not marked unique.
  static const rt::Layout layout =
      rt::LayoutBuilder<R>("COD")
          .field("CODEID", &R::CODEID)
          .field("CODEX", &R::CODEX, "Code")
          .field("TAG", &R::TAG)
          .field("DESCRIPTIONS", &R::DESCRIPTIONS)
          .key("KCODID", {"CODEID"},
               {.unique = true, .opt = true, .primary = true, .autonumber = true}, "Code Key")
          .key("KTAG", {"TAG"}, {.nocase = true, .opt = true}, "Tagged codes")
          .key("KCODE", {"CODEX"}, {.nocase = true, .opt = true}, "by Code")
          .build();
  return layout;
}

const rt::Layout& ctl_layout() {
  using R = CTLRecord;
  static const rt::Layout layout = rt::LayoutBuilder<R>("CTL")
                                       .field("USRID", &R::USRID)
                                       .field("PATHTOFILES", &R::PATHTOFILES)
                                       .field("FLAGS", &R::FLAGS)
                                       .field("COLLATINGSTRING", &R::COLLATINGSTRING)
                                       .field("CODEIDLANGTOEDIT", &R::CODEIDLANGTOEDIT)
                                       .field("CODEID", &R::CODEID)
                                       .field("PROJECTID", &R::PROJECTID)
                                       .build();
  return layout;
}

const rt::Layout& str_file_layout() {
  using R = StrFileRecord;
  static const rt::Layout layout =
      rt::LayoutBuilder<R>("STR")
          .field("SOURCE", &R::SOURCE)
          .field("REPLACEMENT", &R::REPLACEMENT)
          .key("KSOURCE", {"SOURCE"}, {.unique = true, .opt = true, .primary = true})
          .build();
  return layout;
}

const rt::Layout& lang_file_layout() {
  using R = LangFileRecord;
  // LOOKUPKEY pairs LOOKUP with ENTRYTYPE, so one lookup text may stand once for each entry type;
  // unlike the other keys, it is not marked opt.
  static const rt::Layout layout =
      rt::LayoutBuilder<R>("LTF")
          .field("LOOKUP", &R::LOOKUP, "Lookup")
          .field("LUHOTKEY", &R::LUHOTKEY)
          .field("REPLACEMENT", &R::REPLACEMENT)
          .field("REPHOTKEY", &R::REPHOTKEY)
          .field("ENTRYTYPE", &R::ENTRYTYPE, "EntryType")
          .key("LOOKUPKEY", {"LOOKUP", "ENTRYTYPE"}, {.unique = true}, "", "LookupKey")
          .build();
  return layout;
}

}  // namespace lx
