/*
 * Builds the About box in its constructor from the application's values and lays it out as one
 * row: icon, text column, OK button. The helpers make the text column and its links, and the
 * install function registers a handler that creates a new box for each opening, so the values are
 * read afresh every time.
 */
#include "ui_dialogs/about/AboutDlg.h"

#include "core/text/Format.h"
#include "core/text/TextConv.h"
#include "ui/app/AppDialogs.h"
#include "ui/app/Application.h"
#include "ui/layout/BoxLayout.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/ImageWidgets.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/Lines.h"
#include "ui_dialogs/status/RichLabel.h"

#include <stdexcept>
#include <string>

namespace {

constexpr int kTextColumnWidth = 310;

// Throws instead of returning null, so callers can use the reference unchecked.
Application& App() {
    Application* app = Application::instance();
    if (app == nullptr)
        throw std::logic_error("AboutDlg without an Application");
    return *app;
}

// A label of a plain caption ("<caption>: ") followed by one link.
RichLabel* NewLinkLabel(const std::string& caption, const std::string& shown,
                        const std::string& target, ui::Window& window) {
    auto* label = new RichLabel(window);
    label->addText(qv::sprintf("%s: ", TR(caption)), false, false);
    label->addLink(shown, target);
    return label;
}

// Title and version, a line, the copyright text and the two links.
ui::VLayout* NewTextColumn(const Application& app, ui::Window& window) {
    auto* column = new ui::VLayout(&window);
    column->setSpacing(7);
    column->addRow(
        new ui::Label(qv::sprintf("%s %s", app.title(), app.version()), 1.1f, 200, window));
    column->addRow(new ui::HorLine(window, 22, 0.99));
    column->addRow(new ui::Label(app.rights(), 1.0f, 0, window));
    column->addRow(NewLinkLabel("Product page", app.url(), app.url(), window));
    column->addRow(NewLinkLabel("Contact information", app.email(),
                                ContactLink(app.email(), app.title()), window));
    return column;
}

} // namespace

// Only the title is encoded; the address goes into the link as it is given.
std::string ContactLink(const std::string& email, const std::string& title) {
    return qv::sprintf("mailto:%s?subject=%s", email, UrlEncoded(title));
}

// The title is fetched for the base class, so without an Application the exception comes before
// any part of the dialog is built.
AboutDlg::AboutDlg() : ui::Dialog(App().title(), nullptr, ui::AcrylicStyle::Popover) {
    Application& app = App();
    ui::Button* ok = createButton("OK");
    connect(ok->clickSignal, [this] { endDialog(ui::ModalOk); });
    // Across, the spacers, text column and button take 38 + 38 + 310 + 16 + 56 + 24 = 482 units,
    // and the icon comes on top of that.
    auto* row = new ui::HLayout(this);
    row->setMargins({0, 24, 0, 24});
    row->setSpacing(0);
    row->addSpacer(*this, 38);
    auto* icon = new ui::Icon(app.iconName(), 32, *this);
    row->addCell(icon, ui::Top, *this);
    row->addSpacer(*this, 38);
    row->addFixed(NewTextColumn(app, *this), kTextColumnWidth);
    row->addSpacer(*this, 16);
    row->addFixedWithSize(ok, ui::DynSize(56, 22));
    row->addSpacer(*this, 24);
    setWindowLayout(row);
    setClientSizeFixed();
    // The request is made on the application and takes nothing from the dialog, so it does not
    // depend on the box staying open.
    if (!app.productCode().empty())
        app.requestVersion();
}

AboutDlg::~AboutDlg() = default;

void InstallAboutBox() {
    SetAboutBoxHandler([] {
        // The dialog lives on the stack for the modal run and is destroyed when doModal returns.
        AboutDlg dialog;
        dialog.doModal();
    });
}
