#!/usr/bin/env bash
# The manual pages render without a single warning, as groff and man show them.
#   check_man.sh <page>...
set -euo pipefail
for page in "$@"; do
  warnings=$( { groff -k -ww -z -man "$page"; MANWIDTH=80 man -l "$page" >/dev/null; } 2>&1)
  if [ -n "$warnings" ]; then
    echo "$page:" >&2
    echo "$warnings" >&2
    exit 1
  fi
  # Read whole before searching: grep -q stops early, and man's SIGPIPE would fail the pipe.
  rendered=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
  grep -q "AD" <<<"$rendered" || { echo "$page rendered empty" >&2; exit 1; }
  echo "$page renders cleanly"
done
