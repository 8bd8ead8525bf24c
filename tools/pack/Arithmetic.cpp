/*
 * Replaces each braced part of a text by a parameter's value or by the result of a small formula.
 * The formula is read once from left to right, with one method for each level of precedence:
 * comparison() calls sum(), which calls product(), which calls factor(), and a bracket leads back
 * to comparison(). They share `rest_`, the part not read yet, which shrinks as they go. Errors
 * leave as `std::invalid_argument` with the whole formula in the message.
 */
#include "pack/Arithmetic.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>

#include "pack/ContentError.h"
#include "pack/Element.h"

namespace nimbo::pack {
namespace {

/// Works out one formula by recursive descent.
class Formula {
 public:
  Formula(std::string_view text, const ParameterLookup& lookup) : text_(text), rest_(text), lookup_(lookup) {}

  double value() {
    const double result = comparison();
    if (!rest_.empty()) fail("unexpected " + inQuotes(rest_));
    // The operators let infinity and NaN through to here: `1/0` gives the first, `5%0` the second.
    if (!std::isfinite(result)) fail("division by zero");
    return result;
  }

 private:
  // Reads at most one comparison, which gives 1 or 0; a second one stays unread and ends in an
  // error. `>=` has to be tried before `>`, which would match its first character too.
  double comparison() {
    const double left = sum();
    if (take("==")) return left == sum();
    if (take("!=")) return left != sum();
    if (take(">=")) return left >= sum();
    if (take(">")) return left > sum();
    return left;
  }

  double sum() {
    for (double result = product();;) {
      if (take("+")) {
        result += product();
      } else if (take("-")) {
        result -= product();
      } else {
        return result;
      }
    }
  }

  double product() {
    for (double result = factor();;) {
      if (take("*")) {
        result *= factor();
      } else if (take("//")) {
        result = std::floor(result / factor());
      } else if (take("/")) {
        result /= factor();
      } else if (take("%")) {
        const double divisor = factor();
        // The remainder takes the sign of the divisor: `-7 % 3` is -7 - 3 * -3 = 2.
        result -= divisor * std::floor(result / divisor);
      } else {
        return result;
      }
    }
  }

  double factor() {
    constexpr double kDegree = std::numbers::pi / 180;
    if (take("-")) return -factor();
    if (take("(")) return bracketed();
    // The bracket is part of the token, so a parameter whose name merely begins with `sin` is
    // still read as a word.
    if (take("sin(")) return std::sin(bracketed() * kDegree);
    if (take("cos(")) return std::cos(bracketed() * kDegree);
    if (take("abs(")) return std::abs(bracketed());

    // The failed take() calls above have already skipped the spaces before the word.
    std::size_t length = 0;
    while (length < rest_.size() && isWordCharacter(rest_[length])) ++length;
    const auto word = rest_.substr(0, length);
    rest_.remove_prefix(length);
    if (word.empty()) fail("a value is missing");
    if (const auto number = parseNumber(word)) return *number;
    const auto* parameter = lookup_(word);
    if (!parameter) fail("unknown parameter " + inQuotes(word));
    const auto number = parseNumber(*parameter);
    if (!number) fail(std::string(word) + " is " + inQuotes(*parameter) + ", not a number");
    return *number;
  }

  double bracketed() {
    const double result = comparison();
    if (!take(")")) fail("\")\" is missing");
    return result;
  }

  static bool isWordCharacter(unsigned char c) { return std::isalnum(c) || c == '_' || c == '.'; }

  // Skips spaces even when the token does not follow, which is also how spaces at the end of a
  // formula are used up.
  bool take(std::string_view token) {
    while (rest_.starts_with(' ')) rest_.remove_prefix(1);
    if (!rest_.starts_with(token)) return false;
    rest_.remove_prefix(token.size());
    return true;
  }

  [[noreturn]] void fail(const std::string& what) const {
    throw std::invalid_argument(what + " in {" + std::string(text_) + '}');
  }

  std::string_view text_;
  std::string_view rest_;
  const ParameterLookup& lookup_;
};

}  // namespace

// The whole inside is looked up as a name first, so such a parameter may hold any text; within a
// formula it must be a number. Inserted values are not searched for braces again. With `w` at 10,
// `a{w/4}b` becomes `a2.5b`.
std::string fillBraces(std::string_view text, const ParameterLookup& lookup) {
  std::string out;
  for (auto open = text.find('{'); open != std::string_view::npos; open = text.find('{')) {
    const auto close = text.find('}', open);
    if (close == std::string_view::npos) throw std::invalid_argument("\"}\" is missing in " + inQuotes(text));
    const auto inside = text.substr(open + 1, close - open - 1);
    const auto* parameter = lookup(inside);
    out += text.substr(0, open);
    out += parameter ? *parameter : formatNumber(Formula(inside, lookup).value());
    text.remove_prefix(close + 1);
  }
  return out += text;
}

std::string formatNumber(double number) {
  // Fixed notation writes no exponent, and the largest double has 309 digits before the point.
  char digits[400];
  const double rounded = std::round(number * 1e4) / 1e4 + 0.0;  // Adding zero turns -0 into 0.
  return {digits, std::to_chars(digits, std::end(digits), rounded, std::chars_format::fixed).ptr};
}

}  // namespace nimbo::pack
