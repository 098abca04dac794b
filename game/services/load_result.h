#pragma once
// What reading configuration gives back: the record, or one sentence saying which file
// and which field are wrong. Nothing is thrown, so start-up can show the sentence.
#include <optional>
#include <string>

namespace Vesk {

template <typename T>
struct LoadResult {
  std::optional<T> Value;
  std::string Error;  // empty exactly when Value is set

  bool Ok() const { return Value.has_value(); }
  static LoadResult Success(T value) { return {std::move(value), {}}; }
  static LoadResult Failure(std::string error) { return {std::nullopt, std::move(error)}; }
};

}  // namespace Vesk
