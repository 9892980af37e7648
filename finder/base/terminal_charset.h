// How the terminal reads the bytes the finder writes, as the locale says: each byte a character
// of an 8-bit set, whose bytes 0x80 to 0x9F are control codes as much as those below 32, or
// UTF-8, where only whole characters print and U+0080 to U+009F are control codes.
#pragma once

namespace sft {

enum class TerminalCharset { kEightBit, kUtf8 };

}  // namespace sft
