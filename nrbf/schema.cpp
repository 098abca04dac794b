/*
 * Decides which schema class, if any, a type name read from a stream refers to. FindClass compares
 * the library's simple name and then the type name; FindArrayOfClass strips one "[]" and goes
 * through FindClass, so both follow the same rules. Names that differ as text are split into their
 * generic parts and can still match on those.
 */
#include "nrbf/schema.h"

namespace Nrbf {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// .NET Core renamed the core library; a list written there names its string
// argument "System.String, System.Private.CoreLib, ...".
std::string_view CanonicalAssembly(std::string_view simpleName) {
  if (simpleName == "System.Private.CoreLib") return "mscorlib";
  return simpleName;
}

struct GenericName {
  std::string_view Definition;  // "System.Collections.Generic.List`1"
  std::string_view Argument;    // "System.String"
  std::string_view Assembly;    // "mscorlib"
  std::string_view Suffix;      // "" or "[]"
};

// Splits "Def[[Arg, Assembly, ...]]Suffix"; only one generic argument is needed here.
std::optional<GenericName> SplitGeneric(std::string_view name) {
  const size_t open = name.find("[[");
  const size_t close = name.rfind("]]");
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) return std::nullopt;
  // No character can belong to both bracket pairs, so close is at least open + 2 here and the
  // length cannot wrap.
  const std::string_view inner = name.substr(open + 2, close - open - 2);
  // A nested generic, an array argument or a second argument brings another '[' and is refused, so
  // such names match only when they are equal as text.
  if (inner.find('[') != std::string_view::npos) return std::nullopt;
  const size_t comma = inner.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  GenericName g;
  g.Definition = name.substr(0, open);
  g.Argument = Trim(inner.substr(0, comma));
  g.Assembly = CanonicalAssembly(SimpleLibraryName(Trim(inner.substr(comma + 1))));
  g.Suffix = name.substr(close + 2);
  return g;
}

}  // namespace

std::string_view SimpleLibraryName(std::string_view fullName) { return Trim(fullName.substr(0, fullName.find(','))); }

bool TypeNamesMatch(std::string_view a, std::string_view b) {
  if (a == b) return true;
  const auto ga = SplitGeneric(a);
  const auto gb = SplitGeneric(b);
  if (!ga || !gb) return false;
  return ga->Definition == gb->Definition && ga->Argument == gb->Argument && ga->Assembly == gb->Assembly &&
         ga->Suffix == gb->Suffix;
}

std::optional<size_t> Schema::FindClass(std::string_view name, std::string_view librarySimpleName) const {
  for (size_t i = 0; i < Classes.size(); ++i) {
    const ClassSchema& c = Classes[i];
    // An empty Library stays empty here, so a system class matches only an empty
    // librarySimpleName. The first match wins.
    if (SimpleLibraryName(c.Library) == librarySimpleName && TypeNamesMatch(c.Name, name)) return i;
  }
  return std::nullopt;
}

std::optional<size_t> Schema::FindArrayOfClass(std::string_view name, std::string_view librarySimpleName) const {
  // The length is tested first because size() - 2 would wrap on a shorter name.
  if (name.size() < 2 || name.substr(name.size() - 2) != "[]") return std::nullopt;
  return FindClass(name.substr(0, name.size() - 2), librarySimpleName);
}

}  // namespace Nrbf
