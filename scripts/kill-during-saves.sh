#!/usr/bin/env bash
# Kills vxtex with SIGKILL at random moments while it saves a save state over
# an existing one, through a symbolic link as an emulator's folder often has
# it. After every kill the target must hold either the old or the new file;
# temporary files a kill leaves behind must be gone after the next save.
#
#   scripts/kill-during-saves.sh [VXTEX] [KILLS]
set -euo pipefail

vxtex=${1:-build/bin/vxtex}
kills=${2:-200}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$vxtex" make-demo "$work/a.tn" >/dev/null
"$vxtex" edit "$work/a.tn" --clear 0 --save "$work/b.tn" >/dev/null
sum_a=$(sha256sum <"$work/a.tn")
sum_b=$(sha256sum <"$work/b.tn")
mkdir "$work/emulator"
cp "$work/a.tn" "$work/emulator/slot.tn"
ln -s emulator/slot.tn "$work/slot.tn"

temporaries() { find "$work/emulator" -name 'slot.tn.vxtmp-*' | wc -l; }

bad=0 left_behind=0 max_left=0 completed=0
for ((i = 0; i < kills; i++)); do
    old=$(sha256sum <"$work/emulator/slot.tn")
    if ((i % 2)); then source=b.tn new=$sum_b; else source=a.tn new=$sum_a; fi
    "$vxtex" edit "$work/$source" --save "$work/slot.tn" >/dev/null 2>&1 &
    pid=$!
    sleep "0.$(printf %03d $((RANDOM % 200)))"
    if kill -9 "$pid" 2>/dev/null; then :; else completed=$((completed + 1)); fi
    wait "$pid" 2>/dev/null || true
    now=$(sha256sum <"$work/emulator/slot.tn")
    if [[ ! -L "$work/slot.tn" || ( "$now" != "$old" && "$now" != "$new" ) ]]; then
        bad=$((bad + 1))
        echo "kill $i: the target is neither the old nor the new file" >&2
    fi
    n=$(temporaries)
    ((n > 0)) && left_behind=$((left_behind + 1))
    ((n > max_left)) && max_left=$n
done

before_final=$(temporaries)
"$vxtex" edit "$work/a.tn" --save "$work/slot.tn" >/dev/null
after_final=$(temporaries)
[[ "$(sha256sum <"$work/emulator/slot.tn")" == "$sum_a" ]] || bad=$((bad + 1))

echo "kills: $kills (saves that finished before the kill: $completed)"
echo "target neither old nor new: $bad"
echo "checks that found temporary files: $left_behind (at most $max_left at once)"
echo "temporary files before the last save: $before_final, after it: $after_final"
((bad == 0 && after_final == 0))
