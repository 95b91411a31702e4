/*
 * Matches replies from the instrument to the one pending request and wakes the thread that sent
 * it. Each request method runs the same sequence: begin stores the request and yields a ticket,
 * the message is sent, wait sleeps, the result is read under the mutex, and end clears the slot.
 * On the other side onId and onSysex compare incoming messages with the stored request, write the
 * result into it and call complete. The ticket tells a waiting thread whether the slot still
 * belongs to it.
 */
#include "midi/device/SysexSignal.h"

#include "midi/device/MidiDevice.h"
#include "midi/dumps/BulkDump.h"
#include "midi/ports/MidiInPort.h"
#include "midi/ports/MidiOutPort.h"

#include <algorithm>

// Must come before the send, or a quick reply would find no request to match. Resetting the waiter
// keeps a notification for an earlier request from waking this one, and the new ticket makes any
// older wait fail.
uint64_t SysexSignal::begin(Request request) {
    std::lock_guard lock(m_mutex);
    m_request = std::move(request);
    m_answered = false;
    m_waiter.reset();
    return ++m_ticket;
}

bool SysexSignal::wait(uint64_t ticket, int ms) {
    // Sleeps without the mutex, because the receive thread needs it to store the reply.
    const bool woken = m_waiter.wait_condition(ms);
    std::lock_guard lock(m_mutex);
    // A late reply, or one stored for a request that replaced ours, is no answer to this one.
    return woken && m_answered && m_ticket == ticket;
}

// A replaced request must not clear its successor, hence the ticket check. Clearing the slot also
// drops the dump pointer of a bulk request, so late messages can't write into a dump its caller
// has taken back.
void SysexSignal::end(uint64_t ticket) {
    std::lock_guard lock(m_mutex);
    if (m_ticket == ticket)
        m_request = NoRequest{};
}

void SysexSignal::complete() {
    m_answered = true;
    m_waiter.notify();
}

std::string SysexSignal::idRequest(MidiOutPort* out, std::string* portName) {
    MidiDevice* dev = device();
    const uint64_t ticket = begin(IdRequest{});
    std::string model;
    if (out && out->idRequest() && wait(ticket, dev->m_replyTimeout)) {
        std::lock_guard lock(m_mutex);
        const auto& reply = std::get<IdRequest>(m_request);
        model = reply.model;
        // Stored as soon as the identity reply is in, so the name stays set even if the device
        // number test below clears the model.
        if (portName && reply.port)
            *portName = reply.port->name();
    }
    end(ticket);

    // A device with device numbers proves the number with a parameter only it answers.
    const auto testParam = dev->deviceIdTestParam();
    if (model.empty() || !dev->hasDeviceId() || !testParam)
        return model;
    // The value in the reply doesn't matter here: that an answer came at all confirms the device
    // number, and without one the model is dropped.
    const uint64_t test = begin(ParamRequest{*testParam, -1});
    Sysex request;
    if (!out || !request.createParamRequest(*testParam) ||
        !out->sendSysex(request, SendMethod::Normal) || !wait(test, dev->m_replyTimeout))
        model.clear();
    end(test);
    return model;
}

int SysexSignal::paramRequest(const MidiParam& param) {
    MidiDevice* dev = device();
    const uint64_t ticket = begin(ParamRequest{param, -1});
    int value = -1;
    if (param.hasAddress()) {
        Sysex request;
        if (request.createParamRequest(param) &&
            dev->MidiOut.sendSysex(request, SendMethod::Normal) &&
            wait(ticket, dev->m_replyTimeout)) {
            std::lock_guard lock(m_mutex);
            value = std::get<ParamRequest>(m_request).value;
        }
    }
    end(ticket);
    return value;
}

