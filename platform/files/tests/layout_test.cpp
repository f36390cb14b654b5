/*
 * Checks that LayoutBuilder turns a packed struct and a field-by-field declaration into a Layout.
 * The layout's fields carry byte offsets, types, widths, array counts and the index of the group
 * that holds them, and its keys name their component fields by index. Lookups of fields and keys
 * accept the prefix or not, in any letter case. A layout's signature follows the stored names and
 * key attributes, not the prefix or labels. build throws LayoutError when a declaration disagrees
 * with the struct.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "rt/layout.h"
#include "sample_layouts.h"

namespace {

using rt::FieldType;
using rt::LayoutBuilder;
using sample::LangRecord;

#pragma pack(push, 1)
// Two text<20> members with no padding, so the group is 40 bytes wide.
struct Buttons {
  rt::text<20> OK;
  rt::text<20> CANCEL;
};
// Packed to one byte, so each field starts where the one before ends and sizeof is 4 + 9 + 12 × 13
// + 40 + 1 = 210, the value record_size must equal.
struct EnvLike {
  std::int32_t ID;
  rt::ctext<9> LCID;
  rt::text<13> MONTHS[12];
  Buttons BUTTONGROUP;
  std::uint8_t FLAG;
};
#pragma pack(pop)

// The defaults give a unique, OPT, auto-numbered key on ID. The refusal test passes other
// components and options to make build throw.
rt::Layout env_like(std::vector<std::string> key_components = {"ENV:ID"},
                    rt::KeyOptions key_options = {.unique = true, .opt = true, .autonumber = true}) {
  return LayoutBuilder<EnvLike>("ENV")
      .field("ID", &EnvLike::ID)
      .field("LCID", &EnvLike::LCID)
      .field("MONTHS", &EnvLike::MONTHS)
      .group<Buttons>("BUTTONGROUP", &EnvLike::BUTTONGROUP,
                      [](LayoutBuilder<Buttons>& g) {
                        // The group's fields are declared on a nested builder over Buttons, yet
                        // their offsets come out relative to the outer record: OKBUTTON is at 169,
                        // not 0.
                        g.field("OKBUTTON", &Buttons::OK).field("CANCELBUTTON", &Buttons::CANCEL);
                      })
      .field("FLAG", &EnvLike::FLAG)
      .key("KID", std::move(key_components), key_options)
      .build();
}

TEST(Layout, FieldsCarryOffsetsTypesWidthsAndArrays) {
  const rt::Layout layout = env_like();
  ASSERT_EQ(layout.record_size, sizeof(EnvLike));
  struct Expected {
    const char* name;
    FieldType type;
    std::size_t offset, width, count;
    int group;
  };
  // MONTHS starts at 4 + 9 = 13, and its twelve 13-byte texts end at 13 + 156 = 169, where the
  // group starts. The group's members carry group 3, the index of BUTTONGROUP in fields, and FLAG
  // follows the 40-byte group at 209.
  const Expected expected[] = {
      {"ID", FieldType::Long, 0, 4, 1, -1},
      {"LCID", FieldType::CText, 4, 9, 1, -1},
      {"MONTHS", FieldType::Text, 13, 13, 12, -1},
      {"BUTTONGROUP", FieldType::Group, 169, 40, 1, -1},
      {"OKBUTTON", FieldType::Text, 169, 20, 1, 3},
      {"CANCELBUTTON", FieldType::Text, 189, 20, 1, 3},
      {"FLAG", FieldType::Byte, 209, 1, 1, -1},
  };
  ASSERT_EQ(layout.fields.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].name);
    const rt::FieldDecl& field = layout.fields[i];
    EXPECT_EQ(field.label, expected[i].name);
    EXPECT_EQ(field.type, expected[i].type);
    EXPECT_EQ(field.offset, expected[i].offset);
    EXPECT_EQ(field.width, expected[i].width);
    EXPECT_EQ(field.count, expected[i].count);
    EXPECT_EQ(field.group, expected[i].group);
  }
}

TEST(Layout, NamesAreFoundWithOrWithoutPrefixWhateverTheirCase) {
  const rt::Layout layout = sample::lang_layout();
  EXPECT_EQ(layout.field_index("LTF:LOOKUP"), 0);
  EXPECT_EQ(layout.field_index("Ltf:EntryType"), 4);
  EXPECT_EQ(layout.field_index("lookup"), 0);
  // An unknown name gives -1 rather than throwing.
  EXPECT_EQ(layout.field_index("NOSUCH"), -1);
  EXPECT_EQ(layout.key_index("LTF:LookupKey"), 0);
  EXPECT_EQ(layout.key_index("LOOKUPKEY"), 0);
  // Components are kept as field indexes: 0 is LOOKUP and 4 is ENTRYTYPE.
  EXPECT_EQ(layout.keys[0].components, (std::vector<int>{0, 4}));
}

TEST(Layout, SameLayoutUnderAnotherPrefixAndLabelsHasTheSameSignature) {
  // Another declaration of the same format: other prefix, other labels, same external names.
  const rt::Layout other = LayoutBuilder<LangRecord>("LX_")
                               .field("SOURCE", &LangRecord::LOOKUP, "Lookup")
                               .field("LUHOTKEY", &LangRecord::LUHOTKEY)
                               .field("REPLACEMENT", &LangRecord::REPLACEMENT)
                               .field("REPHOTKEY", &LangRecord::REPHOTKEY)
                               .field("TYPE", &LangRecord::ENTRYTYPE, "EntryType")
                               .key("KSOURCE", {"SOURCE", "TYPE"}, {.unique = true}, "", "LookupKey")
                               .build();
  // The third field argument and the key's last argument give the same external names as
  // lang_layout's, so the signatures match although prefix and labels differ. A prefix alone
  // changes nothing either.
  EXPECT_EQ(other.signature(), sample::lang_layout().signature());
  EXPECT_EQ(sample::lang_layout("TYP").signature(), sample::lang_layout().signature());
}

TEST(Layout, ADifferentKeyAttributeOrFieldNameChangesTheSignature) {
  const rt::Layout nocase = LayoutBuilder<LangRecord>("LTF")
                                .field("LOOKUP", &LangRecord::LOOKUP, "Lookup")
                                .field("LUHOTKEY", &LangRecord::LUHOTKEY)
                                .field("REPLACEMENT", &LangRecord::REPLACEMENT)
                                .field("REPHOTKEY", &LangRecord::REPHOTKEY)
                                .field("ENTRYTYPE", &LangRecord::ENTRYTYPE, "EntryType")
                                .key("LOOKUPKEY", {"LOOKUP", "ENTRYTYPE"}, {.unique = true, .nocase = true})
                                .build();
  // Only the key's nocase attribute differs from lang_layout here.
  EXPECT_NE(nocase.signature(), sample::lang_layout().signature());
  // Stored names compare without regard to case, so only another name differs.
  const rt::Layout renamed = LayoutBuilder<LangRecord>("LTF")
                                 .field("SOURCE", &LangRecord::LOOKUP)
                                 .field("LUHOTKEY", &LangRecord::LUHOTKEY)
                                 .field("REPLACEMENT", &LangRecord::REPLACEMENT)
                                 .field("REPHOTKEY", &LangRecord::REPHOTKEY)
                                 .field("ENTRYTYPE", &LangRecord::ENTRYTYPE, "EntryType")
                                 .key("LOOKUPKEY", {"SOURCE", "ENTRYTYPE"}, {.unique = true})
                                 .build();
  // The first field is declared as SOURCE without the "Lookup" name, and the key names it that
  // way.
  EXPECT_NE(renamed.signature(), sample::lang_layout().signature());
}

TEST(Layout, DeclarationsThatDoNotMatchTheStructAreRefused) {
  // A field left out, fields out of order, a key on an unknown field or an array,
  // auto-numbering on a text.
  auto missing = [] {
    // Declares one of LangRecord's five fields, so the declaration does not cover the struct.
    return LayoutBuilder<LangRecord>("L").field("LOOKUP", &LangRecord::LOOKUP).build();
  };
  // All five fields are present, but the first two are swapped against the struct's order.
  auto out_of_order = [] {
    return LayoutBuilder<LangRecord>("L")
        .field("LUHOTKEY", &LangRecord::LUHOTKEY)
        .field("LOOKUP", &LangRecord::LOOKUP)
        .field("REPLACEMENT", &LangRecord::REPLACEMENT)
        .field("REPHOTKEY", &LangRecord::REPHOTKEY)
        .field("ENTRYTYPE", &LangRecord::ENTRYTYPE)
        .build();
  };
  EXPECT_THROW(missing(), rt::LayoutError);
  EXPECT_THROW(out_of_order(), rt::LayoutError);
  // A key on a field that does not exist, a key on the MONTHS array, and auto-numbering on a ctext
  // all throw. A key mixing a group member with a top-level field builds.
  EXPECT_THROW(env_like({"NOSUCH"}, {}), rt::LayoutError);
  EXPECT_THROW(env_like({"MONTHS"}, {}), rt::LayoutError);
  EXPECT_THROW(env_like({"LCID"}, {.autonumber = true}), rt::LayoutError);
  EXPECT_NO_THROW(env_like({"OKBUTTON", "FLAG"}, {}));
}

}  // namespace
