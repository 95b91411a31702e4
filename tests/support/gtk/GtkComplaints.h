#pragma once

#include <cstdio>
#include <cstdlib>
#include <glib.h>
#include <string>
#include <vector>

namespace kvtest {

// Counts GTK's warnings and failed checks while it lives, and keeps their texts for the test's
// message. GTK sends some through the old handlers (failed checks) and some through the
// structured log (layout warnings): both are watched. With everyDomain, those of every library
// count (Pango's refusal of a text, GLib's and GDK's checks), not only GTK's. One lives at a
// time: a complaint reaches only the newest, so while a second one lived the first would count
// none. A second one made while one lives ends the test program.
class GtkComplaints {
public:
    enum Domains { GtkOnly, EveryDomain };

    explicit GtkComplaints(Domains domains = GtkOnly)
        : m_everyDomain(domains == EveryDomain),
          m_handler(g_log_set_handler("Gtk",
                                      GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING),
                                      &GtkComplaints::note, this)) {
        if (current() != nullptr) {
            std::fputs("GtkComplaints: a second one made while one lives\n", stderr);
            std::abort();
        }
        // The writer can be set once per process; it passes everything on to the default one.
        static const bool writerSet = [] {
            g_log_set_writer_func(&GtkComplaints::write, nullptr, nullptr);
            return true;
        }();
        (void)writerSet;
        current() = this;
    }
    ~GtkComplaints() {
        current() = nullptr;
        g_log_remove_handler("Gtk", m_handler);
    }
    GtkComplaints(const GtkComplaints&) = delete;
    GtkComplaints& operator=(const GtkComplaints&) = delete;

    int count = 0;
    std::vector<std::string> messages;

private:
    static GtkComplaints*& current() {
        static GtkComplaints* watching = nullptr;
        return watching;
    }
    void add(const std::string& message) {
        ++count;
        messages.push_back(message);
    }
    static void note(const gchar*, GLogLevelFlags, const gchar* message, gpointer self) {
        static_cast<GtkComplaints*>(self)->add(message != nullptr ? message : "");
    }
    static GLogWriterOutput write(GLogLevelFlags level, const GLogField* fields, gsize count,
                                  gpointer data) {
        const char* domain = nullptr;
        const char* message = nullptr;
        for (gsize i = 0; i < count; ++i) {
            if (g_strcmp0(fields[i].key, "GLIB_DOMAIN") == 0)
                domain = static_cast<const char*>(fields[i].value);
            else if (g_strcmp0(fields[i].key, "MESSAGE") == 0)
                message = static_cast<const char*>(fields[i].value);
        }
        const bool complaint = (level & (G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)) != 0;
        if (complaint && current() != nullptr &&
            (current()->m_everyDomain || g_strcmp0(domain, "Gtk") == 0))
            current()->add(std::string(domain != nullptr ? domain : "") + ": " +
                           (message != nullptr ? message : ""));
        return g_log_writer_default(level, fields, count, data);
    }

    bool m_everyDomain;
    guint m_handler;
};

} // namespace kvtest
