#pragma once

#include "core/app/Liveness.h"
#include "core/app/Signal.h"
#include "core/graphics/Color.h"
#include "core/graphics/Geometry.h"
#include "ui/input/Events.h"
#include "ui/painting/Font.h"
#include "ui/painting/Scaler.h"
#include "ui/platform/WindowId.h"
#include "ui/themes/ColorSettingsItem.h"
#include "ui/widgets/AnyWidget.h"
#include "ui/windows/WidgetList.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class ApplicationMenu;
class BoxLayout;
class Command;
class LayoutItem;
class Menu;
class Painter;
class Widget;
class WindowBackend;
class WindowPrivate;

// Kinds of top-level window (windowType()).
enum WindowType {
    NormalWindow = 0,
    ViewHostedWindow = 1,
    PopupWindowType = 2,
    SplashWindow = 3,
    DialogWindow = 4
};

// The background material of a window: 0 the window background, 1 a popover, 2 dark.
enum class AcrylicStyle { Window = 0, Popover = 1, Dark = 2 };
// Stored and returned only.
enum class WindowAnimation { Default = 0, None = 1, Document = 2, Utility = 3, Alert = 4 };

// A top-level window of the toolkit: a native window (its WindowBackend, made by the
// Application's platform) whose client area the toolkit paints, with its widgets, layout tree,
// commands and idle tick. Built and used on the main thread while an Application exists; a
// normal window is a main window, and closing the last main window stops the main loop. Only
// invalidateRect (and invalidateWindow) may be called from another thread. A window marked
// auto-delete is deleted by the function its dismissal posts, and by nothing else; that function
// waits while a handler of the window runs (WindowHandlerScope).
class Window : public Connector, public ColorSettingsItem, public Scaler {
public:
    // A normal (main) window, hidden. Throws std::logic_error without an Application.
    explicit Window(WindowId__* parent = nullptr, AcrylicStyle style = AcrylicStyle::Window);
    // Leaves the window lists, deletes the layout tree with its widgets and destroys the native
    // window. Work posted for this window (commands, repaints, its deletion) is cancelled, not
    // run: nothing reaches a half-destroyed window.
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The mouse entered a widget of the window.
    qv::signal<Widget*> hoverSignal;
    // Every showWindow, with its argument.
    qv::signal<bool> visibilitySignal;
    // Once, at the window's first clean-up (its close, its dismissal or, without either, its
    // destruction), while its frame can still be read; never after a dismissal.
    qv::signal<> cleanupSignal;

    float scaleUIX() const override;
    float scaleDPI() const override { return 1.0f; }
    // Called once on the main window after the program created it: shows it.
    virtual bool startup();
    // A document handed over by the system or dropped: openFile.
    virtual void onInstanceData(const std::string& path);
    // The client area has the new size.
    virtual void onResize(Size /*size*/) {}
    virtual void onRescale() {}
    virtual void onColorsChanged() {}
    // The window's own drawing under the widgets, given the whole client rect.
    virtual void draw(Painter& /*painter*/, Rect /*rect*/) {}
    // The first show's set-up; overrides call the base.
    virtual void onInitWindow();
    // Asked before a close; false refuses it.
    virtual bool onCloseWindow() { return true; }
    virtual void onPaused() {}
    virtual void onResumed() {}
    // The window became the key window.
    virtual void onActivateWindow() {}
    virtual void onDropText(std::string_view /*text*/) {}
    // onInstanceData for each path, in order.
    virtual void onDropFiles(const std::vector<std::string>& paths);
    // The input handlers route the event to the widget it concerns, in that widget's
    // coordinates; overrides call the base so that the routing still happens. Mouse events
    // come in client coordinates.
    // To the pressed widget (first offered as the start of a drag), else to the hover widget.
    virtual void onMouseMove(const MouseEvent& event);
    // To the hit widget, which takes the focus (left and right button) and holds the press
    // (left button).
    virtual void onMouseDown(const MouseEvent& event);
    // To the pressed widget, else to the hit widget.
    virtual void onMouseUp(const MouseEvent& event);
    // Ends the press; to the hit widget.
    virtual void onMouseDoubleClick(const MouseEvent& event);
    virtual void onMouseWheel(const MouseEvent& event);
    // onIdle first, so that command states are current, then to the hit widget.
    virtual void onContextMenu(const MouseEvent& event);
    // The window keys first; Tab and Backtab move the focus; other keys go to the focus widget
    // and, unhandled, to its ancestors' widgets from the nearest.
    virtual void onKeyDown(const KeyEvent& event);
    // To the focus widget, without bubbling.
    virtual void onKeyUp(const KeyEvent& event);
    virtual void onChar(const CharEvent& event);
    virtual void onDeviceAccelerated(const AccelerateEvent&) {}
    // A command of the window was triggered.
    virtual void onCommand(int /*id*/) {}
    // Opens a document in this window; false when it cannot.
    virtual bool openFile(const std::string& /*path*/) { return false; }
    // The idle tick.
    virtual void onIdle() {}

