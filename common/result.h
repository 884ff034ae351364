#pragma once

#include <string>
#include <utility>
#include <variant>

namespace fernholt {

// The usual error half of a result: a text meant for the caller (the shell's bridge answers it
// to the page unchanged), never an exception across a module edge.
struct error {
  std::string message;
};

// A value or an error (by default an error text). Small on purpose: callers mostly need "did it
// work, and if not, what do we tell the other side".
template <class T, class E = error>
class result {
 public:
  result(T value) : state_(std::move(value)) {}
  result(E failure) : state_(std::move(failure)) {}

  [[nodiscard]] bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  [[nodiscard]] const T& value() const& { return std::get<0>(state_); }
  [[nodiscard]] T& value() & { return std::get<0>(state_); }
  [[nodiscard]] T&& value() && { return std::get<0>(std::move(state_)); }
  [[nodiscard]] const E& failure() const { return std::get<1>(state_); }
  [[nodiscard]] const std::string& error_message() const { return failure().message; }

 private:
  std::variant<T, E> state_;
};

// Success without a value (a command that answers nothing).
struct nothing {
  bool operator==(const nothing&) const = default;
};

}  // namespace fernholt
