#pragma once

#include "value.h"
#include "work_budget.h"

// The operators on whole and real operands, with the bound on whole-number size.
namespace velkor::arithmetic {

// Whole results whose estimated size exceeds this many bits are refused before computing.
constexpr std::size_t MAX_WHOLE_BITS = std::size_t{1} << 20;

Outcome<Value> add(const Value& a, const Value& b, WorkBudget& budget);
Outcome<Value> subtract(const Value& a, const Value& b, WorkBudget& budget);
Outcome<Value> multiply(const Value& a, const Value& b, WorkBudget& budget);
Outcome<Value> true_divide(const Value& a, const Value& b, WorkBudget& budget);
Outcome<Value> floor_divide(const Value& a, const Value& b, WorkBudget& budget);
Outcome<Value> power(const Value& a, const Value& b, WorkBudget& budget);
// The same for a result that is shown as it comes: a whole one of more digits than fmt_num shows
// fails with fmt_num's message once the size cap and the budget let it through, instead of being
// computed; only results at that border are computed to be counted.
Outcome<Value> multiply_shown(const Value& a, const Value& b, WorkBudget& budget);
Outcome<Value> power_shown(const Value& a, const Value& b, WorkBudget& budget);
// Signs take their operand over: no copy, so a chain of them costs nothing.
Value plus(Value a);
Value negate(Value a);

// x ** y of both values as doubles in IEEE arithmetic, failing where no finite real result
// exists.
Outcome<Value> real_power(const Value& x, const Value& y);

} // namespace velkor::arithmetic
