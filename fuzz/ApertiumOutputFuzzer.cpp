// A pipeline's answer is whatever its programs print: reading it must stay within the bytes and
// never make up a character, whatever a broken or hostile program wrote.

#include "platform/ApertiumStream.h"

#include <QString>

#include <cstddef>
#include <cstdint>

using namespace tolvane::apertium;

namespace {

void require(bool condition) {
    if (!condition) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The pipeline hands on an answer only up to its terminator.
    QByteArray answer(reinterpret_cast<const char*>(data), qsizetype(size));
    answer.truncate(answer.indexOf('\0') < 0 ? answer.size() : answer.indexOf('\0'));
    const QString text = fromStream(answer);
    require(!text.contains(QChar(0)));
    require(text.size() <= answer.size());
    return 0;
}
