#!/usr/bin/env zsh
# Runs zsh's completion for real on a command line and writes each match it
# offers, a line each, into a file: an interactive zsh on a pseudo-terminal
# (zpty) with compinit, the completion folder first in fpath, and compadd
# wrapped to record what is added.
# Usage: complete.zsh FOLDER OUTPUT LINE
emulate -L zsh
zmodload zsh/zpty || exit 2
local folder=$1 output=$2 line=$3
: >| $output
zpty -b quarvo_z zsh -f -i
zpty -w quarvo_z "PS1=''; PROMPT=''; RPROMPT=''; unsetopt zle_bracketed_paste 2>/dev/null"
zpty -w quarvo_z "fpath=(${(q)folder} \$fpath); autoload -Uz compinit; compinit -u -D"
zpty -w quarvo_z "zstyle ':completion:*' menu no; zstyle ':completion:*' list-prompt ''"
zpty -w quarvo_z "compadd() { if [[ \${@[(I)-[OAD]]} -gt 0 ]]; then builtin compadd \"\$@\"; return; fi; local -a __hits; builtin compadd -A __hits \"\$@\"; print -rl -- \$__hits >> ${(q)output}; builtin compadd \"\$@\"; }"
zpty -w quarvo_z "quarvo_done() { print -r -- '<done>' >> ${(q)output}; }; comppostfuncs=(quarvo_done)"
zpty -w -n quarvo_z "$line"$'\t'
local i
for (( i = 0; i < 100; i++ )); do
  grep -q '^<done>$' $output 2>/dev/null && break
  sleep 0.1
done
zpty -d quarvo_z
grep -q '^<done>$' $output || exit 1
