#pragma once

#include "ui/commands/Menu.h"
#include "ui/dialogs/Dialog.h"
#include "ui/platform/WindowId.h"
#include "ui/themes/Schemes.h"

#include <array>

class ColorButton;
class FontCtrl;
class ValueCombo;

// The program's look: the visual style, the colours of one user colour set (starting from a
// colour scheme) and the application font (starting from a font scheme). Nothing changes
// while it is open; OK and Apply write the choices into the application, store them and
// repaint every window. The style and font rows are there only for colour set 0, the colour
// rows only when the application has colour sets; with further sets, "More..." opens the
// dialog for one of them. Main thread only.
class AppearanceDlg : public ui::Dialog {
public:
    static constexpr const char* kCustom = "(Custom)";

    // For the colour set (an index below the application's count when it has sets); any other
    // number opens the main set, 0.
    AppearanceDlg(int colorSet, WindowId__* parent = nullptr);
    ~AppearanceDlg() override;

    // OK and Apply apply the choices; only Apply keeps the dialog open.
    bool done(int result) override;

    // Every colour button takes scheme i's colours; nothing for an index outside the table.
    void onColorSchemeChanged(int index);
    // The scheme combo shows the scheme of the buttons' colours, else "(Custom)".
    void updateColorSchemeSelection();
    // The font control takes font scheme i's font; nothing for an index outside the table.
    void onFontSchemeChanged(int index);
    // The font scheme combo shows the scheme of the control's font, else "(Custom)".
    void updateFontSchemeSelection();

    int colorSet() const { return m_colorSet; }
    // Null where the row is not shown.
    ValueCombo* themeCombo() const { return m_themeCombo; }
    ValueCombo* schemeCombo() const { return m_schemeCombo; }
    ColorButton* colorButton(int role) const { return m_buttons[size_t(role)]; }
    ValueCombo* fontSchemeCombo() const { return m_fontSchemeCombo; }
    FontCtrl* fontCtrl() const { return m_fontCtrl; }
    ui::Menu& setsMenu() { return m_setsMenu; }
    // The "More..." button; null without further colour sets.
    ui::Button* moreButton() const { return m_moreButton; }

private:
    void buildThemeCombo();
    void buildColorRows();
    void buildFontRows();
    ui::StoredColors buttonColors() const;
    ui::BoxLayout* buildLayout();
    void addColorGroup(ui::VLayout& layout);
    void addSetsMenu(ui::BoxLayout* buttonColumn);
    void applyChoices();

    int m_colorSet;
    ValueCombo* m_themeCombo = nullptr;
    ValueCombo* m_schemeCombo = nullptr;
    std::array<ColorButton*, ui::kColorRoles> m_buttons{};
    ValueCombo* m_fontSchemeCombo = nullptr;
    FontCtrl* m_fontCtrl = nullptr;
    ui::Menu m_setsMenu;
    ui::Button* m_moreButton = nullptr;
};

// Makes Application::setupAppearance open the appearance dialog for colour set 0 modally.
// Called once by each program at start-up.
void InstallAppearanceDialog();
