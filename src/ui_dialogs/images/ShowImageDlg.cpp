/*
 * Builds a picture window and shows it without blocking. The dialog is created on the heap because
 * it has to outlive this call.
 */
#include "ui_dialogs/images/ShowImageDlg.h"

#include "ui/dialogs/Dialog.h"
#include "ui/widgets/ImageWidgets.h"
#include "ui_dialogs/geometry/WindowGeometry.h"

namespace {

constexpr int kWidthUnits = 800;
constexpr int kHeightUnits = 600;

class ImageDlg : public ui::Dialog {
public:
    using ui::Dialog::Dialog;
    ~ImageDlg() override = default;
};

} // namespace

void ShowImageDlg(const std::string& path, const std::string& title, WindowId__* parent) {
    auto* dialog = new ImageDlg("", parent);
    dialog->setWindowIcon("image1.png");
    dialog->setWindowTitle(title);
    auto* viewer = new ui::ImageViewer(*dialog);
    viewer->centred = true;
    viewer->loadFile(path);
    dialog->setWidget(viewer);
    const float unit = dialog->scaleUIX();
    // The geometry is restored before the window shows. The default size is scaled here: at a
    // scale of 1.5 it is 1200 by 900.
    PersistWindowState(*dialog, "image", ui::Size{kWidthUnits * unit, kHeightUnits * unit});
    dialog->setAutoDelete();
    dialog->showModeless();
}
