#pragma once

#include "support/gtk/GtkTestApp.h"
#include "support/gtk/ScenarioSteps.h"
#include "support/x11/XWindows.h"

#include <gtk/gtk.h>

// Rows dragged with real X input between the GTK tables of lists, and what GTK tells of such a
// drag.
namespace kvtest {

// Signal handlers on a widget, held alive and disconnected with the watch.
class WidgetWatch {
public:
    explicit WidgetWatch(GtkWidget* widget) : m_widget(widget) { g_object_ref(widget); }
    ~WidgetWatch() {
        g_signal_handlers_disconnect_by_data(m_widget, this);
        g_object_unref(m_widget);
    }
    WidgetWatch(const WidgetWatch&) = delete;
    WidgetWatch& operator=(const WidgetWatch&) = delete;

private:
    GtkWidget* m_widget;
};

// What GTK tells of one drag: the source's context once it began, and its end.
struct DragWatch : WidgetWatch {
    explicit DragWatch(GtkWidget* source) : WidgetWatch(source) {
        g_signal_connect(source, "drag-begin",
                         G_CALLBACK(+[](GtkWidget*, GdkDragContext* begun, gpointer self) {
                             static_cast<DragWatch*>(self)->context = begun;
                         }),
                         this);
        g_signal_connect(source, "drag-end",
                         G_CALLBACK(+[](GtkWidget*, GdkDragContext*, gpointer self) {
                             static_cast<DragWatch*>(self)->ended = true;
                         }),
                         this);
    }
    GdkDragContext* context = nullptr;
    bool ended = false;
};

// The answers a table gives to the positions of drags over it. The table's own handler ends
// the signal's emission, so the positions are counted by a hook at its start, and the answer is
// read from the table's side of the drag once the emission is over.
class TargetWatch {
public:
    explicit TargetWatch(GtkWidget* target)
        : m_target(target), m_signal(g_signal_lookup("drag-motion", GTK_TYPE_WIDGET)) {
        m_hook = g_signal_add_emission_hook(m_signal, 0, onMotion, this, nullptr);
    }
    ~TargetWatch() {
        g_signal_remove_emission_hook(m_signal, m_hook);
        if (m_context != nullptr)
            g_object_unref(m_context);
    }
    TargetWatch(const TargetWatch&) = delete;
    TargetWatch& operator=(const TargetWatch&) = delete;

    int positions() const { return m_positions; }
    GdkDragAction action() const {
        return m_context != nullptr ? gdk_drag_context_get_selected_action(m_context)
                                    : GdkDragAction(0);
    }

private:
    static gboolean onMotion(GSignalInvocationHint*, guint count, const GValue* values,
                             gpointer self) {
        auto* watch = static_cast<TargetWatch*>(self);
        if (count < 2 || g_value_get_object(&values[0]) != watch->m_target)
            return TRUE;
        ++watch->m_positions;
        auto* context = GDK_DRAG_CONTEXT(g_value_get_object(&values[1]));
        if (context != watch->m_context) {
            g_object_ref(context);
            if (watch->m_context != nullptr)
                g_object_unref(watch->m_context);
            watch->m_context = context;
        }
        return TRUE;
    }

    GtkWidget* m_target;
    guint m_signal;
    gulong m_hook = 0;
    GdkDragContext* m_context = nullptr;
    int m_positions = 0;
};

// Presses the left button at the screen point and moves on past GTK's drag threshold; true once
// the drag has begun.
inline bool StartDrag(const GtkTestApp& testApp, ui::Point from, const DragWatch& drag) {
    FakePointerMove(int(from.x), int(from.y));
    GtkTestApp::settleDisplay();
    FakeButton(1, true);
    FakePointerMove(int(from.x) + 20, int(from.y));
    return RunUntil(testApp, [&] { return drag.context != nullptr; });
}

// Moves the dragging pointer to the screen point over the target; true once the target's table
// has answered there and its answer has come back to the source.
inline bool DragOver(const GtkTestApp& testApp, ui::Point to, const TargetWatch& target,
                     const DragWatch& drag) {
    FakePointerMove(int(to.x), int(to.y));
    return RunUntil(testApp, [&] {
        return target.positions() > 0 &&
               gdk_drag_context_get_selected_action(drag.context) == target.action();
    });
}

} // namespace kvtest
