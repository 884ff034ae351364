#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fernholt::rest {

// Reads a query parameter's value from left to right; the grammars are small enough for
// hand-written descent over it.
class text_cursor {
 public:
  explicit text_cursor(std::string_view text) : text_(text) {}

  [[nodiscard]] bool done() const { return at_ >= text_.size(); }
  [[nodiscard]] char peek(std::size_t ahead = 0) const {
    return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0';
  }
  [[nodiscard]] bool next_is(std::string_view word) const {
    return text_.substr(at_).starts_with(word);
  }
  bool take(char expected) {
    if (done() || text_[at_] != expected) return false;
    ++at_;
    return true;
  }
  bool take(std::string_view word) {
    if (!next_is(word)) return false;
    at_ += word.size();
    return true;
  }
  // Characters up to (not including) the first of `stops`, or to the end.
  std::string_view take_until(std::string_view stops) {
    const std::size_t start = at_;
    while (!done() && stops.find(text_[at_]) == std::string_view::npos) ++at_;
    return text_.substr(start, at_ - start);
  }
  std::string_view take_rest() {
    const std::string_view rest = text_.substr(at_);
    at_ = text_.size();
    return rest;
  }
  // A double-quoted string whose `\x` stands for x; the cursor is on the opening quote.
  bool take_quoted(std::string& out) {
    if (!take('"')) return false;
    while (!done()) {
      const char c = text_[at_++];
      if (c == '"') return true;
      if (c == '\\' && !done()) {
        out += text_[at_++];
      } else {
        out += c;
      }
    }
    return false;
  }

  // 1-based, as the error messages count.
  [[nodiscard]] std::size_t column() const { return at_ + 1; }
  [[nodiscard]] std::string_view text() const { return text_; }
  // What the error messages quote as the unexpected input.
  [[nodiscard]] std::string unexpected() const {
    return done() ? "unexpected end of input" : "unexpected \"" + std::string(1, peek()) + "\"";
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace fernholt::rest
