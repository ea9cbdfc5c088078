// A mode's command line comes from a file on the system: whatever it says, it may only ever become
// a plain pipeline of existing programs with fixed arguments, never anything a shell would run.

#include "platform/ApertiumModes.h"

#include <QFileInfo>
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
    const QString line = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto stages = parsePipeline(line);
    if (!stages) return 0;
    require(!stages->isEmpty());
    for (const PipelineStage& stage : *stages) {
        const QFileInfo program(stage.program);
        require(program.isAbsolute() && program.isFile() && program.isExecutable());
    }
    return 0;
}
