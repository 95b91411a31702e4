/*
 * Turns GTK's drag signals into calls on the portable drop rules and starts the program's own
 * drags. While the pointer moves, an internal drag is answered at once, but files and text are
 * judged by their data, so the motion handler requests it and the data handler gives the answer. A
 * drop requests the data once more and the same data handler then performs it; the flag in the
 * shared DropTarget tells the two requests apart. An internal drag carries only a marker as its
 * data, and its end is reported by a signal of the source widget.
 */
#include "ui_platform/windows/GtkDrop.h"

#include "ui/dnd/DragDrop.h"
#include "ui/dnd/DropRules.h"
#include "ui/painting/Painter.h"
#include "ui/windows/Window.h"
#include "ui_platform/painting/CairoPainter.h"

#include <cmath>
#include <optional>

namespace ui {
namespace {

// The source table, the target table and InfoOfTarget all depend on this one name.
constexpr const char* kInternalTarget = "qv.drag.data";
// GTK hands these numbers back to OnData as info. InfoOfTarget derives the same numbers from a
// target's name, so the two ways have to agree.
enum TargetInfo : guint { UriList = 1, PlainText = 2, Internal = 3 };

// Files first, then text, then the program's own drags.
const GtkTargetEntry kDropTargets[] = {
    {const_cast<gchar*>("text/uri-list"), 0, UriList},
    {const_cast<gchar*>("UTF8_STRING"), 0, PlainText},
    {const_cast<gchar*>("text/plain;charset=utf-8"), 0, PlainText},
    {const_cast<gchar*>("text/plain"), 0, PlainText},
    {const_cast<gchar*>(kInternalTarget), GTK_TARGET_SAME_APP, Internal},
};

const GtkTargetEntry kSourceTargets[] = {
    {const_cast<gchar*>(kInternalTarget), GTK_TARGET_SAME_APP, Internal},
};

// The drop target's state, owned by the drop site.
struct DropTarget {
    // Not owned: the window has to outlive the drag signals of the site.
    Window* owner;
    // The client area, whose coordinates the drop rules use.
    GtkWidget* area;
    // The data requested for a drop (not for a decision while the pointer moves).
    bool dropping = false;
};

// Anything but copy and move becomes the zero action, which GDK takes as a refusal at this point.
GdkDragAction ActionOf(DropOperation operation) {
    switch (operation) {
    case DropOperation::Copy:
        return GDK_ACTION_COPY;
    case DropOperation::Move:
        return GDK_ACTION_MOVE;
    default:
        return GdkDragAction(0);
    }
}

// What the data offers; nullopt when it names nothing usable (no local file, no text).
std::optional<DropOffer> OfferOf(GtkSelectionData* data, guint info) {
    DropOffer offer;
    if (info == UriList) {
        const guchar* bytes = gtk_selection_data_get_data(data);
        const int length = gtk_selection_data_get_length(data);
        // GTK reports a failed transfer with a length of -1, which would become a huge size_t
        // below.
        if (bytes == nullptr || length <= 0)
            return std::nullopt;
        auto paths = LocalPathsOfUriList(
            std::string_view(reinterpret_cast<const char*>(bytes), size_t(length)));
        if (!paths)
            return std::nullopt;
        offer.kind = DropOffer::Files;
        offer.paths = std::move(*paths);
        return offer;
    }
    if (info == PlainText) {
        // GTK converts the text to a new UTF-8 string that is the caller's to free, or gives null
        // when the data cannot be read as text.
        guchar* text = gtk_selection_data_get_text(data);
        if (text == nullptr)
            return std::nullopt;
        offer.kind = DropOffer::Text;
        offer.text = reinterpret_cast<const char*>(text);
        g_free(text);
        return offer;
    }
    offer.kind = DropOffer::Internal;
    return offer;
}

// Any name that is neither the URI list nor the internal one counts as text, which holds because
// the other entries of kDropTargets are text targets. The name is a new string and is freed here.
guint InfoOfTarget(GdkAtom target) {
    gchar* name = gdk_atom_name(target);
    guint info = Internal;
    if (g_strcmp0(name, "text/uri-list") == 0)
        info = UriList;
    else if (g_strcmp0(name, kInternalTarget) != 0)
        info = PlainText;
    g_free(name);
    return info;
}

// TRUE tells GTK that the pointer is over a drop site, even where the status refuses the drop. The
// site has no default handling, so each path has to see to the status itself, here or later in
// OnData.
gboolean OnMotion(GtkWidget* site, GdkDragContext* context, gint x, gint y, guint time,
                  gpointer data) {
    auto* target = static_cast<DropTarget*>(data);
    // With a null list GTK searches the site's own list, the one set by InstallDropTarget.
    const GdkAtom chosen = gtk_drag_dest_find_target(site, context, nullptr);
    if (chosen == GDK_NONE) {
        gdk_drag_status(context, GdkDragAction(0), time);
        return TRUE;
    }
    if (InfoOfTarget(chosen) == Internal) {
        // The point goes from the site to the area and then to the screen: with the client origin
        // at (200, 100), the area point (30, 40) becomes (230, 140). GTK stores nothing when it
        // cannot translate, so the variables start with the site's own point.
        int areaX = x;
        int areaY = y;
        gtk_widget_translate_coordinates(site, target->area, x, y, &areaX, &areaY);
        const Point origin = target->owner->toScreen(Point{0, 0});
        DragMoved({origin.x + float(areaX), origin.y + float(areaY)});
        DropOffer offer;
        gdk_drag_status(context, ActionOf(DropOperationFor(*target->owner, offer)), time);
        return TRUE;
    }
    // Files and text are decided on their data, which comes to OnData.
    target->dropping = false;
    gtk_drag_get_data(site, context, chosen, time);
    return TRUE;
}

// After TRUE the drag stays open until gtk_drag_finish, which OnData calls once the data has come.
// Internal drags take this path too.
gboolean OnDrop(GtkWidget* site, GdkDragContext* context, gint, gint, guint time, gpointer data) {
    auto* target = static_cast<DropTarget*>(data);
    const GdkAtom chosen = gtk_drag_dest_find_target(site, context, nullptr);
    if (chosen == GDK_NONE)
        return FALSE;
    // Set before the request, so that OnData finds it however soon the data arrives.
    target->dropping = true;
    gtk_drag_get_data(site, context, chosen, time);
    return TRUE;
}

void OnData(GtkWidget*, GdkDragContext* context, gint, gint, GtkSelectionData* selection,
            guint info, guint time, gpointer data) {
    auto* target = static_cast<DropTarget*>(data);
    const std::optional<DropOffer> offer = OfferOf(selection, info);
    if (!target->dropping) {
        const DropOperation operation =
            offer ? DropOperationFor(*target->owner, *offer) : DropOperation::None;
        gdk_drag_status(context, ActionOf(operation), time);
        return;
    }
    // Cleared before the drop is performed, so that the next request counts as a decision again.
    target->dropping = false;
    // A refused drop ends quietly: no message for the user.
    const bool taken = offer && PerformDrop(*target->owner, *offer);
    // Each drop has to be finished, taken or refused. The FALSE means that the source is not asked
    // to delete its data, even after a move.
    gtk_drag_finish(context, taken, FALSE, time);
}

void OnSourceData(GtkWidget*, GdkDragContext*, GtkSelectionData* selection, guint, guint,
                  gpointer) {
    // The marker goes out as 8-bit units without its terminating zero: sizeof gives 12, so 11
    // bytes are sent.
    static const char kText[] = "dragsession";
    gtk_selection_data_set(selection, gtk_selection_data_get_target(selection), 8,
                           reinterpret_cast<const guchar*>(kText), int(sizeof kText - 1));
}

// GTK emits drag-end after a drop and after a cancelled drag alike.
void OnSourceEnd(GtkWidget*, GdkDragContext*, gpointer) {
    DragEnded();
}

} // namespace

void InstallDropTarget(GtkWidget* site, GtkWidget* area, Window& owner) {
    // No default behaviour is asked for: the handlers below set the status, request the data and
    // finish the drop.
    gtk_drag_dest_set(site, GtkDestDefaults(0), kDropTargets, G_N_ELEMENTS(kDropTargets),
                      GdkDragAction(GDK_ACTION_COPY | GDK_ACTION_MOVE));
    // The site owns the state and frees it with itself. Setting the same key again would free it
    // while the connected handlers still point to it, so a site is installed once.
    auto* target = new DropTarget{&owner, area};
    g_object_set_data_full(G_OBJECT(site), "kv-drop-target", target,
                           [](gpointer p) { delete static_cast<DropTarget*>(p); });
    g_signal_connect(site, "drag-motion", G_CALLBACK(OnMotion), target);
    g_signal_connect(site, "drag-drop", G_CALLBACK(OnDrop), target);
    g_signal_connect(site, "drag-data-received", G_CALLBACK(OnData), target);
    // The source signals arrive at the widget the drag was begun with, which is the area and not
    // the site.
    g_signal_connect(area, "drag-data-get", G_CALLBACK(OnSourceData), nullptr);
    g_signal_connect(area, "drag-end", G_CALLBACK(OnSourceEnd), nullptr);
}

// Returns false, without calling draw, when GTK starts no drag.
bool BeginInternalDrag(GtkWidget* area, Window& owner, Size imageSize,
                       const std::function<void(Painter&)>& draw, Point offset) {
    GtkTargetList* targets = gtk_target_list_new(kSourceTargets, G_N_ELEMENTS(kSourceTargets));
    // This is a copy that has to be freed, or null when no event is being handled. The coordinates
    // of -1 below let GTK take the start point from the event or the pointer.
    GdkEvent* event = gtk_get_current_event();
    GdkDragContext* context = gtk_drag_begin_with_coordinates(
        area, targets, GdkDragAction(GDK_ACTION_COPY | GDK_ACTION_MOVE), 1, event, -1, -1);
    if (event != nullptr)
        gdk_event_free(event);
    gtk_target_list_unref(targets);
    if (context == nullptr)
        return false;
    // Part pixels are rounded up and an empty image still gets one pixel: 120.2 by 0 becomes 121
    // by 1.
    const int width = std::max(int(std::ceil(imageSize.width)), 1);
    const int height = std::max(int(std::ceil(imageSize.height)), 1);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    {
        // The braces end the scope before the cairo context it was given is destroyed.
        CairoDrawScope scope(cr);
        Painter& painter = owner.painter();
        painter.beginDraw();
        draw(painter);
        painter.endDraw();
    }
    cairo_destroy(cr);
    // GTK reads the pointer's place in the icon from the negated device offset: an offset of (10,
    // 5) is set as (-10, -5), and the image's point (10, 5) then lies under the pointer.
    cairo_surface_set_device_offset(surface, -double(offset.x), -double(offset.y));
    gtk_drag_set_icon_surface(context, surface);
    cairo_surface_destroy(surface);
    return true;
}

} // namespace ui
