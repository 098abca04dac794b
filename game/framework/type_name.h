#pragma once
// The qualified name of a C++ type as the game's log lines and object names
// show it: namespaces joined by dots, so Vesk::AudioPlayer reads
// "Vesk.AudioPlayer".
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace Vesk {

inline std::string TypeNameOf(const std::type_info& type) {
  struct FreeDemangled {
    void operator()(char* text) const { std::free(text); }
  };
  int status = 0;
  std::unique_ptr<char, FreeDemangled> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status));
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Built afresh rather than replaced in place: GCC 12 reports a false overlap
  // (-Wrestrict) in std::string::replace once this is inlined.
  std::string dotted;
  dotted.reserve(name.size());
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      dotted += '.';
      ++i;
    } else {
      dotted += name[i];
    }
  }
  return dotted;
}

template <class T>
const std::string& TypeName() {
  static const std::string name = TypeNameOf(typeid(T));
  return name;
}

}  // namespace Vesk
