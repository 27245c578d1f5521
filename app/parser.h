#pragma once

#include "syntax_tree.h"

#include <QString>

namespace velkor {

// Parses normalised text as one expression; throws EvaluationError with a syntax message.
SyntaxTree parse_expression(const QString& text);

} // namespace velkor
