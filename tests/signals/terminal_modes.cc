/*
 * Walks captured output once from left to right, keeping the last setting seen for each private
 * mode and for the keypad, then lists those that differ from a fresh terminal.
 */
#include "tests/signals/terminal_modes.h"

#include <cctype>
#include <map>
#include <utility>
#include <vector>

namespace mdx_test {

std::string ModesLeftOn(const std::string& output) {
  // Private modes, by number: whether "h" (set) is the state a fresh terminal is in.
  const std::map<int, std::pair<const char*, bool>> watched = {
      {1, {"application cursor keys", false}}, {25, {"cursor shown", true}},
      {47, {"alternate screen", false}},       {1047, {"alternate screen", false}},
      {1049, {"alternate screen", false}},     {1000, {"mouse reporting", false}},
      {1002, {"mouse reporting", false}},      {1003, {"mouse reporting", false}},
      {1006, {"mouse reporting", false}},      {2004, {"bracketed paste", false}},
  };
  std::map<int, bool> state;
  bool keypad = false;
  // Writing the bound as i + 1 keeps output[i + 1] in range and lets empty output skip the loop;
  // size() - 1 would wrap around at zero.
  for (std::size_t i = 0; i + 1 < output.size(); ++i) {
    if (output[i] != '\x1b') continue;
    if (output[i + 1] == '=') keypad = true;
    if (output[i + 1] == '>') keypad = false;
    if (output[i + 1] != '[' || i + 2 >= output.size() || output[i + 2] != '?') continue;
    // ESC [ ? n ; n ... h|l
    std::size_t j = i + 3;
    // Starts with one 0 for digits to build on: "1049;25" grows 0 to 1049, pushes a new 0 and
    // grows it to 25. An empty parameter stays 0, which is not watched.
    std::vector<int> numbers{0};
    while (j < output.size() &&
           (std::isdigit(static_cast<unsigned char>(output[j])) || output[j] == ';')) {
      if (output[j] == ';') {
        numbers.push_back(0);
      } else {
        numbers.back() = numbers.back() * 10 + (output[j] - '0');
      }
      ++j;
    }
    // A sequence cut short by the end of the output, or ended by another character, changes
    // nothing.
    if (j < output.size() && (output[j] == 'h' || output[j] == 'l')) {
      for (const int number : numbers) state[number] = output[j] == 'h';
    }
  }
  std::string left;
  if (keypad) left += "keypad in application mode; ";
  // A mode the output never mentions has no entry here and so counts as unchanged.
  for (const auto& [number, set] : state) {
    const auto it = watched.find(number);
    if (it != watched.end() && set != it->second.second) {
      left += std::string(it->second.first) + " (mode " + std::to_string(number) + ") is " +
              (set ? "on" : "off") + "; ";
    }
  }
  return left;
}

}  // namespace mdx_test
