#pragma once

#include "outcome.h"
#include "syntax_tree.h"
#include "tokenizer.h"

#include <optional>
#include <string>
#include <string_view>

namespace velkor {

// Parses normalised text as one expression; fails with a syntax message. The tree points into
// `text`, which must outlive it.
Outcome<SyntaxTree> parse_expression(std::u32string_view text);
Outcome<SyntaxTree> parse_expression(const std::u32string&& text) = delete;
// The same into a tree of the caller's (which may keep its nodes in itself); the failure if any.
std::optional<Failure> parse_into(std::u32string_view text, SyntaxTree& tree);
// The same for the tokens of `text` (which end with End).
Outcome<SyntaxTree> parse_tokens(std::u32string_view text, const Tokens& tokens);

} // namespace velkor
