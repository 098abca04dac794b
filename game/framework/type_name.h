#pragma once
// The qualified name of a C++ type as the game's log lines and object names
// show it: namespaces joined by dots, so Vesk::AudioPlayer reads
// "Vesk.AudioPlayer".
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Vesk {

// The name of a plain type from its Itanium-mangled form (what type_info::name
// holds with GCC and Clang): a built-in type, or a class in its namespaces and
// enclosing classes, joined with dots. Empty for anything else (templates,
// local classes), which the caller shows mangled. Read here rather than with
// the C++ runtime's whole demangler, which the browser build would otherwise
// carry for these few log lines and object names.
inline std::optional<std::string> PlainTypeName(std::string_view mangled) {
  static constexpr std::pair<char, const char*> kBuiltIns[] = {{'v', "void"},
                                                               {'b', "bool"},
                                                               {'c', "char"},
                                                               {'a', "signed char"},
                                                               {'h', "unsigned char"},
                                                               {'s', "short"},
                                                               {'t', "unsigned short"},
                                                               {'i', "int"},
                                                               {'j', "unsigned int"},
                                                               {'l', "long"},
                                                               {'m', "unsigned long"},
                                                               {'x', "long long"},
                                                               {'y', "unsigned long long"},
                                                               {'f', "float"},
                                                               {'d', "double"},
                                                               {'e', "long double"}};
  if (mangled.size() == 1)
    for (const auto& [code, name] : kBuiltIns)
      if (mangled[0] == code) return name;
  const bool nested = !mangled.empty() && mangled[0] == 'N';
  size_t at = nested ? 1 : 0;
  std::string dotted;
  while (at < mangled.size() && !(nested && mangled[at] == 'E')) {
    std::string_view part;
    if (mangled.substr(at, 2) == "St") {
      part = "std";
      at += 2;
    } else {
      size_t length = 0;
      if (!std::isdigit(static_cast<unsigned char>(mangled[at]))) return std::nullopt;
      while (at < mangled.size() && std::isdigit(static_cast<unsigned char>(mangled[at])))
        length = length * 10 + static_cast<size_t>(mangled[at++] - '0');
      if (length == 0 || length > mangled.size() - at) return std::nullopt;
      part = mangled.substr(at, length);
      at += length;
      if (part.starts_with("_GLOBAL__N")) part = "(anonymous namespace)";
    }
    if (!dotted.empty()) dotted += '.';
    dotted += part;
  }
  const size_t end = nested ? at + 1 : at;
  if (dotted.empty() || end != mangled.size() || (nested && mangled[at] != 'E')) return std::nullopt;
  return dotted;
}

inline std::string TypeNameOf(const std::type_info& type) { return PlainTypeName(type.name()).value_or(type.name()); }

template <class T>
const std::string& TypeName() {
  static const std::string name = TypeNameOf(typeid(T));
  return name;
}

}  // namespace Vesk
