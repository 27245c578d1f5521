#pragma once

#include "messages.h"
#include "outcome.h"

#include <cstddef>

namespace velkor {

// The whole-number work one evaluation may do, in units of about one bit of a large
// multiplication, so that no text of the permitted length keeps the window busy. Each operation
// pays its estimate before it computes. A unit costs 2 ns at 100 000 bits and up to 3.6 ns near
// the size cap (measured with GMP's own multiplication and power), so the limit keeps the
// worst text under 5 ms.
class WorkBudget {
public:
    static constexpr std::size_t LIMIT = (std::size_t{5} << 20) / 4;

    // False once the work is used up: the operation must then stop with exhausted().
    [[nodiscard]] bool spend(std::size_t units) {
        spent_ += units;
        return spent_ <= LIMIT;
    }
    static Failure exhausted() { return {messages::TOO_MUCH_WORK}; }

private:
    std::size_t spent_ = 0;
};

} // namespace velkor
