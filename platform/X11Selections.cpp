/*
 * Fetches selection contents by having the owner write them into a property of an unmapped window
 * on this class's own connection. convert() files a Transfer under that property, sends the
 * request and sleeps until the time bound passes or the Transfer's token is cancelled.
 * readEvents() finds the Transfer by its property, collects the bytes and calls finish(), which
 * stores the result and cancels the token to wake convert(). Atom lookups, owner queries and
 * property reads wait for the X server itself; only the selection owner's answer is awaited on the
 * event loop.
 */
#include "platform/X11Selections.h"

#include <QSocketNotifier>

#include <xcb/xcb.h>

#include <cstdlib>

namespace tolvane {

namespace {

// Replies and events from xcb come from malloc, so free releases them.
struct FreeDeleter {
    void operator()(void* pointer) const { std::free(pointer); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

// Properties in flight at once; each conversion lands in one of them.
constexpr quint32 propertySlots = 32;
// Read a property in slices of this many 32-bit units, so one reply stays a reasonable size.
constexpr uint32_t propertySlice = 1 << 20;

} // namespace

struct X11Selections::Connection {
    xcb_connection_t* xcb = nullptr;
    xcb_window_t requestor = 0;
    uint32_t resourceMask = 0;
    // Filled by both atom() and atomName(). An atom keeps its name as long as the server runs, so
    // entries need no expiry.
    mutable QHash<QByteArray, xcb_atom_t> atoms;
    std::unique_ptr<QSocketNotifier> notifier;

    // The notifier has to stop watching the file descriptor before xcb_disconnect closes it.
    ~Connection() {
        notifier.reset();
        if (xcb) xcb_disconnect(xcb);
    }

    // The whole value of a property of the requestor window, slice by slice.
    std::optional<std::pair<quint32, QByteArray>> readProperty(xcb_atom_t property) const {
        // The request counts offset and length in 32-bit units, while the value length comes back
        // in bytes. For 5,000,000 bytes the first slice brings 4,194,304 and reports 805,696 left;
        // the offset becomes 1,048,576 units and the second slice brings the rest. A property that
        // does not exist yields type XCB_ATOM_NONE and no bytes; nullopt means a request failed,
        // and slices already read are dropped.
        QByteArray data;
        xcb_atom_t type = XCB_ATOM_NONE;
        uint32_t offset = 0;
        for (;;) {
            Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
                xcb, xcb_get_property(xcb, 0, requestor, property, XCB_GET_PROPERTY_TYPE_ANY, offset, propertySlice),
                nullptr));
            if (!reply) return std::nullopt;
            type = reply->type;
            const int length = xcb_get_property_value_length(reply.get());
            data.append(static_cast<const char*>(xcb_get_property_value(reply.get())), length);
            if (reply->bytes_after == 0) break;
            offset += uint32_t(length) / 4;
        }
        return std::pair{quint32(type), data};
    }
};

// One conversion under way, shared between the waiting convert() and m_transfers, so it outlives
// its removal from the map. An empty result after done is cancelled means refused or failed;
// received collects chunks only once incremental is set.
struct X11Selections::Transfer {
    xcb_atom_t selection = 0;
    xcb_atom_t target = 0;
    xcb_atom_t property = 0;
    bool incremental = false;
    QByteArray received;
    std::optional<std::pair<quint32, QByteArray>> result;
    CancellationToken done;
};

X11Selections::X11Selections(Clock& clock) : m_clock(clock), m_connection(std::make_unique<Connection>()) {
    xcb_connection_t* xcb = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(xcb)) {
        xcb_disconnect(xcb);
        return;
    }
    m_connection->xcb = xcb;
    const xcb_setup_t* setup = xcb_get_setup(xcb);
    m_connection->resourceMask = setup->resource_id_mask;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    m_connection->requestor = xcb_generate_id(xcb);
    // The values must follow the order of their mask bits, override-redirect before event mask.
    // Property changes are selected because the chunks of an incremental transfer are announced
    // only that way.
    const uint32_t values[] = {1, XCB_EVENT_MASK_PROPERTY_CHANGE};
    xcb_create_window(xcb, XCB_COPY_FROM_PARENT, m_connection->requestor, screen->root, -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                      XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
    xcb_flush(xcb);
    m_connection->notifier =
        std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(xcb), QSocketNotifier::Read);
    connect(m_connection->notifier.get(), &QSocketNotifier::activated, this, &X11Selections::readEvents);
}

