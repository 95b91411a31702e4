/*
 * Lets the user choose colours, theme and font in controls that hold the choices until they are
 * applied. The constructor fills the controls from the application. From then on a chosen scheme
 * is pushed into the colour buttons or font control, and their change signals lead back to the
 * scheme combo, which shows the matching scheme or the custom text. On OK or Apply, done hands the
 * choices to the application and tells its windows.
 */
#include "ui_dialogs/appearance/AppearanceDlg.h"

#include "ui/app/AppDialogs.h"
#include "ui/app/Application.h"
#include "ui/app/ProfileForms.h"
#include "ui/themes/Theme.h"
#include "ui/widgets/Button.h"
#include "ui_dialogs/appearance/AppearanceControls.h"
#include "ui_dialogs/values/ValueCombo.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

Application& App() {
    Application* app = Application::instance();
    if (app == nullptr)
        throw std::logic_error("the appearance dialog needs an Application");
    return *app;
}

// The names keep the order of ThemeList, so a position in the combo is also an index into that
// list.
std::vector<std::string> ThemeNames() {
    std::vector<std::string> names;
    for (int theme : ui::ThemeList())
        names.push_back(ui::ThemeName(ui::Theme(theme)));
    return names;
}

// The colour set the dialog edits: a number outside the application's sets means the main one.
int KnownColorSet(int colorSet) {
    // With two sets, 1 stays 1, while 2 and -1 become 0; without sets the result is also 0.
    return colorSet >= 0 && colorSet < App().userColorCount() ? colorSet : 0;
}

// The combo's value for an index that may be -1: "(Custom)" then.
void ShowScheme(ValueCombo& combo, int index) {
    combo.setValue(index, AppearanceDlg::kCustom);
}

} // namespace

AppearanceDlg::AppearanceDlg(int colorSet, WindowId__* parent)
    : ui::Dialog("Appearance", parent), m_colorSet(KnownColorSet(colorSet)) {
    const Application& app = App();
    if (app.userColorCount() >= 2)
        setWindowTitle(app.userColorNames()[size_t(m_colorSet)] + " Appearance");
    if (m_colorSet == 0)
        buildThemeCombo();
    if (app.userColorCount() >= 1)
        buildColorRows();
    if (m_colorSet == 0)
        buildFontRows();
    setWindowLayout(buildLayout());
    setClientSizeFixed();
}

AppearanceDlg::~AppearanceDlg() {
    // The menu goes before the widgets that refer to it.
    if (m_moreButton != nullptr)
        m_moreButton->menu = nullptr;
}

void AppearanceDlg::buildThemeCombo() {
    m_themeCombo = new ValueCombo(*this, false);
    m_themeCombo->setItems(ThemeNames());
    const std::vector<int> themes = ui::ThemeList();
    // Stays -1 when the current theme is not in the list, and the combo then shows an empty text.
    int position = -1;
    for (size_t i = 0; i < themes.size(); ++i)
        if (themes[i] == App().theme())
            position = int(i);
    m_themeCombo->setValue(position, "");
}

void AppearanceDlg::buildColorRows() {
    m_schemeCombo = new ValueCombo(*this, false);
    connect(m_schemeCombo->valueChanged, [this](int index) { onColorSchemeChanged(index); });
    std::vector<std::string> names;
    for (int i = 0; i < ui::kColorSchemes; ++i)
        names.push_back(ui::GetColorScheme(i).name);
    m_schemeCombo->setItems(std::move(names));
    // Each scheme name is coloured with a brighter form of the scheme's colour at index 3; an
    // unknown name gets a default Color.
    m_schemeCombo->colorProvider = [](std::string_view name) {
        const int scheme = ui::FindColorScheme(name);
        if (scheme < 0)
            return Color();
        return ColorFromProfileValue(int(ui::GetColorScheme(scheme).colors[3])).brighter(1.3);
    };
    const ui::UserColorSettings& colors = App().userColors(m_colorSet);
    for (int role = 0; role < ui::kColorRoles; ++role) {
        auto* button = new ColorButton(ui::GetColorLabel(role) + " Color", *this);
        // The colour is set before the signal is connected: setColor emits at once, and the
        // handler reads all the buttons, of which the later ones are still null here.
        button->setColor(colors.getColor(role));
        connect(button->colorChanged, [this] { updateColorSchemeSelection(); });
        m_buttons[size_t(role)] = button;
    }
    // No signal has reached the combo during the building, so its first value is set by hand.
    ShowScheme(*m_schemeCombo, ui::FindColorScheme(buttonColors()));
}

