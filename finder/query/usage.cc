/*
 * Holds the whole usage screen as one constant text and hands out a view of it, with nothing built
 * or copied at run time.
 */
#include "finder/query/usage.h"

namespace sft {

std::string_view UsageText() {
  // The adjacent literals join into a single string. Each piece brings its own leading line end,
  // so a line can be added or removed without touching its neighbours. The literal lives as long
  // as the program, which keeps the returned view valid after the call.
  static constexpr std::string_view kText =
      "\n SIFTAR version 4 - finds text by key words - (C) 1986 The SIFTAR Author"
      "\n\t\t\t\t         SIFTAR, 100 Example Lane, Springfield"
      "\n  Usage:  sft  [-options] string  [string].... filename "
      "\n\t   Filename may contain ? and *, it may have a path prefix"
      "\n\t   You may have 1 to 15 strings."
      "\n\t   A period in the string(s) matches any character."
      "\n\t   A  /  stands for OR within an AND, use  //  to find  / ."
      "\n"
      "\n\tOptions must start with a '- ', there are these:"
      "\n\t     a - 'and', all must be present.    l - show line numbers."
      "\n\t     b - also search binary files.      t - to screen and > file."
      "\n\t     c - case sensitive search.         u - Unix (grep) style output."
      "\n\t     f - stop after first find.         w - match only if a word."
      "\n\t     h - strip hi (8) bits."
      "\n\t  AND searches using \"windows\":"
      "\n\t     2   A number from 2 to 15 indicating the span of"
      "\n\t     :    lines within which the search must be"
      "\n\t    15    satisfied.  All lines will be shown."
      "\n\t     d - Span entire document, if necessary."
      "\n\t\t\t\tIf SIFTAR serves you well, please send $15.";
  return kText;
}

}  // namespace sft
