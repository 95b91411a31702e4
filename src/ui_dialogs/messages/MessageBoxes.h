#pragma once

#include "ui/platform/WindowId.h"

#include <functional>
#include <string>
#include <vector>

namespace ui {

// Receives the result of a box shown as a sheet.
using MessageResultFunction = std::function<void(int)>;

// The message boxes of the programs. Each builds one MessageDlg: without a result function it
// runs application-modal and returns the answer; with one it shows as a sheet on the parent,
// returns at once, and the function gets the result when the box ends. An empty title stands
// for the application title; a null parent for the current main window. Main thread only.

// One OK button, with the information, warning or error icon.
void info(const std::string& message, const std::string& title = {}, WindowId__* parent = nullptr);
void warning(const std::string& message, const std::string& title = {},
             WindowId__* parent = nullptr);
void error(const std::string& message, const std::string& title = {}, WindowId__* parent = nullptr);

// Questions; their icon comes from the words of the title and the message (QuestionIcon).
// OK and Cancel: true for OK.
bool okCancel(const std::string& message, const std::string& title = {},
              WindowId__* parent = nullptr);
void okCancel(const std::string& message, MessageResultFunction result,
              const std::string& title = {}, WindowId__* parent = nullptr);
// Yes and No: true for Yes.
bool yesNo(const std::string& message, const std::string& title = {}, WindowId__* parent = nullptr);
void yesNo(const std::string& message, MessageResultFunction result, const std::string& title = {},
           WindowId__* parent = nullptr);
// Yes, No and Cancel: 4, 8 or 2.
int yesNoCancel(const std::string& message, const std::string& title = {},
                WindowId__* parent = nullptr);
void yesNoCancel(const std::string& message, MessageResultFunction result,
                 const std::string& title = {}, WindowId__* parent = nullptr);

// Whether to save the changes of the file at the path: "Save" 4, "Don't Save" 8, "Cancel" 2.
int promptSave(const std::string& path, const std::string& title = {},
               WindowId__* parent = nullptr);
void promptSave(const std::string& path, MessageResultFunction result,
                const std::string& title = {}, WindowId__* parent = nullptr);

// One button per text, in order, without an icon: the text of the pressed button; empty when
// the box ended otherwise (closed with the window-close shortcut).
std::string choice(const std::string& message, const std::string& title,
                   const std::vector<std::string>& buttons, WindowId__* parent = nullptr);

} // namespace ui
