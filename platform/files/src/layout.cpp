/*
 * Builds a record layout from a draft and checks it. The fields of the top level (group -1) and of
 * each group must lie end to end and fill their span exactly, and each key's component names
 * become field indexes. Lookups match a label or an external name without regard to case, after
 * stripping the layout's prefix from the name sought. signature renders the layout as text: one
 * line for the size, one for each field and one for each key.
 */
#include "rt/layout.h"

#include <string>

#include "names.h"
#include "rt/letter_case.h"

namespace rt {

namespace {

// Fields of one level (top level or one group) must follow each other without gaps and fill it.
void check_level(const std::vector<FieldDecl>& fields, int group, std::size_t start, std::size_t end) {
  // Walks the fields in declaration order, so a level's fields must be declared in offset order:
  // fields of sizes 4 and 2 at offsets 0 and 4 fill a 6-byte record, while a second field at
  // offset 5 is refused.
  std::size_t next = start;
  for (const FieldDecl& field : fields) {
    if (field.group != group) continue;
    if (field.offset != next) {
      throw LayoutError("field " + field.label + " is not where the declaration puts it");
    }
    // A group at this level advances by its whole size; its members are checked by a separate call
    // for the group.
    next += field.size();
  }
  if (next != end) throw LayoutError("the declared fields do not fill the record");
}

bool numeric(FieldType type) {
  return type != FieldType::Text && type != FieldType::CText && type != FieldType::Group;
}

// The key is taken by value, so that a missing external name and the components can be filled in
// before it is returned.
KeyDecl resolve_key(const Layout& layout, KeyDecl key, const std::vector<std::string>& names) {
  // A key with no external name is known by its label, also in the signature.
  if (key.external_name.empty()) key.external_name = key.label;
  if (names.empty()) throw LayoutError("key " + key.label + " has no components");
  for (const std::string& name : names) {
    const int index = layout.field_index(name);
    if (index < 0) throw LayoutError("key " + key.label + ": no field " + name);
    const FieldDecl& field = layout.fields[index];
    // Each component must be a single field: a group, or a field whose count is not 1, is refused.
    if (field.type == FieldType::Group || field.count != 1) {
      throw LayoutError("key " + key.label + ": " + name + " is a group or an array");
    }
    key.components.push_back(index);
  }
  // Auto-numbering takes exactly one component of a numeric type: a key on one LONG passes, while
  // one on a TEXT field or on two fields is refused.
  if (key.options.autonumber &&
      (key.components.size() != 1 || !numeric(layout.fields[key.components[0]].type))) {
    throw LayoutError("key " + key.label + ": auto-numbering needs one numeric component");
  }
  return key;
}

// A field or key by its label or external name, with or without the prefix, whatever the case.
template <class Decl>
int index_by_name(const std::vector<Decl>& decls, std::string_view name, std::string_view prefix) {
  // The prefix is stripped only from the name sought, so "LTF:NAME" and "name" find the same
  // entry. The first match in declaration order wins, and -1 means none.
  const std::string wanted = names::without_prefix(name, prefix);
  for (std::size_t i = 0; i < decls.size(); ++i) {
    if (equal_ignoring_ascii_case(decls[i].label, wanted) || equal_ignoring_ascii_case(decls[i].external_name, wanted))
      return static_cast<int>(i);
  }
  return -1;
}

std::string_view type_name(FieldType type) {
  switch (type) {
    case FieldType::Text: return "TEXT";
    case FieldType::CText: return "CTEXT";
    case FieldType::Byte: return "BYTE";
    case FieldType::Short: return "SHORT";
    case FieldType::UShort: return "USHORT";
    case FieldType::Long: return "LONG";
    case FieldType::ULong: return "ULONG";
    case FieldType::Date: return "DATE";
    case FieldType::Time: return "TIME";
    case FieldType::Group: return "GROUP";
  }
  // Reached only for a value outside the listed enumerators.
  return "?";
}

}  // namespace

int Layout::field_index(std::string_view name) const { return index_by_name(fields, name, prefix); }

int Layout::key_index(std::string_view name) const { return index_by_name(keys, name, prefix); }

// For example, a LONG field named id with width 4, count 1 at the top level gives "field ID LONG 4
// x1 in -1". Key lines list component field indexes and always say "unique" or "dup".
std::string Layout::signature() const {
  std::string out = "size " + std::to_string(record_size) + "\n";
  for (const FieldDecl& field : fields) {
    out += "field " + ascii_upper(field.external_name) + " " + std::string(type_name(field.type)) +
           " " + std::to_string(field.width) + " x" + std::to_string(field.count) + " in " +
           std::to_string(field.group) + "\n";
  }
  for (const KeyDecl& key : keys) {
    out += "key " + ascii_upper(key.external_name);
    for (int component : key.components) out += " " + std::to_string(component);
    const KeyOptions& o = key.options;
    out += std::string(o.unique ? " unique" : " dup") + (o.nocase ? " nocase" : "") +
           (o.opt ? " opt" : "") + (o.primary ? " primary" : "") + (o.autonumber ? " auto" : "") +
           "\n";
  }
  return out;
}

namespace layout_detail {

// Groups are checked against their own spans before the keys are resolved, since resolve_key looks
// fields up in layout. draft.keys and draft.key_components are read at the same index, so they
// must be the same length.
Layout finish(const Draft& draft, std::size_t record_size) {
  Layout layout;
  layout.prefix = draft.prefix;
  layout.record_size = record_size;
  layout.fields = draft.fields;
  // The top level must cover the record from 0 to record_size.
  check_level(layout.fields, -1, 0, record_size);
  for (std::size_t i = 0; i < layout.fields.size(); ++i) {
    const FieldDecl& field = layout.fields[i];
    if (field.type == FieldType::Group) {
      check_level(layout.fields, static_cast<int>(i), field.offset, field.offset + field.size());
    }
  }
  for (std::size_t i = 0; i < draft.keys.size(); ++i) {
    layout.keys.push_back(resolve_key(layout, draft.keys[i], draft.key_components[i].second));
  }
  return layout;
}

}  // namespace layout_detail

}  // namespace rt
