#pragma once

#include "syntax_tree.h"

#include <string_view>

namespace velkor {

// Parses normalised text as one expression; throws EvaluationError with a syntax message.
SyntaxTree parse_expression(std::u32string_view text);

} // namespace velkor
