#!/usr/bin/env bash
# Checks every #include "..." under src/ against the order of the layers:
#
#   console < model < screens < features < app < terminal < cli
#
# A file may include its own layer and the layers below it, except that the terminal
# host (terminal/) stands on the console alone: it never includes the model, the
# screens, the features, the app or the command line. The features stand side by
# side and include one another only where listed in feature_uses below; the same uses are
# the links of their libraries (src/features/*/CMakeLists.txt). Prints each include that
# breaks the order and fails when there is any. An argument names another tree to check
# (the tests give it small ones).
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# The features a feature may include besides itself.
declare -A feature_uses=(
    [codegen]="files"            # writes its files through the safe output
    [menu]="files codegen help"  # runs the file commands, generation and the help page
)

# Prints "<rank> <feature>" for a path below src/ (a source file or an include), or
# nothing for a path outside the layers.
layer_of() {
    case $1 in
        console/*) echo "0 -" ;;
        model/*) echo "1 -" ;;
        screens/*) echo "2 -" ;;
        features/*/*)
            local rest=${1#features/}
            echo "3 ${rest%%/*}"
            ;;
        app/*) echo "4 -" ;;
        terminal/*) echo "5 -" ;;
        cli/*) echo "6 -" ;;
    esac
}

breaks=0
while IFS= read -r -d '' file; do
    path=${file#src/}
    read -r rank feature <<<"$(layer_of "$path")"
    if [ -z "${rank:-}" ]; then
        echo "$file: not in any layer (console, model, screens, features/<name>, app, terminal, cli)"
        breaks=1
        continue
    fi
    while IFS= read -r target; do
        read -r target_rank target_feature <<<"$(layer_of "$target")"
        if [ -z "${target_rank:-}" ]; then
            echo "$file: includes \"$target\", which is in no layer"
            breaks=1
        elif [ "$target_rank" -gt "$rank" ]; then
            echo "$file: includes \"$target\" from a higher layer"
            breaks=1
        elif [ "$rank" = 5 ] && [ "$target_rank" != 0 ] && [ "$target_rank" != 5 ]; then
            echo "$file: includes \"$target\"; the terminal host stands on the console alone"
            breaks=1
        elif [ "$rank" = 3 ] && [ "$target_rank" = 3 ] && [ "$target_feature" != "$feature" ] &&
            [[ " ${feature_uses[$feature]:-} " != *" $target_feature "* ]]; then
            echo "$file: includes \"$target\"; the $feature feature does not use $target_feature"
            breaks=1
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find src -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if [ "$breaks" -ne 0 ]; then
    echo "Includes break the order of the layers (see scripts/check_layers.sh)." >&2
    exit 1
fi
echo "Includes follow the layers: console < model < screens < features < app < terminal < cli."
