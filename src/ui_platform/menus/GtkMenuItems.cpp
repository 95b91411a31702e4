/*
 * Makes the native items of a menu's commands and brings them in line with those commands
 * afterwards. An item takes one of two forms, fixed when it is made: a GTK label item, or an item
 * whose child is a drawing area painted here. The drawn form keeps a small record on its drawing
 * area, through which the sizing, updating and painting code find the command again and by which
 * they tell the two forms apart. A drawn item needs its column widths set after creation, before
 * its label has room. A file-wide counter marks check states set by code, so that activation
 * handlers can ignore them.
 */
#include "ui_platform/menus/GtkMenuItems.h"

#include "core/text/TextConv.h"
#include "ui/commands/Command.h"
#include "ui/painting/Decorations.h"
#include "ui/painting/DrawingHelpers.h"
#include "ui/painting/Painter.h"
#include "ui/painting/TextMetrics.h"
#include "ui/painting/UiUnits.h"
#include "ui/services/SystemServices.h"
#include "ui_platform/GtkShownText.h"
#include "ui_platform/menus/GtkAccelerators.h"
#include "ui_platform/painting/CairoPainter.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

constexpr const char* kViewKey = "kv-menu-view";
// Nonzero while a check item's state is set from its command.
int g_syncing = 0;

// What a drawn item's child needs to paint: its command and the menu's label column.
struct CustomView {
    // Borrowed: painting reads the command afresh each time, so it must outlive the item.
    Command* command;
    GtkWidget* item;
    // Stays 0, which leaves the label no width, until SizeCustomItem sets it.
    int labelWidth = 0;
};

