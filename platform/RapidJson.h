#pragma once

// RapidJSON as every part of the program includes it: its templates must be built the same way in
// each file that uses them, or the linker keeps whichever copy it meets first.

// Vector instructions for long strings, where the processor has them (every x86-64 does). They
// read whole aligned 16-byte blocks, so past a string's end within its last block: harmless, as an
// aligned block never crosses a page, but the address sanitizer reports it, so its builds go
// without them.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOLVANE_ADDRESS_SANITIZER
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TOLVANE_ADDRESS_SANITIZER
#endif
#if defined(__SSE2__) && !defined(TOLVANE_ADDRESS_SANITIZER)
#define RAPIDJSON_SSE2
#endif
#include <rapidjson/document.h>

#include <QByteArrayView>

#include <optional>

namespace tolvane {

// RapidJSON's vector scan of a string lets the control characters 0x1A to 0x1F through when they
// fall on its 16-byte blocks, and its writer would then copy them unescaped. A text holding any
// control character outside the white space between tokens is no JSON (and at a zero byte the reader
// would stop early), so it is refused whole before it is read. Answers where the first one stands.
std::optional<qsizetype> firstStrayControlCharacter(QByteArrayView bytes);

} // namespace tolvane
