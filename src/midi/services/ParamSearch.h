#pragma once

#include "core/text/StringUtils.h"
#include "midi/messages/MidiMessage.h"

#include <functional>
#include <string>

class BankSet;
class DeviceTable;
class MidiDevice;
struct WindowId__;

// What the search dialog of a control reads and writes back. The control fills the request
// when the user browses it; the dialog applies the choice through the write-back calls. The
// title of the control's item names the stored filter and window size (empty: none stored).

// A value field: the entries of its value table between min and max, both included.
struct ValueSearchRequest {
    MidiDevice* device = nullptr;
    std::string title;
    // The parameter's type text; the window title names it when it is not empty.
    std::string type;
    const DeviceTable* items = nullptr;
    int min = 0;
    int max = -1;
    // Not 0: the entry names read "category:name" and the table shows a category column.
    char catSep = 0;
    // The device data of an entry index, and the number shown for it; both the index itself
    // when not set.
    std::function<int(int)> valueToData;
    std::function<int(int)> valueToBitData;
    // The field's current device data; -1 when it has none.
    std::function<int()> getData;
    // Sets the field to the device data and sends it; -1 is ignored.
    std::function<void(int)> changeData;
};

// A patch selector: the programs of its bank set.
struct PatchSearchRequest {
    MidiDevice* device = nullptr;
    std::string title;
    const BankSet* banks = nullptr;
    // The selector's patch when the dialog opens; Patch::kNone when none.
    Patch patch;
    std::function<void(Patch, SendMethod)> changePatch;
};

// A file field: every file of its folder and the folders below with one of its extensions.
struct FileSearchRequest {
    MidiDevice* device = nullptr;
    std::string title;
    std::string folder;
    qv::vector<std::string> extensions;
    // The field's current file; its row is selected when listed.
    std::string fileName;
    std::function<void(const std::string&)> setFilename;
};

// The dialogs install the search dialog here; until then browsing a control does nothing.
// Each call runs the dialog modally over the parent window and returns when it has closed.
// Main thread.
struct ParamSearchHandlers {
    std::function<void(const ValueSearchRequest&, WindowId__*)> value;
    std::function<void(const PatchSearchRequest&, WindowId__*)> patch;
    std::function<void(const FileSearchRequest&, WindowId__*)> file;
};

// Replaces the installed handlers; returns the previous ones.
ParamSearchHandlers SetParamSearchHandlers(ParamSearchHandlers handlers);
void ShowValueSearch(const ValueSearchRequest& request, WindowId__* parent);
void ShowPatchSearch(const PatchSearchRequest& request, WindowId__* parent);
void ShowFileSearch(const FileSearchRequest& request, WindowId__* parent);
