# Bash completion for vxtex: its commands, the options and actions of each,
# and file names of the kind each argument takes.

_vxtex_files() {
    # $1: the extensions to offer, such as '@(tn|TN)' (extglob, which
    # bash-completion turns on), or none for every file; directories always.
    local IFS=$'\n'
    if [[ -n $1 ]]; then
        COMPREPLY=($(compgen -f -X "!*.$1" -- "$cur") $(compgen -d -- "$cur"))
    else
        COMPREPLY=($(compgen -f -- "$cur"))
    fi
    compopt -o filenames 2>/dev/null
}

_vxtex_dirs() {
    local IFS=$'\n'
    COMPREPLY=($(compgen -d -- "$cur"))
    compopt -o filenames 2>/dev/null
}

_vxtex() {
    local cur prev command
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD - 1]}
    local commands="scan dump edit apply mod-info diff make-demo link-read"

    if ((COMP_CWORD == 1)); then
        COMPREPLY=($(compgen -W "$commands --help --version" -- "$cur"))
        return
    fi
    command=${COMP_WORDS[1]}

    # The argument an option takes.
    case $prev in
        --debug-list) _vxtex_files; return ;;
        --replace | --replace-alpha | --replace-picture | --replace-picture-new-palette | --clear | --revert)
            return ;; # a record index
        --import | --export) _vxtex_files '@(vxt|VXT)'; return ;;
        --open | --against | --save) _vxtex_files '@(tn|TN)'; return ;;
        --sheet) _vxtex_files '@(png|PNG)'; return ;;
        --name | --creator | --description) return ;;
    esac
    # The picture after a record index.
    if ((COMP_CWORD >= 3)); then
        case ${COMP_WORDS[COMP_CWORD - 2]} in
            --replace | --replace-alpha) _vxtex_files '@(bmp|BMP)'; return ;;
            --replace-picture | --replace-picture-new-palette) _vxtex_files '@(bmp|BMP|png|PNG)'; return ;;
        esac
    fi

    local options
    case $command in
        scan) options="--json --debug-list" ;;
        dump) options="--png --by-identity" ;;
        edit) options="--replace --replace-alpha --replace-picture --replace-picture-new-palette --clear
                       --revert --import --open --save --name --creator --description --export" ;;
        apply) options="--save --export --json" ;;
        mod-info) options="--json --against" ;;
        diff) options="--json --sheet" ;;
        make-demo | link-read) options="" ;;
        *) return ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options --help" -- "$cur"))
        return
    fi

    # Positional arguments: count the words after the command that are
    # neither options nor their arguments.
    local i position=0
    for ((i = 2; i < COMP_CWORD; i++)); do
        case ${COMP_WORDS[i]} in
            --json | --png | --by-identity) ;;
            --replace | --replace-alpha | --replace-picture | --replace-picture-new-palette) ((i += 2)) ;;
            -*) ((i++)) ;;
            *) ((position++)) ;;
        esac
    done
    case $command:$position in
        scan:0 | dump:0 | edit:0 | apply:0 | diff:0 | diff:1) _vxtex_files '@(tn|TN)' ;;
        dump:1) _vxtex_dirs ;;
        apply:*) _vxtex_files '@(bmp|BMP|png|PNG)' ;;
        mod-info:0) _vxtex_files '@(vxt|VXT)' ;;
        make-demo:0) _vxtex_files '@(tn|TN)' ;;
        link-read:2) _vxtex_files ;;
    esac
}

complete -F _vxtex vxtex
