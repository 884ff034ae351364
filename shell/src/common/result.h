#pragma once

#include <string>
#include <utility>
#include <variant>

namespace fernholt {

// The error half of a result: a text meant for the caller (the bridge answers it to the page
// unchanged), never an exception across a module edge.
struct error {
  std::string message;
};

// A value or an error text. Small on purpose: the shell only ever needs "did it work, and if
// not, what do we tell the page".
template <class T>
class result {
 public:
  result(T value) : state_(std::move(value)) {}
  result(error failure) : state_(std::move(failure)) {}

  [[nodiscard]] bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  [[nodiscard]] const T& value() const& { return std::get<0>(state_); }
  [[nodiscard]] T& value() & { return std::get<0>(state_); }
  [[nodiscard]] T&& value() && { return std::get<0>(std::move(state_)); }
  [[nodiscard]] const std::string& error_message() const { return std::get<1>(state_).message; }

 private:
  std::variant<T, error> state_;
};

// Success without a value (a command that answers nothing).
struct nothing {
  bool operator==(const nothing&) const = default;
};

}  // namespace fernholt
