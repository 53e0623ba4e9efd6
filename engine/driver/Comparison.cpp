/*
 * Decides whether a script's condition holds. ParseOp turns the operator's text into a CompareOp,
 * and Holds applies it: equality goes through the recursive Equal, ordering through Order. Both
 * share NearlyEqual, so `==` and `<=` agree on numbers that differ only by rounding.
 */
#include "engine/driver/Comparison.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

// The scale never drops below 1, so small numbers get a fixed tolerance of 1e-5. Larger ones get a
// relative one: 1000 and 1000.005 are equal, as 0.005 is within 0.01.
bool NearlyEqual(double a, double b) {
  double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
  return std::fabs(a - b) <= 1e-5 * scale;
}

// -1, 0 or 1; nullopt when the two values have no order.
std::optional<int> Order(const nlohmann::json& a, const nlohmann::json& b) {
  if (a.is_number() && b.is_number()) {
    double x = a.get<double>(), y = b.get<double>();
    if (NearlyEqual(x, y)) return 0;
    return x < y ? -1 : 1;
  }
  if (a.is_string() && b.is_string()) {
    int c = a.get_ref<const std::string&>().compare(b.get_ref<const std::string&>());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  return std::nullopt;
}

}  // namespace

std::optional<CompareOp> Comparison::ParseOp(std::string_view token) {
  if (token == "==") return CompareOp::Equal;
  if (token == "!=") return CompareOp::NotEqual;
  if (token == "<") return CompareOp::Less;
  if (token == "<=") return CompareOp::LessEqual;
  if (token == ">") return CompareOp::Greater;
  if (token == ">=") return CompareOp::GreaterEqual;
  return std::nullopt;
}

const char* Comparison::OpText(CompareOp op) {
  switch (op) {
    case CompareOp::Equal:
      return "==";
    case CompareOp::NotEqual:
      return "!=";
    case CompareOp::Less:
      return "<";
    case CompareOp::LessEqual:
      return "<=";
    case CompareOp::Greater:
      return ">";
    case CompareOp::GreaterEqual:
      return ">=";
  }
  return "?";
}

bool Comparison::Equal(const nlohmann::json& a, const nlohmann::json& b) {
  if (a.is_number() && b.is_number()) return NearlyEqual(a.get<double>(), b.get<double>());
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!Equal(a[i], b[i])) return false;
    return true;
  }
  if (a.is_object() && b.is_object()) {
    if (a.size() != b.size()) return false;
    // With equal sizes, finding each key of `a` in `b` proves that the key sets match.
    for (auto it = a.begin(); it != a.end(); ++it) {
      auto other = b.find(it.key());
      if (other == b.end() || !Equal(*it, *other)) return false;
    }
    return true;
  }
  // Mixed kinds land here and are unequal, such as 1 and "1"; null equals null.
  return a == b;
}

bool Comparison::Holds(const nlohmann::json& actual, CompareOp op, const nlohmann::json& expected) {
  if (op == CompareOp::Equal) return Equal(actual, expected);
  if (op == CompareOp::NotEqual) return !Equal(actual, expected);
  std::optional<int> order = Order(actual, expected);
  // Values without an order fail `<` and `>=` alike, so one is not the negation of the other.
  if (!order) return false;
  switch (op) {
    case CompareOp::Less:
      return *order < 0;
    case CompareOp::LessEqual:
      return *order <= 0;
    case CompareOp::Greater:
      return *order > 0;
    case CompareOp::GreaterEqual:
      return *order >= 0;
    default:
      return false;
  }
}

}  // namespace rt