X11Selections::~X11Selections() = default;

X11Selections& X11Selections::shared() {
    static auto* selections = new X11Selections;
    return *selections;
}

quint32 X11Selections::atom(const QByteArray& name) const {
    xcb_connection_t* xcb = m_connection->xcb;
    if (!xcb) return XCB_ATOM_NONE;
    if (const auto known = m_connection->atoms.constFind(name); known != m_connection->atoms.cend()) return *known;
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(xcb, xcb_intern_atom(xcb, 0, uint16_t(name.size()), name.constData()), nullptr));
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    // A failed lookup is not cached, so the next call asks again.
    if (atom != XCB_ATOM_NONE) m_connection->atoms.insert(name, atom);
    return atom;
}

// Searches the cache by value before asking the server. It expects a live connection, which
// targets() ensures by calling it only after convert() has answered.
QByteArray X11Selections::atomName(quint32 atom) const {
    xcb_connection_t* xcb = m_connection->xcb;
    for (auto known = m_connection->atoms.cbegin(); known != m_connection->atoms.cend(); ++known)
        if (known.value() == atom) return known.key();
    Reply<xcb_get_atom_name_reply_t> reply(xcb_get_atom_name_reply(xcb, xcb_get_atom_name(xcb, atom), nullptr));
    if (!reply) return {};
    // The name in the reply has no terminating zero, so its length must be given.
    const QByteArray name(xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()));
    m_connection->atoms.insert(name, atom);
    return name;
}

quint32 X11Selections::owner(const QByteArray& selection) const {
    xcb_connection_t* xcb = m_connection->xcb;
    if (!xcb) return 0;
    Reply<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(xcb, xcb_get_selection_owner(xcb, atom(selection)), nullptr));
    return reply ? reply->owner : 0;
}

bool X11Selections::sameClient(quint32 window, quint32 other) const {
    // The server hands each client a block of resource ids; the bits above the mask name the client.
    const uint32_t mask = m_connection->resourceMask;
    // With a mask of 0x1fffff, windows 0x2600003 and 0x260000a both reduce to 0x2600000 and match,
    // while 0x2800003 does not. Without a display the mask is 0 and the answer is false.
    return mask && window && other && (window & ~mask) == (other & ~mask);
}

QCoro::Task<std::optional<QList<QByteArray>>> X11Selections::targets(QByteArray selection, Duration bound) {
    const QByteArray targetsTarget("TARGETS");
    const auto answer = co_await convert(selection, targetsTarget, bound);
    if (!answer || answer->first != XCB_ATOM_ATOM) co_return std::nullopt;
    QList<QByteArray> names;
    const QByteArray& data = answer->second;
    // Each atom takes four bytes and an incomplete tail is ignored: 14 bytes give the atoms at
    // offsets 0, 4 and 8. Atoms whose name cannot be fetched and repeated names are left out.
    for (qsizetype offset = 0; offset + 4 <= data.size(); offset += 4) {
        const auto atom = *reinterpret_cast<const xcb_atom_t*>(data.constData() + offset);
        const QByteArray name = atomName(atom);
        if (!name.isEmpty() && !names.contains(name)) names << name;
    }
    co_return names;
}

// Drops the type the owner reported. An empty array is a real answer, distinct from nullopt.
QCoro::Task<std::optional<QByteArray>> X11Selections::read(QByteArray selection, QByteArray target, Duration bound) {
    const auto answer = co_await convert(selection, target, bound);
    if (!answer) co_return std::nullopt;
    co_return QByteArray(answer->second);
}