void AppearanceDlg::buildFontRows() {
    m_fontSchemeCombo = new ValueCombo(*this, false);
    std::vector<std::string> names;
    for (int i = 0; i < ui::kFontSchemes; ++i)
        names.push_back(ui::GetFontScheme(i).name);
    m_fontSchemeCombo->setItems(std::move(names));
    connect(m_fontSchemeCombo->valueChanged, [this](int index) { onFontSchemeChanged(index); });
    m_fontCtrl = new FontCtrl("Application Font", *this);
    // As with the colour buttons, the font is set before connecting, and the combo is then brought
    // into line once below.
    m_fontCtrl->setFont(App().font());
    connect(m_fontCtrl->fontChanged, [this] { updateFontSchemeSelection(); });
    ShowScheme(*m_fontSchemeCombo, ui::FindFontScheme(m_fontCtrl->font()));
}

// Gives the colours in the stored integer form, indexed by role, which is what FindColorScheme
// compares. All buttons must exist.
ui::StoredColors AppearanceDlg::buttonColors() const {
    ui::StoredColors stored{};
    for (int role = 0; role < ui::kColorRoles; ++role)
        stored[size_t(role)] = unsigned(ProfileColorValue(m_buttons[size_t(role)]->color()));
    return stored;
}

void AppearanceDlg::onColorSchemeChanged(int index) {
    // An index of -1, which stands for custom colours, leaves the buttons as they are.
    if (index < 0 || index >= ui::kColorSchemes)
        return;
    const ui::ColorScheme& scheme = ui::GetColorScheme(index);
    // Each setColor emits colorChanged, so the scheme is looked up again after every button.
    // Midway the colours are a mix of old and new and the combo may show the custom text; the
    // lookup after the last button sees the full scheme.
    for (int role = 0; role < ui::kColorRoles; ++role)
        m_buttons[size_t(role)]->setColor(ColorFromProfileValue(int(scheme.colors[size_t(role)])));
}

void AppearanceDlg::updateColorSchemeSelection() {
    ShowScheme(*m_schemeCombo, ui::FindColorScheme(buttonColors()));
}

void AppearanceDlg::onFontSchemeChanged(int index) {
    if (index >= 0 && index < ui::kFontSchemes)
        m_fontCtrl->setFont(ui::GetFontScheme(index).font);
}

void AppearanceDlg::updateFontSchemeSelection() {
    ShowScheme(*m_fontSchemeCombo, ui::FindFontScheme(m_fontCtrl->font()));
}

bool AppearanceDlg::done(int result) {
    // Any other result, such as cancelling, may close the dialog without touching the application.
    if (result != ui::ModalOk && result != ui::ModalApply)
        return true;
    applyChoices();
    return result == ui::ModalOk;
}

void AppearanceDlg::applyChoices() {
    Application& app = App();
    // The combo is null when the colour rows were not built, and the buttons are then null too.
    if (m_schemeCombo != nullptr) {
        ui::UserColorSettings& colors = app.userColors(m_colorSet);
        for (int role = 0; role < ui::kColorRoles; ++role)
            colors.setColor(role, m_buttons[size_t(role)]->color());
        colors.storeColors(m_colorSet);
    }
    // The constructor builds the theme combo and font control under this same condition, so both
    // exist here.
    if (m_colorSet == 0) {
        const std::vector<int> themes = ui::ThemeList();
        const int position = m_themeCombo->value();
        // Position -1, a theme that was not in the list, keeps the application's current theme.
        if (position >= 0 && position < int(themes.size()))
            app.setTheme(themes[size_t(position)]);
        const bool unitChanged = app.setFont(m_fontCtrl->font());
        app.storeAppearance();
        // Windows are told of a changed unit only when setFont reports one, and before they are
        // told of the colours.
        if (unitChanged)
            for (ui::Window* window : app.windows())
                window->uixChanged();
    }
    // Runs for every colour set, since the colours may have changed even where theme and font are
    // not offered.
    for (ui::Window* window : app.windows())
        window->colorsChanged();
}

void InstallAppearanceDialog() {
    SetAppearanceDialogHandler([] {
        AppearanceDlg dialog(0);
        dialog.doModal();
    });
}
