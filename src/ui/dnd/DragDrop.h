#pragma once

#include "core/graphics/Color.h"
#include "core/graphics/Geometry.h"
#include "ui/painting/Image.h"
#include "ui/widgets/AnyWidget.h"

#include <functional>
#include <string>
#include <vector>

namespace ui {

class Painter;
class Window;

// What a drag offers a window: files from the system, plain text, or an internal drag (the
// private type "qv.drag.data") whose source is the process's drag source.
struct DropOffer {
    enum Kind { Files, Text, Internal };
    Kind kind = Internal;
    std::vector<std::string> paths;
    std::string text;
};

// The operation a window offers for a drag; the values are the native ones.
enum class DropOperation { None = 0, Copy = 1, Move = 16 };

// The source of the internal drag under way: a toolkit widget or a native control; a null
// widget when none is under way. Main thread only.
AnyWidget& DragSourceWidget();

// Entering the window: files copy when the window accepts one of their extensions, text copies
// when it accepts text, an internal drag moves when its source is a toolkit widget; otherwise
// nothing is offered.
DropOperation DropOperationFor(const Window& window, const DropOffer& offer);
// The drop: files to onDropFiles, text on one line to onDropText, an internal drop to its
// source widget's onDrop. True when the drop was taken. An offer that entering refuses is
// never performed.
bool PerformDrop(Window& window, const DropOffer& offer);
// A move of the internal drag, at a screen point: the source widget gets onDragMove in its
// own coordinates.
void DragMoved(Point screenPoint);
// The end of the internal drag, whatever its outcome: the source widget gets onDragEnd, its
// window's drag source and the process's drag source are cleared.
void DragEnded();

// One internal drag, begun inside the source widget's onDragBegin: its items are drawn one
// below the other into one drag image. The session may die as soon as doDrag returns; the drag
// goes on.
class DragSession {
public:
    // The source becomes the process's drag source.
    DragSession(AnyWidget source, Size itemSize);

    // One item, drawn by draw on the item size filled with the background.
    void addItem(std::function<void(Painter&, Rect)> draw, Color background);
    // Starts the drag from the active window: the image's top-left corner is at the screen
    // point minus the offset. False (and no drag source) when no drag could start.
    bool doDrag(Point screenPoint, Point offset);

    // What the drag image shows: each item at its place, one item height below the previous.
    void drawImage(Painter& painter) const;
    Size imageSize() const;

private:
    AnyWidget m_source;
    Size m_itemSize;
    std::vector<Image> m_items;
};

} // namespace ui