QCoro::Task<std::optional<std::pair<quint32, QByteArray>>> X11Selections::convert(QByteArray selection,
                                                                                   QByteArray target,
                                                                                   Duration bound) {
    xcb_connection_t* xcb = m_connection->xcb;
    if (!xcb) co_return std::nullopt;
    auto transfer = std::make_shared<Transfer>();
    transfer->selection = atom(selection);
    transfer->target = atom(target);
    // The slots rotate, so conversion 0 and conversion 32 share a property. A late answer to an
    // abandoned request therefore lands in a property that the next 31 conversions do not use.
    transfer->property = atom("TOLVANE_SELECTION_" + QByteArray::number(m_nextProperty++ % propertySlots));
    if (!transfer->selection || !transfer->target || !transfer->property) co_return std::nullopt;
    m_transfers.insert(transfer->property, transfer);
    // Clears whatever a late answer may have left in this slot, so that old bytes are not taken
    // for the new value.
    xcb_delete_property(xcb, m_connection->requestor, transfer->property);
    xcb_convert_selection(xcb, m_connection->requestor, transfer->selection, transfer->target,
                          transfer->property, XCB_CURRENT_TIME);
    xcb_flush(xcb);
    // Interning atoms waited for replies, which may have read events the notifier will not report.
    QMetaObject::invokeMethod(this, &X11Selections::readEvents, Qt::QueuedConnection);

    // The bound covers the whole transfer, all chunks included, and does not start again with each
    // one. finish() ends the sleep early by cancelling the token.
    const bool timedOut = co_await m_clock.sleep(bound, transfer->done);
    // After a timeout the slot may already belong to a newer conversion, whose entry must stay.
    if (m_transfers.value(transfer->property) == transfer) m_transfers.remove(transfer->property);
    if (timedOut) {
        // An answer that came too late would otherwise stay stored on the server.
        xcb_delete_property(xcb, m_connection->requestor, transfer->property);
        xcb_flush(xcb);
        co_return std::nullopt;
    }
    co_return std::optional<std::pair<quint32, QByteArray>>(transfer->result);
}

// The result has to be in place before the token is cancelled, since that is what lets convert()
// go on and read it. Callers hold their own shared pointer, so the reference stays valid after the
// removal from the map.
void X11Selections::finish(Transfer& transfer, std::optional<std::pair<quint32, QByteArray>> result) {
    m_transfers.remove(transfer.property);
    transfer.result = std::move(result);
    transfer.done.cancel();
}

void X11Selections::readEvents() {
    xcb_connection_t* xcb = m_connection->xcb;
    if (!xcb) return;
    while (Reply<xcb_generic_event_t> event{xcb_poll_for_event(xcb)}) {
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_SELECTION_NOTIFY) {
            const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event.get());
            if (notify->property == XCB_ATOM_NONE) {
                // Refused: no property to tell the transfer by, so match what was asked.
                std::shared_ptr<Transfer> refused;
                // An incremental transfer has already had its notification, so a refusal cannot be
                // meant for it.
                for (const auto& transfer : std::as_const(m_transfers))
                    if (!transfer->incremental && transfer->selection == notify->selection &&
                        transfer->target == notify->target)
                        refused = transfer;
                if (refused) finish(*refused, std::nullopt);
                continue;
            }
            const auto transfer = m_transfers.value(notify->property);
            // No entry means the conversion timed out before its answer came.
            if (!transfer || transfer->incremental) continue;
            auto value = m_connection->readProperty(notify->property);
            xcb_delete_property(xcb, m_connection->requestor, notify->property);
            xcb_flush(xcb);
            if (value && value->first == atom("INCR")) {
                // Deleting the property above asked the owner for the first chunk.
                transfer->incremental = true;
                continue;
            }
            finish(*transfer, std::move(value));
        } else if (type == XCB_PROPERTY_NOTIFY) {
            const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
            // Deleting a property raises this event too; only a new value carries a chunk.
            if (notify->window != m_connection->requestor || notify->state != XCB_PROPERTY_NEW_VALUE) continue;
            const auto transfer = m_transfers.value(notify->atom);
            // An ordinary answer also changes the property before its selection event arrives.
            // Reading it here would take the value away too early, so changes count only once INCR
            // has been seen.
            if (!transfer || !transfer->incremental) continue;
            const auto chunk = m_connection->readProperty(notify->atom);
            // The deletion tells the owner to write the next chunk, so it must come after the
            // read.
            xcb_delete_property(xcb, m_connection->requestor, notify->atom);
            xcb_flush(xcb);
            if (!chunk) {
                finish(*transfer, std::nullopt);
            } else if (chunk->second.isEmpty()) {
                // A chunk of zero bytes ends the transfer. Chunks of 65,536, 1,000 and 0 bytes
                // give a result of 66,536 bytes, with the type taken from the last one.
                finish(*transfer, std::pair{chunk->first, transfer->received});
            } else {
                transfer->received.append(chunk->second);
            }
        }
    }
}

} // namespace tolvane