    int windowType() const;
    WindowId__* windowId() const;
    WidgetId__* widgetId() const;
    WindowId__* parentWindowId() const;
    Painter& painter();
    // The window's widgets in creation order, never a hole among them; a walk of them stays sound
    // whatever its visits take down or make (see WidgetList).
    WidgetList::View widgets() const;
    bool isWindowVisible() const;
    bool isWindowActivated() const;
    bool isMaximized() const;
    bool isInitialized() const;
    bool isDismissed() const;

    // Hides, or shows (the first time after onInitWindow) ordered to the front and key. A
    // pop-up is not shown again within 50 ms of its previous show or hide.
    void showWindow(bool show);
    void activateWindow();
    void bringWindowToTop();
    // The client area takes the keyboard focus.
    void setFocused();
    // Closes as the close button would (through onCloseWindow); a pop-up is only hidden.
    void closeWindow();
    void setAutoDelete();
    // Leaves the window lists, hides the window and, when auto-delete, posts its deletion.
    void dismissWindow();

    void setWindowTitle(std::string_view title);
    std::string windowTitle() const;
    // The title becomes the path's file name and the window represents the path.
    void setDocumentTitle(const std::string& path);
    void setDocumentModified(bool modified);
    bool isDocumentModified() const;
    // The image resource of the name becomes the window's icon where the platform shows one;
    // a name the resources lack changes nothing.
    void setWindowIcon(const std::string& name);
    // A window without title bar.
    void removeWindowTitle();
    // The name the window's place and size are kept under; empty (the default): not kept.
    void setPersistKey(const std::string& key);
    const std::string& persistKey() const;

    // The frame in screen coordinates.
    Rect windowRect() const;
    // The frame before the window was zoomed or made full screen, else the frame.
    Rect normalRect() const;
    Size clientSize() const;
    // Kept reachable (FixOffScreenPoint) and pixel-aligned.
    void setWindowRect(Rect rect);
    void setWindowSize(Size size);
    // Moves the frame's top-left corner there (kept reachable), then applies the client size.
    void setWindowPos(Point p);
    // Over the parent's frame (else the screen's work area), 31 points above the centre.
    void centerToParent();
    Point fromScreen(Point p) const;
    Rect fromScreen(Rect r) const;
    Point toScreen(Point p) const;
    Rect toScreen(Rect r) const;
    // Client-size policies: the function decides the client size; applying it sizes the frame
    // to fit. Without a function, the root layout's default size.
    void setClientSize(std::function<Size()> size);
    void setClientSize();
    void setClientSize(Size size);
    // The same, and the user can no longer resize the window.
    void setClientSizeFixed(std::function<Size()> size);
    void setClientSizeFixed();
    // Applies the stored function; nothing without one.
    void updateClientSize();

