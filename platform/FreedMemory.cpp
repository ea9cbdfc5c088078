#include "platform/FreedMemory.h"

#include <QTimer>

#include <chrono>
#include <cstdlib> // says whether the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tolvane {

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
