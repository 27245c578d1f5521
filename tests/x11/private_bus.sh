#!/usr/bin/env bash
# Runs a command on a D-Bus session of its own with a runtime folder of its own: the
# accessibility bus puts its socket there (in ~/.cache when none is set), so groups that run at
# once never meet on one bus.
#   private_bus.sh <command> [arguments...]
set -euo pipefail
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
XDG_RUNTIME_DIR=$runtime dbus-run-session -- "$@"
