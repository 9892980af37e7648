#!/usr/bin/env bash
# The completion of mdx offers the key words of the help pages for what has been typed; built
# with the database ("with-database" as the second argument), also every key word its records
# carry and the athletes' surnames.
set -u
source "$1"
with_database=${2:-}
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
offers() {  # typed, then a word that must be among those offered
  COMP_WORDS=(mdx "$1")
  COMP_CWORD=1
  _mdx
  local word
  for word in "${COMPREPLY[@]}"; do [ "$word" = "$2" ] && return; done
  echo "FAIL: '$1' gives '${COMPREPLY[*]}', without '$2'"
  failed=1
}
expect MARAT MARATHON
expect marat MARATHON
offers hol HOL
expect 198 1980 1984
expect -w -W-
expect "(s" '\(S\)'
expect 1000-M*SPR '1000-M\*SPR-SCR'
expect zzz
offers 18 1896
# mdx's options, as the first argument only; "-" also offers the designators.
expect --k --keywords
offers - --help
offers - -M-
COMP_WORDS=(mdx MARATHON --k); COMP_CWORD=2; _mdx
[ ${#COMPREPLY[@]} = 0 ] || { echo "FAIL: an option offered after a key word"; failed=1; }
# Every year of the primary key-word page is there, 1906 among them.
COMP_WORDS=(mdx 19); COMP_CWORD=1; _mdx
[ ${#COMPREPLY[@]} = 20 ] || { echo "FAIL: ${#COMPREPLY[@]} years from 19"; failed=1; }
if [ "$with_database" = with-database ]; then
  # Key words that no page lists, and surnames, one with an apostrophe.
  expect WATER-P WATER-POLO
  expect HEPTA HEPTATHLON
  expect OERTE OERTER
  expect "D'ARC" "D\\'ARCY"
  offers mara MARATHON
fi
complete -p mdx | grep -q -- '-F _mdx' || { echo "FAIL: not registered"; failed=1; }
[ $failed = 0 ] && echo "completion offers the key words${with_database:+ and the surnames of the database}"
exit $failed
