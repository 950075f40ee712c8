# bash completion for quarvo-cli                            -*- shell-script -*-
# Commands, options, category words, and the entry names of the group already
# on the command line, which the tool itself lists (quarvo-cli list --names).

# A word as it was typed, unquoted, for the simple quoting people type: '...',
# "...", backslashes, and ~/ at the start. Nothing is evaluated.
_quarvo_cli_unquote() {
    local word=$1 out= quote= c i
    [[ $word == "~" || $word == "~/"* ]] && word=$HOME${word:1}
    for ((i = 0; i < ${#word}; i++)); do
        c=${word:i:1}
        if [[ -n $quote ]]; then
            if [[ $c == "$quote" ]]; then
                quote=
            elif [[ $quote == '"' && $c == '\' ]]; then
                ((i++))
                out+=${word:i:1}
            else
                out+=$c
            fi
        elif [[ $c == "'" || $c == '"' ]]; then
            quote=$c
        elif [[ $c == '\' ]]; then
            ((i++))
            out+=${word:i:1}
        else
            out+=$c
        fi
    done
    printf '%s' "$out"
}

_quarvo_cli() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    COMPREPLY=()
    # "=" breaks words: --overwrite=al arrives as --overwrite, =, al.
    if [[ $cur == = ]]; then
        cur=
    elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
    fi

    # The command, the group file and the batch options before the cursor.
    local command= group= word i skip= ended= batch= entries=0
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        if [[ -n $skip ]]; then
            skip=
            continue
        fi
        if [[ $word == = ]]; then
            skip=1 # the value after it
            continue
        fi
        if [[ -z $command && $word != -* ]]; then
            command=$word
            continue
        fi
        if [[ -z $ended && $word == -- ]]; then
            ended=1
        elif [[ -z $ended && $word == -?* ]]; then
            case $word in
            -c* | --category) batch=1 ;;
            --all) batch=1 ;;
            -e* | --entry) ((entries++)) ;;
            esac
            case $word in
            -c | -e | -o | --category | --entry | --output | --overwrite | --soundfont)
                [[ ${COMP_WORDS[i + 1]} == = ]] || skip=1
                ;;
            esac
        elif [[ -z $group ]]; then
            group=$(_quarvo_cli_unquote "$word")
        fi
    done

    if [[ -z $command ]]; then
        mapfile -t COMPREPLY < <(compgen -W 'list extract art convert --help --version' -- "$cur")
        return
    fi

    local value
    value=$(_quarvo_cli_unquote "$cur")
    case $prev in
    -c | --category)
        local words=(KVX ANM ART CON DAT DMO MAP MID PAL VOC WAV TXT misc)
        for word in "${words[@]}"; do
            [[ ${word,,} == "${value,,}"* ]] && COMPREPLY+=("$word")
        done
        return
        ;;
    -e | --entry)
        [[ -n $group ]] || return
        local tool names name
        tool=$(_quarvo_cli_unquote "${COMP_WORDS[0]}")
        mapfile -t names < <("$tool" list --names -- "$group" 2>/dev/null)
        for name in "${names[@]}"; do
            [[ $name == "$value"* ]] && COMPREPLY+=("$(printf '%q' "$name")")
        done
        return
        ;;
    -o | --output)
        compopt -o filenames 2>/dev/null
        # A folder for a batch and for art; a file (or a folder on the way) for
        # one entry and for convert, whose result may be either.
        if [[ $command == art || -n $batch ]] || ((entries > 1)); then
            mapfile -t COMPREPLY < <(compgen -d -- "$value")
        else
            mapfile -t COMPREPLY < <(compgen -f -- "$value")
        fi
        return
        ;;
    --overwrite)
        mapfile -t COMPREPLY < <(compgen -W 'ask all none' -- "$value")
        return
        ;;
    --soundfont)
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -f -- "$value")
        return
        ;;
    esac

    if [[ -z $group && $cur != -* ]] || [[ -n $ended && -z $group ]]; then
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -f -- "$value")
        return
    fi
    local options='-h --help --version -q --quiet'
    case $command in
    list) options+=' --json' ;;
    extract) options+=' -c --category -e --entry --all -o --output --overwrite --no-progress' ;;
    art) options+=' -e --entry -o --output --overwrite --no-progress' ;;
    convert) options+=' -e --entry -o --output --overwrite --no-progress --soundfont' ;;
    *) return ;;
    esac
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
}

complete -F _quarvo_cli quarvo-cli