// GDK gives channels as doubles from 0 to 1; they are clamped, scaled and rounded, so 0.5 becomes
// 127.5 and then 128, and 1.2 becomes 255.
Color ColorOf(const GdkRGBA& rgba) {
    auto byte = [](double v) { return int(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return Color::fromRgb(byte(rgba.red), byte(rgba.green), byte(rgba.blue), byte(rgba.alpha));
}

// The text colour the theme gives the item in its current state (highlighted or not).
Color ItemTextColor(GtkWidget* item) {
    GtkStyleContext* style = gtk_widget_get_style_context(item);
    GdkRGBA rgba{};
    gtk_style_context_get_color(style, gtk_style_context_get_state(style), &rgba);
    return ColorOf(rgba);
}

void PaintCustomItem(Painter& painter, const CustomView& view, Rect r, bool highlighted) {
    const Command& c = *view.command;
    if (highlighted) {
        Color selection = AccentColor().brighter(1.17);
        // Truncated, not rounded: an opaque 255 gives 229.5 and so 229.
        selection.setAlpha(int(selection.alpha() * 0.9));
        DrawSelectionBackground(painter, r, selection, true, true);
    }
    painter.setColor(ItemTextColor(view.item));
    const Rect label{r.x + CustomItemColumns::kLabelInset, r.y, float(view.labelWidth), r.height};
    // The command's own drawing wins over a colour swatch, and that over plain text; each gets the
    // same label column.
    if (c.draw)
        c.draw(painter, label);
    else if (c.colorOf)
        DrawColorMenuItem(painter, label, c.text, c.colorOf);
    else
        painter.drawText(label, ShownOnOneLine(MenuLabelText(c.text)), TextLeft,
                         DrawTextOptions{0, TextEllipsisMiddle, 0});
    // The suffix takes what the label column leaves, less the right inset; in a row too narrow for
    // both, this width is zero or negative and the suffix is skipped.
    const float suffixX = label.x + label.width;
    const Rect suffix{suffixX, r.y, r.x + r.width - CustomItemColumns::kSuffixRightInset - suffixX,
                      r.height};
    if (!c.suffix.empty() && suffix.width > 0)
        painter.drawText(suffix, ShownOnOneLine(c.suffix), TextRight, DrawTextOptions{});
}

gboolean OnDrawCustom(GtkWidget* area, cairo_t* cr, gpointer) {
    const auto* view = static_cast<CustomView*>(g_object_get_data(G_OBJECT(area), kViewKey));
    if (view == nullptr)
        return FALSE;
    // The highlight is read from the menu item, since that is the widget GTK highlights, not the
    // drawing area inside it.
    const bool highlighted =
        (gtk_widget_get_state_flags(view->item) & GTK_STATE_FLAG_PRELIGHT) != 0;
    CairoDrawScope scope(cr);
    Painter painter;
    painter.setFont(CustomItemFont());
    painter.beginDraw();
    // GTK hands the draw handler a context with its origin at the widget's corner, so the row
    // starts at 0, 0.
    const Rect r{0, 0, float(gtk_widget_get_allocated_width(area)),
                 float(gtk_widget_get_allocated_height(area))};
    PaintCustomItem(painter, *view, r, highlighted);
    painter.endDraw();
    return TRUE;
}

// The item's state changes (highlighted or not) repaint its drawing.
void OnItemStateChanged(GtkWidget* item, GtkStateFlags, gpointer area) {
    (void)item;
    gtk_widget_queue_draw(GTK_WIDGET(area));
}

GtkWidget* NewCustomItem(Command& command) {
    GtkWidget* item = command.checkable ? gtk_check_menu_item_new() : gtk_menu_item_new();
    GtkWidget* area = gtk_drawing_area_new();
    auto* view = new CustomView{&command, item, 0};
    // The drawing area owns the view and deletes it when its data is cleared, so a view pointer is
    // good only while the area lives.
    g_object_set_data_full(G_OBJECT(area), kViewKey, view,
                           [](gpointer data) { delete static_cast<CustomView*>(data); });
    g_signal_connect(area, "draw", G_CALLBACK(OnDrawCustom), nullptr);
    // Tied to the area as well as the item: GTK drops the handler once the area is gone, so it
    // never gets a dead pointer.
    g_signal_connect_object(item, "state-flags-changed", G_CALLBACK(OnItemStateChanged), area,
                            GConnectFlags(0));
    gtk_widget_show(area);
    gtk_container_add(GTK_CONTAINER(item), area);
    return item;
}

GtkAccelLabel* AccelLabelOf(GtkWidget* item) {
    GtkWidget* child = gtk_bin_get_child(GTK_BIN(item));
    return child != nullptr && GTK_IS_ACCEL_LABEL(child) ? GTK_ACCEL_LABEL(child) : nullptr;
}

CustomView* CustomViewOf(GtkWidget* item) {
    GtkWidget* child = gtk_bin_get_child(GTK_BIN(item));
    return child != nullptr && GTK_IS_DRAWING_AREA(child)
               ? static_cast<CustomView*>(g_object_get_data(G_OBJECT(child), kViewKey))
               : nullptr;
}

} // namespace

const Font& CustomItemFont() {
    static const Font font;
    return font;
}

int CustomItemHeight() {
    static const int height = GetFontHeight(1.0f, CustomItemFont()) + 1;
    return height;
}

int CustomItemTextWidth(std::string_view text) {
    // Measured as PaintCustomItem draws it: on one line.
    return text.empty() ? 0 : GetTextWidth(1.0f, CustomItemFont(), ShownOnOneLine(text));
}

// Only a normal command can be drawn; a sub-menu's item has a label whatever UsesCustomItem would
// say.
GtkWidget* NewCommandItem(Command& command) {
    if (command.type == Command::Normal && UsesCustomItem(command))
        return NewCustomItem(command);
    return NewShownMenuItem(command.text, command.checkable);
}

void SizeCustomItem(GtkWidget* item, const CustomItemColumns& columns) {
    CustomView* view = CustomViewOf(item);
    if (view == nullptr)
        return;
    view->labelWidth = columns.label;
    gtk_widget_set_size_request(gtk_bin_get_child(GTK_BIN(item)), columns.width(),
                                CustomItemHeight());
}

void UpdateCommandItem(GtkWidget* item, Command& command) {
    gtk_widget_set_visible(item, command.visible);
    if (command.type != Command::SubMenu)
        gtk_widget_set_sensitive(item, command.enabled);
    // Null for a drawn item, which therefore shows no accelerator from here.
    if (GtkAccelLabel* label = AccelLabelOf(item)) {
        const std::optional<ShortcutKey> key = ParseShortcut(command.shortcut);
        const std::optional<GtkAccelerator> accel = key ? AcceleratorOf(*key) : std::nullopt;
        if (accel && command.type == Command::Normal)
            gtk_accel_label_set_accel(label, accel->keyval, accel->modifiers);
    }
    // Both tests are needed: the kind of item was settled at creation, and a command made
    // checkable since then may still have a plain one.
    if (command.checkable && GTK_IS_CHECK_MENU_ITEM(item))
        SetItemChecked(item, command.checked);
    // A drawn item has no label to set; a repaint is enough, as it reads the text and suffix from
    // the command.
    if (command.suffix.empty() && CustomViewOf(item) == nullptr)
        SetShownMenuLabel(GTK_MENU_ITEM(item), command.text);
    else if (CustomViewOf(item) != nullptr)
        gtk_widget_queue_draw(gtk_bin_get_child(GTK_BIN(item)));
}

// GTK emits the activation inside the set call, so the counter must be raised around it; a count
// rather than a flag keeps an outer call marked when a handler sets another item.
void SetItemChecked(GtkWidget* item, bool checked) {
    ++g_syncing;
    gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item), checked);
    --g_syncing;
}

// The list is a copy owned here, but its widgets are not, so only the list is freed.
void DetachSubMenus(GtkWidget* shell) {
    GList* children = gtk_container_get_children(GTK_CONTAINER(shell));
    for (GList* it = children; it != nullptr; it = it->next)
        if (GTK_IS_MENU_ITEM(it->data))
            gtk_menu_item_set_submenu(GTK_MENU_ITEM(it->data), nullptr);
    g_list_free(children);
}

bool IsSyncingItem() {
    return g_syncing > 0;
}

// A null label becomes an empty string, because a std::string must not be built from null.
std::string ItemLabel(GtkWidget* item) {
    const char* label =
        CustomViewOf(item) == nullptr ? gtk_menu_item_get_label(GTK_MENU_ITEM(item)) : nullptr;
    return label != nullptr ? label : std::string();
}

} // namespace ui
