#!/usr/bin/env bash
# The layer check on small trees: each include that breaks the ranks is refused, each
# the ranks allow passes. Usage: check_layers_test.sh SCRIPT
set -uo pipefail
script=$1
failures=0

# Runs the check on a tree of one file, at path, that includes target; expect is
# "pass" or "fail".
check() {
    local path=$1 target=$2 expect=$3 tree
    tree=$(mktemp -d)
    mkdir -p "$tree/src/$(dirname "$path")"
    printf '#include "%s"\n' "$target" >"$tree/src/$path"
    if "$script" "$tree" >/dev/null 2>&1; then got=pass; else got=fail; fi
    rm -rf "$tree"
    if [ "$got" != "$expect" ]; then
        echo "$path including $target: expected $expect, got $got"
        failures=$((failures + 1))
    fi
}

check model/a.h console/cell.h pass
check model/a.h screens/status_line.h fail
check screens/a.h model/editor_state.h pass
check screens/a.h features/files/file_names.h fail
check features/typing/a.h screens/overlay.h pass
check features/typing/a.h features/files/file_names.h fail
check features/menu/a.h features/codegen/generate_source.h pass
check app/a.h features/menu/utilities_menu.h pass
check app/a.h terminal/terminal_host.h fail
check app/a.h cli/command_tools.h fail
check terminal/a.h console/host.h pass
check terminal/a.h model/editor_state.h fail
check terminal/a.h screens/status_line.h fail
check terminal/a.h app/run_program.h fail
check terminal/a.h cli/command_tools.h fail
check cli/a.h app/run_program.h pass
check cli/a.h terminal/terminal_host.h pass
check elsewhere/a.h console/cell.h fail

[ "$failures" -eq 0 ]
