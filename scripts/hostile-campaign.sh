#!/usr/bin/env bash
# Mutation campaign: vxtex built on the AddressSanitizer + UBSan core runs
# through damaged save states (scan, dump, edit, export, import, mod-info,
# diff), and a save without changes must give back the same file.
#   scripts/hostile-campaign.sh BUILD_DIR COUNT [FIRST_SEED]
# BUILD_DIR is a clang build with the fuzz targets (the default build). Each
# run that ends by a signal or a sanitizer report, and each no-op save that
# differs, is a finding: its state is kept in BUILD_DIR/campaign/findings.
# Batches with other first seeds may run side by side.
set -uo pipefail

build=${1:?usage: hostile-campaign.sh BUILD_DIR COUNT [FIRST_SEED]}
count=${2:?usage: hostile-campaign.sh BUILD_DIR COUNT [FIRST_SEED]}
first=${3:-1}
cmake --build "$build" --target vxtex_sanitized mutate_state >/dev/null || exit 1
work=$build/campaign/from$first
findings=$build/campaign/findings
mkdir -p "$findings" "$work"
# Copies, so that a rebuild during the campaign cannot pull them away.
cp "$build/bin/vxtex_sanitized" "$build/bin/mutate_state" "$work/" || exit 1
vxtex=$work/vxtex_sanitized
mutate=$work/mutate_state
export ASAN_OPTIONS=detect_leaks=0:exitcode=86
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

runs=0
found=0
# One vxtex run; exit 0, 1 and 2 are its own answers, anything else a fault.
run() {
    runs=$((runs + 1))
    "$vxtex" "$@" >"$work/out" 2>"$work/err"
    local status=$?
    if [ $status -gt 2 ] || grep -qE 'AddressSanitizer|runtime error|LeakSanitizer' "$work/err"; then
        found=$((found + 1))
        local name=$findings/seed$seed-run$runs
        cp "$work/s.tn" "$name.tn"
        { echo "vxtex $* -> exit $status"; cat "$work/err"; } >"$name.txt"
        echo "finding: seed $seed: vxtex $1 (exit $status), see $name.txt"
    fi
    return 0
}

for ((seed = first; seed < first + count; seed++)); do
    rm -rf "$work/d" "$work"/*.tn "$work"/*.vxt
    "$mutate" "$work/s.tn" "$seed" || { echo "mutate_state failed for seed $seed"; exit 1; }
    run scan "$work/s.tn" --json
    run scan "$work/s.tn" --debug-list "$work/list.txt"
    textures=$("$vxtex" scan "$work/s.tn" 2>/dev/null | tail -n 1 | cut -d' ' -f1)
    [[ $textures =~ ^[0-9]+$ ]] || textures=0
    if ((seed % 2)); then run dump "$work/s.tn" "$work/d"; else run dump "$work/s.tn" "$work/d" --png --by-identity; fi
    run edit "$work/s.tn" --save "$work/same.tn"
    if [ -f "$work/same.tn" ] && ! cmp -s "$work/s.tn" "$work/same.tn"; then
        found=$((found + 1))
        cp "$work/s.tn" "$findings/seed$seed-nochange.tn"
        echo "finding: seed $seed: a save without changes differs from the file"
    fi
    ((textures > 0)) || continue
    k=$((seed % textures))
    j=$(((seed / 7) % textures))
    picture=$(ls "$work/d"/*.bmp 2>/dev/null | head -n 1)
    run edit "$work/s.tn" --clear "$k" --export "$work/clear.vxt"
    run edit "$work/s.tn" --replace "$j" "${picture:-$work/s.tn}" --clear "$j" --export "$work/both.vxt" \
        --save "$work/e.tn"
    for mod in "$work/clear.vxt" "$work/both.vxt"; do
        [ -f "$mod" ] || continue
        run edit "$work/s.tn" --import "$mod" --save "$work/f.tn"
        run mod-info "$mod" --against "$work/s.tn" --json
    done
    [ -f "$work/e.tn" ] && run diff "$work/s.tn" "$work/e.tn" --json
done
echo "campaign: $count states from seed $first, $runs vxtex runs, $found findings"
[ "$found" -eq 0 ]
