/*
 * Shows a progress run as a modal sheet and mirrors its progress in the task bar. The run drives
 * the sheet through the view methods, from showRun() to closeRun(), while the user's cancel
 * travels the other way as a request to the run. The constructor attaches the sheet to the run and
 * the destructor detaches it; the shared pointer keeps the run alive in between.
 */
#include "ui_dialogs/progress/ProgressSheet.h"

#include "ui/app/Application.h"
#include "ui/layout/BoxLayout.h"
#include "ui/widgets/Bars.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Label.h"

namespace {

// UI units.
constexpr ui::Margins kMargins{14, 14, 14, 14};
constexpr int kSpacing = 12;
constexpr int kTopSpace = 12;
constexpr int kBarWidth = 370;

void ShowInTaskBar(int value, int maximum) {
    if (Application* app = Application::instance())
        app->showProgressInTaskBar(value, maximum);
}

} // namespace

ProgressSheet::ProgressSheet(std::shared_ptr<ProgressDlg> run)
    : ui::Dialog(""), m_run(std::move(run)) {
    removeWindowTitle();
    auto* layout = new ui::VLayout(this);
    layout->setMargins(kMargins);
    layout->setSpacing(kSpacing);
    layout->addSpacer(*this, kTopSpace);
    m_label = new ui::Label(*this);
    layout->addRow(m_label);
    m_bar = new ui::ProgressBar(*this);
    layout->addRowWithWidth(m_bar, kBarWidth);
    addButtons(layout, ui::ModalCancel);
    setWindowLayout(layout);
    setClientSizeFixed();
    setAutoDelete();
    // Attached once the label and the bar exist, because the run's calls use both without a check.
    m_run->setView(this);
    m_run->setCloseDelay(closeDelayMs);
}

ProgressSheet::~ProgressSheet() {
    ShowInTaskBar(-1, -1);
    // Others may hold the run longer than the sheet lives, so it must not keep a pointer to the
    // sheet.
    m_run->setView(nullptr);
}

bool ProgressSheet::onCloseWindow() {
    m_run->cancel();
    // False refuses the close, so the sheet stays until the run calls closeRun().
    return false;
}

bool ProgressSheet::done(int /*result*/) {
    return onCloseWindow();
}

void ProgressSheet::showRun(const std::string& title) {
    setWindowTitle(title);
    ShowInTaskBar(m_run->pos, m_run->count);
    beginModal({});
}

void ProgressSheet::setLabel(const std::string& text) {
    m_label->setText(text);
    m_label->invalidate();
}

void ProgressSheet::setBar(int minimum, int maximum, int value) {
    m_bar->minimum = minimum;
    m_bar->maximum = maximum;
    // The range is set first, as setBarValue() passes the bar's maximum on to the task bar.
    setBarValue(value);
}

void ProgressSheet::setBarValue(int value) {
    m_bar->value = value;
    m_bar->invalidate();
    ShowInTaskBar(value, m_bar->maximum);
}

void ProgressSheet::disableCancel() {
    if (ui::Button* cancel = getButton(ui::ModalCancel))
        cancel->setEnabled(false);
}

void ProgressSheet::closeRun() {
    ShowInTaskBar(-1, -1);
    endModal(ui::ModalOk);
}

void InstallProgressSheets() {
    SetProgressShowHandler([](const std::shared_ptr<ProgressDlg>& run) {
        // The sheet deletes itself once the run has closed it.
        if (Application::instance() != nullptr)
            new ProgressSheet(run);
    });
}
