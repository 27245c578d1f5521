#pragma once

#include "evaluation_error.h"
#include "messages.h"

#include <cstddef>

namespace velkor {

// The whole-number work one evaluation may do, in units of about one bit of a large
// multiplication (a couple of nanoseconds each), so that no text of the permitted length keeps
// the window busy. Each operation pays its estimate before it computes.
class WorkBudget {
public:
    static constexpr std::size_t LIMIT = std::size_t{1} << 21;

    void spend(std::size_t units) {
        spent_ += units;
        if (spent_ > LIMIT) throw EvaluationError(messages::TOO_MUCH_WORK);
    }

private:
    std::size_t spent_ = 0;
};

} // namespace velkor
