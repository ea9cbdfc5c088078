#include "platform/FreedMemory.h"

#include <QTimer>

#include <chrono>
#include <cstdlib> // says whether the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tolvane {

void keepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    // Blocks up to the largest the library takes from its heap (32 MB), and a free heap top of up
    // to 128 MB, far above what a save or a megabyte of text frees, stay with the program.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
#endif
}

void returnFreedMemorySoon() {
#if defined(__GLIBC__)
    // The walk holds the allocator for some 90 ms after a megabyte of text, on a thread of its own
    // as much as on this one (every event waits for the allocator meanwhile). It comes once the
    // program has been left alone for a second, when no key and no layout step is waiting.
    static QTimer* const quiet = [] {
        auto* timer = new QTimer;
        timer->setSingleShot(true);
        timer->setInterval(std::chrono::seconds(1));
        QObject::connect(timer, &QTimer::timeout, [] { malloc_trim(0); });
        return timer;
    }();
    quiet->start();
#endif
}

} // namespace tolvane
