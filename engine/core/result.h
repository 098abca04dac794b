#pragma once
// A value, or the one sentence that says why there is none. Code that reads
// what it cannot trust (files, bytes from the network) answers this way
// instead of throwing, so damaged input never unwinds through the game (the
// browser build runs without exceptions).
#include <string>
#include <utility>
#include <variant>

namespace Engine {

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : _state(std::in_place_index<0>, std::move(value)) {}  // NOLINT: implicit on purpose

  static Result Failure(std::string message) { return Result(std::in_place_index<1>, std::move(message)); }

  bool Ok() const { return _state.index() == 0; }
  explicit operator bool() const { return Ok(); }

  // Only valid when Ok().
  T& Value() { return std::get<0>(_state); }
  const T& Value() const { return std::get<0>(_state); }
  T&& Take() { return std::get<0>(std::move(_state)); }

  // Only valid when !Ok().
  const std::string& Error() const { return std::get<1>(_state); }

 private:
  template <size_t I, class A>
  Result(std::in_place_index_t<I> tag, A&& a) : _state(tag, std::forward<A>(a)) {}

  std::variant<T, std::string> _state;
};

// What an action with nothing to give back answers: Done, or the sentence.
struct Done {};
using Status = Result<Done>;

}  // namespace Engine
