#pragma once

#include "core/app/Signal.h"
#include "ui/windows/PopupWindow.h"
#include "ui_dialogs/lists/NListCtrl.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The list of a completion pop-up: no header, its selection drawn as in a focused list
// although it never has the focus, and the selected row following the mouse pointer.
class CompleterListView : public StringListView {
public:
    explicit CompleterListView(ui::Window& window);
    ~CompleterListView() override;

    // The row clicked.
    qv::signal<int> rowClicked;

    void onMouseMove(const MouseEvent& event) override;
    void onItemClicked(int row, int column) override;
};

// The completion pop-up of an edit box: a borderless window under the field offering the
// strings of a source function for the typed text. It never takes the focus, so the field
// passes it the list keys. A choice is always posted, so its taker sees it after the key or
// click that made it has been handled. Main thread only.
class Completer : public ui::PopupWindow {
public:
    using DataSource = std::function<std::vector<std::string>(std::string_view)>;

    explicit Completer(ui::Window& parent);
    ~Completer() override;

    // The chosen string, always posted.
    qv::signal<std::string> chosen;

    // Everything the source offers for an empty text; nothing without a source.
    void showAll(ui::Point screen, int width);
    // What the source offers for the text; hidden when that is nothing or only the text itself.
    void showFiltered(const std::string& text, ui::Point screen, int width);
    // At most 20 rows high; a longer list scrolls.
    void showCompleter(std::vector<std::string> strings, ui::Point screen, int width);
    // Hides the pop-up and posts the row's text as the choice.
    void complete(int row);
    // Escape, Return, Enter, Up and Down while the pop-up is visible.
    void onKeyDown(const KeyEvent& event) override;

    void setData(DataSource data) { m_data = std::move(data); }
    bool hasData() const { return static_cast<bool>(m_data); }
    CompleterListView& list() const { return *m_list; }
    std::string& lastChosen() { return m_lastChosen; }

private:
    void moveSelection(int step);

    CompleterListView* m_list;
    DataSource m_data;
    std::string m_lastChosen;
};
