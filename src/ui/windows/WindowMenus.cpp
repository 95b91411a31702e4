/*
 * Builds a window's main menu on demand, refreshes it and decides when its shortcuts are held
 * back. Until the first addMenu() there is no main menu, and populateMenu() does nothing.
 */
#include "ui/commands/ApplicationMenu.h"
#include "ui/commands/Menu.h"
#include "ui/commands/MenuRules.h"
#include "ui/platform/MenuBackend.h"
#include "ui/widgets/AnyWidget.h"
#include "ui/widgets/NWidget.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowPrivate.h"

namespace ui {

Menu* Window::addMenu(const std::string& title) {
    WindowPrivate& d = *m_d;
    // Both menus are made together, on the first call; later calls add to the same main menu.
    if (!d.mainMenu) {
        d.applicationMenu = std::make_unique<ApplicationMenu>();
        d.mainMenu = std::make_unique<Menu>();
        d.mainMenu->window = this;
    }
    return d.mainMenu->addMenu(title);
}

Menu* Window::mainMenu() const {
    return m_d->mainMenu.get();
}

void Window::populateMenu() {
    if (m_d->mainMenu)
        m_d->mainMenu->populate();
}

ApplicationMenu* Window::applicationMenu() const {
    return m_d->applicationMenu.get();
}

void Window::setMenuShortcutBlocker(std::function<bool()> blocker) {
    m_d->menuShortcutBlocker = std::move(blocker);
}

bool Window::menuShortcutsBlocked() const {
    // An in-place editor takes every key while it is open, shortcuts of the menus included.
    if (const std::optional<AnyWidget> focus = anyFocusWidget())
        if (NWidget* native = focus->nwidget();
            native != nullptr && native->hasBehaviourFlag(NWidget::DestroyedOnFocusLoss))
            return true;
    // An unset blocker blocks nothing.
    return m_d->menuShortcutBlocker && m_d->menuShortcutBlocker();
}

void Window::onMenuOpening(Menu& menu) {
    // Refreshed first, so that the redundant items are judged by the commands' present state. A
    // menu without a native handle has nothing to hide.
    populateMenu();
    if (MenuBackend* backend = menu.handle())
        backend->hideItems(RedundantItems(menu));
}

} // namespace ui