int SysexSignal::paramsRequest(std::span<const MidiParam> params) {
    MidiDevice* dev = device();
    const uint64_t ticket =
        begin(ParamsRequest{std::vector<MidiParam>(params.begin(), params.end()), -1});
    bool sent = true;
    for (const MidiParam& param : params) {
        if (!param.hasAddress()) {
            sent = false;
            continue;
        }
        Sysex request;
        // The old value of sent stands last so that short-circuiting doesn't skip the remaining
        // sends after one has failed; a single failure still leaves sent false and skips the wait.
        sent = request.createParamRequest(param) &&
               dev->MidiOut.sendSysex(request, SendMethod::Normal) && sent;
    }
    int index = -1;
    if (sent && wait(ticket, 3 * dev->m_replyTimeout)) {
        std::lock_guard lock(m_mutex);
        index = std::get<ParamsRequest>(m_request).index;
    }
    end(ticket);
    return index;
}

bool SysexSignal::bulkRequest(BulkDump& dump, uint32_t address, bool append) {
    MidiDevice* dev = device();
    if (address == MidiParam::kNoAddress)
        return false;
    // Built before begin, so a request that can't be formed leaves a pending one undisturbed.
    Sysex request;
    if (!request.createBulkRequest(address))
        return false;
    const uint64_t ticket = begin(BulkDumpRequest{&dump, append, request.address(), false});
    const bool ok =
        dev->MidiOut.sendSysex(request, SendMethod::Normal) && wait(ticket, dev->m_bulkTimeout);
    end(ticket);
    return ok;
}

bool SysexSignal::waitsId() const {
    std::lock_guard lock(m_mutex);
    return std::holds_alternative<IdRequest>(m_request);
}

bool SysexSignal::waitsSysex() const {
    std::lock_guard lock(m_mutex);
    return std::holds_alternative<ParamRequest>(m_request) ||
           std::holds_alternative<ParamsRequest>(m_request) ||
           std::holds_alternative<BulkDumpRequest>(m_request);
}

bool SysexSignal::onId(const std::string& model, MidiInPort& port) {
    std::lock_guard lock(m_mutex);
    auto* request = std::get_if<IdRequest>(&m_request);
    if (!request)
        return false;
    // Only the first identity reply counts; later ones are still reported as taken but change
    // nothing while the request is pending.
    if (!m_answered) {
        request->port = &port;
        request->model = model;
        complete();
    }
    return true;
}

void SysexSignal::onSysex(const Sysex& message, MidiInPort& port) {
    std::lock_guard lock(m_mutex);
    if (m_answered)
        return;
    const uint32_t address = message.address();
    if (auto* p = std::get_if<ParamRequest>(&m_request)) {
        if (message.dataSize() < 1 || address != p->param.effectiveAddress())
            return;
        // -1 means the message holds no value for this parameter, so the request goes on waiting.
        const int value = message.getParameterData(p->param);
        if (value == -1)
            return;
        p->value = value;
        complete();
    } else if (auto* ps = std::get_if<ParamsRequest>(&m_request)) {
        // A reply carries data; a message without data at that address is no answer.
        if (message.dataSize() < 1)
            return;
        // If several parameters share the address, the lowest position wins.
        auto it = std::find_if(ps->params.begin(), ps->params.end(),
                               [&](const MidiParam& q) { return q.effectiveAddress() == address; });
        if (it == ps->params.end())
            return;
        ps->index = static_cast<int>(it - ps->params.begin());
        complete();
    } else if (auto* b = std::get_if<BulkDumpRequest>(&m_request)) {
        onBulk(*b, message, port);
    }
}

void SysexSignal::onBulk(BulkDumpRequest& request, const Sysex& message, MidiInPort& port) {
    if (!message.isValidBulk() || !device()->acceptBulkFromPort(message, port))
        return;
    // The reply begins with the message at the address asked for (the dump's header); what
    // comes before it is the tail of an earlier dump that arrived too late and belongs to no
    // request.
    if (!request.started) {
        if (message.address() != request.address)
            return;
        request.started = true;
        // Old messages go only once the reply has really begun, so a request without any answer
        // leaves the dump untouched.
        if (!request.append)
            request.dump->clear();
    }
    request.dump->push_back(message);
    // Until the last message comes the request stays open, and the time-out ends it with the
    // messages gathered so far left in the dump.
    if (message.isLastOfBulk())
        complete();
}
