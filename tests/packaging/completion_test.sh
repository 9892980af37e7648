#!/usr/bin/env bash
# The completion of mdx offers the key words of the help pages for what has been typed.
set -u
source "$1"
failed=0
expect() {  # typed, then the words expected, in order
  local typed=$1
  shift
  COMP_WORDS=(mdx "$typed")
  COMP_CWORD=1
  _mdx
  if [ "${COMPREPLY[*]}" != "$*" ]; then
    echo "FAIL: '$typed' gives '${COMPREPLY[*]}', expected '$*'"
    failed=1
  fi
}
expect MARA MARATHON
expect mara MARATHON
expect hol HOL
expect 198 1980 1984
expect -w -W-
expect "(s" '\(S\)'
expect 1000-M*SPR '1000-M\*SPR-SCR'
expect zzz
# Every year of the primary key-word page is there, 1906 among them.
COMP_WORDS=(mdx 19); COMP_CWORD=1; _mdx
[ ${#COMPREPLY[@]} = 20 ] || { echo "FAIL: ${#COMPREPLY[@]} years from 19"; failed=1; }
complete -p mdx | grep -q -- '-F _mdx' || { echo "FAIL: not registered"; failed=1; }
[ $failed = 0 ] && echo "completion offers the listed key words"
exit $failed