    // The UI scale a widget with that font uses.
    float fontUIX(const Font& font) const;
    // After the application font changed: new scale, client size, rescaled widgets.
    void uixChanged();
    void rescaleContents();
    // After the theme or the colours changed: the window and every widget are told.
    void colorsChanged();
    // The colour that fills the area to repaint first; an empty function: no fill.
    void setWindowColor(std::function<Color()> color);
    // Drawn after all widgets.
    void setOverlay(std::function<void(Painter&, Rect)> overlay);
    void setWindowAnimation(WindowAnimation animation);
    WindowAnimation windowAnimation() const;

    // Drops on the window: files whose extension (compared exactly) is in the set, and text
    // when it accepts text. The enabled flag is only stored.
    void setDragAcceptsExtensions(const std::set<std::string>& extensions);
    bool dragAcceptsFiles(const std::vector<std::string>& paths) const;
    void setDragAcceptsText(bool accepts);
    bool dragAcceptsText() const;
    void setDragDropEnabled(bool enabled);
    bool isDragDropEnabled() const;

    // Any thread. The whole client area needs repainting.
    void invalidateWindow(bool = false);
    // Any thread. The rectangle needs repainting; an empty one is ignored. Off the main thread
    // the request is posted and done there, if the window still lives and is not closed.
    void invalidateRect(Rect rect);
    // invalidateRect, then repaints at once.
    void redrawRect(Rect rect);
    // Clears the focus widget and the stored focus, before a window drops its widgets.
    void invalidateWidgets();

    // The widget becomes the whole content, in a new layout that becomes the window layout.
    void setWidget(Widget* widget);
    // The layout becomes the root layout (owned) when there is none, else it is added to the
    // root layout with weight 1; either way it becomes the window layout.
    void setWindowLayout(BoxLayout* layout);
    BoxLayout* windowLayout() const;
    // Measures every default size afresh, places the root layout again and repaints the whole
    // window; nothing without a root layout.
    void updateLayout();
    BoxLayout* rootLayout() const;

    // A new command connected to onCommand with the id; one already under the id is deleted.
    Command* addCommand(int id, const std::string& text, const std::string& shortcut = {},
                        const std::string& icon = {});
    // One command of a window's table: empty texts for no shortcut or no icon.
    struct CommandRow {
        int id;
        const char* text;
        const char* shortcut;
        const char* icon;
    };
    // addCommand for each row, in order.
    void addCommands(std::span<const CommandRow> rows);
    // The command, or null.
    Command* command(int id) const;
    // Each sets the flag; a command's changed signal only when its flag changed; ids without a
    // command are skipped; the ranges are inclusive and empty when last < first.
    void enableCommand(int id, bool enable = true);
    void disableCommand(int id, bool disable = true);
    void showCommand(int id, bool show = true);
    void hideCommand(int id, bool hide = true);
    void enableCommands(int first, int last, bool enable);
    void showCommands(int first, int last, bool show);

    // The main menu, shown as the window's menu bar: the first call makes it (owned by the window,
    // its window set), each call adds a top-level menu with the title and returns it.
    Menu* addMenu(const std::string& title);
    // The main menu, or null.
    Menu* mainMenu() const;
    Menu* menu() const { return mainMenu(); }
    // Rebuilds the native main menu from the commands; nothing without one. It runs on the first
    // show, when the window becomes key, before a shortcut is looked up and when one of the
    // menu bar's menus opens.
    void populateMenu();
    // The application-menu entries placed into this window's menus (About, Quit and what the
    // program adds); made with the main menu, else null.
    ApplicationMenu* applicationMenu() const;
    // The native widget host sets a function telling whether the focused native control keeps
    // menu shortcuts away; while it says so, no menu answers a shortcut. None: false.
    void setMenuShortcutBlocker(std::function<bool()> blocker);
    bool menuShortcutsBlocked() const;
    // A top-level menu of the menu bar opens: the main menu is repopulated and the menu's
    // redundant separators are hidden.
    void onMenuOpening(Menu& menu);

    // onIdle once now, then every ms milliseconds.
    void startIdle(int ms);
    void stopIdle();

