#pragma once

#include "value.h"
#include "work_budget.h"

#include <QStringView>
#include <span>

namespace velkor {

// How the trigonometric functions take and give angles: in degrees, where the classic angles
// have exact values, or in radians.
struct AngleMode {
    bool degrees = true;

    // x · (π/180) in degrees (the double π divided by 180), x itself in radians.
    double to_angle(double x) const;
    // x · (180/π) in degrees, x itself in radians.
    double from_angle(double x) const;
};

struct FunctionEntry {
    QStringView name;
    Outcome<Value> (*call)(AngleMode mode, std::span<const Value> args, WorkBudget& budget);
};

// The fifteen functions; trigonometric entries work in the angle mode they are given.
std::span<const FunctionEntry> function_table();

// The factorial argument as a whole number, checked as "fact" requires.
Outcome<unsigned long> checked_factorial_argument(std::span<const Value> args);

} // namespace velkor
