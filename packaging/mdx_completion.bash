
# The words on the command line are read as the shell reads them: quotes and backslashes are
# removed before a key word is matched, and each word offered is written the way the part of
# the line it replaces is quoted, so that the line then holds the key word exactly.

# Splits $1, the line up to the cursor, at the blanks outside quotes into _mdx_line_words;
# the last is the word under the cursor ("" after a blank).
_mdx_split() {
  local text=$1 word= open= i ch
  _mdx_line_words=()
  for ((i = 0; i < ${#text}; i++)); do
    ch=${text:i:1}
    if [[ -n $open ]]; then
      [[ $ch == "$open" ]] && open=
      [[ $open == '"' && $ch == '\' ]] && { word+=$ch; ((i++)); ch=${text:i:1}; }
    elif [[ $ch == '\' ]]; then
      word+=$ch; ((i++)); ch=${text:i:1}
    elif [[ $ch == "'" || $ch == '"' ]]; then
      open=$ch
    elif [[ $ch == [[:blank:]] ]]; then
      [[ -n $word ]] && _mdx_line_words+=("$word")
      word=
      continue
    fi
    word+=$ch
  done
  _mdx_line_words+=("$word")
}

# What the shell makes of $1, part of a word: _mdx_value without its quotes and backslashes,
# _mdx_open the quote still open ("", "'" or '"'), and _mdx_apostrophe the value read with a
# single quote opened inside the word as an apostrophe (O'CALL for the surnames), else "".
_mdx_dequote() {
  local text=$1 value= open= i ch opened_at=0
  for ((i = 0; i < ${#text}; i++)); do
    ch=${text:i:1}
    if [[ $open == "'" ]]; then
      [[ $ch == "'" ]] && open= || value+=$ch
    elif [[ $open == '"' ]]; then
      if [[ $ch == '"' ]]; then
        open=
      elif [[ $ch == '\' && ${text:i+1:1} == [\$\`\"\\] ]]; then
        ((i++))
        value+=${text:i:1}
      else
        value+=$ch
      fi
    elif [[ $ch == '\' ]]; then
      ((i++))
      value+=${text:i:1}
    elif [[ $ch == "'" || $ch == '"' ]]; then
      open=$ch
      opened_at=${#value}
    else
      value+=$ch
    fi
  done
  _mdx_value=$value
  _mdx_open=$open
  _mdx_apostrophe=
  if [[ $open == "'" && $opened_at -gt 0 ]]; then
    _mdx_apostrophe=${value:0:opened_at}\'${value:opened_at}
  fi
}

# $1 written for the shell where the quote $2 is open ("" for none).
_mdx_quoted() {
  local text=$1
  case $2 in
    "'")
      text=${text//\'/\'\\\'\'}
      # Readline writes a word that begins with the open quote over that quote: the word
      # opens it again.
      [[ $text == "'"* ]] && text="'$text"
      ;;
    '"')
      text=${text//\\/\\\\}
      text=${text//\"/\\\"}
      text=${text//\$/\\\$}
      text=${text//\`/\\\`}
      ;;
    *) [[ -n $text ]] && printf -v text '%q' "$text" ;;
  esac
  _mdx_reply=$text
}

# Bash calls it with the command, the word to complete as readline found it (after a quote
# opened in it), and the word before.
_mdx() {
  local current=${2-${COMP_WORDS[COMP_CWORD]}} raw kept typed apostrophe word
  local line=${COMP_LINE-${COMP_WORDS[*]}}
  _mdx_split "${line:0:${COMP_POINT-${#line}}}"
  raw=${_mdx_line_words[-1]}
  [[ $raw == *"$current" ]] || raw=$current
  # The part of the word that stays on the line, and the quote the offered words go into.
  kept=${raw:0:${#raw}-${#current}}
  _mdx_dequote "$kept"
  local kept_value=$_mdx_value quote=$_mdx_open
  _mdx_dequote "$raw"
  # Key words are capitals; what is typed is matched without regard to case.
  typed=${_mdx_value^^}
  apostrophe=${_mdx_apostrophe^^}
  COMPREPLY=()
  # mdx's own options stand alone as its first argument.
  if [[ ${#_mdx_line_words[@]} == 2 && $typed == -* && -z $kept ]]; then
    COMPREPLY=($(compgen -W '--help --version --keywords' -- "$_mdx_value"))
  fi
  # A designator and a blank begin a phrase that names one event ('-M- HEAVYWGT').
  local words=("${_mdx_keywords[@]}")
  [[ $typed == -[MWPB]-\ * ]] && words=("${_mdx_events[@]}")
  for word in "${words[@]}"; do
    if [[ $word == "$typed"* || (-n $apostrophe && $word == "$apostrophe"*) ]]; then
      _mdx_quoted "${word:${#kept_value}}" "$quote"
      COMPREPLY+=("$_mdx_reply")
    fi
  done
}
complete -F _mdx mdx
