// kit::Answer: what an event method answers for a message: pass it on to the default processing,
// a logical, or a number that stops the default processing and becomes the message's result.
#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace kit {

class Answer {
 public:
  enum class Kind { Pass, Logical, Number };

  constexpr Answer() = default;  // Pass
  static constexpr Answer Pass() { return Answer(); }
  static constexpr Answer Logical(bool value) { return Answer(Kind::Logical, value ? 1 : 0); }
  // Numbers are as wide as a pointer: brush and window handles travel as answers.
  static constexpr Answer Number(intptr_t value) { return Answer(Kind::Number, value); }

  constexpr Kind kind() const { return kind_; }
  constexpr bool IsPass() const { return kind_ == Kind::Pass; }
  constexpr bool IsLogical() const { return kind_ == Kind::Logical; }
  constexpr bool IsNumber() const { return kind_ == Kind::Number; }
  // The logical value (false unless IsLogical) and the number (0 unless IsNumber).
  constexpr bool logical() const { return kind_ == Kind::Logical && value_ != 0; }
  constexpr intptr_t number() const { return kind_ == Kind::Number ? value_ : 0; }

  friend constexpr bool operator==(const Answer&, const Answer&) = default;

 private:
  constexpr Answer(Kind kind, intptr_t value) : kind_(kind), value_(value) {}
  Kind kind_ = Kind::Pass;
  intptr_t value_ = 0;
};

// Turns what a handler returned into an Answer: nothing is Pass, a bool a Logical, an integer a
// Number and an Answer itself.
template <typename F, typename... Args>
Answer AnswerOf(F&& handler, Args&&... args) {
  using R = std::invoke_result_t<F, Args...>;
  if constexpr (std::is_void_v<R>) {
    std::forward<F>(handler)(std::forward<Args>(args)...);
    return Answer::Pass();
  } else if constexpr (std::same_as<R, Answer>) {
    return std::forward<F>(handler)(std::forward<Args>(args)...);
  } else if constexpr (std::same_as<R, bool>) {
    return Answer::Logical(std::forward<F>(handler)(std::forward<Args>(args)...));
  } else {
    static_assert(std::is_integral_v<R> || std::is_enum_v<R>,
                  "a handler answers nothing, a bool, an integer or an Answer");
    return Answer::Number(
        static_cast<intptr_t>(std::forward<F>(handler)(std::forward<Args>(args)...)));
  }
}

}  // namespace kit
