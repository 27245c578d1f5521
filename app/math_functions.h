#pragma once

#include "value.h"
#include "work_budget.h"

#include <QStringView>
#include <span>

namespace velkor {

class SafeCalculator;

struct FunctionEntry {
    QStringView name;
    Outcome<Value> (*call)(const SafeCalculator& calculator, std::span<const Value> args,
                           WorkBudget& budget);
};

// The fifteen functions; trigonometric entries take the angle mode from the calculator.
std::span<const FunctionEntry> function_table();

// The factorial argument as a whole number, checked as "fact" requires.
Outcome<mpz_class> checked_factorial_argument(std::span<const Value> args);

} // namespace velkor
