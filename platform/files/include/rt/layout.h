// Declared record layouts: the fields of a packed record struct in declared order, with their
// types, widths and external names, and the keys over them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "rt/text.h"

namespace rt {

enum class FieldType { Text, CText, Byte, Short, UShort, Long, ULong, Date, Time, Group };

struct FieldDecl {
  std::string label;          // without the file's prefix, as declared
  std::string external_name;  // the name stored in the file: the external name, else the label
  FieldType type = FieldType::Text;
  std::size_t offset = 0;
  std::size_t width = 0;  // bytes of one element
  std::size_t count = 1;  // elements of an array; 1 for a plain field
  int group = -1;         // index of the enclosing group, -1 at the top level

  std::size_t size() const { return width * count; }
};

struct KeyOptions {
  bool unique = false;
  bool nocase = false;
  bool opt = false;  // records whose key fields are all blank (or zero) stay out of the key
  bool primary = false;
  bool autonumber = false;  // a single numeric component numbered by ADD when it is zero
};

struct KeyDecl {
  std::string label;
  std::string external_name;
  std::string description;
  std::vector<int> components;  // field indexes
  KeyOptions options;
};

// Thrown for a declaration that does not match its record struct (a programming error).
class LayoutError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class Layout {
 public:
  std::string prefix;
  std::size_t record_size = 0;
  std::vector<FieldDecl> fields;
  std::vector<KeyDecl> keys;

  // By label or external name, with or without the prefix, whatever the letter case; -1 if none.
  int field_index(std::string_view name) const;
  int key_index(std::string_view name) const;
  // What the file stores and OPEN compares: types, widths, stored names and key attributes.
  // Labels and prefixes are not part of it, so declarations under other prefixes match.
  std::string signature() const;
};

namespace layout_detail {

template <class T>
struct FieldTraits;
template <std::size_t N>
struct FieldTraits<text<N>> {
  static constexpr FieldType type = FieldType::Text;
};
template <std::size_t N>
struct FieldTraits<ctext<N>> {
  static constexpr FieldType type = FieldType::CText;
};
template <>
struct FieldTraits<std::uint8_t> {
  static constexpr FieldType type = FieldType::Byte;
};
template <>
struct FieldTraits<std::int16_t> {
  static constexpr FieldType type = FieldType::Short;
};
template <>
struct FieldTraits<std::uint16_t> {
  static constexpr FieldType type = FieldType::UShort;
};
template <>
struct FieldTraits<std::int32_t> {
  static constexpr FieldType type = FieldType::Long;
};
template <>
struct FieldTraits<std::uint32_t> {
  static constexpr FieldType type = FieldType::ULong;
};

struct Draft {
  std::string prefix;
  std::vector<FieldDecl> fields;
  std::vector<KeyDecl> keys;
  std::vector<std::pair<std::string, std::vector<std::string>>> key_components;
};

Layout finish(const Draft& draft, std::size_t record_size);

template <class R, class M>
std::size_t offset_of(M R::*member) {
  static const R probe{};
  return static_cast<std::size_t>(reinterpret_cast<const char*>(&(probe.*member)) -
                                  reinterpret_cast<const char*>(&probe));
}

}  // namespace layout_detail

// Declares the fields of the packed struct R in order, then its keys:
//   LayoutBuilder<LangRecord>("LTF").field("LOOKUP", &LangRecord::LOOKUP, "Lookup") ...
//       .key("LOOKUPKEY", {"LOOKUP", "ENTRYTYPE"}, {.unique = true}, "", "LookupKey").build();
// build() checks that the fields cover the struct exactly, in order, without gaps.
template <class R>
class LayoutBuilder {
 public:
  explicit LayoutBuilder(std::string prefix)
      : draft_(std::make_shared<layout_detail::Draft>()) {
    draft_->prefix = std::move(prefix);
  }

  template <class M>
  LayoutBuilder& field(std::string label, M R::*member, std::string external = {}) {
    return add(std::move(label), member, std::move(external), element_type<M>());
  }
  LayoutBuilder& date(std::string label, std::int32_t R::*member, std::string external = {}) {
    return add(std::move(label), member, std::move(external), FieldType::Date);
  }
  LayoutBuilder& time(std::string label, std::int32_t R::*member, std::string external = {}) {
    return add(std::move(label), member, std::move(external), FieldType::Time);
  }
  // A group: the nested struct G, whose own fields `declare` lists.
  template <class G>
  LayoutBuilder& group(std::string label, G R::*member,
                       const std::function<void(LayoutBuilder<G>&)>& declare) {
    const int index = static_cast<int>(draft_->fields.size());
    add(std::move(label), member, {}, FieldType::Group);
    LayoutBuilder<G> inner(draft_, base_ + layout_detail::offset_of(member), index);
    declare(inner);
    return *this;
  }
  LayoutBuilder& key(std::string label, std::vector<std::string> components, KeyOptions options,
                     std::string description = {}, std::string external = {}) {
    KeyDecl key{std::move(label), std::move(external), std::move(description), {}, options};
    draft_->keys.push_back(std::move(key));
    draft_->key_components.emplace_back(draft_->keys.back().label, std::move(components));
    return *this;
  }
  Layout build() const { return layout_detail::finish(*draft_, sizeof(R)); }

 private:
  template <class>
  friend class LayoutBuilder;

  LayoutBuilder(std::shared_ptr<layout_detail::Draft> draft, std::size_t base, int group)
      : draft_(std::move(draft)), base_(base), group_(group) {}

  template <class M>
  static constexpr FieldType element_type() {
    if constexpr (std::is_array_v<M>) {
      return layout_detail::FieldTraits<std::remove_all_extents_t<M>>::type;
    } else {
      return layout_detail::FieldTraits<M>::type;
    }
  }

  template <class M>
  LayoutBuilder& add(std::string label, M R::*member, std::string external, FieldType type) {
    FieldDecl field;
    field.label = std::move(label);
    field.external_name = external.empty() ? field.label : std::move(external);
    field.type = type;
    field.offset = base_ + layout_detail::offset_of(member);
    field.count = std::is_array_v<M> ? std::extent_v<M> : 1;
    field.width = sizeof(M) / field.count;
    field.group = group_;
    draft_->fields.push_back(std::move(field));
    return *this;
  }

  std::shared_ptr<layout_detail::Draft> draft_;
  std::size_t base_ = 0;
  int group_ = -1;
};

}  // namespace rt
