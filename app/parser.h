#pragma once

#include "outcome.h"
#include "syntax_tree.h"

#include <string_view>

namespace velkor {

// Parses normalised text as one expression; fails with a syntax message.
Outcome<SyntaxTree> parse_expression(std::u32string_view text);

} // namespace velkor
