// The table through which a library of the source manager offers its exported procedures by
// their export names ("LXSMB:INIT", "PRO:Convert", "UT:SelectFile" ...). Each library defines
// one table under the C name its library_table_symbol gives; the main program finds it with
// dlsym and calls the procedures it needs by name.
#pragma once

#include <cstring>
#include <span>
#include <string_view>
#include <typeinfo>

namespace lxsm {

struct Export {
  const char* name;          // the export name
  void (*procedure)();       // the procedure, its type erased
  const char* (*signature)();  // the name of its C++ function type
};

struct ExportTable {
  const char* library;  // "LxSmB", "LxSmP", "LxSmU"
  const Export* exports;
  int count;

  std::span<const Export> entries() const { return {exports, static_cast<std::size_t>(count)}; }
  const Export* find(std::string_view name) const {
    for (const Export& e : entries())
      if (name == e.name) return &e;
    return nullptr;
  }
  // The procedure of that name when it has the type F; null otherwise.
  template <class F>
  F* procedure(std::string_view name) const {
    const Export* e = find(name);
    if (!e || std::strcmp(e->signature(), typeid(F).name()) != 0) return nullptr;
    return reinterpret_cast<F*>(e->procedure);
  }
};

template <class F>
const char* signature_of() {
  return typeid(F).name();
}

// An entry of a table: export_of("UT:Setup", &UT::Setup).
template <class F>
inline Export export_of(const char* name, F* procedure) {
  return {name, reinterpret_cast<void (*)()>(procedure), &signature_of<F>};
}

// The C names of the three tables.
inline constexpr const char* lxsmb_table_symbol = "lxsmb_exports";
inline constexpr const char* lxsmp_table_symbol = "lxsmp_exports";
inline constexpr const char* lxsmu_table_symbol = "lxsmu_exports";

}  // namespace lxsm