    Widget* hoverWidget() const;
    void setHoverWidget(Widget* widget);
    Widget* focusWidget() const;
    // The old focus widget is told it lost the focus (and an open pop-up of another window is
    // hidden), the new one that it got it; then the client area takes the keyboard focus.
    void setFocusWidget(Widget* widget);
    Widget* dragWidget() const;
    void setDragWidget(Widget* widget);
    // The toolkit focus widget, if any.
    std::optional<AnyWidget> anyFocusWidget() const;
    // The last-created widget that is visible, opaque and enabled and whose rect holds the
    // client point (edges included); null for none.
    Widget* hitTest(Point p) const;
    // The first selectable item of the window layout takes the focus; nothing without one.
    void selectFirstItem();
    // The focus moves on from the focus widget through the window layout, wrapping around.
    void selectNextItem();
    void selectPreviousItem();
    // The item is the layout item of the focus (hover) widget or one of its ancestors.
    bool isItemFocused(const LayoutItem* item) const;
    bool isItemHovered(const LayoutItem* item) const;

    // The in-window tip shows the text hanging below the client point (rounded to whole
    // numbers), replacing any tip before.
    void showTip(const std::string& text, Point at);
    // The tip disappears at the next tick of its hide timer (within 800 ms), as after a mouse-up.
    void hideTip();

    // Called by the native window.
    // The client area was resized.
    void onNativeResize(Size size);
    // The window became the key window: onActivateWindow, the stored focus comes back.
    void onNativeActivated();
    // The window stopped being the key window: the press, the hover and the focus end (the
    // focus is stored to come back), and the application's pop-up is hidden.
    void onNativeDeactivated();
    // The window was zoomed or made full screen (zoomed true; frameBefore is the frame it had)
    // or returned from it.
    void onNativeZoom(bool zoomed, Rect frameBefore);
    // Paints the rectangle: window colour, draw, the widgets, the overlay, the in-window tip.
    void paint(Rect dirty);
    // The native window was destroyed from outside: the window is dismissed.
    virtual void onNativeDestroyed();

    // fn wrapped so that it does nothing once this window has died.
    std::function<void()> guard(std::function<void()> fn) const {
        return m_alive.guard(std::move(fn));
    }
    // A token that expires when this window dies, asked after a call that may have deleted it.
    std::weak_ptr<char> lifeToken() const { return m_alive.watch(); }
    // The native half, for the platform's own views placed on the window.
    WindowBackend& backend() const;
    WindowPrivate& priv() { return *m_d; }
    const WindowPrivate& priv() const { return *m_d; }

protected:
    // A window with a private part of its own (dialogs, pop-ups, the splash).
    explicit Window(std::unique_ptr<WindowPrivate> d);
    // A window of another type with the base private part.
    Window(WindowId__* parent, int type);

private:
    friend class WindowHandlerScope;
    friend void Window_onCloseButton(Window* window);

    void init();
    // Deletes the window, or, while a handler of it runs, tries again at the next poll.
    void deleteWhenIdle();
    // The last handler of the window returned: a close button pressed meanwhile is carried out
    // at the next poll, if the window still shows.
    void closeAfterHandlers();
    // Leaves the window lists (the last main window to leave stops the main loop).
    void cleanupWindow();
    void applyClientSize();
    void updateUIX();
    void drawWidgets(Rect dirty);

    std::unique_ptr<WindowPrivate> m_d;
    qv::liveness m_alive;
    // The handlers of this window running now (WindowHandlerScope).
    int m_handlerDepth = 0;
};

// A close request for the window: ignored before its first show, refused by onCloseWindow,
// else the window is dismissed (a dialog is ended with Cancel, if it agrees).
void Window_onClose(Window* window);
// The close button (or the window manager) asks the window to close: refused while a modal
// dialog other than this window is up; while a handler of the window runs (a command waiting
// for the piano), carried out once it has returned, as a quit waits for it; else
// Window_onClose.
void Window_onCloseButton(Window* window);

} // namespace ui
