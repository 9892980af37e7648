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
# Words as the shell holds them. Bash gives the function the line up to the cursor and the
# word as readline found it: after a quote opened in it, escapes kept. Readline then puts the
# word offered in its place (over the open quote when the word begins with it) and, when
# there is one word, closes the quote. What the line holds then must be the key word.
completed() {  # line, the word bash passes; prints what each word offered makes the line hold
  local line=$1 current=$2 kept reply quote= made
  COMP_LINE=$line
  COMP_POINT=${#line}
  read -ra COMP_WORDS <<<"$line"
  [[ $line == *' ' ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  _mdx mdx "$current" "${COMP_WORDS[COMP_CWORD - 1]}"
  kept=${line:0:${#line}-${#current}}
  [[ $kept == *[\'\"] ]] && quote=${kept: -1}
  for reply in "${COMPREPLY[@]}"; do
    made=$kept
    [[ -n $quote && $reply == "$quote"* ]] && made=${made%?}
    made+=$reply$quote
    set -f
    eval "local -a words=($made)"
    set +f
    printf '%s\n' "${words[-1]}"
  done
}
takes() {  # line, the word bash passes, then the key words the line must hold, in order
  local line=$1 current=$2 got
  shift 2
  got=$(completed "$line" "$current" | tr '\n' '|')
  local want
  want=$(printf '%s|' "$@")
  [ "$*" = "" ] && want=
  if [ "$got" != "$want" ]; then
    echo "FAIL: '$line' ['$current'] gives '$got', expected '$want'"
    failed=1
  fi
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
  # An apostrophe typed as it is, escaped, or inside double quotes; the 41 surnames with one
  # and the line that the first Tab leaves.
  takes "mdx D'ARC" 'ARC' "D'ARCY"
  takes "mdx d'arc" 'arc' "d'ARCY"
  takes "mdx D\\'ARC" "D\\'ARC" "D'ARCY"
  takes "mdx \"D'ARC" "D'ARC" "D'ARCY"
  takes "mdx D''\\''AR" 'AR' "D'ARCY"
  takes "mdx 'D'\\''AR" 'AR' "D'ARCY"
  takes 'mdx WATER-P' 'WATER-P' WATER-POLO
fi

takes "mdx '500-M*KYK(" '500-M*KYK(' '500-M*KYK(2)' '500-M*KYK(4)'
takes "mdx '500-m*kyk(2" '500-m*kyk(2' '500-M*KYK(2)'
takes 'mdx 500-M\*KYK\(' '500-M\*KYK\(' '500-M*KYK(2)' '500-M*KYK(4)'
takes 'mdx "500-M*KYK(4' '500-M*KYK(4' '500-M*KYK(4)'
takes 'mdx "(S' '(S' '(S)'
takes 'mdx \(W' '\(W' '(W)'
takes "mdx '(w" '(w' '(W)'
takes "mdx 'L- HEAVY" 'L- HEAVY' 'L- HEAVYWGT'
takes 'mdx L-\ HEAVY' 'L-\ HEAVY' 'L- HEAVYWGT'
takes "mdx '-M- 400-M*FRSTYL' 1964 '1000-M*SPR" '1000-M*SPR' '1000-M*SPR-SCR'
# A designator and a blank: the events, as the phrase that names one.
takes "mdx '-M- HEAVYW" '-M- HEAVYW' '-M- HEAVYWGT'
takes 'mdx -w-\ 500-M\*KYK' '-w-\ 500-M\*KYK' '-W- 500-M*KYK' '-W- 500-M*KYK(2)' '-W- 500-M*KYK(4)'
takes "mdx '-M- L- HEAV" '-M- L- HEAV' '-M- L- HEAVYWGT'
takes "mdx '-P- FIG" '-P- FIG' '-P- FIG-SK-PAIRS'
# A page's "-M-/-W-" is the men's event and the women's, held or not.
takes "mdx '-W- 2-OAR" '-W- 2-OAR' '-W- 2-OAR-SHELL-WC' '-W- 2-OAR-SHELL-WO'
takes "mdx '-W- OERT" '-W- OERT'
takes 'mdx MARATHON 198' '198' 1980 1984
takes 'mdx --k' '--k' --keywords
takes 'mdx MARATHON --k' '--k'
complete -p mdx | grep -q -- '-F _mdx' || { echo "FAIL: not registered"; failed=1; }

# The same in an interactive bash in tmux, Tab pressed by readline itself: mdx there is a
# function that shows the words it was given.
if command -v tmux >/dev/null; then
  socket=mdx-completion-$$
  tmux -L "$socket" -f /dev/null new-session -d -x 120 -y 20 "env -i TERM=xterm HOME=/ bash --norc --noprofile -i"
  trap 'tmux -L "$socket" kill-server 2>/dev/null' EXIT
  # Each wait is for what the pane shows, as long as the machine takes to show it: it gives
  # up only on a shell that has shown nothing for a minute.
  pane_shows() {  # a command that reads the pane's text and answers whether it is there
    local i
    for ((i = 0; i < 1200; i++)); do
      tmux -L "$socket" capture-pane -p 2>/dev/null | "$@" && return 0
      sleep 0.05
    done
    return 1
  }
  line_is() { [ "$(grep '^\$ mdx' | tail -1)" = "$1" ]; }
  line_is_not() { [ "$(grep '^\$ mdx' | tail -1)" != "$1" ]; }
  ran() { grep -A1 '^<' | grep -qx '\$'; }
  tmux -L "$socket" send-keys -l "source '$1'; mdx() { printf '<%s>' \"\$@\"; echo; }; PS1='$ '; echo READY"
  tmux -L "$socket" send-keys Enter
  pane_shows grep -q '^READY' || { echo "FAIL: the interactive shell never started"; exit 1; }
  typed_and_run() {  # what is typed before Tab (and after it), then the words mdx must get
    local before=$1 after=$2 want=$3 screen
    local typed="\$ mdx $before"
    # Readline clears the screen at Ctrl-L, a key read in turn after the line before, so the
    # output looked for below is this line's alone. (Ctrl-C, a signal, and a clear command
    # typed after it could come to the shell in either order.)
    tmux -L "$socket" send-keys C-l
    tmux -L "$socket" send-keys -l "mdx $before"
    # Typed ahead of the completion, the rest would be completed on: it waits until the line
    # shows, then until Tab has changed it (each case here completes something).
    if ! pane_shows line_is "$typed"; then
      echo "FAIL: 'mdx $before' never showed on the line"
      failed=1
    fi
    tmux -L "$socket" send-keys Tab
    pane_shows line_is_not "$typed"
    tmux -L "$socket" send-keys -l "$after"
    tmux -L "$socket" send-keys Enter
    # The line has run once the prompt stands after what mdx printed.
    pane_shows ran
    screen=$(tmux -L "$socket" capture-pane -p 2>/dev/null | grep '^<' | tail -1)
    if [ "$screen" != "$want" ]; then
      echo "FAIL: mdx $before<Tab>$after gives '$screen', expected '$want'"
      failed=1
      # A quote left open would take the next line too.
      tmux -L "$socket" send-keys C-c
    fi
  }
  # The README's two examples.
  typed_and_run "MARAT" " 1972" "<MARATHON><1972>"
  typed_and_run "'-M- HEAVY" "" "<-M- HEAVYWGT>"
  typed_and_run "'500-M*KYK(2" " 1984" "<500-M*KYK(2)><1984>"
  typed_and_run '500-M\*KYK\(4' "" "<500-M*KYK(4)>"
  typed_and_run '"(S' "" "<(S)>"
  typed_and_run "'L- HEAVYW" "" "<L- HEAVYWGT>"
  typed_and_run "'-M- HEAVYW" " 1964" "<-M- HEAVYWGT><1964>"
  if [ "$with_database" = with-database ]; then
    typed_and_run "D'ARC" "" "<D'ARCY>"
    typed_and_run "D\\'ARC" "" "<D'ARCY>"
  fi
fi
[ $failed = 0 ] && echo "completion offers the key words${with_database:+ and the surnames of the database}"
exit $failed
