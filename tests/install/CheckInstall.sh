#!/usr/bin/env bash
# Installs the build tree BUILD into a fresh prefix and checks what landed the
# way a desktop reads it: programs, manual pages, shell completion, the icons
# of the program and its file kinds at every size, the desktop entry and the
# AppStream metainfo, each validated by its own tool.
#   CheckInstall.sh BUILD
set -uo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
need() { [[ -f $prefix/$1 ]] || fail "not installed: $1"; }

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install" >&2; exit 1; }

for program in vxtex vxtexturetool; do
    [[ -x $prefix/bin/$program ]] || fail "no program bin/$program"
done
grep -q '^vxtex [0-9]' <<<"$("$prefix/bin/vxtex" --version)" || fail "installed vxtex does not run"

# Manual pages: present and free of formatter warnings.
for page in vxtex vxtexturetool; do
    file=share/man/man1/$page.1
    need "$file"
    warnings=$(groff -man -ww -z "$prefix/$file" 2>&1)
    [[ -z $warnings ]] || fail "$file: $warnings"
done
# Every command of the synopsis is described.
manual=$(sed 's/\\-/-/g' "$prefix/share/man/man1/vxtex.1")
for command in $(sed -n 's/^\.B vxtex \([a-z-]*\).*/\1/p' <<<"$manual"); do
    grep -q "^\.B $command " <<<"$manual" || fail "vxtex.1 describes no command $command"
done

# Shell completion: the commands, one command's options and its file kind.
completion=share/bash-completion/completions/vxtex
need "$completion"
offered() {
    bash -c 'shopt -s extglob; source "$1"; shift; cd "$1"; shift
             COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); COMPREPLY=()
             _vxtex; printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "' \
        _ "$prefix/$completion" "$@"
}
files=$(mktemp -d -p "$prefix")
touch "$files/a.tn" "$files/b.vxt" "$files/c.png"
commands=$(offered "$files" vxtex "")
for command in scan dump edit apply mod-info diff make-demo link-read --help --version; do
    [[ " $commands " == *" $command "* ]] || fail "completion offers no $command: $commands"
done
[[ $(offered "$files" vxtex edit a.tn --rep) == "--replace --replace-alpha --replace-picture --replace-picture-new-palette " ]] ||
    fail "completion of edit's --rep: $(offered "$files" vxtex edit a.tn --rep)"
[[ $(offered "$files" vxtex mod-info "") == "b.vxt " ]] || fail "mod-info completes $(offered "$files" vxtex mod-info "")"
[[ $(offered "$files" vxtex scan "") == "a.tn " ]] || fail "scan completes $(offered "$files" vxtex scan "")"

# The desktop entry names the icon; the MIME types name theirs after the type.
desktop=share/applications/vxtexturetool.desktop
need "$desktop"
desktop-file-validate "$prefix/$desktop" || fail "desktop-file-validate $desktop"
icon=$(sed -n 's/^Icon=//p' "$prefix/$desktop")
mime=share/mime/packages/vxtexturetool-mime.xml
need "$mime"
types=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$prefix/$mime")
[[ $(echo "$types" | wc -w) == 2 ]] || fail "$mime: types $types"
for size in 16 24 32 48 64 128 256; do
    for png in apps/$icon.png $(for type in $types; do echo "mimetypes/${type//\//-}.png"; done); do
        path=share/icons/hicolor/${size}x${size}/$png
        need "$path"
        [[ -f $prefix/$path ]] && { grep -q "PNG image data, $size x $size," <<<"$(file "$prefix/$path")" || fail "$path is not a $size x $size PNG"; }
    done
done

# AppStream: valid without the network, and about this desktop entry.
metainfo=$(ls "$prefix"/share/metainfo/*.metainfo.xml 2>/dev/null)
[[ $(echo "$metainfo" | wc -w) == 1 ]] || fail "metainfo files: $metainfo"
if [[ -n $metainfo ]]; then
    appstreamcli validate --no-net "$metainfo" >/dev/null || fail "appstreamcli validate: $(appstreamcli validate --no-net "$metainfo")"
    grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo" ||
        fail "metainfo launches another desktop entry"
    grep -q "<screenshot type=\"default\">" "$metainfo" || fail "metainfo has no screenshot"
    [[ $(basename "$metainfo") == "$(sed -n 's/.*<id>\(.*\)<\/id>.*/\1/p' "$metainfo").metainfo.xml" ]] ||
        fail "metainfo file is not named after its id"
fi

# The user guide with both window pictures it shows.
for doc in guide.html window.png window@2x.png; do
    need "share/doc/vxtexturetool/$doc"
done

exit $((failures > 0))
