#!/bin/sh
# The top-level folders are floors: a folder includes only folders on the floors below it
# (the README's layout table). Prints every include that breaks this and fails on any.
#   floors_test.sh SOURCE_DIR
set -eu
cd "$1"
floor() {
    case "$1" in
    include) echo 1 ;; platform) echo 2 ;; controls) echo 3 ;; forms) echo 4 ;;
    base | services) echo 5 ;; lookups) echo 6 ;; reports) echo 7 ;; module) echo 8 ;;
    erp) echo 9 ;; *) echo 0 ;;
    esac
}
broken=0
for folder in include platform controls forms base services lookups reports module erp; do
    own=$(floor "$folder")
    for used in $(grep -rhoE '^#include "[A-Za-z_]+/' "$folder" --include='*.h' --include='*.cpp' \
        --include='*.c' | sed 's/#include "//; s|/$||' | sort -u); do
        [ "$used" = "$folder" ] && continue
        other=$(floor "$used")
        if [ "$other" -eq 0 ] || [ "$other" -ge "$own" ]; then
            echo "$folder (floor $own) includes $used (floor $other):"
            grep -rnE "^#include \"$used/" "$folder" --include='*.h' --include='*.cpp' --include='*.c' |
                sed 's/^/  /'
            broken=1
        fi
    done
done
[ "$broken" -eq 0 ] && echo "every folder includes only floors below it"
exit "$broken"
