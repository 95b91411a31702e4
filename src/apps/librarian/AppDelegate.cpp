#include "apps/librarian/AppDelegate.h"

#include "apps/librarian/VorelLib.h"
#include "core/app/CoreApp.h"
#include "core/files/ResourceFiles.h"
#include "core/graphics/Color.h"
#include "device_kv/Vorel.h"
#include "editor/controls/keyboard/KeyboardDlg.h"
#include "editor/panels/colors/NamedColors.h"
#include "library/dialogs/ProgramDialogs.h"
#include "library/kv/KvLibraries.h"
#include "ui/app/Application.h"
#include "ui/dialogs/ToggleModeless.h"
#include "ui/windows/SplashScreen.h"

#include <memory>
#include <string>

namespace {

const char* const kDependencies = "Dependencies";
const char* const kColorKeys[] = {"Color1", "Color2", "Color3"};
// Blue, red and magenta.
constexpr Color kDefaultColors[] = {Color::fromRgb(0, 0, 255), Color::fromRgb(255, 0, 0),
                                    Color::fromRgb(255, 0, 255)};

Color* ColorSlot(DependencyOptions& options, int index) {
    Color* const slots[] = {&options.color1, &options.color2, &options.color3};
    return slots[index];
}

} // namespace

AppDelegate::AppDelegate() = default;

// The liveness, declared last, expires first; the keyboard goes before the device.
AppDelegate::~AppDelegate() = default;

// The device's transfers and warnings, and the documents' errors and load warnings (a library
// of another model), reach the user through the program's own sheets, message boxes, file
// prompts and item pickers (the bank choice of Receive All); the controls browse with the
// search dialog; About opens the program's About box; "&MIDI Setup..." opens the set-up dialog.
bool AppDelegate::appInit() {
    ui::ShowSplashScreen("KV"); // until the main window is up
    InstallProgramDialogs();
    InstallNamedColors();
    ApplicationDelegate::appInit();
    installDevice();
    device()->fromRegistry();
    device()->deviceConnect();
    readSettings();
    // The controller definitions, where the program ships them.
    const std::string controllers = LoadResourceString("Controllers_KV.xml");
    if (!controllers.empty())
        device()->addXml(controllers);
    return true;
}

ui::Window* AppDelegate::createWindow() {
    return new VorelLib();
}

void AppDelegate::appShutdown() {
    writeSettings();
    if (MidiDevice* piano = device()) {
        piano->deviceDisconnect();
        piano->toRegistry();
    }
}

void AppDelegate::installDevice() {
    auto piano = std::make_unique<Vorel>();
    piano->setLibraryFactory(std::make_shared<Vorel_Libraries>());
    setDevice(std::move(piano));
}

void AppDelegate::readSettings() {
    Application* app = Application::instance();
    if (app == nullptr)
        return;
    m_startOption = app->readProfileInt("", "StartOption", 1);
    m_dependencyOptions.colorize = app->readProfileInt(kDependencies, "Colorize", 1) != 0;
    for (int i = 0; i < 3; ++i)
        *ColorSlot(m_dependencyOptions, i) =
            app->readProfileColor(kDependencies, kColorKeys[i], kDefaultColors[i]);
}

void AppDelegate::writeSettings() {
    Application* app = Application::instance();
    if (app == nullptr)
        return;
    app->writeProfileInt("", "StartOption", m_startOption);
    app->writeProfileInt(kDependencies, "Colorize", m_dependencyOptions.colorize ? 1 : 0);
    for (int i = 0; i < 3; ++i)
        app->writeProfileColor(kDependencies, kColorKeys[i], *ColorSlot(m_dependencyOptions, i));
}

void AppDelegate::showKeyboard() {
    ui::ToggleModeless(m_keyboard, device(), nullptr, false);
}

bool AppDelegate::isKeyboardShowing() const {
    return m_keyboard != nullptr && m_keyboard->isWindowVisible();
}

void AppDelegate::onSend(MidiOutPort& port, MidiMessage message) {
    CoreApp* app = CoreApp::instance();
    if (app != nullptr && !app->isMainThread()) {
        // The port is the device's, which lives as long as the delegate.
        app->post(m_delegateAlive.guard([this, &port, message] { onSend(port, message); }));
        return;
    }
    if (m_keyboard)
        m_keyboard->onSend(port, message);
    MidiApp::onSend(port, message);
}

void AppDelegate::onReceive(MidiInPort& port, MidiMessage message) {
    if (m_keyboard)
        m_keyboard->onReceive(port, message);
    MidiApp::onReceive(port, message);
}
